#pragma once
// The plane geometry of the polygon outlines: orientation, the point in
// polygon test and the segment tests. No engine state is touched; the point
// test draws its far point from the system's generator (engine::systemRandom).
#include "engine/Geometry.h"
#include "game/common/Line.h"

namespace polygon {
// Below this a cross product counts as zero.
constexpr double kEpsilon = 2.2204e-16;
// Far points drawn for one point test before the last one is used as it is.
constexpr int kMaxRayDraws = 64;
}  // namespace polygon

// The z component of (b - a) x (c - a), in double.
double cross(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);
// Whether `point` lies inside the polygon of the first `n` points or on one
// of its edges; false for n of 0 or less or null points. Crossings are
// counted along a ray to a far random point; while a vertex lies on that ray
// another is drawn (each redraw a little further along x), at most
// kMaxRayDraws in all; the last is used even with a vertex on it.
bool PointInPolygon(const engine::Vec2& point, const engine::Vec2* points, int n);
// Whether the point lies on the segment (its ends included).
bool IsOnline(const engine::Vec2& point, const Line& line);
// Whether the segments meet: their bounding boxes overlap (touching counts)
// and neither has both ends strictly on one side of the other's line.
bool Intersect(const Line& a, const Line& b);
// The two side tests of Intersect without the bounding boxes: collinear
// segments apart from each other also answer true.
bool isLineCross(const Line& a, const Line& b);
