#pragma once
// Pictures made by code: a w x h PNG of one colour written into a folder,
// for tests that load pictures through the engine's file search.
#include <string>

#include "engine/Color.h"

namespace carnival::test {

// Writes folder + "/" + name (creating folders); false when it cannot.
bool writePicture(const std::string& folder, const std::string& name, int w, int h,
                  const engine::Color4B& colour = engine::Color4B(255, 0, 0, 255));

}  // namespace carnival::test
