// Any bytes through the JSON tree reader, then every accessor over the tree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "skeleton/Json.h"

namespace {

size_t walk(const skeleton::Json& item, size_t depth) {
  size_t sum = item.name().size() + item.stringValue().size() + static_cast<size_t>(item.intValue() & 1);
  sum += item.boolValue() ? 1 : 0;
  if (!item.name().empty()) {
    sum += item.getInt(item.name(), 0) & 1;
    sum += item.getString(item.name(), nullptr) ? 1 : 0;
  }
  int index = 0;
  for (const skeleton::Json* child = item.child(); child; child = child->next(), ++index) {
    if (child != item.at(index)) __builtin_trap();
    if (item.isObject() && !item.get(child->name())) __builtin_trap();
    sum += walk(*child, depth + 1);
  }
  if (index != item.size() || depth > static_cast<size_t>(skeleton::Json::kMaxDepth)) __builtin_trap();
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto root = skeleton::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!root) {
    if (error.empty()) __builtin_trap();  // a failure always says why
    return 0;
  }
  volatile size_t sink = walk(*root, 1);
  (void)sink;
  return 0;
}
