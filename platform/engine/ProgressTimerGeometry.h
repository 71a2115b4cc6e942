#pragma once
// The shapes a progress timer shows, in the unit square of its sprite
// ((0, 0) lower left, (1, 1) upper right). The timer maps them onto the
// sprite's quad, corners and texture coordinates alike.
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// Bar: the visible part for `percentage` (0..100). Per axis, a change rate
// of 1 lets the percentage shrink that axis and 0 keeps it whole; the
// midpoint is where the bar grows from (0: from the left/bottom, 1: from the
// right/top, 0.5: from the middle outwards).
Rect progressBarRect(float percentage, const Vec2& midpoint, const Vec2& barChangeRate);

// Radial: a fan around `midpoint`, sweeping clockwise from twelve o'clock
// (counter-clockwise when reversed) through percentage × 3.6 degrees. The
// first point is the midpoint, the rest run along the square's edge. Empty
// for 0 percent.
std::vector<Vec2> progressRadialFan(float percentage, const Vec2& midpoint, bool reverse);

}  // namespace engine
