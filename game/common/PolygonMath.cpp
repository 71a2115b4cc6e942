/*
 * Answers questions of side, containment and meeting from the signs of cross products. Float
 * coordinates are widened to double before the subtractions, so that small areas keep their sign.
 * The point test first looks for the point on an edge and then counts crossings along a random
 * ray, whereas the segment tests use no randomness.
 */
#include "game/common/PolygonMath.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

namespace {

struct Point {
  double x, y;
};

Point toPoint(const engine::Vec2& v) { return {v.x, v.y}; }

// Positive when c lies to the left of the way from a to b: a (0,0), b (2,0), c (0,3) gives 2 * 3 -
// 0 * 0 = 6.
double crossOf(const Point& a, const Point& b, const Point& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// In double: a draw near RAND_MAX plus 1000 does not fit a 32-bit int. A
// redraw also moves x by 1000 per earlier draw, so that a generator that
// repeats itself still turns the ray off a vertex.
Point farPoint(int draw) {
  const double x = static_cast<double>(engine::systemRandom()) + 1000.0 + 1000.0 * (draw - 1);
  const double y = static_cast<double>(engine::systemRandom()) + 1000.0;
  return {x, y};
}

}  // namespace

double cross(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c) {
  return crossOf(toPoint(a), toPoint(b), toPoint(c));
}

bool PointInPolygon(const engine::Vec2& point, const engine::Vec2* points, int n) {
  using polygon::kEpsilon;
  if (n <= 0 || !points) return false;
  const Point p = toPoint(point);
  for (int draw = 1;; ++draw) {
    const Point r = farPoint(draw);
    const bool lastDraw = draw >= polygon::kMaxRayDraws;
    int crossings = 0;
    bool redraw = false;
    for (int i = 0; i < n; ++i) {
      const Point a = toPoint(points[i]);
      const Point b = toPoint(points[(i + 1) % n]);
      // A point on an edge is answered without the ray, whose strict tests below would not count
      // that edge.
      if (std::fabs(crossOf(p, a, b)) < kEpsilon && (a.x - p.x) * (b.x - p.x) < kEpsilon &&
          (a.y - p.y) * (b.y - p.y) < kEpsilon)
        return true;
      // A vertex on the ray's line makes a product below zero in size, so neither of its edges
      // would count and the parity could come out wrong.
      if (!lastDraw && std::fabs(crossOf(p, r, a)) < kEpsilon) {
        redraw = true;
        break;
      }
      if (crossOf(p, a, r) * crossOf(p, b, r) < -kEpsilon && crossOf(a, p, b) * crossOf(a, r, b) < -kEpsilon)
        ++crossings;
    }
    if (!redraw) return crossings % 2 == 1;
  }
}

bool IsOnline(const engine::Vec2& point, const Line& line) {
  const Point p = toPoint(point), s = toPoint(line.start), e = toPoint(line.end);
  return std::fabs(crossOf(s, e, p)) < polygon::kEpsilon && (p.x - s.x) * (p.x - e.x) <= 0 &&
         (p.y - s.y) * (p.y - e.y) <= 0;
}

bool isLineCross(const Line& a, const Line& b) {
  const Point as = toPoint(a.start), ae = toPoint(a.end), bs = toPoint(b.start), be = toPoint(b.end);
  return crossOf(as, ae, bs) * crossOf(as, ae, be) <= 0 && crossOf(bs, be, as) * crossOf(bs, be, ae) <= 0;
}

bool Intersect(const Line& a, const Line& b) {
  // The boxes tell collinear segments apart: (0,0)-(1,0) and (2,0)-(3,0) pass both side tests, but
  // here 1 >= 2 fails.
  const bool boxesMeet = std::max(a.start.x, a.end.x) >= std::min(b.start.x, b.end.x) &&
                         std::max(b.start.x, b.end.x) >= std::min(a.start.x, a.end.x) &&
                         std::max(a.start.y, a.end.y) >= std::min(b.start.y, b.end.y) &&
                         std::max(b.start.y, b.end.y) >= std::min(a.start.y, a.end.y);
  return boxesMeet && isLineCross(a, b);
}
