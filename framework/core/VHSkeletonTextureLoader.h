#pragma once
// How the skeletal runtime reaches the engine: files through the engine's
// file utilities (search paths), atlas page textures through the engine's
// named-texture registry and texture cache.
//
// Page textures are GL objects, so they are made on the engine thread only.
// An atlas read inside a `DeferredPages` scope (the skeleton data cache does
// so on every thread, the preloader's workers included) gets no textures: a
// page without a size in its atlas learns it from its image, decoded in
// memory, so that region coordinates come out right. The engine thread loads
// the textures afterwards with `loadPages`.
//
// A page holds one reference on its texture from load until the atlas is
// disposed, which releases it (engine thread, or wherever an atlas without
// textures is disposed).
#include <functional>
#include <string>

namespace skeleton {
class Atlas;
class AtlasPage;
}  // namespace skeleton

class VHSkeletonTextureLoader {
 public:
  // Gives `page` its texture (AtlasPage::texture, holding one reference) and,
  // when the atlas named no size, its width and height. Engine thread only.
  using PageLoader = std::function<void(skeleton::AtlasPage& page, const std::string& path)>;

  // Installs the runtime's hooks: files through the engine's file utilities,
  // pages through the page loader unless the reading thread defers them, and
  // release on dispose. Safe from any thread; later calls install again.
  static void install();

  // The page loader used from now on; an empty one restores `loadPage`.
  static void setPageLoader(PageLoader loader);

  // The standard page loader: the named texture of the page's name when the
  // registry has one, otherwise the picture at `path` through the texture
  // cache. No texture (one log line from the engine) leaves the page bare.
  static void loadPage(skeleton::AtlasPage& page, const std::string& path);
  // Drops the page's reference on its texture.
  static void unloadPage(skeleton::AtlasPage& page);

  // Loads every page of `atlas` that has no texture yet through the page
  // loader. Engine thread only. True when every page has a texture.
  static bool loadPages(const skeleton::Atlas& atlas);

  // While one lives on a thread, atlases read on that thread get no page
  // textures. Scopes nest.
  class DeferredPages {
   public:
    DeferredPages();
    ~DeferredPages();
    DeferredPages(const DeferredPages&) = delete;
    DeferredPages& operator=(const DeferredPages&) = delete;
  };
  static bool isDeferring();
};
