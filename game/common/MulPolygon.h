#pragma once
// One closed polygon of an outline: up to eight points held as the start
// points of a fixed row of lines, line i running from point i to point i + 1
// and the last used line back to point 0. Unused slots stay zero.
//
// Ownership: `next` links the following polygon of the same outline; the
// PolygonDef at the head of the list owns every polygon on it and deletes
// them. A MulPolygon on its own deletes nothing.
#include <cstdint>
#include <functional>

#include "engine/Geometry.h"
#include "game/common/Line.h"

struct MulPolygon {
  static constexpr int kMaxPoints = 8;

  int32_t count = 0;
  Line lines[kMaxPoints] = {};
  MulPolygon* next = nullptr;

  // The polygon through `points` in order, closed back to the first. False,
  // and the polygon left as it was, for more than kMaxPoints points or a
  // negative count.
  bool setPoints(const engine::Vec2* points, int n);
  // Copies the used points into `out`; answers their count.
  int getPoints(engine::Vec2 out[kMaxPoints]) const;
  // Moves every point through `map`, keeping the polygon closed.
  void mapPoints(const std::function<engine::Vec2(const engine::Vec2&)>& map);
  // A copy of this polygon alone (its `next` is null).
  MulPolygon* copy() const;
};
