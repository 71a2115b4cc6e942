#pragma once
// Names that resource files give for other files (font pages, tile-set
// pictures, particle textures) are taken relative to the naming file's
// folder. Such names come from outside, so they may not climb out of it.
#include <string>

namespace engine {

// False for an absolute name or one with a ".." component.
bool isPathInsideFolder(const std::string& relative);
// A name read from a save file or a reply that becomes part of a path must
// name a file in the folder it is put in: not empty, no "/" or "\\", no "..".
bool isPlainFileName(const std::string& name);
// The folder part of a path, ending in '/' ("" for a bare name).
std::string folderOfPath(const std::string& path);

}  // namespace engine
