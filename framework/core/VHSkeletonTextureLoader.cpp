/*
 * Connects the skeletal runtime to the engine by filling its hooks for reading files and for
 * loading and unloading page textures. When the runtime asks for a page, a per-thread depth
 * counter decides between taking only a size from the picture and calling the current page loader.
 * That loader is shared by all threads, so a mutex guards it. Pages left bare get their textures
 * later from loadPages, through the same loader.
 */
#include "framework/core/VHSkeletonTextureLoader.h"

#include <mutex>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "skeleton/Atlas.h"
#include "skeleton/Hooks.h"

namespace {

// One counter per thread, so a deferring worker does not change how the engine thread loads. It is
// a depth and not a flag: when an inner scope ends, 2 drops to 1 and the outer scope still defers.
thread_local int t_deferDepth = 0;

std::mutex& loaderMutex() {
  static std::mutex mutex;
  return mutex;
}

VHSkeletonTextureLoader::PageLoader& pageLoaderSlot() {
  static VHSkeletonTextureLoader::PageLoader loader = VHSkeletonTextureLoader::loadPage;
  return loader;
}

// Returns a copy made under the lock, so the loader itself runs unlocked; it may call
// setPageLoader without deadlocking on the mutex, which is not recursive.
VHSkeletonTextureLoader::PageLoader currentPageLoader() {
  std::lock_guard<std::mutex> lock(loaderMutex());
  return pageLoaderSlot();
}

// A missing file is not an error here: the runtime reports it in its own
// words, so the engine's own "missing file" line is skipped.
bool readEngineFile(const std::string& path, std::string& out) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string full = files->fullPathForFilename(path);
  if (full.empty()) return false;
  out = files->getStringFromFile(full);
  return true;
}

// Off the engine thread a page only learns its size, from its picture
// decoded in memory; no texture is made.
void sizeFromPicture(skeleton::AtlasPage& page, const std::string& path) {
  // Both sides must be positive to skip the decoding: a page given as 512 by 0 is still measured,
  // and both numbers are replaced.
  if (page.width > 0 && page.height > 0) return;
  engine::Image image;
  if (!image.initWithImageFile(path)) return;
  page.width = image.getWidth();
  page.height = image.getHeight();
}

}  // namespace

void VHSkeletonTextureLoader::install() {
  skeleton::Hooks hooks;
  hooks.readFile = readEngineFile;
  hooks.loadTexture = [](skeleton::AtlasPage& page, const std::string& path) {
    if (isDeferring()) {
      sizeFromPicture(page, path);
      return;
    }
    currentPageLoader()(page, path);
  };
  hooks.unloadTexture = unloadPage;
  skeleton::setHooks(std::move(hooks));
}

void VHSkeletonTextureLoader::setPageLoader(PageLoader loader) {
  std::lock_guard<std::mutex> lock(loaderMutex());
  pageLoaderSlot() = loader ? std::move(loader) : PageLoader(loadPage);
}

void VHSkeletonTextureLoader::loadPage(skeleton::AtlasPage& page, const std::string& path) {
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  engine::Texture2D* texture = cache->getNamedTexture(page.name);
  if (!texture) texture = cache->addImage(path);
  if (!texture) return;
  // The page's own reference, paired with the release in unloadPage. Without it page.texture could
  // dangle once the cache lets the texture go.
  texture->retain();
  page.texture = texture;
  // The atlas names how its pages are sampled.
  if (page.magFilter == skeleton::AtlasFilter::Nearest)
    texture->setAliasTexParameters();
  else
    texture->setAntiAliasTexParameters();
  if (page.width <= 0 || page.height <= 0) {
    page.width = texture->getPixelsWide();
    page.height = texture->getPixelsHigh();
  }
}

void VHSkeletonTextureLoader::unloadPage(skeleton::AtlasPage& page) {
  if (!page.texture) return;
  static_cast<engine::Texture2D*>(page.texture)->release();
  // Cleared so that a second unload returns early instead of releasing twice, and so that
  // loadPages sees the page as bare again.
  page.texture = nullptr;
}

bool VHSkeletonTextureLoader::loadPages(const skeleton::Atlas& atlas) {
  PageLoader loader = currentPageLoader();
  bool complete = true;
  for (const auto& page : atlas.pages()) {
    // Pages that already have a texture are skipped, so a repeated call retries only the bare
    // ones. One failure makes the result false but does not stop the loop; an atlas without pages
    // gives true.
    if (!page->texture) loader(*page, page->path);
    complete = complete && page->texture;
  }
  return complete;
}

VHSkeletonTextureLoader::DeferredPages::DeferredPages() { ++t_deferDepth; }
VHSkeletonTextureLoader::DeferredPages::~DeferredPages() { --t_deferDepth; }

bool VHSkeletonTextureLoader::isDeferring() { return t_deferDepth > 0; }
