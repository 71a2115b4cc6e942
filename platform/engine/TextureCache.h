#pragma once
// Textures by key (the file's full path, or a name given with addImage).
//
// One cache per director (made on first use, see DirectorScope.h); it
// retains what it holds, and Director::purgeCachedData drops the textures
// nothing else uses. Look-ups are thread-safe; loading and removing run on
// the engine thread.
//
// addImageAsync decodes on the cache's loader thread and makes the texture
// on the engine thread (Scheduler::runOnEngineThread). Its callback runs
// exactly once per call, on the engine thread: with the texture, or with
// null when the file is missing or unreadable. A texture already cached is
// answered at once, inside the call.
//
// Named textures: a separate registry of textures by name (skeleton atlas
// pages); adding keeps a name's existing texture.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class Scheduler;

class TextureCache {
 public:
  using Callback = std::function<void(Texture2D*)>;

  static TextureCache* getInstance();
  TextureCache();
  ~TextureCache();

  // Null (one log line) when the file is missing or cannot be decoded.
  Texture2D* addImage(const std::string& path);
  // A texture of the image under `key`; an existing key's texture is kept.
  Texture2D* addImage(Image* image, const std::string& key);
  void addImageAsync(const std::string& path, Callback callback);
  // Success and failure as two callbacks; exactly one of them runs.
  void addImageAsync(const std::string& path, std::function<void(Texture2D*)> onSuccess,
                     std::function<void()> onFailure);

  // Full paths or keys; relative names are resolved through FileUtils.
  Texture2D* getTextureForKey(const std::string& key) const;
  std::string getKeyForTexture(const Texture2D* texture) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops every texture that only the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const;

  // ---- named textures ----
  // Keeps the existing texture when the name is taken; answers what is held.
  Texture2D* addNamedTexture(const std::string& name, Texture2D* texture);
  Texture2D* getNamedTexture(const std::string& name) const;
  void removeNamedTexture(const std::string& name);

  // Waits until the loader has no decode pending (tests).
  void waitForLoader();

 private:
  struct Request {
    std::string fullPath;
    std::function<void(Texture2D*)> onSuccess;
    std::function<void()> onFailure;
  };
  std::string keyFor(const std::string& path) const;
  // getTextureForKey for a key keyFor gave: an absolute one is looked up as
  // it is, without resolving (and copying) it again.
  Texture2D* cachedTexture(const std::string& key) const;
  void loaderMain();

  mutable std::mutex m_mutex;
  std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
  std::unordered_map<std::string, RefPtr<Texture2D>> m_named;

  // Loader thread.
  std::mutex m_queueMutex;
  std::condition_variable m_queueChanged;
  std::deque<Request> m_queue;
  size_t m_busy = 0;
  bool m_quit = false;
  std::thread m_loader;
  Scheduler* m_scheduler = nullptr;
  // Posted uploads check it, so none touches a dead cache.
  std::shared_ptr<TextureCache*> m_alive;
};

}  // namespace engine
