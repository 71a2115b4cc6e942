#pragma once
// Names that resource files give for other files (font pages, tile-set
// pictures, particle textures) are taken relative to the naming file's
// folder. Such names come from outside, so they may not climb out of it.
#include <string>

namespace engine {

// False for an absolute name or one with a ".." component.
bool isPathInsideFolder(const std::string& relative);
// The folder part of a path, ending in '/' ("" for a bare name).
std::string folderOfPath(const std::string& path);

}  // namespace engine
