// Slot opacity set at once or faded over frames, independent of animations.
#include <gtest/gtest.h>

#include "SkeletonFixture.h"

namespace carnival::test {
namespace {

using SkeletonSlotFadeTest = SkeletonFixture;

float alphaOf(VHSkeletonAnimation* node, const char* slot) { return node->findSlot(slot)->color.a; }

TEST_F(SkeletonSlotFadeTest, AFadeRunsOverFramesToExactlyItsTargetAndThenLetsGo) {
  VHSkeletonAnimation* hero = addHero();
  ASSERT_EQ(hero->getSlotOpacity("body"), 255);
  hero->slotFadeOut("body", 0.5f);
  step(15);
  EXPECT_NEAR(alphaOf(hero, "body"), 0.5f, 1e-4f);
  step(15);  // 30 frames of 1/60 s
  EXPECT_EQ(alphaOf(hero, "body"), 0.0f);
  // The fade is over: a new opacity stays.
  hero->setSlotOpacity("body", 200);
  step(5);
  EXPECT_EQ(hero->getSlotOpacity("body"), 200);

  hero->slotFadeIn("body", 1);
  step(6);
  EXPECT_NEAR(alphaOf(hero, "body"), 200 / 255.0f + 0.1f * (55 / 255.0f), 1e-4f);
}

TEST_F(SkeletonSlotFadeTest, FadesThatCannotRunAreNotMade) {
  VHSkeletonAnimation* hero = addHero();
  hero->setSlotOpacity("body", 100);
  struct Case {
    const char* what;
    const char* slot;
    float duration;
    uint8_t opacity;
  };
  const Case cases[] = {
      {"no time", "body", 0, 0},
      {"negative time", "body", -1, 0},
      {"already there", "body", 1, 100},
      {"unknown slot", "tail", 1, 0},
  };
  for (const Case& c : cases) {
    hero->slotFadeTo(c.slot, c.duration, c.opacity);
    step(10);
    EXPECT_EQ(hero->getSlotOpacity("body"), 100) << c.what;
  }
  EXPECT_EQ(hero->getSlotOpacity("tail"), 255);
  hero->setSlotOpacity("tail", 0);  // nothing
}

TEST_F(SkeletonSlotFadeTest, AFrameWithoutTimeDoesNotMoveAFadeAndAStoppedFadeKeepsItsAlpha) {
  VHSkeletonAnimation* hero = addHero();
  hero->slotFadeOut("body", 1);
  hero->update(0);
  EXPECT_EQ(alphaOf(hero, "body"), 1.0f);
  step(30);
  EXPECT_NEAR(alphaOf(hero, "body"), 0.5f, 1e-4f);
  hero->stopSlotFadeTo("body");
  step(30);
  EXPECT_NEAR(alphaOf(hero, "body"), 0.5f, 1e-4f);

  // A new fade replaces the slot's running one; clearing stops them all.
  hero->slotFadeTo("body", 1, 0);
  hero->slotFadeTo("body", 0.5f, 255);
  step(15);
  EXPECT_NEAR(alphaOf(hero, "body"), 0.75f, 1e-3f);
  hero->slotFadeOut("hat", 1);
  hero->clearSlotFadeTo();
  const float body = alphaOf(hero, "body"), hat = alphaOf(hero, "hat");
  step(10);
  EXPECT_EQ(alphaOf(hero, "body"), body);
  EXPECT_EQ(alphaOf(hero, "hat"), hat);
}

TEST_F(SkeletonSlotFadeTest, AFadeWinsOverAnAnimationKeyingTheSameSlot) {
  VHSkeletonAnimation* hero = addHero();
  hero->playAnimation("wave", true, 0);  // keys the hat's colour from 1 down to 0
  hero->setSlotOpacity("hat", 0);
  hero->slotFadeTo("hat", 2, 255);
  step(30);
  // Each frame the animation sets the alpha and the fade moves on from it.
  const float keyed = 0.5f;
  EXPECT_NEAR(alphaOf(hero, "hat"), keyed + 1 / 60.0f * (1.0f - 0.0f) / 2, 1e-3f);
}

}  // namespace
}  // namespace carnival::test
