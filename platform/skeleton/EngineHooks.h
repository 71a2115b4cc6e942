#pragma once
// The engine side of the runtime's seams (Hooks.h), installed once at
// start-up on the engine thread, before any atlas or skeleton is read:
// - files are read through the engine's file utilities, so relative paths
//   go through the search paths (the language folder first);
// - an atlas page gets its texture from the named-texture registry under the
//   page's name, else from the texture cache by the page's path, and holds
//   one reference on it until the atlas is destroyed. A page whose picture
//   is found nowhere gets no texture (one log line) and is not drawn.
//
// Worker threads (the layout preloader) may read atlases too. There the hook
// only looks textures up (the preloader has put the page images in the
// cache on the engine thread first), and the page's reference is taken and
// dropped on the engine thread, in that order.
namespace engine {
class Texture2D;
}

namespace skeleton {

class AtlasPage;

void installEngineHooks();

// The engine texture of a page; null when it has none.
engine::Texture2D* pageTexture(const AtlasPage& page);

}  // namespace skeleton
