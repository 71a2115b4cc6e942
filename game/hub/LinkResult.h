#pragma once
// The answer of a link test between two cells of the link-link board.
//
// The pointers are the board's records (not owned). Each corner is a
// turning cell stored as (row, col) in (x, y); read it back with
// cornerRow / cornerCol, which add 0.1 before truncating.
#include <vector>

#include "engine/Geometry.h"

struct BlockItem;

struct LinkResult {
  BlockItem* first = nullptr;
  BlockItem* second = nullptr;
  bool linked = false;
  // In order from first to second: none for a straight path, one for two
  // segments, two for three.
  std::vector<engine::Vec2> corners;

  static int cornerRow(const engine::Vec2& corner) { return static_cast<int>(corner.x + 0.1f); }
  static int cornerCol(const engine::Vec2& corner) { return static_cast<int>(corner.y + 0.1f); }
};
