// Design/screen conversions, angles, rectangles and node-tree helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "BridgeFixture.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TransitionFade.h"

using carnival::test::BridgeFixture;
using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

class NodeHelpers : public BridgeFixture {
 protected:
  // A retained node; the fixture's engine reset drains the pool.
  engine::RefPtr<Node> make(const engine::Size& size = engine::Size(100, 100)) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
  }
};

void expectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << what;
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << what;
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << what;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << what;
}

TEST_F(NodeHelpers, DesignToScreenFollowsScaleOriginAndAlignment) {
  EXPECT_EQ(VHUtils::design2RuntimeX(5, VHAlignmentOffset), 5) << "no view: scale 1, origin 0";
  // A 100 x 50 design shown whole on a 220 x 100 window: scale 2, bars of 10.
  engine::GLView* view = engine::GLView::createWithRect("test", Rect(0, 0, 220, 100));
  view->setDesignResolutionSize(100, 50, engine::ResolutionPolicy::SHOW_ALL);
  director()->setOpenGLView(view);
  ASSERT_EQ(view->getViewPortRect().origin, Vec2(10, 0));
  struct Case {
    int value;
    VHAlignment alignment;
    int x, y;
  } cases[] = {
      {5, VHAlignmentOffset, 20, 10},
      {5, VHAlignmentNoOffset, 10, 10},
      {5, VHAlignmentDoubleOffset, 30, 10},
      {-3, VHAlignmentOffset, 4, -6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VHUtils::design2RuntimeX(c.value, c.alignment), c.x) << c.value << " " << c.alignment;
    EXPECT_EQ(VHUtils::design2RuntimeY(c.value, c.alignment), c.y) << c.value << " " << c.alignment;
  }
  EXPECT_EQ(VHUtils::design2RuntimeW(5), 10);
  EXPECT_EQ(VHUtils::design2RuntimeH(-3), -6);
  EXPECT_FLOAT_EQ(VHUtils::runtime2DesignW(10), 5);
  EXPECT_FLOAT_EQ(VHUtils::runtime2DesignH(3), 1.5f);
}

TEST(Angles, DirectionsAndDifferences) {
  const float pi = 3.1415927f;
  struct Direction {
    Vec2 to;
    float radians;
  } directions[] = {
      {{1, 0}, 0},           {{0, 1}, pi / 2},       {{-1, 0}, pi},    {{0, -1}, 3 * pi / 2}, {{1, -1}, 7 * pi / 4},
      {{-1, 1}, 3 * pi / 4}, {{-1, -1}, 5 * pi / 4}, {{1, 1}, pi / 4}, {{0, 0}, pi},
  };
  for (const Direction& d : directions) {
    EXPECT_NEAR(VHUtils::twoPointRadianNormal(d.to, Vec2(0, 0)), d.radians, 1e-5) << d.to.x << "," << d.to.y;
  }
  EXPECT_NEAR(VHUtils::twoPointDegreeNormal(Vec2(0, -1), Vec2(0, 0)), 270, 1e-3);

  struct Difference {
    float a, b, d;
  } differences[] = {{10, 350, 20}, {350, 10, 20}, {90, 0, 90}, {0, 90, 90}, {180, 0, 180}, {0, 180, 180}};
  for (const Difference& d : differences) EXPECT_FLOAT_EQ(VHUtils::subDegree(d.a, d.b), d.d) << d.a << " " << d.b;
}

TEST_F(NodeHelpers, RectanglesInWorldSpace) {
  expectRect(VHUtils::zoomRect(Rect(0, 0, 100, 50), 2), Rect(-50, -25, 200, 100), "zoom by 2");

  auto parent = make();
  parent->setScale(2);
  parent->setPosition(10, 20);
  auto a = make(engine::Size(10, 10));
  auto b = make(engine::Size(10, 10));
  b->setPosition(30, 0);
  parent->addChild(a.get());
  parent->addChild(b.get());
  expectRect(VHUtils::calculateAABBInWorld(a.get()), Rect(10, 20, 20, 20), "scaled parent");
  expectRect(VHUtils::combineAABBInWorld(a.get(), b.get(), static_cast<Node*>(nullptr)), Rect(10, 20, 80, 20),
             "union up to the null");
  expectRect(VHUtils::combineAABBInWorld(static_cast<Node*>(nullptr), a.get(), static_cast<Node*>(nullptr)), Rect::ZERO,
             "null first");
  auto lone = make(engine::Size(4, 4));
  lone->setPosition(1, 1);
  expectRect(VHUtils::calculateAABBInWorld(lone.get()), Rect(1, 1, 4, 4), "no parent: the plain box");

  std::vector<Vec2*> points = {new Vec2(1, 2), new Vec2(3, 4)};
  auto* copy = VHUtils::cloneCcpArray(&points);
  ASSERT_EQ(copy->size(), 2u);
  EXPECT_NE((*copy)[0], points[0]);
  EXPECT_EQ(*(*copy)[1], Vec2(3, 4));
  VHUtils::releaseCcpArray(copy);
  VHUtils::clearCcpArray(&points);
  EXPECT_TRUE(points.empty());
}

TEST_F(NodeHelpers, TreeQueries) {
  auto root = make();
  auto first = make();
  auto deep = make();
  auto direct = make();
  first->setName("panel");
  deep->setTag(7);
  deep->setName("btn_play");
  direct->setTag(7);
  direct->setName("label");
  root->addChild(first.get());
  first->addChild(deep.get());
  root->addChild(direct.get());

  EXPECT_EQ(VHUtils::findChildByTag(root.get(), 7), direct.get()) << "a direct child before a deeper node";
  EXPECT_EQ(VHUtils::findChildByTag(first.get(), 7), deep.get());
  EXPECT_EQ(VHUtils::findChildByTag(root.get(), 8), nullptr);
  EXPECT_EQ(VHUtils::findChildByNameStartWith(root.get(), "btn_"), deep.get());
  EXPECT_EQ(VHUtils::findChildByNameStartWith(root.get(), "pan"), first.get());
  EXPECT_EQ(VHUtils::findChildByTag(nullptr, 7), nullptr);

  EXPECT_TRUE(VHUtils::isVisibleInParent(deep.get()));
  first->setVisible(false);
  EXPECT_FALSE(VHUtils::isVisibleInParent(deep.get()));

  root->setScale(2, 3);
  first->setScaleX(0.5f);
  deep->setRotationSkewX(30);
  first->setRotation(15);
  EXPECT_EQ(VHUtils::getNodeToWorldScale(deep.get()), Vec2(1, 3));
  EXPECT_FLOAT_EQ(VHUtils::getNodeToWorldRotation(deep.get()), 45);
  EXPECT_EQ(VHUtils::getNodeToWorldRotationXY(deep.get()), Vec2(45, 15));
}

TEST_F(NodeHelpers, AnchorChangesKeepTheNodeInPlace) {
  auto node = make();
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(50, 50);
  VHUtils::setNodeAnchorPoint(node.get(), Vec2(0, 0));
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));

  // Under rotation and scale the general form keeps every point in place.
  auto parent = make();
  parent->setPosition(30, 40);
  parent->setScale(2);
  auto child = make(engine::Size(40, 20));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(15, 25);
  child->setRotation(30);
  child->setScale(1.5f, 0.5f);
  parent->addChild(child.get());
  Vec2 corner = child->convertToWorldSpace(Vec2(40, 20));
  VHUtils::setNodeAnchorPoint2(child.get(), Vec2(1, 0));
  Vec2 after = child->convertToWorldSpace(Vec2(40, 20));
  EXPECT_NEAR(after.x, corner.x, 1e-3);
  EXPECT_NEAR(after.y, corner.y, 1e-3);
  EXPECT_EQ(child->getAnchorPoint(), Vec2(1, 0));

  // Without a parent nothing changes.
  auto lone = make();
  lone->setPosition(5, 5);
  VHUtils::setNodeAnchorPoint2(lone.get(), Vec2(1, 1));
  EXPECT_EQ(lone->getPosition(), Vec2(5, 5));
  EXPECT_EQ(lone->getAnchorPoint(), Vec2(0, 0));
  VHUtils::setNodeAnchorPoint(nullptr, Vec2(1, 1));
}

TEST_F(NodeHelpers, ShowSceneFadesOnlyWithADuration) {
  runScene(engine::Scene::create());
  engine::Scene* plain = engine::Scene::create();
  VHUtils::showScene(plain, 0);
  step();
  EXPECT_EQ(director()->getRunningScene(), plain);

  engine::Scene* faded = engine::Scene::create();
  VHUtils::showScene(faded, 0.5f);
  step();
  EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
  advance(0.6);
  EXPECT_EQ(director()->getRunningScene(), faded);
}

}  // namespace
