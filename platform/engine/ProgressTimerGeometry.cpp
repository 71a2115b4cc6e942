/*
 * Computes the bar's rectangle and the radial wipe's fan in the unit square, without touching
 * sprites or the renderer. The fan is built from angles: the start direction and the end direction
 * are traced to the square's edge, and the corners passed between them are added in order.
 */
#include "engine/ProgressTimerGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// The clockwise (or, reversed, counter-clockwise) angle from straight up.
Vec2 directionAt(float angle, bool reverse) {
  return Vec2(reverse ? -std::sin(angle) : std::sin(angle), std::cos(angle));
}

float angleOf(const Vec2& d, bool reverse) {
  // Mirroring x in the same way as directionAt lets the sweep be compared as a growing angle in
  // both directions.
  float a = std::atan2(reverse ? -d.x : d.x, d.y);
  if (a < 0) a += 2 * kPi;
  return a;
}

// Where the ray from `m` along `d` leaves the unit square.
Vec2 exitPoint(const Vec2& m, const Vec2& d) {
  float t = 1e9f;
  if (d.x > 1e-7f) t = std::min(t, (1 - m.x) / d.x);
  if (d.x < -1e-7f) t = std::min(t, -m.x / d.x);
  if (d.y > 1e-7f) t = std::min(t, (1 - m.y) / d.y);
  if (d.y < -1e-7f) t = std::min(t, -m.y / d.y);
  // No side was hit because the direction is practically zero, so the point stays at `m`.
  if (t > 1e8f) t = 0;
  Vec2 p = m + d * std::max(0.0f, t);
  return Vec2(clamp01(p.x), clamp01(p.y));
}

}  // namespace

Rect progressBarRect(float percentage, const Vec2& midpoint, const Vec2& barChangeRate) {
  const float alpha = clamp01(percentage / 100.0f);
  const Vec2 m(clamp01(midpoint.x), clamp01(midpoint.y));
  // At 25 percent with rate 1, ex is 0.25; a midpoint of 0.5 then gives minX 0.375 and maxX 0.625.
  const float ex = 1 - clamp01(barChangeRate.x) * (1 - alpha);
  const float ey = 1 - clamp01(barChangeRate.y) * (1 - alpha);
  const float minX = m.x * (1 - ex), maxX = m.x + (1 - m.x) * ex;
  const float minY = m.y * (1 - ey), maxY = m.y + (1 - m.y) * ey;
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

std::vector<Vec2> progressRadialFan(float percentage, const Vec2& midpoint, bool reverse) {
  std::vector<Vec2> fan;
  const float alpha = clamp01(percentage / 100.0f);
  if (alpha <= 0) return fan;
  const Vec2 m(clamp01(midpoint.x), clamp01(midpoint.y));
  const float sweep = alpha * 2 * kPi;
  fan.push_back(m);
  fan.push_back(exitPoint(m, directionAt(0, reverse)));
  std::vector<std::pair<float, Vec2>> corners;
  for (const Vec2& c : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
    Vec2 d = c - m;
    // A midpoint lying on a corner has no direction to it, so that corner is left out.
    if (d.lengthSquared() < 1e-12f) continue;
    corners.emplace_back(angleOf(d, reverse), c);
  }
  // The fan must meet the corners in sweep order. At 50 percent from the middle it becomes the
  // midpoint, (0.5, 1), (1, 1), (1, 0), (0.5, 0).
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [angle, c] : corners)
    if (angle > 1e-6f && angle < sweep) fan.push_back(c);
  fan.push_back(exitPoint(m, directionAt(sweep, reverse)));
  return fan;
}

}  // namespace engine
