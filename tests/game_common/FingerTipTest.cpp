// The finger hints on the virtual clock: the drag hint's slide time, turn and
// rounds, a stop that cancels a pending start and a finger reused after it,
// the point hint's placement per direction and its pokes, the touch hint's
// blinking, and what a missing finger picture does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LogCapture.h"
#include "TipFixture.h"
#include "engine/ActionInterval.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXTipHelper.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Points converted through the parent's transform are exact to a few ulps.
testing::AssertionResult closeTo(const Vec2& actual, const Vec2& expected) {
  if (actual.distance(expected) < 1e-3f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                     << expected.y << ")";
}

// The drag hint starts after its delay: fade in 0.1 s, slide, fade out 0.1 s.
TEST_F(TipFixture, TheDragHintsSlideTimeAndTurn) {
  struct Case {
    Vec2 from, to;
    float moveTime;
    double slide;
    float rotation;
  } cases[] = {
      {{100, 100}, {100, 400}, 0, 1.2, -90},  // 300 / 250
      {{0, 0}, {375, 0}, 0, 1.5, 0},          // at the longest
      {{0, 0}, {600, 500}, 0, 1.5, 0},        // wider than steep
      {{0, 0}, {50, 0}, 0, 0.2, 0},
      {{0, 0}, {30, 40}, 0, 0.2, -90},
      {{100, 100}, {100, 400}, 0.5f, 0.5, -90},  // a slide time wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y << " in " << c.moveTime);
    int rounds = 0;
    VHSprite* finger = KXTipHelper::playFingerDragTip(
        parent(), c.from, c.to, 0.5f, 2, [&] { ++rounds; }, c.moveTime, 1);
    ASSERT_NE(finger, nullptr);
    markActionStart();
    EXPECT_EQ(finger->getName(), "finger_drag_tip");
    EXPECT_EQ(finger->getParent(), parent());
    EXPECT_EQ(finger->getLocalZOrder(), 500);
    EXPECT_EQ(finger->getAnchorPoint(), Vec2(0.3f, 1));
    EXPECT_FLOAT_EQ(finger->getRotation(), c.rotation);
    EXPECT_EQ(finger->getPosition(), c.from);
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_FLOAT_EQ(finger->getUserTag(), 0);
    runActionsTo(0.45);
    EXPECT_EQ(rounds, 0);
    runActionsTo(0.5);
    EXPECT_EQ(rounds, 1);
    runActionsTo(0.6 + c.slide - 1.0 / 60);
    EXPECT_NE(finger->getPosition(), c.to);
    runActionsTo(0.6 + c.slide);
    EXPECT_NEAR(finger->getPositionX(), c.to.x, 1e-3);
    EXPECT_NEAR(finger->getPositionY(), c.to.y, 1e-3);
    EXPECT_EQ(finger->getOpacity(), 255);
    // Two slides and a pause of 1 s make a round.
    const double round = 0.1 + c.slide + 0.1 + 0.3 + 0.1 + c.slide + 0.1 + 1;
    runActionsTo(0.5 + round - 1.0 / 60);
    EXPECT_EQ(rounds, 1);
    runActionsTo(0.5 + round);
    EXPECT_EQ(rounds, 2);
    EXPECT_NE(finger->getActionByTag(KXTipHelper::kTagFingerDrag), nullptr);
    runActionsTo(0.5 + 2 * round);
    EXPECT_EQ(finger->getActionByTag(KXTipHelper::kTagFingerDrag), nullptr);
    EXPECT_EQ(finger->getPosition(), c.from);
  }
}

TEST_F(TipFixture, AStoppedDragHintCancelsItsPendingStartAndItsFingerIsReused) {
  VHSprite* finger = KXTipHelper::playFingerDragTip(parent(), Vec2(0, 0), Vec2(250, 0), 1, 4294967294u, nullptr, 0, 0);
  ASSERT_NE(finger, nullptr);
  advance(0.5);
  KXTipHelper::stopFingerDragTip(parent());
  advance(3);
  EXPECT_EQ(finger->getActionByTag(KXTipHelper::kTagFingerDrag), nullptr);
  EXPECT_EQ(finger->getPosition(), Vec2(0, 0));
  EXPECT_EQ(finger->getParent(), parent());

  // Running, then stopped: faded out in 0.2 s, kept under the parent.
  EXPECT_EQ(KXTipHelper::playFingerDragTip(parent(), Vec2(0, 0), Vec2(250, 0), 0, 4294967294u, nullptr, 0, 0), finger);
  advance(0.5);
  EXPECT_EQ(finger->getOpacity(), 255);
  KXTipHelper::stopFingerDragTip(parent());
  markActionStart();
  runActionsTo(0.1);
  EXPECT_GT(finger->getOpacity(), 0);
  runActionsTo(0.2);
  EXPECT_EQ(finger->getOpacity(), 0);
  EXPECT_EQ(finger->getParent(), parent());

  // Played again: the same finger, from opacity 0, fading in at each slide.
  EXPECT_EQ(KXTipHelper::playFingerDragTip(parent(), Vec2(10, 10), Vec2(260, 10), 0, 2, nullptr, 0, 0), finger);
  EXPECT_EQ(parent()->getChildrenCount(), 1u);
  EXPECT_EQ(finger->getOpacity(), 0);
  markActionStart();
  runActionsTo(0.1);
  EXPECT_EQ(finger->getOpacity(), 255);
  runActionsTo(1.2);  // faded out again at the end of the first slide
  EXPECT_EQ(finger->getOpacity(), 0);
  runActionsTo(1.6);  // the second slide faded in
  EXPECT_EQ(finger->getOpacity(), 255);
}

TEST_F(TipFixture, ThePointHintSitsBesideThePointAndPokesHalfway) {
  struct Case {
    int direction;
    Vec2 offset;
    float rotation;
  } cases[] = {{0, {-16, 0}, 90}, {1, {16, 0}, -90}, {2, {0, 16}, 180}, {3, {0, -16}, 0}, {4, {16, 16}, -135}};
  const Vec2 world(300, 300);
  const Vec2 inParent(300 - kParentX, 300 - kParentY);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    VHSprite* finger = KXTipHelper::playFingerPointTip(parent(), c.direction, world, 0.5f, 1, 1);
    ASSERT_NE(finger, nullptr);
    markActionStart();
    EXPECT_EQ(finger->getName(), "finger_point_tip_" + std::to_string(c.direction));
    EXPECT_EQ(finger->getLocalZOrder(), 10000);
    EXPECT_FLOAT_EQ(finger->getScaleX(), 1);
    EXPECT_FLOAT_EQ(finger->getRotation(), c.rotation);
    EXPECT_TRUE(closeTo(finger->getPosition(), inParent + c.offset));
    EXPECT_TRUE(closeTo(finger->getSavedPosition(), inParent + c.offset));
    EXPECT_EQ(finger->getOpacity(), 0);
    // Four pokes of 0.15 s there and back after the 0.1-s fade-in.
    for (int poke = 0; poke < 4; ++poke) {
      runActionsTo(0.5 + 0.1 + 0.3 * poke + 0.15);
      EXPECT_TRUE(closeTo(finger->getPosition(), inParent + c.offset * 0.5f)) << poke;
      runActionsTo(0.5 + 0.1 + 0.3 * poke + 0.3);
      EXPECT_TRUE(closeTo(finger->getPosition(), inParent + c.offset)) << poke;
    }
    runActionsTo(0.5 + 0.1 + 1.2 + 0.1 + 1);  // one round with its pause
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_EQ(finger->getActionByTag(KXTipHelper::kTagFingerPoint), nullptr);
  }
  // One stop fades every direction's finger.
  for (int direction = 0; direction <= 4; ++direction) {
    auto* finger = static_cast<VHSprite*>(parent()->getChildByName("finger_point_tip_" + std::to_string(direction)));
    finger->setOpacity(255);
  }
  KXTipHelper::stopFingerPointTip(parent());
  advance(0.25);
  for (int direction = 0; direction <= 4; ++direction)
    EXPECT_EQ(parent()->getChildByName("finger_point_tip_" + std::to_string(direction))->getOpacity(), 0) << direction;
}

TEST_F(TipFixture, TheTouchHintBlinksUntilStoppedAndRestartsWhereAskedAgain) {
  VHSprite* finger = KXTipHelper::playFingerTouchTip(parent(), Vec2(40, 50), 1);
  ASSERT_NE(finger, nullptr);
  EXPECT_EQ(finger->getName(), "finger_touch_tip");
  EXPECT_EQ(finger->getLocalZOrder(), 10000);
  EXPECT_EQ(finger->getAnchorPoint(), Vec2(0.3f, 1));
  EXPECT_EQ(finger->getPosition(), Vec2(40, 50));
  markActionStart();
  // Blink 4 times in 2 s (hidden in the first half of each half second),
  // then hidden 1 s.
  struct Look {
    double at;
    bool shown;
  } looks[] = {{0.1, false}, {0.4, true}, {1.9, true}, {2.5, false}, {3.1, false}, {3.4, true}, {60.4, true}};
  for (const Look& look : looks) {
    runActionsTo(look.at);
    EXPECT_EQ(finger->isVisible(), look.shown) << look.at;
  }
  KXTipHelper::stopFingerTouchTip(parent());
  markActionStart();
  runActionsTo(0.15);
  EXPECT_EQ(finger->getOpacity(), 0);
  EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);

  EXPECT_EQ(KXTipHelper::playFingerTouchTip(parent(), Vec2(70, 80), 1), finger);
  EXPECT_EQ(finger->getPosition(), Vec2(70, 80));
  EXPECT_EQ(finger->getOpacity(), 255);
  EXPECT_EQ(finger->getNumberOfRunningActions(), 1u);
}

TEST_F(TipFixture, WithoutTheFingerPictureNoHintIsAdded) {
  files->setSearchPaths({scratch()});
  EXPECT_EQ(KXTipHelper::playFingerDragTip(parent(), Vec2(0, 0), Vec2(10, 0), 0, 1, nullptr, 0, 0), nullptr);
  EXPECT_EQ(KXTipHelper::playFingerPointTip(parent(), 2, Vec2(0, 0), 0, 0, 1), nullptr);
  EXPECT_EQ(KXTipHelper::playFingerTouchTip(parent(), Vec2(0, 0), 1), nullptr);
  EXPECT_EQ(parent()->getChildrenCount(), 0u);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "playFingerDragTip: cannot load the finger picture"), 1u);
  // The stop functions find nothing to stop.
  KXTipHelper::stopFingerDragTip(parent());
  KXTipHelper::stopFingerPointTip(parent());
  KXTipHelper::stopFingerTouchTip(parent());
  EXPECT_EQ(KXTipHelper::playFingerDragTip(nullptr, Vec2(0, 0), Vec2(10, 0), 0, 1, nullptr, 0, 0), nullptr);
}

}  // namespace
}  // namespace carnival::test
