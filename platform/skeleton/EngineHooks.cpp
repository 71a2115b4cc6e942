/*
 * Connects the runtime to the engine by building a full set of hooks and installing it in one
 * call. Textures are looked up on the calling thread, while reference counts and filter settings
 * change through onEngineThread, at once or queued. The engine thread is taken to be whichever
 * thread runs installEngineHooks.
 */
#include "skeleton/EngineHooks.h"

#include <thread>

#include "android/log.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "skeleton/Atlas.h"
#include "skeleton/Hooks.h"

namespace skeleton {
namespace {

const char* const kTag = "skeleton";

// Reference counts and the cache's loading belong to the engine thread.
void onEngineThread(std::thread::id engineThread, std::function<void()> fn) {
  if (std::this_thread::get_id() == engineThread)
    fn();
  else
    engine::Director::getInstance()->getScheduler()->runOnEngineThread(std::move(fn));
}

// Pages hold one reference on their texture: the registry's under the page
// name, else the cache's for the page path.
void installPageTextureHooks(Hooks& hooks) {
  const std::thread::id engineThread = std::this_thread::get_id();
  hooks.loadTexture = [engineThread](AtlasPage& page, const std::string& path) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = cache->getNamedTexture(page.name);
    if (!texture) {
      texture = std::this_thread::get_id() == engineThread ? cache->addImage(path) : cache->getTextureForKey(path);
    }
    if (!texture) {
      __android_log_print(ANDROID_LOG_ERROR, kTag, "atlas page texture not found: %s", path.c_str());
      return;
    }
    page.texture = texture;
    // One missing dimension replaces both: a page of 512 by 0 takes the texture's width and
    // height.
    if (page.width <= 0 || page.height <= 0) {
      page.width = texture->getPixelsWide();
      page.height = texture->getPixelsHigh();
    }
    const bool linear = page.magFilter != AtlasFilter::Nearest;
    // The closure holds the texture pointer and the flag rather than the page, since from a worker
    // thread it may run after this hook has returned.
    onEngineThread(engineThread, [texture, linear] {
      texture->retain();
      if (linear)
        texture->setAntiAliasTexParameters();
      else
        texture->setAliasTexParameters();
    });
  };
  hooks.unloadTexture = [engineThread](AtlasPage& page) {
    auto* texture = static_cast<engine::Texture2D*>(page.texture);
    // Clearing the pointer makes a second unload of the same page do nothing, so its reference is
    // dropped once.
    page.texture = nullptr;
    if (texture) onEngineThread(engineThread, [texture] { texture->release(); });
  };
}

}  // namespace

void installEngineHooks() {
  Hooks hooks;
  // A file that cannot be resolved returns false and leaves out untouched; an empty one returns
  // true with empty text.
  hooks.readFile = [](const std::string& path, std::string& out) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // An empty file and a missing one read alike, so ask first.
    if (files->fullPathForFilename(path).empty()) return false;
    out = files->getStringFromFile(path);
    return true;
  };
  installPageTextureHooks(hooks);
  setHooks(std::move(hooks));
}

engine::Texture2D* pageTexture(const AtlasPage& page) { return static_cast<engine::Texture2D*>(page.texture); }

}  // namespace skeleton
