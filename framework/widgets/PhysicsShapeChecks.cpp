#include "framework/widgets/PhysicsShapeChecks.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "framework/widgets/FixtureDef.h"

namespace physics_shapes {

namespace {

// Box2D merges points closer than half its linear slop; merging at the full
// slop keeps its own weld from ever firing on what we hand it.
constexpr double kWeld = b2_linearSlop;
// A point nearer than this share of the polygon's size to the line through
// its neighbours is dropped: single-precision cross products in Box2D's hull
// walk stay far from their rounding error.
constexpr double kLineShare = 1e-4;
// Box2D asserts an area above FLT_EPSILON; demand far more.
constexpr double kMinArea = b2_linearSlop * b2_linearSlop;
// Float-safe bounds for a body's mass data (FLT_MAX is 3.4e38, its smallest
// normal 1.2e-38); beyond them the inverse mass or inertia is not finite.
constexpr double kMaxMass = 1e30;
constexpr double kMinMass = 1e-20;
// The inertia about the centre of mass is what is left after Box2D subtracts
// m·|c|² from the inertia about the origin in single precision; it must keep
// this share of what it was taken from.
constexpr double kMinInertiaShare = 1e-3;

struct Point {
  double x, y;
};

double cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool finiteWithin(float x, float y) {
  return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kMaxLength && std::fabs(y) <= kMaxLength;
}

// Andrew's monotone chain; exactly collinear points are left out.
std::vector<Point> monotoneHull(std::vector<Point> points) {
  std::sort(points.begin(), points.end(),
            [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Point> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  hull.resize(k > 0 ? k - 1 : 0);  // the last point repeats the first
  return hull;
}

// Drops hull points lying within `tolerance` of the line through their
// neighbours until none is left; the hull stays convex.
void dropNearlyInLine(std::vector<Point>& hull, double tolerance) {
  bool dropped = true;
  while (dropped && hull.size() >= 3) {
    dropped = false;
    for (size_t i = 0; i < hull.size() && hull.size() >= 3; ++i) {
      const Point& before = hull[(i + hull.size() - 1) % hull.size()];
      const Point& after = hull[(i + 1) % hull.size()];
      double base = distance(before, after);
      if (base == 0 || cross(before, hull[i], after) / base < tolerance) {
        hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(i));
        dropped = true;
        break;
      }
    }
  }
}

double area(const std::vector<Point>& polygon) {
  double twice = 0;
  for (size_t i = 1; i + 1 < polygon.size(); ++i) twice += cross(polygon[0], polygon[i], polygon[i + 1]);
  return twice / 2;
}

// Mass, centre and inertia about the centre of one fixture, in double.
struct Mass {
  double mass = 0, cx = 0, cy = 0, inertia = 0;
};

Mass polygonMass(const b2PolygonShape& shape, double density) {
  Mass out;
  const Point origin{shape.m_vertices[0].x, shape.m_vertices[0].y};
  double sum = 0, sx = 0, sy = 0, second = 0;
  for (int i = 1; i + 1 < shape.m_count; ++i) {
    const double ax = shape.m_vertices[i].x - origin.x, ay = shape.m_vertices[i].y - origin.y;
    const double bx = shape.m_vertices[i + 1].x - origin.x, by = shape.m_vertices[i + 1].y - origin.y;
    const double d = ax * by - ay * bx;
    sum += d / 2;
    sx += d / 6 * (ax + bx);
    sy += d / 6 * (ay + by);
    second += d / 12 * (ax * ax + ax * bx + bx * bx + ay * ay + ay * by + by * by);
  }
  if (sum <= 0) return out;
  const double rx = sx / sum, ry = sy / sum;  // centre, from the first vertex
  out.mass = density * sum;
  out.cx = origin.x + rx;
  out.cy = origin.y + ry;
  out.inertia = density * (second - sum * (rx * rx + ry * ry));
  return out;
}

Mass circleMass(const b2CircleShape& shape, double density) {
  Mass out;
  const double r = shape.m_radius;
  out.mass = density * b2_pi * r * r;
  out.cx = shape.m_p.x;
  out.cy = shape.m_p.y;
  out.inertia = out.mass * r * r / 2;
  return out;
}

}  // namespace

const char* convexHull(const std::vector<b2Vec2>& points, std::vector<b2Vec2>& hull) {
  hull.clear();
  std::vector<Point> unique;
  for (const b2Vec2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "a point is not a finite number";
    if (!finiteWithin(p.x, p.y)) return "a point lies beyond 10^6 m";
    const Point q{p.x, p.y};
    bool welded = std::any_of(unique.begin(), unique.end(), [&](const Point& u) { return distance(u, q) < kWeld; });
    if (!welded) unique.push_back(q);
  }
  if (unique.size() < 3) return "the points weld into fewer than 3";
  std::vector<Point> polygon = monotoneHull(unique);
  double size = 0;
  for (const Point& a : polygon)
    for (const Point& b : polygon) size = std::max(size, distance(a, b));
  dropNearlyInLine(polygon, std::max(kWeld, kLineShare * size));
  if (polygon.size() < 3 || area(polygon) < kMinArea) return "the points line up into no area";
  for (const Point& p : polygon) hull.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  return nullptr;
}

const char* checkCircle(float radius, const b2Vec2& centre) {
  if (!std::isfinite(radius) || radius <= 0) return "the radius is not a positive number";
  if (radius > kMaxLength) return "the radius is beyond 10^6 m";
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return "the centre is not a finite number";
  if (!finiteWithin(centre.x, centre.y)) return "the centre lies beyond 10^6 m";
  return nullptr;
}

const char* checkMaterial(float friction, float density, float restitution) {
  if (!std::isfinite(friction) || friction < 0) return "friction is not a number of 0 or more";
  if (!std::isfinite(density) || density < 0) return "density is not a number of 0 or more";
  if (!std::isfinite(restitution) || restitution < 0) return "restitution is not a number of 0 or more";
  return nullptr;
}

const char* checkBodyMass(const FixtureDef* fixtures) {
  // Box2D recomputes the mass after every fixture with a density, so every
  // run of the list from its start must pass, not just the whole list.
  double mass = 0, mx = 0, my = 0, atOrigin = 0;
  for (const FixtureDef* def = fixtures; def; def = def->next.get()) {
    const double density = def->fixture.density;
    if (density == 0 || !def->fixture.shape) continue;
    Mass part;
    if (def->fixture.shape->GetType() == b2Shape::e_polygon)
      part = polygonMass(*static_cast<const b2PolygonShape*>(def->fixture.shape), density);
    else if (def->fixture.shape->GetType() == b2Shape::e_circle)
      part = circleMass(*static_cast<const b2CircleShape*>(def->fixture.shape), density);
    mass += part.mass;
    mx += part.mass * part.cx;
    my += part.mass * part.cy;
    atOrigin += part.inertia + part.mass * (part.cx * part.cx + part.cy * part.cy);
    if (mass == 0) continue;  // Box2D gives a massless body a unit mass and no rotation
    if (!(mass >= kMinMass && mass <= kMaxMass) || !(atOrigin <= kMaxMass)) return "its mass is too large or too small";
    // Double precision keeps far more than the share asked for here.
    const double centred = atOrigin - (mx * mx + my * my) / mass;
    if (!(centred >= kMinMass) || centred < kMinInertiaShare * atOrigin)
      return "its shapes lie too far from its origin for their size";
  }
  return nullptr;
}

}  // namespace physics_shapes
