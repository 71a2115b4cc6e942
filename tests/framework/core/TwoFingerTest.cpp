// Two fingers on a zoom-able or rotate-able node: the scale and rotation a
// pinch gives, the pivot between the fingers, and the end of click handling.
#include <gtest/gtest.h>

#include <cmath>

#include "MixinFixture.h"
#include "engine/Director.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

using TwoFingerTest = MixinFixture;

const Vec2 kFirst(150, 150);

// Spreading the fingers by a quarter of the window width adds 0.5 to the size of the scale. Each
// axis is held between 0.5 and 2 by itself and keeps its sign: {1, 1.6} would become {1.5, 2.1}
// and ends at {1.5, 2}, and -1.8 stops at -2.
TEST_F(TwoFingerTest, PinchingScalesByTheFingersSpreadWithinTheLimitsKeepingTheSign) {
  const float quarter = director()->getWinSize().width / 4;
  struct Case {
    Vec2 scale;
    float spread;  // in quarters of the window width
    Vec2 expected;
  };
  const Case cases[] = {
      {{1, 1}, 1, {1.5f, 1.5f}},     {{1.8f, 1.8f}, 1, {2, 2}},     {{0.6f, 0.6f}, -1, {0.5f, 0.5f}},
      {{-1, -1}, 1, {-1.5f, -1.5f}}, {{-1.8f, -1.8f}, 1, {-2, -2}}, {{-0.6f, -0.6f}, -1, {-0.5f, -0.5f}},
      {{1, -1}, 1, {1.5f, -1.5f}},   {{1, 1.6f}, 1, {1.5f, 2}},     {{1, 1}, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(Vec2(100, 100));
    node->setZoomAble(true);
    node->setScaleX(c.scale.x);
    node->setScaleY(c.scale.y);
    // The first finger on the node, whatever its mirroring.
    Vec2 first = node->convertToWorldSpace(Vec2(50, 50));
    press(0, first);
    press(1, first + Vec2(400, 0));
    move(1, first + Vec2(400, 0));  // the first two-finger step only measures
    move(1, first + Vec2(400 + c.spread * quarter, 0));
    EXPECT_NEAR(node->getScaleX(), c.expected.x, 1e-4) << c.scale.x << "," << c.scale.y << " " << c.spread;
    EXPECT_NEAR(node->getScaleY(), c.expected.y, 1e-4) << c.scale.x << "," << c.scale.y << " " << c.spread;
    release(1);
    release(0);
    node->removeFromParent();
  }
}

// The engine counts rotation clockwise and the fingers' angle runs counterclockwise, so the twist
// is subtracted: 0 - 45 wraps to 315, and 350 + 20 wraps to 10.
TEST_F(TwoFingerTest, TwistingTurnsTheNodeAgainstTheFingersAndWrapsIntoZeroTo360) {
  struct Case {
    float rotation, fromDegrees, toDegrees, expected;
  };
  const Case cases[] = {
      {0, 45, 90, 315}, {350, 30, 10, 10}, {5, 10, 20, 355}, {90, 100, 80, 110}, {0, 135, 225, 270}, {0, 300, 330, 330},
  };
  auto around = [](float degrees) {
    // There are 57.29578 degrees in a radian, and std::cos and std::sin take radians.
    float r = degrees / 57.29578f;
    return kFirst + Vec2(200 * std::cos(r), 200 * std::sin(r));
  };
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(Vec2(100, 100));
    node->setRotateAble(true);
    // With the anchor in the middle and the node placed at kFirst, the first finger sits on the
    // pivot and hits the node at any starting rotation.
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(kFirst);
    node->setRotation(c.rotation);
    press(0, kFirst);
    press(1, around(c.fromDegrees));
    move(1, around(c.fromDegrees));  // measures the distance
    move(1, around(c.fromDegrees));  // measures the angle
    move(1, around(c.toDegrees));
    EXPECT_NEAR(node->getRotation(), c.expected, 1e-2) << c.rotation << " " << c.fromDegrees << "->" << c.toDegrees;
    release(1);
    release(0);
    node->removeFromParent();
  }
}

TEST_F(TwoFingerTest, FingersOnOnePointLeaveTheRotationAlone) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  node->setRotateAble(true);
  press(0, kFirst);
  press(1, kFirst + Vec2(100, 100));
  move(1, kFirst + Vec2(100, 100));
  move(1, kFirst + Vec2(100, 100));
  // Both fingers now share one point, so the line between them has no direction to take an angle
  // from.
  move(1, kFirst);
  EXPECT_EQ(node->getRotation(), 0);
}

// The midpoint of the fingers is (150, 130), which is (50, 30) inside the node and so an anchor of
// (0.5, 0.3). The position moves to the midpoint along with the anchor, which leaves the box where
// it was. This happens on the second press, before any move.
TEST_F(TwoFingerTest, PinchingAboutTheMidpointMovesThePivotButNotTheNode) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  node->setZoomAble(true, true);
  press(0, Vec2(110, 110));
  press(1, Vec2(190, 150));
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.3f));
  EXPECT_EQ(node->getPosition(), Vec2(150, 130));
  EXPECT_EQ(node->getBoundingBox(), Rect(100, 100, 100, 100));
}

TEST_F(TwoFingerTest, ASecondFingerEndsClickHandlingForTheWholeTouch) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  recordTouch(node);
  recordClicks(node);
  recordMoves(node);
  node->setZoomAble(true);
  press(0, kFirst);
  press(1, kFirst + Vec2(300, 0));
  move(1, kFirst + Vec2(320, 0));
  release(1);
  release(0);
  // Two fingers were lifted but touchEnded comes once, and neither willMove nor moving was
  // reported for the pinch.
  EXPECT_EQ(journal(), "touchAble moveEnded touchEnded");
  // The next touch is a plain tap again.
  tap(kFirst);
  EXPECT_EQ(journal(), "touchAble click touchEnded");
}

TEST_F(TwoFingerTest, AfterTheSecondFingerLiftsTheFirstDragsAgain) {
  TouchNode* node = addTouchNode(Vec2(100, 100));
  node->setMoveAble(true);
  node->setZoomAble(true);
  press(0, kFirst);
  press(1, kFirst + Vec2(300, 0));
  move(0, kFirst + Vec2(10, 0));  // two fingers down: no drag
  EXPECT_EQ(node->getPosition(), Vec2(100, 100));
  release(1);
  move(0, kFirst + Vec2(30, 0));
  // The first finger's 10 points during the pinch are not made up for later. Only the step from 10
  // to 30 counts, so the node moves by 20.
  EXPECT_EQ(node->getPosition(), Vec2(120, 100));
  release(0);
}

}  // namespace
}  // namespace carnival::test
