/*
 * Checks the pure geometry behind progress timers in the unit square, with no drawing or engine
 * set up. Bars are compared as rects, while radial shapes are triangle fans judged by area, by
 * winding and by the side they lie on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ProgressTimerGeometry.h"

using namespace engine;

namespace {

// Signed area of a triangle fan around its first point, summing half the cross product of each
// neighbouring pair. Clockwise fans come out negative, and fewer than three points give 0.
double fanArea(const std::vector<Vec2>& fan) {
  double area = 0;
  for (size_t i = 1; i + 1 < fan.size(); ++i) area += (fan[i] - fan[0]).cross(fan[i + 1] - fan[0]) / 2.0;
  return area;
}

TEST(ProgressTimerGeometryTest, BarGrowsFromItsMidpointAlongTheAxesThatChange) {
  struct Case {
    const char* what;
    float percentage;
    Vec2 midpoint, rate;
    Rect expected;
  };
  // An axis with rate r spans 1 - r + r * share, and its origin is midpoint * (1 - span). Half
  // rate at 0% therefore spans 0.5, and right to left at 25% starts at 1 * (1 - 0.25) = 0.75. The
  // percentage is clamped to 0..100 first.
  const Case cases[] = {
      {"left to right, 25%", 25, {0, 0.5f}, {1, 0}, Rect(0, 0, 0.25f, 1)},
      {"right to left, 25%", 25, {1, 0.5f}, {1, 0}, Rect(0.75f, 0, 0.25f, 1)},
      {"from the middle, 50%", 50, {0.5f, 0.5f}, {1, 0}, Rect(0.25f, 0, 0.5f, 1)},
      {"bottom to top, 40%", 40, {0.5f, 0}, {0, 1}, Rect(0, 0, 1, 0.4f)},
      {"both axes, 50%", 50, {0, 0}, {1, 1}, Rect(0, 0, 0.5f, 0.5f)},
      {"half rate, 0%", 0, {0, 0}, {0.5f, 0}, Rect(0, 0, 0.5f, 1)},
      {"full", 100, {0, 0}, {1, 1}, Rect(0, 0, 1, 1)},
      {"above 100 is full", 250, {0, 0}, {1, 0}, Rect(0, 0, 1, 1)},
      {"below 0 is empty", -5, {0, 0}, {1, 0}, Rect(0, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    Rect r = progressBarRect(c.percentage, c.midpoint, c.rate);
    EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-5) << c.what;
    EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-5) << c.what;
    EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-5) << c.what;
    EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-5) << c.what;
  }
}

TEST(ProgressTimerGeometryTest, RadialSweepsClockwiseFromTwelve) {
  struct Case {
    float percentage;
    double area;  // of the unit square, around its centre
  };
  for (Case c : {Case{0, 0}, Case{12.5f, 0.125}, Case{25, 0.25}, Case{50, 0.5}, Case{75, 0.75}, Case{100, 1}}) {
    auto fan = progressRadialFan(c.percentage, Vec2(0.5f, 0.5f), false);
    // The magnitude is taken because the sweep winds clockwise and its area is negative.
    EXPECT_NEAR(std::fabs(fanArea(fan)), c.area, 1e-5) << c.percentage;
  }
  // A quarter clockwise covers the upper right; reversed, the upper left.
  auto clockwise = progressRadialFan(25, Vec2(0.5f, 0.5f), false);
  auto reversed = progressRadialFan(25, Vec2(0.5f, 0.5f), true);
  // The slack allows for float rounding of points on the centre line.
  for (const Vec2& p : clockwise) EXPECT_GE(p.x, 0.5f - 1e-5f);
  for (const Vec2& p : reversed) EXPECT_LE(p.x, 0.5f + 1e-5f);
  EXPECT_LT(fanArea(clockwise), 0) << "clockwise winding";
  // Off-centre midpoint: the whole square is still covered at 100%.
  EXPECT_NEAR(std::fabs(fanArea(progressRadialFan(100, Vec2(0.2f, 0.9f), false))), 1, 1e-5);
}

}  // namespace
