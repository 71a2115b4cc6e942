#pragma once
// Engine services that belong to the director's world (renderer, texture and
// sprite-frame caches) live as long as the director that was current when
// they were made: Director::resetInstance gives a fresh engine, these
// included. Engine thread only.
#include <functional>

namespace engine {

// Runs `purge` on Director::purgeCachedData and `destroy` when the current
// director is destroyed.
void bindToDirector(std::function<void()> purge, std::function<void()> destroy);

// The instance in `slot`, made on first use and bound to the current
// director; `purge` (may be null) runs on Director::purgeCachedData.
template <typename T>
T* directorInstance(T*& slot, void (T::*purge)() = nullptr) {
  if (!slot) {
    slot = new T();
    T** where = &slot;
    std::function<void()> onPurge;
    if (purge)
      onPurge = [where, purge] {
        if (*where) ((*where)->*purge)();
      };
    bindToDirector(std::move(onPurge), [where] {
      delete *where;
      *where = nullptr;
    });
  }
  return slot;
}

}  // namespace engine
