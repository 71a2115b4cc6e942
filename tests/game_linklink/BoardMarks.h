#pragma once
// The marks of the board drawings in these tests: 'a' ... 'm' the foods
// 1 ... 13, 'T', 'H', 'R' the awards 101 ... 103; anything else 0.
#include "game/hub/BlockItem.h"

namespace carnival::test {

inline int boardMarkType(char c) {
  if (c >= 'a' && c <= 'm') return c - 'a' + 1;
  switch (c) {
    case 'T': return ePropTypeTime;
    case 'H': return ePropTypeHint;
    case 'R': return ePropTypeRefresh;
    default: return 0;
  }
}

}  // namespace carnival::test
