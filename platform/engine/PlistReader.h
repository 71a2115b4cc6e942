#pragma once
// Parser for XML property lists (dict, array, string, integer, real,
// true/false; date and data are kept as their text).
//
// It never logs: callers know what the text was (a file name, the settings
// store) and write the one log line themselves from `error`.
#include <cstddef>
#include <string>

#include "engine/Value.h"

namespace engine {

class PlistReader {
 public:
  // True and the top dict in `out` when `data` is a property list holding a
  // dict; otherwise false, `out` empty and a short reason in `error`.
  static bool readMap(const char* data, size_t size, ValueMap& out, std::string& error);
  // The same for a property list holding an array.
  static bool readVector(const char* data, size_t size, ValueVector& out, std::string& error);
};

}  // namespace engine
