#pragma once
// Writer for XML property lists, the counterpart of PlistReader.
//
// Dict keys are written sorted, so the same content always gives the same
// bytes. int and unsigned become <integer>, float and double <real> with
// enough digits to read back the same number; null values are left out.
// Text is escaped so that PlistReader gives back exactly the same bytes
// (carriage returns and whitespace-only texts included).
#include <string>

#include "engine/Value.h"

namespace engine {

class PlistWriter {
 public:
  static std::string writeMap(const ValueMap& map);
  static std::string writeVector(const ValueVector& vector);
};

}  // namespace engine
