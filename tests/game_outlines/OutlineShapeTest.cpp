// Outlines read from a fixture file (a square, a triangle, a body of two
// polygons, a segment and a body with faults), bound to plain nodes of a
// running scene, following them frame by frame, and the hit tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "LogCapture.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/common/PolygonShape.h"
#include "support/EngineFixture.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class OutlineShape : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    files->setSearchPaths({scratch(), "tests/fixtures/outlines/"});
    scene = runScene(engine::Scene::create());
    shapes = PolygonShape::getInstance();
    shapes->addShapesWithFile("shapes.plist");
  }
  void TearDown() override {
    PolygonShape::getInstance()->reset();
    engine::setRandomSourceForTests(nullptr);
    EngineFixture::TearDown();
  }

  // A 100 x 100 node centred on `centre`, on the scene.
  engine::Node* square(const Vec2& centre) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(100, 100));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(centre);
    scene->addChild(node);
    return node;
  }
  // A node bound to `body` and brought up to date by one frame.
  engine::Node* bound(const char* body, const Vec2& centre) {
    engine::Node* node = square(centre);
    shapes->bindShapeToSprite(body, node);
    return node;
  }
  static Vec2 pointOf(PolygonDef* shape, int polygon, int i) {
    MulPolygon* p = shape->polygons;
    while (polygon-- > 0 && p) p = p->next;
    return p ? p->lines[i].start : Vec2(NAN, NAN);
  }

  engine::Scene* scene = nullptr;
  PolygonShape* shapes = nullptr;
};

::testing::AssertionResult near(const Vec2& actual, const Vec2& expected) {
  if (std::fabs(actual.x - expected.x) < 1e-3f && std::fabs(actual.y - expected.y) < 1e-3f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

TEST_F(OutlineShape, ReadsBodiesAndSkipsWhatItCannotHold) {
  EXPECT_EQ(shapes->getShapeCount(), 5);
  PolygonDef* pair = shapes->getPolygon(std::string("pair"));
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->getPolygonCount(), 2);
  ASSERT_NE(pair->loadedShape, nullptr);
  EXPECT_EQ(pair->loadedShape->getPolygonCount(), 2);
  EXPECT_EQ(pair->position, Vec2());
  EXPECT_EQ(pair->scaleX, 1.0f);
  // The nine points and the circle are left out, the triangle kept.
  PolygonDef* faults = shapes->getPolygon(std::string("faults"));
  ASSERT_NE(faults, nullptr);
  EXPECT_EQ(faults->getPolygonCount(), 1);
  EXPECT_EQ(faults->polygons->count, 3);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "faults is no list of at most 8 points"), 1u);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "a fixture of faults has no polygons"), 1u);
  EXPECT_EQ(shapes->getPolygon(std::string("missing")), nullptr);
}

TEST_F(OutlineShape, AFileWithoutBodiesOrMissingLoadsNothing) {
  shapes->reset();
  shapes = PolygonShape::getInstance();
  putFile("nobodies.plist",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>metadata</key>"
          "<dict/></dict></plist>");
  shapes->addShapesWithFile("nobodies.plist");
  shapes->addShapesWithFile("nowhere.plist");
  EXPECT_EQ(shapes->getShapeCount(), 0);
  EXPECT_TRUE(platform::log::contains("VHUtils", "nobodies.plist has no bodies"));
  EXPECT_TRUE(platform::log::contains("VHUtils", "no file nowhere.plist"));
}

TEST_F(OutlineShape, PointTestsFollowTheNode) {
  engine::Node* node = bound("square", Vec2(200, 300));
  shapes->mountNode(scene, true, false);
  step();
  struct Case {
    Vec2 point;
    bool inside;
  } cases[] = {{{200, 300}, true},  {{151, 349}, true},  {{150, 300}, true}, {{250, 350}, true},
               {{149, 300}, false}, {{200, 351}, false}, {{0, 0}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(shapes->isPointInPolygon(c.point, node), c.inside) << c.point.x << "," << c.point.y;

  node->setPosition(Vec2(500, 300));
  step();
  EXPECT_FALSE(shapes->isPointInPolygon(Vec2(200, 300), node));
  EXPECT_TRUE(shapes->isPointInPolygon(Vec2(500, 300), node));
  EXPECT_FALSE(shapes->isPointInPolygon(Vec2(500, 300), scene)) << "an unbound node";
}

TEST_F(OutlineShape, ABodyOfTwoPolygonsHoldsBoth) {
  engine::Node* node = bound("pair", Vec2(200, 300));
  shapes->changePos(node);
  EXPECT_TRUE(shapes->isPointInPolygon(Vec2(170, 270), node));
  EXPECT_TRUE(shapes->isPointInPolygon(Vec2(230, 330), node));
  EXPECT_FALSE(shapes->isPointInPolygon(Vec2(230, 270), node));
  EXPECT_FALSE(shapes->isPointInPolygon(Vec2(170, 330), node));
}

TEST_F(OutlineShape, ANodeTurnedClockwiseTurnsItsOutlineAfterOneFrame) {
  engine::Node* node = bound("triangle", Vec2(200, 300));
  shapes->mountNode(scene, true, false);
  step();
  EXPECT_TRUE(shapes->isPointInPolygon(Vec2(170, 260), node));
  EXPECT_FALSE(shapes->isPointInPolygon(Vec2(230, 340), node));

  node->setRotation(90);
  step();
  PolygonDef* shape = shapes->getPolygon(node);
  EXPECT_FLOAT_EQ(shape->rotation, -90);
  // (-50, -50), (50, -50), (-50, 50) turned a quarter clockwise about the centre.
  EXPECT_TRUE(near(pointOf(shape, 0, 0), Vec2(150, 350)));
  EXPECT_TRUE(near(pointOf(shape, 0, 1), Vec2(150, 250)));
  EXPECT_TRUE(near(pointOf(shape, 0, 2), Vec2(250, 350)));
  EXPECT_FALSE(shapes->isPointInPolygon(Vec2(170, 260), node));
  EXPECT_TRUE(shapes->isPointInPolygon(Vec2(230, 340), node));
}

TEST_F(OutlineShape, ScaleFollowsAxisByAxisAndSurvivesZero) {
  engine::Node* node = bound("square", Vec2(200, 300));
  shapes->mountNode(scene, true, false);
  node->setScaleX(2);
  step();
  PolygonDef* shape = shapes->getPolygon(node);
  EXPECT_TRUE(near(pointOf(shape, 0, 0), Vec2(100, 250)));
  EXPECT_TRUE(near(pointOf(shape, 0, 2), Vec2(300, 350)));

  // At 0 the outline keeps its last size; back at 1 it is whole again.
  node->setScale(0);
  step();
  EXPECT_EQ(shape->scaleX, 2.0f);
  node->setScale(1);
  step();
  EXPECT_TRUE(near(pointOf(shape, 0, 0), Vec2(150, 250)));
  EXPECT_TRUE(near(pointOf(shape, 0, 2), Vec2(250, 350)));
  EXPECT_TRUE(shapes->isPointInPolygon(Vec2(240, 340), node));
}

TEST_F(OutlineShape, SecondBindingsGetNumberedCopiesOfTheLoadedShape) {
  engine::Node* first = bound("square", Vec2(200, 300));
  shapes->mountNode(scene, true, false);
  first->setRotation(45);
  step();
  engine::Node* second = bound("square", Vec2(600, 300));
  engine::Node* third = bound("square", Vec2(900, 300));
  ASSERT_NE(shapes->getPolygon(second), nullptr);
  EXPECT_EQ(shapes->getPolygon(first)->name, "square");
  EXPECT_EQ(shapes->getPolygon(second)->name, "square1");
  EXPECT_EQ(shapes->getPolygon(third)->name, "square2");
  EXPECT_EQ(shapes->getPolygon(second)->loadedShape, nullptr);
  // Built from the untransformed outline, not from the turned one.
  EXPECT_EQ(pointOf(shapes->getPolygon(second), 0, 0), Vec2(-50, -50));
  step();
  EXPECT_TRUE(shapes->isPointInPolygon(Vec2(640, 340), second));
  EXPECT_FALSE(shapes->isPointInPolygon(Vec2(640, 340), first));

  // A fresh instance counts from 1 again.
  shapes->reset();
  shapes = PolygonShape::getInstance();
  shapes->addShapesWithFile("shapes.plist");
  shapes->bindShapeToSprite("square", first);
  shapes->bindShapeToSprite("square", second);
  EXPECT_EQ(shapes->getPolygon(second)->name, "square1");
}

TEST_F(OutlineShape, ABoundCopyIsNoBodyToBindBy) {
  bound("square", Vec2(200, 300));
  engine::Node* second = bound("square", Vec2(600, 300));
  ASSERT_EQ(shapes->getPolygon(second)->name, "square1");
  engine::Node* third = bound("square1", Vec2(900, 300));
  EXPECT_EQ(shapes->getPolygon(third), nullptr);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "square1 is a bound copy"), 1u);
  // Once unbound, the copy is free to bind again.
  shapes->destroyShapeData(second);
  EXPECT_EQ(shapes->getPolygon(second), nullptr);
  shapes->bindShapeToSprite("square1", third);
  EXPECT_EQ(shapes->getPolygon(third), shapes->getPolygon(std::string("square1")));
}

TEST_F(OutlineShape, ANodeBoundTwiceKeepsItsFirstOutline) {
  engine::Node* node = bound("square", Vec2(200, 300));
  shapes->bindShapeToSprite("triangle", node);
  EXPECT_EQ(shapes->getPolygon(node)->name, "square");
  EXPECT_EQ(shapes->getBoundCount(), 1);
  shapes->bindShapeToSprite("nothing", node);
  shapes->bindShapeToSprite("square", nullptr);
  EXPECT_EQ(shapes->getBoundCount(), 1);
}

TEST_F(OutlineShape, ReloadingReplacesTheOutlineAndKeepsItsNode) {
  engine::Node* node = bound("square", Vec2(200, 300));
  shapes->mountNode(scene, true, false);
  step();
  PolygonDef* before = shapes->getPolygon(node);
  shapes->addShapesWithFile("shapes.plist");
  PolygonDef* after = shapes->getPolygon(node);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(after, shapes->getPolygon(std::string("square")));
  step();
  EXPECT_TRUE(shapes->isPointInPolygon(Vec2(240, 340), node));
}

TEST_F(OutlineShape, OverlapIsAPointOfOneInsideTheOther) {
  engine::Node* a = bound("square", Vec2(200, 300));
  engine::Node* b = bound("pair", Vec2(290, 300));
  engine::Node* c = bound("triangle", Vec2(500, 300));
  shapes->mountNode(scene, true, false);
  step();
  // b's lower left square reaches into a; c stands apart.
  EXPECT_TRUE(shapes->isMulPolygonCross(a, b));
  EXPECT_TRUE(shapes->isMulPolygonCross(b, a));
  EXPECT_FALSE(shapes->isMulPolygonCross(a, c));
  EXPECT_FALSE(shapes->isMulPolygonCross(a, scene));
  c->setPosition(Vec2(260, 300));
  step();
  EXPECT_TRUE(shapes->isMulPolygonCross(a, c));
}

TEST_F(OutlineShape, DebugDrawingTracesBoundOutlinesInGrey) {
  engine::Node* node = bound("square", Vec2(200, 300));
  shapes->mountNode(scene, false, true);
  ASSERT_NE(shapes->getDrawNode(), nullptr);
  EXPECT_EQ(shapes->getDrawNode()->getParent(), scene);
  EXPECT_EQ(shapes->getDrawNode()->getLocalZOrder(), PolygonShape::kDrawZOrder);
  step();
  const auto& triangles = shapes->getDrawNode()->getTriangles();
  ASSERT_FALSE(triangles.empty());
  EXPECT_FLOAT_EQ(triangles.front().colour.r, 0.5f);
  // Without the update the outline still sits at its loaded offsets.
  EXPECT_FALSE(shapes->isPointInPolygon(Vec2(200, 300), node));
  step();
  EXPECT_EQ(shapes->getDrawNode()->getTriangles().size(), triangles.size()) << "cleared every frame";
}

TEST_F(OutlineShape, ResetTakesTheInstanceOutOfTheScene) {
  engine::Node* node = bound("square", Vec2(200, 300));
  shapes->mountNode(scene, true, true);
  step();
  shapes->reset();
  EXPECT_EQ(node->getReferenceCount(), 1u) << "the binding's hold released";
  for (engine::Node* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<PolygonShape*>(child), nullptr);
  step();
  PolygonShape* fresh = PolygonShape::getInstance();
  EXPECT_EQ(fresh->getShapeCount(), 0);
  EXPECT_EQ(fresh->getPolygon(node), nullptr);
}

}  // namespace
}  // namespace carnival::test
