// The hints that animate the node itself: the bounce tip and its shared
// sound turn, the repeating fade, the property reset, the entry from outside
// the screen and the circle hint with its copy.
#include <gtest/gtest.h>

#include "TipFixture.h"
#include "app/KXActionHelper.h"
#include "engine/ActionInterval.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXTipHelper.h"
#include "support/SoundFiles.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Gives the tests a sprite whose saved look differs from a new node's defaults, so that a test can
// tell whether a hint works from the node's own values or from fixed ones such as scale 1.
class NodeTip : public TipFixture {
 protected:
  // A finger picture sprite under the parent, saved at (200, 150), scale 2,
  // rotation 10, opacity 180.
  VHSprite* savedSprite() {
    VHSprite* sprite = VHSprite::create(KXTipHelper::kFingerFile, true);
    EXPECT_NE(sprite, nullptr);
    parent()->addChild(sprite, 3);
    sprite->setPosition(200, 150);
    sprite->setScale(2);
    sprite->setRotation(10);
    sprite->setOpacity(180);
    // The setters have to come first: this call stores the values that stopPropertyTip later goes
    // back to.
    sprite->saveCurrentProperties();
    return sprite;
  }
};

// Rounds last 6 x 0.15 + 1.5 = 2.4 s; the sound step opens each round.
TEST_F(NodeTip, TheBounceTipSoundsOnEverySecondRound) {
  VHSprite* sprite = savedSprite();
  KXTipHelper::playBounceTip(sprite, 4, true);
  markActionStart();
  // Running totals at the start of each round. The first and third rounds are silent and the
  // second and fourth sound, which gives 0, 1, 1, 2 at 0, 2.4, 4.8 and 7.2 s.
  const int expected[] = {0, 1, 1, 2};
  for (int round = 0; round < 4; ++round) {
    runActionsTo(2.4 * round);
    EXPECT_EQ(timesPlayed("sound/Common_001.mp3"), expected[round]) << round;
  }
  // The last round opens at 7.2 s, so 7.35 s is the end of its first 0.15 s step, where the sprite
  // stands at 1.1 times its scale of 2. At 9.6 s the rounds are used up, the tagged action is gone
  // and the scale is 2 again.
  runActionsTo(0.15 + 2.4 * 3);
  EXPECT_NEAR(sprite->getScaleX(), 2.2f, 1e-3);
  runActionsTo(2.4 * 4);
  EXPECT_EQ(sprite->getActionByTag(KXTipHelper::kTagBounceTip), nullptr);
  EXPECT_EQ(timesPlayed("sound/Common_001.mp3"), 2);
  EXPECT_NEAR(sprite->getScaleX(), 2.0f, 1e-3);
}

TEST_F(NodeTip, ABounceTipWithoutSoundOrMixinIsSilentAroundScaleOne) {
  engine::Node* plain = engine::Node::create();
  parent()->addChild(plain);
  // A negative count repeats without end: the action is still there after 600 s, or 250 rounds of
  // 2.4 s. A plain node has no saved scale, so the first step goes from 1 to 1.1.
  KXTipHelper::playBounceTip(plain, -2, false);
  markActionStart();
  runActionsTo(0.15);
  EXPECT_NEAR(plain->getScaleX(), 1.1f, 1e-3);
  runActionsTo(600);
  EXPECT_NE(plain->getActionByTag(KXTipHelper::kTagBounceTip), nullptr);
  EXPECT_EQ(timesPlayed("sound/Common_001.mp3"), 0);
}

TEST_F(NodeTip, TheRepeatingFadeWaitsThenPulsesUntilItsTagIsStopped) {
  VHSprite* sprite = savedSprite();
  sprite->setVisible(false);
  // The call itself makes the sprite visible and fully transparent, so nothing flashes up during
  // the 1 s wait.
  KXTipHelper::playRepeatFadeTip(sprite, 1);
  EXPECT_TRUE(sprite->isVisible());
  EXPECT_EQ(sprite->getOpacity(), 0);
  markActionStart();
  runActionsTo(1);
  EXPECT_EQ(sprite->getOpacity(), 0);
  runActionsTo(2.5);
  EXPECT_EQ(sprite->getOpacity(), 255);
  runActionsTo(4);
  EXPECT_EQ(sprite->getOpacity(), 20);
  // The fade climbs for 1.5 s to 255 and falls for 1.5 s to 20, so a pulse takes 3 s. The first
  // begins at 1 s, hence 61 s is twenty pulses later and 62.5 s is a peak.
  runActionsTo(61 + 1.5);
  EXPECT_EQ(sprite->getOpacity(), 255);
  sprite->stopActionByTag(KXTipHelper::kTagRepeatFadeTip);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTip, ThePropertyResetRestoresTheSavedLookAtOnceOrOverAFifth) {
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated);
    VHSprite* sprite = savedSprite();
    KXTipHelper::playBounceTip(sprite, 3, false);
    KXTipHelper::playRepeatFadeTip(sprite, 0);
    // Lets both hints change scale and opacity before the position and rotation are disturbed by
    // hand, so that the reset has all four properties to restore.
    advance(0.5);
    sprite->setPosition(0, 0);
    sprite->setRotation(90);
    KXTipHelper::stopPropertyTip(sprite, animated);
    markActionStart();
    EXPECT_EQ(sprite->getActionByTag(KXTipHelper::kTagBounceTip), nullptr);
    // Without animation the sprite is home before the call returns; with it, the sprite is still
    // away here and arrives by 0.2 s.
    EXPECT_EQ(sprite->getPosition() == Vec2(200, 150), !animated);
    runActionsTo(0.2);
    EXPECT_EQ(sprite->getPosition(), Vec2(200, 150));
    EXPECT_NEAR(sprite->getScaleX(), 2, 1e-4);
    EXPECT_NEAR(sprite->getRotation(), 10, 1e-4);
    EXPECT_EQ(sprite->getOpacity(), 180);
  }
  engine::Node* plain = engine::Node::create();
  plain->runAction(engine::RepeatForever::create(engine::DelayTime::create(1)));
  // A plain node has no saved properties to go back to, and its unrelated action must survive the
  // call.
  KXTipHelper::stopPropertyTip(plain, false);
  EXPECT_EQ(plain->getNumberOfRunningActions(), 1u);
}

TEST_F(NodeTip, TheMoveInHintEntersSettlesGetsItsStateBackAndFloats) {
  VHSprite* sprite = savedSprite();
  // Disabled on purpose: a hint that simply enabled the sprite when done would fail the check at
  // 1.6 s. The scale is set to 1 after saving, and the hint settles on 1, not on the saved 2.
  sprite->setEnabled(false);
  sprite->setScale(1);
  KXTipHelper::playMoveinScaleSupenTip(sprite, 0, 0.5f);
  markActionStart();
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_FALSE(sprite->isEnabled());
  EXPECT_LT(sprite->convertToWorldSpace(Vec2(0, 0)).x, 0);  // outside the left edge
  runActionsTo(0);
  EXPECT_TRUE(sprite->isVisible());
  runActionsTo(0.5);
  EXPECT_EQ(timesPlayed("sound/Common_003.mp3"), 1);
  runActionsTo(1.0);
  EXPECT_EQ(sprite->getPosition(), Vec2(200, 150));
  // The sprite has arrived by 1.0 s. It then dips to 0.9 and is back at 1 by 1.6 s, and the
  // floating action starts after that, between 1.6 and 1.9 s.
  runActionsTo(1.15);
  EXPECT_NEAR(sprite->getScaleX(), 0.9f, 1e-3);
  runActionsTo(1.6);
  EXPECT_NEAR(sprite->getScaleX(), 1.0f, 1e-3);
  EXPECT_FALSE(sprite->isEnabled());  // as it was before the hint
  EXPECT_EQ(sprite->getActionByTag(KXActionHelper::kTagSuspen), nullptr);
  runActionsTo(1.9);
  EXPECT_NE(sprite->getActionByTag(KXActionHelper::kTagSuspen), nullptr);
}

// The sprite and its copy pulse by turns, 2 s apart: each pulse shows the
// node at scale 1.3 and shrinks it to a hundredth over 1.2 s after 0.1 s,
// fading to 70 % and then 10 % of the saved opacity.
TEST_F(NodeTip, TheCircleHintPulsesTheSpriteAndItsCopyByTurns) {
  VHSprite* sprite = savedSprite();
  sprite->setOpacity(255);
  const size_t siblings = parent()->getChildrenCount();
  KXTipHelper::playCircleTip(sprite, 2);
  // The sprite's user object holds the copy, which is how the test reaches it. The copy sits one
  // z-order above the sprite's 3.
  auto* copy = dynamic_cast<VHSprite*>(sprite->getUserObject());
  ASSERT_NE(copy, nullptr);
  markActionStart();
  EXPECT_EQ(copy->getParent(), parent());
  EXPECT_EQ(copy->getLocalZOrder(), 4);
  EXPECT_EQ(parent()->getChildrenCount(), siblings + 1);
  EXPECT_NE(sprite->getChildByName("circle_action_node"), nullptr);
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_FALSE(copy->isVisible());
  // The hint replaces the saved scale of 2 with 1.3, the size from which each pulse starts.
  EXPECT_FLOAT_EQ(sprite->getSavedScale(), 1.3f);
  EXPECT_FLOAT_EQ(copy->getSavedScale(), 1.3f);
  EXPECT_FLOAT_EQ(sprite->getUserTag(), 0);

  // A pulse's own actions may start a frame after the holder's call.
  struct Look {
    double at;
    bool spriteShown, copyShown;
    float spriteScale;  // -1: still shrinking
    // Inclusive bounds. Equal values demand an exact opacity, while the wider range at 2.45 s
    // allows for a frame's delay in the middle of a fade, below the 70 % peak of 178.
    int opacityLow, opacityHigh;
  } looks[] = {
      {1.95, false, false, 1.3f, 255, 255}, {2.0, true, false, 1.3f, 0, 0},    {2.45, true, false, -1, 160, 178},
      {3.4, true, false, 0.013f, 25, 25},   {4.0, true, true, 0.013f, 25, 25}, {6.0, true, true, 1.3f, 0, 0},
      {13.5, true, true, 0.013f, 25, 25},   {15.5, true, true, 1.3f, 0, 0},
  };
  // The sprite pulses at 2, 6 and 10 s and the copy at 4, 8 and 12 s. The sprite's next pulse
  // comes at 15.5 s rather than 14 s, because a new round begins 13.5 s after the first. Shrunk to
  // a hundredth, 1.3 becomes 0.013.
  for (const Look& look : looks) {
    runActionsTo(look.at);
    SCOPED_TRACE(look.at);
    EXPECT_EQ(sprite->isVisible(), look.spriteShown);
    EXPECT_EQ(copy->isVisible(), look.copyShown);
    if (look.spriteScale > 0) {
      EXPECT_NEAR(sprite->getScaleX(), look.spriteScale, 1e-4);
    }
    EXPECT_GE(sprite->getOpacity(), look.opacityLow);
    EXPECT_LE(sprite->getOpacity(), look.opacityHigh);
  }
  EXPECT_FLOAT_EQ(sprite->getUserTag(), 1);
  EXPECT_NEAR(copy->getScaleX(), 0.013f, 1e-4);  // its third pulse ended at 13.3 s

  // Keeps the copy alive past stopCircleTip, which detaches it and clears the user object;
  // otherwise the parent check below could read a freed node.
  engine::RefPtr<VHSprite> heldCopy(copy);
  KXTipHelper::stopCircleTip(sprite);
  EXPECT_EQ(sprite->getChildByName("circle_action_node"), nullptr);
  EXPECT_EQ(heldCopy->getParent(), nullptr);
  EXPECT_EQ(sprite->getUserObject(), nullptr);
  EXPECT_EQ(parent()->getChildrenCount(), siblings);
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_EQ(sprite->getOpacity(), 255);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  // Longer than the 2 s between pulses, so a pulse left scheduled would show the sprite again.
  advance(5);
  EXPECT_FALSE(sprite->isVisible());
}

}  // namespace
}  // namespace carnival::test
