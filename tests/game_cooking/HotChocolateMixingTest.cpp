// The hot-chocolate stall's milk and stirring step played through the
// scene registry: the stored kind and its pictures, the bowl effects in
// arrival order, and the stirring bar's pace, tails and looping sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HotChocolateFixture.h"
#include "app/Common.h"
#include "engine/ProgressTimer.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/P011_002.h"
#include "skeleton/Skeleton.h"
#include "skeleton/Skin.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class Mixing : public HotChocolateFixture {};

std::string skinOf(VHSkeletonAnimation* skeleton) {
  const skeleton::Skin* skin = skeleton->getSkeleton() ? skeleton->getSkeleton()->skin() : nullptr;
  return skin ? skin->name() : "";
}

TEST_F(Mixing, AnUnsetOrUnknownKindShowsTheAPiecesTheCMixAndThePinkBowl) {
  struct Case {
    const char* what;
    int stored;  // 0: unset
    const char* letter;
    const char* mix;
    const char* skin;
  };
  const Case cases[] = {
      {"unset", 0, "A", "chocoCmix001.png", "fense"},
      {"seven", 7, "A", "chocoCmix001.png", "fense"},
      {"two", 2, "B", "chocoAmix001.png", "lanse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::UserSettings* settings = engine::UserSettings::getInstance();
    if (c.stored)
      settings->setIntegerForKey("chocoColor", c.stored);
    else
      settings->deleteValueForKey("chocoColor");
    P011_002* scene = openMixing();
    ASSERT_NE(scene, nullptr);
    const std::string piece = std::string("game/03_minigame/p011/choco") + c.letter + "001.png";
    for (engine::Node* child : scene->sceneJson->getSubNode("choco_cut_plate")->getChildren())
      EXPECT_EQ(static_cast<VHSprite*>(child)->getSpriteFileName(), piece);
    EXPECT_EQ(scene->sceneJson->getSubSprite("chococut001_0")->getSpriteFileName(), piece);
    feedAll({0, 1, 2});
    EXPECT_EQ(scene->getMixMask()->getSpriteFileName(), std::string("game/03_minigame/p011/mix/") + c.mix);
    EXPECT_EQ(skinOf(scene->getStirringBowl()), c.skin);
  }
}

TEST_F(Mixing, TheBowlEffectsFollowTheArrivalsWhateverTheFood) {
  for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, std::vector<int>{2, 0, 1}}) {
    P011_002* scene = openMixing();
    ASSERT_NE(scene, nullptr);
    feedAll(order);
    EXPECT_EQ(scene->getBowlEffects(), (std::vector<std::string>{"magic.plist", "magic002.plist", "magic003.plist"}));
    // Every piece and the milk stand in the bowl.
    for (const char* key : {"milk_0", "chococut001_0", "chococut004_0", "sugarcut003_0"})
      EXPECT_TRUE(scene->sceneJson->getSubNode(key)->isVisible()) << key;
  }
}

TEST_F(Mixing, HoldingTheStirringAreaReachesTheEndAfterAbout4Point13Seconds) {
  P011_002* scene = openMixing();
  ASSERT_NE(scene, nullptr);
  feedAll({0, 1, 2});
  EXPECT_EQ(scene->getProgressBar()->getStarNum(), 1);
  press(1, stirPoint());
  int frames = 0;
  while (scene->getStickLayer()->isEnabled() && frames < 400) {
    step();
    ++frames;
  }
  // 95 / 23 s at 60 frames a second.
  EXPECT_NEAR(frames, 248, 1);
  EXPECT_FLOAT_EQ(scene->getProgress()->getPercentage(), 100);
  EXPECT_EQ(scene->getProgressBar()->getStarNum(), 2);
  release(1);
  step(10);
  EXPECT_FLOAT_EQ(scene->getProgress()->getPercentage(), 100);
  EXPECT_FALSE(Common::sound.isPlaying("P011:016"));
}

TEST_F(Mixing, ShortStrokesEachAddTheirHalfSecondTailAndTheLoopStopsAtEveryLift) {
  P011_002* scene = openMixing();
  ASSERT_NE(scene, nullptr);
  feedAll({1, 2, 0});
  float before = 0;
  for (int stroke = 1; stroke <= 2; ++stroke) {
    press(1, stirPoint());
    step(30);
    EXPECT_TRUE(Common::sound.isPlaying("P011:016")) << stroke;
    move(1, stirPoint() + Vec2(20, 10));
    step(1);
    release(1);
    step(1);
    EXPECT_FALSE(Common::sound.isPlaying("P011:016")) << stroke;
    step(60);
    // About 31 frames held, then the 0.5-s tail (30 frames), give or take
    // the frames the touch takes to arrive and to end.
    const float now = scene->getProgress()->getPercentage();
    EXPECT_NEAR(now - before, 23.0f * 61 / 60, 0.8f) << stroke;
    before = now;
  }
  // A finger sliding off the area ends its stroke too.
  press(1, stirPoint());
  step(5);
  move(1, Vec2(40, 40));
  step(1);
  EXPECT_FALSE(Common::sound.isPlaying("P011:016"));
  release(1);
  step(60);
}

}  // namespace
}  // namespace carnival::test
