// Which touches a mixin node takes: one node per finger, visibility, the
// touch area, priorities, and listeners that must not outlive their node.
#include <gtest/gtest.h>

#include <functional>

#include "MixinFixture.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

using TouchAcceptanceTest = MixinFixture;

// While finger 0 rests on the first node, a tap on the second is refused. With the switch off on
// the second node both click, the second one first, because its tap ends while finger 0 is still
// down.
TEST_F(TouchAcceptanceTest, ASecondFingerIsRefusedWhileAnotherNodeTracksOneUnlessSwitchedOff) {
  for (bool oneNodeOnce : {true, false}) {
    TouchNode* first = addTouchNode(Vec2(100, 100));
    TouchNode* second = addTouchNode(Vec2(300, 100));
    recordClicks(first, "first");
    recordClicks(second, "second");
    second->setTouchOneNodeOnce(oneNodeOnce);
    press(0, Vec2(150, 150));
    tap(Vec2(350, 150));
    release(0);
    EXPECT_EQ(journal(), oneNodeOnce ? "first:click" : "second:click first:click") << oneNodeOnce;
    // The claim must be given up in both variants, or later touches would be refused.
    EXPECT_EQ(VHBase::globalMovingTouchId, -1);
    first->removeFromParent();
    second->removeFromParent();
  }
}

// The front node claims finger 0 and lets the touch through to the back node, which refuses it.
// That refusal must not clear a claim it did not make, or the other node would start taking
// touches while the front one is still tracking.
TEST_F(TouchAcceptanceTest, ANodeThatSharesATouchAndRefusesItLeavesTheClaimToTheNodeThatMadeIt) {
  TouchNode* back = addTouchNode(Vec2(100, 100), nullptr, 0);
  TouchNode* front = addTouchNode(Vec2(100, 100), nullptr, 1);
  TouchNode* other = addTouchNode(Vec2(300, 100));
  recordClicks(front, "front");
  recordClicks(back, "back");
  recordClicks(other, "other");
  // Without this the front node would keep the touch to itself and the back node would never be
  // asked.
  front->setTouchSwallowsTouches(false);
  back->setOnTouchAble([this](Node*, VHTouchEvent*) {
    note("back:refuses");
    return false;
  });
  press(0, Vec2(150, 150));
  EXPECT_EQ(journal(), "back:refuses");
  EXPECT_EQ(VHBase::globalMovingTouchId, 0);
  tap(Vec2(350, 150));  // the front node still tracks finger 0
  release(0);
  // Neither the other node's tap nor the back node left an entry, and the claim is released with
  // the finger.
  EXPECT_EQ(journal(), "front:click");
  EXPECT_EQ(VHBase::globalMovingTouchId, -1);
}

// Hiding the node or its parent is enough to block the touch. The invisible-touch switch on the
// node lifts both, as the last two rows show.
TEST_F(TouchAcceptanceTest, InvisibleNodesAndNodesUnderInvisibleParentsTakeNoTouch) {
  struct Case {
    bool nodeVisible, parentVisible, invisibleTouchAble;
    bool click;
  };
  const Case cases[] = {
      {true, true, false, true}, {false, true, false, false}, {true, false, false, false},
      {false, true, true, true}, {true, false, true, true},
  };
  for (const Case& c : cases) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    TouchNode* node = addTouchNode(Vec2(100, 100), parent);
    recordClicks(node);
    node->setVisible(c.nodeVisible);
    parent->setVisible(c.parentVisible);
    node->setInvisibleTouchAble(c.invisibleTouchAble);
    tap(Vec2(150, 150));
    EXPECT_EQ(journal(), c.click ? "click" : "") << c.nodeVisible << c.parentVisible << c.invisibleTouchAble;
    parent->removeFromParent();
  }
}

// The node covers 100 to 200 on both axes. A customised rect replaces that area: it may lie wholly
// outside it, and points inside the content but outside the rect are refused. The flag chooses
// between world coordinates (false) and the node's own (true), where (0, 0, 50, 50) means 100 to
// 150 in the world.
TEST_F(TouchAcceptanceTest, TheTouchAreaIsTheContentOrTheCustomisedRectLessItsHole) {
  struct Case {
    const char* what;
    std::function<void(TouchNode*)> setUp;
    Vec2 at;
    bool click;
  };
  // The rect matches the content exactly, so the hole from 125 to 175 makes the only difference.
  // (110, 110) is solid and (150, 150) falls in the hole. On its own or after the rect is
  // cancelled, the hole has no effect, which the last rows check at that same point.
  auto worldRectWithHole = [](TouchNode* n) {
    n->setCustomizeTouchRect(Rect(100, 100, 100, 100), false)->setCustomizeHollowTouchRect(Rect(125, 125, 50, 50));
  };
  const Case cases[] = {
      {"content", [](TouchNode*) {}, {199, 101}, true},
      {"outside the content", [](TouchNode*) {}, {201, 150}, false},
      {"world rect, solid part", worldRectWithHole, {110, 110}, true},
      {"world rect, hole", worldRectWithHole, {150, 150}, false},
      {"world rect beyond the content",
       [](TouchNode* n) { n->setCustomizeTouchRect(Rect(400, 400, 50, 50), false); },
       {420, 420},
       true},
      {"node rect", [](TouchNode* n) { n->setCustomizeTouchRect(Rect(0, 0, 50, 50), true); }, {120, 120}, true},
      {"node rect, outside",
       [](TouchNode* n) { n->setCustomizeTouchRect(Rect(0, 0, 50, 50), true); },
       {170, 170},
       false},
      {"hole without a rect",
       [](TouchNode* n) { n->setCustomizeHollowTouchRect(Rect(125, 125, 50, 50)); },
       {150, 150},
       true},
      {"rect cancelled",
       [worldRectWithHole](TouchNode* n) { worldRectWithHole(n), n->cancelCustomizeTouchRect(); },
       {150, 150},
       true},
  };
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(Vec2(100, 100));
    recordClicks(node);
    c.setUp(node);
    tap(c.at);
    EXPECT_EQ(journal(), c.click ? "click" : "") << c.what;
    node->removeFromParent();
  }
}

// The front node has the higher z-order and would win in scene-graph order. A fixed priority of
// -10 is served before that order, but it counts only if set before the node enters the scene,
// where its listener is registered. Set later, it is ignored and still reads 0.
TEST_F(TouchAcceptanceTest, AFixedPriorityIsTakenOnlyBeforeRegistration) {
  for (bool beforeEntering : {true, false}) {
    TouchNode* front = addTouchNode(Vec2(100, 100), nullptr, 5);
    recordClicks(front, "front");
    TouchNode* early = TouchNode::create();
    early->setPosition(Vec2(100, 100));
    recordClicks(early, "early");
    // The two branches differ only in which side of addChild the call falls on.
    if (beforeEntering) early->setTouchPriority(-10);
    scene()->addChild(early, 0);
    if (!beforeEntering) early->setTouchPriority(-10);
    tap(Vec2(150, 150));
    EXPECT_EQ(journal(), beforeEntering ? "early:click" : "front:click") << beforeEntering;
    EXPECT_EQ(early->getTouchPriority(), beforeEntering ? -10 : 0);
    front->removeFromParent();
    early->removeFromParent();
  }
}

// Both kinds of listener are tried, ordered by scene graph and by fixed priority, because a
// listener left behind would call into a destroyed node.
TEST_F(TouchAcceptanceTest, ADestroyedNodeLeavesNoListenerBehind) {
  struct Case {
    const char* what;
    int priority;
  };
  const Case cases[] = {{"scene-graph order", 0}, {"fixed priority", -5}};
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(Vec2(100, 100));
    // With auto-registration off, leaving the stage does not remove the listener, so the node's
    // destruction has to do it.
    node->setAutoRegisterTouchEventListener(false);
    // Set before the listener is added, because the priority is fixed from then on.
    node->setTouchPriority(c.priority);
    int clicks = 0;
    node->setOnClick([&](Node*, VHTouchEvent*) { ++clicks; });
    node->addTouchEventListener(true, true);
    // Ending a frame drains the autorelease pool, which also held the new node. Without it,
    // removal from the scene would not destroy the node yet.
    step();  // the scene is the node's only owner now
    tap(Vec2(150, 150));
    EXPECT_EQ(clicks, 1) << c.what;
    node->removeFromParent();  // destroys it
    tap(Vec2(150, 150));
    // Two fingers at once are tried after the single tap, and neither may reach the old callback.
    press({{0, Vec2(150, 150)}, {1, Vec2(160, 160)}});
    release({{0, Vec2(150, 150)}, {1, Vec2(160, 160)}});
    EXPECT_EQ(clicks, 1) << c.what;
  }
}

TEST_F(TouchAcceptanceTest, ListenersExistWhileTheNodeIsOnStage) {
  TouchNode* node = TouchNode::create();
  // Holds the node across its removals, which would otherwise destroy it while the test still uses
  // it.
  engine::RefPtr<Node> keep(node);
  node->setClickAble(true);
  // Switching click on off stage registers nothing yet; entering the scene does.
  EXPECT_FALSE(node->hasTouchEventListener());
  scene()->addChild(node);
  EXPECT_TRUE(node->hasTouchEventListener());
  node->removeFromParent();
  EXPECT_FALSE(node->hasTouchEventListener());
  // With auto-registration off, leaving keeps them (and the touch state).
  scene()->addChild(node);
  // Comes after the node has entered, so the listener was still registered automatically and only
  // the removal on leaving is switched off.
  node->setAutoRegisterTouchEventListener(false);
  // The node lies at the origin, so this finger lands on it and is still being tracked when the
  // node leaves.
  press(0, Vec2(10, 10));
  node->removeFromParent();
  EXPECT_TRUE(node->hasTouchEventListener());
  EXPECT_TRUE(node->isTracking());
  // In this mode the listener has to be removed by hand.
  node->removeTouchEventListener();
  EXPECT_FALSE(node->hasTouchEventListener());
}

// The child lies wholly outside its parent, at 300 to 400 across, so each tap can hit only one of
// the two. The parent is silent in both cases, and the child goes silent only when the switch is
// recursive.
TEST_F(TouchAcceptanceTest, DisabledNodesTakeNoTouchAndTheirMixinChildrenFollowWhenAsked) {
  TouchNode* parent = addTouchNode(Vec2(100, 100));
  TouchNode* child = addTouchNode(Vec2(200, 0), parent);  // at (300, 100) in the world
  recordClicks(parent, "parent");
  recordClicks(child, "child");
  struct Case {
    bool recursive;
    const char* expected;
  };
  for (const Case& c : {Case{false, "child:click"}, Case{true, ""}}) {
    parent->setEnabled(false, c.recursive);
    tap(Vec2(150, 150));
    tap(Vec2(350, 150));
    EXPECT_EQ(journal(), c.expected) << c.recursive;
    // Recursive whatever the case was, so the child is on again too.
    parent->setEnabled(true, true);
  }
}

}  // namespace
}  // namespace carnival::test
