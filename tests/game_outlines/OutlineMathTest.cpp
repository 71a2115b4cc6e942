// The outline geometry on its own, without an engine: the point in polygon
// test on a square, a triangle and short polygons, the segment tests, and
// the far point drawn from a generator pinned at its maximum.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/Random.h"
#include "game/common/MulPolygon.h"
#include "game/common/PolygonMath.h"

namespace {

using engine::Vec2;

const std::vector<Vec2> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const std::vector<Vec2> kTriangle = {{0, 0}, {100, 0}, {0, 100}};

struct PointCase {
  const char* what;
  const std::vector<Vec2>* polygon;
  Vec2 point;
  bool inside;
};

const PointCase kPointCases[] = {
    {"square centre", &kSquare, {50, 50}, true},
    {"square near a corner", &kSquare, {1, 99}, true},
    {"left of the square", &kSquare, {-1, 50}, false},
    {"above the square", &kSquare, {50, 100.5f}, false},
    {"on the bottom edge", &kSquare, {50, 0}, true},
    {"on the right edge", &kSquare, {100, 30}, true},
    {"on a vertex", &kSquare, {100, 100}, true},
    {"on the bottom edge's line beyond it", &kSquare, {150, 0}, false},
    {"triangle inside", &kTriangle, {20, 20}, true},
    {"on the slanted edge", &kTriangle, {50, 50}, true},
    {"beyond the slanted edge", &kTriangle, {60, 60}, false},
    {"on the triangle's top vertex", &kTriangle, {0, 100}, true},
    {"right of the triangle's top vertex", &kTriangle, {10, 100}, false},
};

class OutlineMath : public ::testing::Test {
 protected:
  void TearDown() override { engine::setRandomSourceForTests(nullptr); }

  static void expectCases() {
    for (const PointCase& c : kPointCases) {
      // The ray is random: ask several times.
      for (int i = 0; i < 20; ++i)
        ASSERT_EQ(PointInPolygon(c.point, c.polygon->data(), static_cast<int>(c.polygon->size())), c.inside) << c.what;
    }
  }
};

TEST_F(OutlineMath, PointsInsideOutsideOnEdgesAndVertices) {
  std::srand(7);
  expectCases();
}

// With the generator at RAND_MAX the far point lies beyond a 32-bit int;
// run under UndefinedBehaviorSanitizer this shows any integer overflow.
// The constant draw also puts the ray through the centred square's corner
// from its centre, so a redraw must turn it.
TEST_F(OutlineMath, FarPointFromTheGeneratorsMaximum) {
  engine::setRandomSourceForTests([] { return RAND_MAX; });
  expectCases();
  const std::vector<Vec2> centred = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
  EXPECT_TRUE(PointInPolygon({0, 0}, centred.data(), 4));
  EXPECT_TRUE(PointInPolygon({-10, -10}, centred.data(), 4));
  EXPECT_FALSE(PointInPolygon({60, 60}, centred.data(), 4));
}

TEST_F(OutlineMath, FewerThanThreePointsHoldOnlyTheirEdges) {
  std::srand(11);
  const Vec2 segment[] = {{0, 0}, {100, 0}};
  const Vec2 single[] = {{5, 5}};
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(PointInPolygon({40, 0}, segment, 2));
    EXPECT_FALSE(PointInPolygon({40, 1}, segment, 2));
    EXPECT_FALSE(PointInPolygon({40, -1}, segment, 2));
    EXPECT_TRUE(PointInPolygon({5, 5}, single, 1));
    EXPECT_FALSE(PointInPolygon({5, 6}, single, 1));
  }
  EXPECT_FALSE(PointInPolygon({0, 0}, segment, 0));
  EXPECT_FALSE(PointInPolygon({0, 0}, segment, -3));
  EXPECT_FALSE(PointInPolygon({0, 0}, nullptr, 3));
}

TEST_F(OutlineMath, CrossIsTheTurnOfThreePoints) {
  EXPECT_DOUBLE_EQ(cross({0, 0}, {1, 0}, {0, 1}), 1.0);
  EXPECT_DOUBLE_EQ(cross({0, 0}, {0, 1}, {1, 0}), -1.0);
  EXPECT_DOUBLE_EQ(cross({0, 0}, {1, 1}, {2, 2}), 0.0);
}

struct SegmentCase {
  const char* what;
  Line a, b;
  bool intersect, cross;
};

const SegmentCase kSegmentCases[] = {
    {"crossing", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true, true},
    {"touching end to end", {{0, 0}, {10, 0}}, {{10, 0}, {20, 5}}, true, true},
    {"an end on the other's middle", {{0, 0}, {10, 0}}, {{5, 0}, {5, 8}}, true, true},
    {"collinear overlapping", {{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}, true, true},
    {"collinear apart", {{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}, false, true},
    {"parallel apart", {{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, false, false},
    {"would cross beyond an end", {{0, 0}, {10, 0}}, {{12, -5}, {12, 5}}, false, false},
    {"T short of the line", {{0, 0}, {10, 0}}, {{5, 1}, {5, 8}}, false, false},
};

TEST_F(OutlineMath, SegmentTables) {
  for (const SegmentCase& c : kSegmentCases) {
    EXPECT_EQ(Intersect(c.a, c.b), c.intersect) << c.what;
    EXPECT_EQ(Intersect(c.b, c.a), c.intersect) << c.what << " (swapped)";
    EXPECT_EQ(isLineCross(c.a, c.b), c.cross) << c.what;
  }
}

TEST_F(OutlineMath, PointOnSegment) {
  const Line line{{0, 0}, {10, 10}};
  struct Case {
    Vec2 point;
    bool on;
  } cases[] = {{{5, 5}, true}, {{0, 0}, true}, {{10, 10}, true}, {{11, 11}, false}, {{-1, -1}, false}, {{5, 6}, false}};
  for (const Case& c : cases) EXPECT_EQ(IsOnline(c.point, line), c.on) << c.point.x << "," << c.point.y;
}

TEST_F(OutlineMath, PolygonKeepsItsLinesClosedAndRefusesNinePoints) {
  MulPolygon polygon;
  const Vec2 points[] = {{0, 0}, {4, 0}, {0, 3}};
  ASSERT_TRUE(polygon.setPoints(points, 3));
  EXPECT_EQ(polygon.count, 3);
  EXPECT_EQ(polygon.lines[2].start, Vec2(0, 3));
  EXPECT_EQ(polygon.lines[2].end, Vec2(0, 0));
  EXPECT_EQ(polygon.lines[3].start, Vec2());
  polygon.mapPoints([](const Vec2& v) { return v + Vec2(1, 1); });
  EXPECT_EQ(polygon.lines[0].end, Vec2(5, 1));
  EXPECT_EQ(polygon.lines[2].end, Vec2(1, 1));

  Vec2 nine[9];
  EXPECT_FALSE(polygon.setPoints(nine, 9));
  EXPECT_EQ(polygon.count, 3);
}

}  // namespace
