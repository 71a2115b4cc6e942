#pragma once
// One cell of the link-link board, and the kinds of its award pictures.
//
// Plain data. The board owns every record; `sprite` is the layout's cell
// sprite (held by the layout), null on the ring around the board.
#include <cstdint>

class VHSprite;

// The award kinds of the board's award pictures, which are also the kinds of
// the two props.
enum ePropType : int32_t {
  ePropTypeTime = 101,
  ePropTypeHint = 102,
  ePropTypeRefresh = 103,
};

struct BlockItem {
  // The propType of a food picture.
  static constexpr int32_t kFoodPropType = 100;

  // 0 to 7 and 0 to 11; rows 0 and 7 and columns 0 and 11 are the ring.
  int32_t row = 0;
  int32_t col = 0;
  // 0 empty; 1 to 13 a food; 101 to 103 an award. Equal types match.
  int32_t type = 0;
  // 100 for a food, the award's ePropType, 0 for a cell that never held one.
  int32_t propType = 0;
  VHSprite* sprite = nullptr;
};
