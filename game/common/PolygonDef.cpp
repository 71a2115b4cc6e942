/*
 * Keeps an outline's polygons in a singly linked list, in the order they were appended, and can
 * rebuild that list as a separate outline.
 */
#include "game/common/PolygonDef.h"

int32_t PolygonDef::copyTimes = 0;

PolygonDef::PolygonDef(const std::string& name) : name(name) {}

PolygonDef::~PolygonDef() {
  // A loop, not a chain of destructors: a file can hold very long lists.
  while (polygons) {
    MulPolygon* next = polygons->next;
    delete polygons;
    polygons = next;
  }
  delete loadedShape;
}

void PolygonDef::appendPolygon(MulPolygon* polygon) {
  if (!polygon) return;
  polygon->next = nullptr;
  // The slot is the address of a link, so an empty list needs no special case: the slot is then
  // the head itself.
  MulPolygon** slot = &polygons;
  while (*slot) slot = &(*slot)->next;
  *slot = polygon;
}

int PolygonDef::getPolygonCount() const {
  int n = 0;
  for (const MulPolygon* p = polygons; p; p = p->next) ++n;
  return n;
}

PolygonDef* PolygonDef::copyAsLoaded(const std::string& newName) const {
  auto* copy = new PolygonDef(newName);
  for (const MulPolygon* p = polygons; p; p = p->next) copy->appendPolygon(p->copy());
  return copy;
}
