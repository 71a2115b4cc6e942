// Parking nodes just outside the play frame, and calls run after a delay on
// the node's own actions.
#include <gtest/gtest.h>

#include "KXFixture.h"
#include "LogCapture.h"
#include "engine/Actions.h"
#include "engine/Node.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"
#include "support/Input.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Nothing is added to the base fixture; the class just gives these tests a suite of their own.
// Each test opens the window size it needs itself.
class KXPlacement : public carnival::test::KXFixture {};

// A 2400 x 1080 window is wide: the design is 1706.67 x 768 and the play
// frame's 1363 start 171.83 in.
constexpr float kWideOriginX = (2400.0f * 768 / 1080 - 1363) / 2;

TEST_F(KXPlacement, OutScreenMovesOnlyTheCoordinateOfItsSideIntoTheParentsSpace) {
  openWindow(Size(2400, 1080));
  engine::Scene* scene = startScene();
  Node* parent = Node::create();
  // An offset and a scale on the parent make world and parent coordinates differ, so a missing
  // conversion can't pass. A world x becomes (x - 100) / 2 and a world y becomes (y - 50) / 2.
  parent->setPosition(100, 50);
  parent->setScale(2);
  scene->addChild(parent);

  // Sides 0 and 1 change x and keep the starting y of 20; sides 2 and 3 change y and keep the
  // starting x of 10. For the left side, 171.83 - 40 = 131.83 in the world, which is 15.92 in the
  // parent. The width alone decides on the 600 fallback: at 4.9 it replaces the height of 30 too,
  // giving (768 + 600 - 50) / 2 = 659, while a width of 5 leaves both sizes as they are.
  struct Case {
    const char* what;
    int side;
    Size content;
    Vec2 expected;  // in the parent, which starts at (100, 50) and scales 2
  } cases[] = {
      {"left", 0, {40, 30}, {(kWideOriginX - 40 - 100) / 2, 20}},
      {"right", 1, {40, 30}, {(kWideOriginX + 1363 + 40 - 100) / 2, 20}},
      {"top", 2, {40, 30}, {10, (768 + 30 - 50) / 2.0f}},
      {"bottom", 3, {40, 30}, {10, (-30 - 50) / 2.0f}},
      {"any other side is bottom", 7, {40, 30}, {10, (-30 - 50) / 2.0f}},
      {"the above-right direction is bottom", 4, {40, 30}, {10, (-30 - 50) / 2.0f}},
      {"narrow content counts as 600 wide", 1, {2, 30}, {(kWideOriginX + 1363 + 600 - 100) / 2, 20}},
      {"and as 600 high", 2, {4.9f, 30}, {10, (768 + 600 - 50) / 2.0f}},
      {"width 5 is its own", 2, {5, 30}, {10, (768 + 30 - 50) / 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = Node::create();
    node->setContentSize(c.content);
    node->setPosition(10, 20);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setScale(3);  // neither anchor nor scale is taken into account
    // The node starts hidden and fully transparent, so the last two checks show that parking it
    // also makes it visible and opaque.
    node->setVisible(false);
    node->setOpacity(0);
    parent->addChild(node);
    KXUtils::setNodeOutScreen(node, c.side);
    EXPECT_NEAR(node->getPositionX(), c.expected.x, 0.01);
    EXPECT_NEAR(node->getPositionY(), c.expected.y, 0.01);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
  }
}

TEST_F(KXPlacement, OutScreenWithoutAParentWorksInWorldCoordinates) {
  openWindow(Size(2400, 1080));
  Node* node = Node::create();
  node->setContentSize(Size(40, 30));
  node->setPosition(10, 20);
  // With no parent there is nothing to convert into, so x is the plain world value 171.83 - 40 =
  // 131.83, and y stays untouched.
  KXUtils::setNodeOutScreen(node, 0);
  EXPECT_NEAR(node->getPositionX(), kWideOriginX - 40, 0.01);
  EXPECT_EQ(node->getPositionY(), 20);
  KXUtils::setNodeOutScreen(nullptr, 0);  // logged, nothing else
}

// The tests share one counter, which the action from count() raises each time it runs. The node
// sits in a running scene because its actions advance only there.
class KXDelay : public carnival::test::KXFixture {
 protected:
  void SetUp() override {
    KXFixture::SetUp();
    engine::Scene* scene = startScene();  // runs a frame: make the node after it
    node = Node::create();
    scene->addChild(node);
  }
  // The action holds a pointer to the fixture, so it may run only while the test is alive.
  engine::CallFunc* count() {
    return engine::CallFunc::create([this] { ++calls; });
  }
  Node* node = nullptr;
  int calls = 0;
};

TEST_F(KXDelay, TheCallRunsOnceWhenTheDelayHasPassed) {
  KXUtils::delayExecuteWithNode(node, 0.5f, count());
  // The checks stand on either side of the delay: 0.45 s is too early and 0.55 s is past it. The
  // further second shows that the call doesn't repeat.
  advance(0.45);
  EXPECT_EQ(calls, 0);
  advance(0.1);
  EXPECT_EQ(calls, 1);
  advance(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(KXDelay, StoppingTheNodesActionsOrCleaningItUpCancelsTheCall) {
  struct Case {
    const char* what;
    std::function<void(Node*)> interrupt;
  } cases[] = {
      {"actions stopped", [](Node* n) { n->stopAllActions(); }},
      {"removed with cleanup", [](Node* n) { n->removeFromParentAndCleanup(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls = 0;
    // The test holds its own reference, because in the second case the scene lets go of the node.
    // The node then outlives its removal, so it is the cleanup that cancels the call and not the
    // node's destruction.
    engine::RefPtr<Node> held = Node::create();
    director()->getRunningScene()->addChild(held.get());
    KXUtils::delayExecuteWithNode(held.get(), 0.5f, count());
    // Half of the delay has passed, so the action is certainly under way when it is interrupted.
    advance(0.25);
    c.interrupt(held.get());
    advance(1);
    EXPECT_EQ(calls, 0);
  }
}

TEST_F(KXDelay, ANullNodeOrActionIsLoggedAndIgnored) {
  platform::log::startCapture();
  KXUtils::delayExecuteWithNode(nullptr, 0.1f, count());
  KXUtils::delayExecuteWithNode(node, 0.1f, nullptr);
  advance(0.5);
  EXPECT_EQ(calls, 0);
  // One line is expected for each of the two calls, so the null node and the null action are each
  // reported.
  EXPECT_EQ(platform::log::countContaining("VHUtils", "delayExecuteWithNode"), 2u);
  platform::log::stopCapture();
}

}  // namespace

namespace {

using carnival::test::drag;

// The tests place nodes under parents with their own offset, scale and rotation, then compare
// points in world space before and after a call. Local values may change; what is seen on screen
// may not.
class KXMoving : public carnival::test::KXFixture {
 protected:
  void SetUp() override {
    KXFixture::SetUp();
    scene = startScene();
  }
  // The parent holds the new node, so the returned pointer is good as long as the node stays in
  // the tree.
  Node* addNode(Node* parent, const Vec2& position, float scale, float rotation) {
    Node* node = Node::create();
    node->setPosition(position);
    node->setScale(scale);
    node->setRotation(rotation);
    parent->addChild(node);
    return node;
  }
  engine::Scene* scene = nullptr;
};

TEST_F(KXMoving, AReparentedNodeLooksTheSameAndKeepsItsActions) {
  // The expected local values follow from these two parents. In the world the node has scale 2 *
  // 0.5 = 1 and rotation 10 + 30 = 40. Under the new parent that takes scale 1 / 2 = 0.5 and
  // rotation 40 - (-20) = 60.
  Node* from = addNode(scene, {100, 100}, 0.5f, 30);
  Node* to = addNode(scene, {400, 300}, 2, -20);
  struct Case {
    const char* what;
    int zOrder;
    int expectedZOrder;
  } cases[] = {{"z-order -1 keeps the local z-order", -1, 7}, {"a given z-order", 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    node->setPosition(40, 60);
    node->setScale(2);  // world scale 1 inside the parent of 0.5
    node->setRotation(10);
    from->addChild(node, 7);
    int calls = 0;
    // The action is still waiting when the node moves. A removal with cleanup would cancel it, so
    // its later run shows that the move is done without one.
    KXUtils::delayExecuteWithNode(node, 0.2f, engine::CallFunc::create([&calls] { ++calls; }));
    // A corner away from the node's origin is compared, since a wrong scale or rotation would
    // leave the origin itself in place.
    const Vec2 corner = node->convertToWorldSpace(Vec2(10, 0));

    KXUtils::reorderNodeToOtherParent(node, to, c.zOrder);
    EXPECT_EQ(node->getParent(), to);
    EXPECT_EQ(node->getLocalZOrder(), c.expectedZOrder);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 60);
    const Vec2 moved = node->convertToWorldSpace(Vec2(10, 0));
    EXPECT_NEAR(moved.x, corner.x, 1e-3);
    EXPECT_NEAR(moved.y, corner.y, 1e-3);
    advance(0.3);
    EXPECT_EQ(calls, 1) << "the running action survived the move";
    // Both cases use the same parents, so the node is taken out before the next one is built.
    node->removeFromParent();
  }
  KXUtils::reorderNodeToOtherParent(nullptr, to, 0);  // logged, nothing else
}

TEST_F(KXMoving, ANewAnchorLeavesTheContentWhereItWas) {
  Node* turned = addNode(scene, {300, 200}, 1.5f, 25);
  struct Case {
    const char* what;
    Node* parent;
    Vec2 anchor;
  } cases[] = {{"plain parent", scene, {0, 0}}, {"scaled, turned parent", turned, {1, 0.25f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 200);
    c.parent->addChild(node);
    // The position has to change along with the anchor, so the far corner of the content is what
    // must stay still.
    const Vec2 corner = node->convertToWorldSpace(Vec2(100, 50));
    KXUtils::setNodeNewAnchorPoint(node, c.anchor);
    EXPECT_EQ(node->getAnchorPoint(), c.anchor);
    const Vec2 after = node->convertToWorldSpace(Vec2(100, 50));
    EXPECT_NEAR(after.x, corner.x, 1e-3);
    EXPECT_NEAR(after.y, corner.y, 1e-3);
    if (c.parent == scene) {
      // The 100 x 50 content was centred on (200, 200). Its lower left corner, the new anchor, is
      // therefore at (200 - 50, 200 - 25) = (150, 175).
      EXPECT_EQ(node->getPosition(), Vec2(150, 175));
    }
  }
}

TEST_F(KXMoving, ADragKeepsTheContentOnScreenAboveTheBanner) {
  openWindow(Size(1363, 768));
  files->setSearchPaths({"tests/fixtures/kxutils/"});
  javaSide().settings().bannerHeight = 50;
  // The holder's offset keeps the sprite's local position different from its world position, so
  // limits applied in the wrong space would miss by 30 and 40.
  Node* holder = addNode(scene, {30, 40}, 1, 0);
  VHSprite* sprite = VHSprite::create("dot.png", true);
  ASSERT_NE(sprite, nullptr);
  sprite->setScale(50);  // 100 x 100 on screen, anchored at its centre
  sprite->setPosition(600, 300);
  sprite->setMoveAble(true);
  holder->addChild(sprite);
  step();
  KXUtils::setNodeJustMoveAbleInScreen(sprite, true, Vec2(0.5f, 0.5f));

  // Half of the sprite's 100 is kept inside each edge. At the lower left the centre stops at x =
  // 50 and, with the 50 of the banner below, at y = 100; at the upper right it stops at (1313,
  // 718).
  struct Case {
    const char* what;
    Vec2 to;
    Vec2 expectedCentre;  // in the world
  } cases[] = {
      {"far to the lower left", {-900, -900}, {50, 50 + 50}},
      {"far to the upper right", {2900, 2900}, {1363 - 50, 768 - 50}},
      {"inside stays where it is dropped", {700, 400}, {700, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each drag starts at the sprite's present centre, because the case before has left it
    // somewhere else. The picture is 2 x 2, so (1, 1) is its middle.
    const Vec2 from = sprite->convertToWorldSpace(Vec2(1, 1));
    drag(1, from, c.to, 8, [this] { step(); });
    step();
    const Vec2 centre = sprite->convertToWorldSpace(Vec2(1, 1));
    EXPECT_NEAR(centre.x, c.expectedCentre.x, 0.5);
    EXPECT_NEAR(centre.y, c.expectedCentre.y, 0.5);
  }
  KXUtils::setNodeJustMoveAbleInScreen(Node::create(), true, Vec2());  // no mixin: logged, nothing else
}

TEST_F(KXMoving, ANodeApartSlidesToTheNearestEdgeMidpointDisabledOnTheWay) {
  // The target covers 200 to 300 both ways, so its edge midpoints are (200, 250), (300, 250),
  // (250, 200) and (250, 300). From (150, 260) the left one is about 51 away and the next nearest
  // about 108.
  Node* target = addNode(scene, {200, 200}, 1, 0);
  target->setContentSize(Size(100, 100));
  VHLayer* node = VHLayer::create();
  node->setContentSize(Size(10, 10));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  // From here on the anchor counts for the position, so the positions checked below are the node's
  // centre.
  node->setIgnoreAnchorPointForPosition(false);
  node->setPosition(150, 260);
  scene->addChild(node);

  KXUtils::adjustNodePostion(node, target, engine::Rect());
  // The node is disabled as soon as the slide begins and must be enabled again once it has
  // arrived.
  EXPECT_FALSE(node->isEnabled());
  advance(0.25);
  EXPECT_EQ(node->getPosition(), Vec2(200, 250)) << "the left midpoint, 50 away";
  EXPECT_TRUE(node->isEnabled());

  KXUtils::adjustNodePostion(node, target, engine::Rect());
  // The node's centre now lies on the target's left edge, so the two rectangles overlap and no
  // slide is started.
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "touching now: nothing to do";

  node->setPosition(3000, 3000);  // every midpoint 1000 or more away
  KXUtils::adjustNodePostion(node, target, engine::Rect());
  advance(0.25);
  // No midpoint is within reach, so the node's own centre remains as the goal and it ends where it
  // was.
  EXPECT_EQ(node->getPosition(), Vec2(3000, 3000)) << "to its own content's centre, where it stands";
}

}  // namespace
