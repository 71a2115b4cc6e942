#pragma once
// Two-phase creation for classes whose initialisers have names of their own
// (initWithFile, initWithTexture, ...): allocate, run `init` on the new
// object, hand it back autoreleased, or destroy it and answer null.
#include <new>

namespace engine {

template <typename T, typename Init>
T* createInitialised(Init&& init) {
  T* object = new (std::nothrow) T();
  if (object && init(object)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

}  // namespace engine
