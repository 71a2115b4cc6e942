// Property-list reader under arbitrary bytes: it must never crash, and what
// it accepts must come back the same after a trip through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"

using namespace engine;

namespace {

// NaN is never equal to itself, so a NaN anywhere makes the comparison moot.
bool hasNan(const Value& v) {
  switch (v.getType()) {
    case Value::Type::DOUBLE: return v.asDouble() != v.asDouble();
    case Value::Type::VECTOR:
      for (const Value& item : v.asValueVector())
        if (hasNan(item)) return true;
      return false;
    case Value::Type::MAP:
      for (const auto& entry : v.asValueMap())
        if (hasNan(entry.second)) return true;
      return false;
    default: return false;
  }
}

template <typename Container>
void check(const uint8_t* data, size_t size, bool (*read)(const char*, size_t, Container&, std::string&),
           std::string (*write)(const Container&)) {
  Container first;
  std::string error;
  if (!read(reinterpret_cast<const char*>(data), size, first, error)) return;
  const std::string text = write(first);
  Container second;
  if (!read(text.data(), text.size(), second, error)) std::abort();
  if (!hasNan(Value(first)) && Value(first) != Value(second)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check<ValueMap>(data, size, &PlistReader::readMap, &PlistWriter::writeMap);
  check<ValueVector>(data, size, &PlistReader::readVector, &PlistWriter::writeVector);
  return 0;
}
