#include "skeleton/EngineHooks.h"

#include "engine/FileUtils.h"
#include "skeleton/Atlas.h"
#include "skeleton/Hooks.h"
#include "skeleton/PageTextureHooks.h"

namespace skeleton {

void installEngineHooks() {
  Hooks hooks;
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
