#pragma once
// dynamic_cast with its answer kept per dynamic type.
//
// Layouts ask the same casts (node to mixin, mixin to node, node to sprite)
// several times for every node they build, and a cast across a class with
// several bases costs hundreds of instructions. For one dynamic type the
// answer is always the same distance between the two pointers (or none), so
// each thread keeps it per type. The result equals dynamic_cast's, also while
// an object is being made or destroyed (its dynamic type is then a base's).
#include <cstddef>
#include <cstdint>
#include <typeinfo>

template <typename To, typename From>
To* vhDynamicCast(From* from) {
  if (!from) return nullptr;
  struct Known {
    const std::type_info* type;
    std::ptrdiff_t offset;
  };
  constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // the type is no To
  constexpr size_t kMaxKnown = 64;               // beyond that, plain casts
  thread_local Known known[kMaxKnown];
  thread_local size_t knownCount = 0;
  const std::type_info* type = &typeid(*from);
  const char* origin = reinterpret_cast<const char*>(from);
  for (size_t i = 0; i < knownCount; ++i) {
    if (known[i].type != type) continue;
    if (known[i].offset == kNone) return nullptr;
    return reinterpret_cast<To*>(const_cast<char*>(origin + known[i].offset));
  }
  To* to = dynamic_cast<To*>(from);
  if (knownCount < kMaxKnown) known[knownCount++] = {type, to ? reinterpret_cast<const char*>(to) - origin : kNone};
  return to;
}
