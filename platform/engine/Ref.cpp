/*
 * Counts references on each object and keeps a list of those owed one release, which clear pays.
 */
#include "engine/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++m_referenceCount; }

void Ref::release() {
  assert(m_referenceCount > 0);
  if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().addObject(this);
  return this;
}

AutoreleasePool& AutoreleasePool::current() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void AutoreleasePool::clear() {
  if (m_clearing) return;
  m_clearing = true;
  std::vector<Ref*> objects;
  // Swapping first empties the member list, so destructors that autorelease during the loop append
  // to it without disturbing the iteration.
  objects.swap(m_objects);
  for (Ref* o : objects) o->release();
  m_clearing = false;
}

}  // namespace engine
