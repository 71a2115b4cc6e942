/*
 * Shares textures by full path and loads pictures either at once or through a worker thread. An
 * asynchronous request waits in m_queue, the loader decodes the file, and a task posted to the
 * engine thread makes the texture and calls back, so the loader itself never creates a texture.
 * m_mutex guards the texture maps; m_queueMutex guards the queue, m_quit and m_busy, and
 * m_queueChanged wakes both the loader and waitForLoader(). Returned pointers are borrowed from
 * the maps, so a caller that keeps one needs its own reference.
 */
#include "engine/TextureCache.h"

#include "android/log.h"
#include "engine/BackgroundWork.h"
#include "engine/Director.h"
#include "engine/DirectorScope.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
const char* kTag = "engine";
TextureCache* g_cache = nullptr;
}  // namespace

TextureCache* TextureCache::getInstance() { return directorInstance(g_cache, &TextureCache::removeUnusedTextures); }

// Posted tasks hold m_alive weakly and reach the cache through it, so a task that runs after the
// destructor does nothing.
TextureCache::TextureCache() : m_alive(std::make_shared<TextureCache*>(this)) {
  m_scheduler = Director::getInstance()->getScheduler();
}

TextureCache::~TextureCache() {
  {
    // Set under the lock, so the loader cannot miss it between testing its condition and going to
    // sleep.
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_quit = true;
  }
  m_queueChanged.notify_all();
  // The loader uses members of this object, so it must have ended before they are destroyed. A
  // decode in progress is waited for.
  if (m_loader.joinable()) m_loader.join();
  *m_alive = nullptr;
}

// An absolute path is its own key, a relative one is resolved, and a name that cannot be resolved
// stands as given.
std::string TextureCache::keyFor(const std::string& path) const {
  if (path.empty()) return path;
  if (FileUtils::getInstance()->isAbsolutePath(path)) return path;
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  return full.empty() ? path : full;
}

Texture2D* TextureCache::cachedTexture(const std::string& key) const {
  // An absolute key needs no second resolving; other keys take the longer way through keyFor().
  if (key.empty() || !FileUtils::getInstance()->isAbsolutePath(key)) return getTextureForKey(key);
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_textures.find(key);
  return it == m_textures.end() ? nullptr : it->second.get();
}

Texture2D* TextureCache::addImage(const std::string& path) {
  std::string key = keyFor(path);
  if (Texture2D* cached = cachedTexture(key)) return cached;
  RefPtr<Image> image = adopt(Image::create());
  // A failure is not remembered, so the next call tries the file again.
  if (!image->initWithImageFile(key)) return nullptr;
  RefPtr<Texture2D> texture = adopt(new Texture2D());
  if (!texture->initWithImage(image.get())) return nullptr;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_textures[key] = texture;
  return texture.get();
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
  if (!image || key.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "TextureCache: addImage needs an image and a key");
    return nullptr;
  }
  // An existing entry wins and the given image is ignored. Two queued requests for one path may
  // both be decoded, but the second ends here with the first one's texture.
  if (Texture2D* cached = getTextureForKey(key)) return cached;
  RefPtr<Texture2D> texture = adopt(new Texture2D());
  if (!texture->initWithImage(image)) return nullptr;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_textures[key] = texture;
  return texture.get();
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
  // Both lambdas need the callback and it can be moved only once, so they share it. One request
  // runs at most one of them.
  auto shared = std::make_shared<Callback>(std::move(callback));
  addImageAsync(
      path,
      [shared](Texture2D* t) {
        if (*shared) (*shared)(t);
      },
      [shared] {
        if (*shared) (*shared)(nullptr);
      });
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> onSuccess,
                                 std::function<void()> onFailure) {
  std::string key = keyFor(path);
  // On a hit onSuccess runs before this call returns, so the caller must be ready for it by then.
  if (Texture2D* cached = cachedTexture(key)) {
    if (onSuccess) onSuccess(cached);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(Request{key, std::move(onSuccess), std::move(onFailure)});
    // Each begin() is matched by one end() in the loader. Calling it under the lock puts it ahead
    // of that end(), since the loader needs the same lock to take the request.
    BackgroundWork::begin();
    // One thread, started by the first request, serves all later ones.
    if (!m_loader.joinable()) m_loader = std::thread([this] { loaderMain(); });
  }
  m_queueChanged.notify_all();
}

void TextureCache::loaderMain() {
  for (;;) {
    Request request;
    {
      std::unique_lock<std::mutex> lock(m_queueMutex);
      m_queueChanged.wait(lock, [this] { return m_quit || !m_queue.empty(); });
      // Quitting drops the waiting requests without calling them back, but still ends the work
      // counted for each.
      if (m_quit) {
        for (size_t i = 0; i < m_queue.size(); ++i) BackgroundWork::end();
        m_queue.clear();
        return;
      }
      request = std::move(m_queue.front());
      m_queue.pop_front();
      // Raised under the same lock as the pop; otherwise waitForLoader() could see an empty queue
      // while a picture is still being decoded.
      ++m_busy;
    }
    BackgroundWork::workerGate();
    // Async loads always premultiply (the switch is for synchronous loads).
    auto image = std::shared_ptr<Image>(new Image(), [](Image* i) { i->release(); });
    // Runs with no lock held, so requests can be queued and textures looked up meanwhile.
    bool decoded = image->initWithImageFile(request.fullPath);
    std::weak_ptr<TextureCache*> alive = m_alive;
    auto shared = std::make_shared<Request>(std::move(request));
    m_scheduler->runOnEngineThread([alive, shared, image, decoded] {
      auto cache = alive.lock();
      if (!cache || !*cache) return;
      TextureCache* self = *cache;
      // A failed decode and a failed texture both leave null here and so end in onFailure.
      Texture2D* texture = decoded ? self->addImage(image.get(), shared->fullPath) : nullptr;
      if (texture) {
        if (shared->onSuccess) shared->onSuccess(texture);
      } else if (shared->onFailure) {
        shared->onFailure();
      }
    });
    {
      std::lock_guard<std::mutex> lock(m_queueMutex);
      // Lowered once the task is posted. When waitForLoader() returns, the decoding is done, but
      // the callbacks may still be waiting for the engine thread.
      --m_busy;
    }
    BackgroundWork::end();
    m_queueChanged.notify_all();
  }
}

void TextureCache::waitForLoader() {
  std::unique_lock<std::mutex> lock(m_queueMutex);
  m_queueChanged.wait(lock, [this] { return m_quit || (m_queue.empty() && m_busy == 0); });
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  std::string k = keyFor(key);
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_textures.find(k);
  return it == m_textures.end() ? nullptr : it->second.get();
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const auto& [key, t] : m_textures) {
    if (t.get() == texture) return key;
  }
  return {};
}

void TextureCache::removeTexture(Texture2D* texture) {
  if (!texture) return;
  // Declared before the lock guard and therefore destroyed after it, so a texture's destructor
  // does not run under m_mutex.
  std::vector<RefPtr<Texture2D>> dropped;  // released outside the lock
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second.get() == texture) {
      dropped.push_back(it->second);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  std::string k = keyFor(key);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_textures.erase(k);
}

void TextureCache::removeUnusedTextures() {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    // A count of one means that the map is the only holder. Named textures are not visited and
    // stay until removed by name.
    if (it->second->getReferenceCount() == 1) {
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_textures.clear();
}

size_t TextureCache::getTextureCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_textures.size();
}

Texture2D* TextureCache::addNamedTexture(const std::string& name, Texture2D* texture) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_named.find(name);
  // The first texture under a name stays and is returned in place of the new one. With a null
  // texture the call is a plain lookup.
  if (it != m_named.end()) return it->second.get();
  if (!texture) return nullptr;
  m_named[name] = texture;
  return texture;
}

Texture2D* TextureCache::getNamedTexture(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_named.find(name);
  return it == m_named.end() ? nullptr : it->second.get();
}

void TextureCache::removeNamedTexture(const std::string& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_named.erase(name);
}

}  // namespace engine
