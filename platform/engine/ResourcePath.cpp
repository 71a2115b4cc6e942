/*
 * Pure string checks on names taken from data, plus the split that yields the folder to put in
 * front of them; nothing here touches the disk.
 */
#include "engine/ResourcePath.h"

namespace engine {

bool isPathInsideFolder(const std::string& relative) {
  if (relative.empty()) return true;
  if (relative[0] == '/' || relative[0] == '\\') return false;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("/\\", start);
    if (end == std::string::npos) end = relative.size();
    // Only a component of exactly two dots is refused: "a/../b" fails, "a..b/c" passes.
    if (end - start == 2 && relative.compare(start, 2, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name.find_first_of("/\\") == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

std::string folderOfPath(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine
