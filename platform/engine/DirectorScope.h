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

}  // namespace engine
