#pragma once
// The seams through which the runtime reaches the engine: reading files and
// loading or releasing atlas page textures. The engine side installs them at
// start-up (file utilities with search paths; the named-texture registry,
// then the texture cache). Until then files are read from the path as given
// and pages get no texture.
//
// The hooks are called from whatever thread reads an atlas or a skeleton,
// including worker threads, so what the engine installs must be safe there.
// Installing is guarded; readers take a copy, so a change affects only
// atlases read afterwards.
#include <functional>
#include <string>

namespace skeleton {

class AtlasPage;

struct Hooks {
  // Fills `out` with the file's bytes; false when it cannot be read.
  std::function<bool(const std::string& path, std::string& out)> readFile;
  // Gives the page its texture (AtlasPage::texture, holding one reference)
  // and, when the atlas named no size, its width and height.
  std::function<void(AtlasPage& page, const std::string& path)> loadTexture;
  // Drops the page's reference on its texture.
  std::function<void(AtlasPage& page)> unloadTexture;
};

// Empty members fall back to the defaults described above.
void setHooks(Hooks hooks);
Hooks currentHooks();

// Reads a file through the current hook.
bool readFile(const std::string& path, std::string& out);

}  // namespace skeleton
