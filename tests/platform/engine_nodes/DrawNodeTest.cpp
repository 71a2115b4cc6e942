/*
 * Judges shapes by the triangles a DrawNode collects, without drawing to a screen. The vertex list
 * is read three at a time: coveredArea adds up the sizes, and covers tests single points. The
 * table uses both, since a shape in the wrong place can have the right area, and a few points
 * can't show that pieces overlap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NodesFixture.h"
#include "engine/DrawNode.h"

using namespace engine;

namespace carnival::test {
namespace {

using DrawNodeTest = EngineFixture;

// Half the cross product of two sides; fabs makes the vertex order irrelevant. (0,0), (10,0),
// (0,10) gives 100 / 2 = 50.
double triangleArea(const Vec2& a, const Vec2& b, const Vec2& c) { return std::fabs((b - a).cross(c - a)) / 2.0; }

// Overlapping triangles count twice, so a shape cut up with overlaps comes out too large.
double coveredArea(const DrawNode* node) {
  const auto& t = node->getTriangles();
  double area = 0;
  // Written as i + 2 < size because size is unsigned: size - 2 would wrap around for an empty
  // list.
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    area += triangleArea(t[i].position, t[i + 1].position, t[i + 2].position);
  return area;
}

bool covers(const DrawNode* node, const Vec2& p) {
  const auto& t = node->getTriangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vec2 &a = t[i].position, &b = t[i + 1].position, &c = t[i + 2].position;
    float d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    // Mixed signs mean that p lies outside some edge. Zero counts as neither sign, so points on an
    // edge are covered, and both windings work.
    if (!(neg && pos)) return true;
  }
  return false;
}

TEST_F(DrawNodeTest, ShapesCoverWhatTheyShould) {
  const Color4F red(1, 0, 0, 1);
  const Vec2 concave[] = {{0, 0}, {40, 0}, {40, 40}, {20, 10}, {0, 40}};  // a notch from the top
  struct Case {
    const char* what;
    std::function<void(DrawNode*)> draw;
    double area;
    std::vector<Vec2> inside, outside;
  };
  // The notch is a triangle 40 wide and 30 deep, so the concave area is 1600 - 600 = 1000. For the
  // dot, (58,58) is about 11.3 from the centre: outside the radius of 10, yet inside the square
  // around it, so a square dot would fail.
  const Case cases[] = {
      {"solid rect",
       [&](DrawNode* d) { d->drawSolidRect(Vec2(10, 10), Vec2(30, 20), red); },
       200,
       {{11, 11}, {29, 19}},
       {{9, 15}, {31, 15}, {20, 21}}},
      {"concave polygon",
       [&](DrawNode* d) { d->drawPolygon(concave, 5, red, 0, red); },
       40 * 40 - 40 * 30 / 2.0,
       {{5, 5}, {38, 35}, {20, 5}},
       {{20, 20}, {20, 35}}},
      {"reversed winding",
       [&](DrawNode* d) {
         std::vector<Vec2> r(concave, concave + 5);
         std::reverse(r.begin(), r.end());
         d->drawPolygon(r.data(), 5, red, 0, red);
       },
       40 * 40 - 40 * 30 / 2.0,
       {{5, 5}},
       {{20, 20}}},
      {"line of width 4",
       [&](DrawNode* d) {
         d->setLineWidth(4);
         d->drawLine(Vec2(0, 0), Vec2(100, 0), red);
       },
       400,
       {{50, 1.9f}, {50, -1.9f}},
       {{50, 2.5f}, {101, 0}}},
      {"dot",
       [&](DrawNode* d) { d->drawDot(Vec2(50, 50), 10, red); },
       kPi * 100,
       {{50, 50}, {58, 50}},
       {{50, 61}, {58, 58}}},
      {"triangle",
       [&](DrawNode* d) { d->drawTriangle(Vec2(0, 0), Vec2(10, 0), Vec2(0, 10), red); },
       50,
       {{2, 2}},
       {{8, 8}}},
  };
  for (const Case& c : cases) {
    DrawNode* node = DrawNode::create();
    c.draw(node);
    // The two percent leave room for the dot, whose round edge is made of straight pieces:
    // anything from about 307.9 passes for 314.16.
    EXPECT_NEAR(coveredArea(node), c.area, c.area * 0.02) << c.what;
    for (const Vec2& p : c.inside) EXPECT_TRUE(covers(node, p)) << c.what << " at " << p.x << "," << p.y;
    for (const Vec2& p : c.outside) EXPECT_FALSE(covers(node, p)) << c.what << " at " << p.x << "," << p.y;
  }
}

TEST_F(DrawNodeTest, RectOutlineLeavesTheMiddleEmptyAndClearDropsEverything) {
  DrawNode* node = DrawNode::create();
  node->drawRect(Vec2(0, 0), Vec2(50, 30), Color4F(0, 1, 0, 1));
  // Both points lie only 0.2 inside an edge, so they are covered even by a thin outline.
  EXPECT_TRUE(covers(node, Vec2(25, 0.2f)));
  EXPECT_TRUE(covers(node, Vec2(49.8f, 15)));
  EXPECT_FALSE(covers(node, Vec2(25, 15)));
  node->clear();
  EXPECT_TRUE(node->getTriangles().empty());
}

TEST_F(DrawNodeTest, DegeneratePolygonsDrawNothingAndDoNotCrash) {
  const Vec2 line[] = {{0, 0}, {10, 10}, {20, 20}};
  const Vec2 bowtie[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  DrawNode* node = DrawNode::create();
  node->drawPolygon(line, 3, Color4F(1, 1, 1, 1), 0, Color4F(1, 1, 1, 1));
  // Three points on one line enclose nothing; with these small whole coordinates the sum is
  // exactly zero, so no tolerance is needed.
  EXPECT_EQ(coveredArea(node), 0);
  node->drawPolygon(nullptr, 4, Color4F(1, 1, 1, 1), 1, Color4F(1, 1, 1, 1));
  node->drawPolygon(bowtie, 4, Color4F(1, 1, 1, 1), 0, Color4F(1, 1, 1, 1));
  // Four points split into at most two triangles, which is six vertices. The node is not cleared
  // in between, so the limit also includes whatever the two earlier calls added.
  EXPECT_LE(node->getTriangles().size(), 6u);
  // These two calls have no check after them; with a zero count, a negative radius and a count of
  // about a billion they only have to return.
  node->drawSolidCircle(Vec2(), 5, 0, 0, Color4F(1, 1, 1, 1));
  node->drawCircle(Vec2(), -5, 0, 1u << 30, true, Color4F(1, 1, 1, 1));
}

}  // namespace
}  // namespace carnival::test
