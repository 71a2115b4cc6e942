// The panini's first step played through the scene registry: the set-up
// and entry, the two pours and which pot takes them, the knobs, the hand
// with the bacon and the egg, the cooking, star 1 and the switch to the
// filling step, and a drop outside that sends a node home.
#include <gtest/gtest.h>

#include "PaniniFixture.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXTipHelper.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/P010.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class Kitchen : public PaniniFixture {
 protected:
  P010* scene() const { return shown<P010>(); }
  engine::Node* key(const char* name) const { return scene()->sceneJson->getSubNode(name); }
  VHSprite* knob(int n) const { return dynamic_cast<VHSprite*>(scene()->numbered("off", n, 3)); }
  // Opens the step and runs it until the bottle can be taken.
  P010* ready() {
    P010* s = static_cast<P010*>(open(GameNumber::P010));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    EXPECT_TRUE(untilButtonsCome());
    EXPECT_TRUE(until([s] { return s->getBottle() && s->getBottle()->isEnabled(); }, 4));
    return s;
  }
  // Drags the bottle from where it stands into the oil area of pot n.
  void pourInto(int n) { dragAlong(worldOf(scene()->getBottle()), centreOf(scene()->numbered("oil", n, 3))); }
  // The world point the drag finger slides to in its next round.
  Vec2 fingerAim() {
    engine::Node* finger = nullptr;
    until(
        [&] {
          finger = scene()->sceneJson->getChildByName(KXTipHelper::kDragTipName);
          return finger && finger->getOpacity() > 0;
        },
        10);
    step(66);
    return finger ? worldOf(finger) : Vec2(-1, -1);
  }
  bool near(const Vec2& a, const Vec2& b) const { return a.distance(b) < 2; }
  // Runs both pours (pot 2, then pot 1) until the knobs take taps.
  void pourBoth() {
    pourInto(2);
    ASSERT_TRUE(until([this] { return scene()->getBottle()->isEnabled(); }, 4));
    pourInto(1);
    ASSERT_TRUE(until([this] { return knob(1)->isEnabled() && knob(2)->isEnabled(); }, 5));
  }
  void turnBothKnobs() {
    tap(worldOf(knob(1)));
    step(10);
    tap(worldOf(knob(2)));
  }
};

TEST_F(Kitchen, ThePotsComeUpFromBelowAndTheBottleFromAboveAfterTheDialogue) {
  P010* s = static_cast<P010*>(open(GameNumber::P010));
  ASSERT_NE(s, nullptr);
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(s->getPot(n)->getTag(), n);
    EXPECT_LT(s->getPot(n)->getBoundingBox().getMaxY(), s->frameRect.getMinY());
    EXPECT_FALSE(key(n == 1 ? "egg_1" : "egg_2")->isVisible());
    EXPECT_FALSE(key(n == 1 ? "baconlayer_1" : "baconlayer_2")->isVisible());
    EXPECT_FALSE(s->numbered("arrow", n, 3)->isVisible());
    EXPECT_FALSE(knob(n)->isEnabled());
    EXPECT_FLOAT_EQ(knob(n)->getUserTag(), static_cast<float>(n));
  }
  EXPECT_GT(s->getBottle()->getBoundingBox().getMinY(), s->frameRect.getMaxY());
  EXPECT_GT(s->getHand()->getBoundingBox().getMinY(), s->frameRect.getMaxY());
  EXPECT_FALSE(s->getBottle()->isEnabled());
  EXPECT_FALSE(s->getBacon()->isEnabled());
  EXPECT_FALSE(s->getEgg()->isEnabled());

  ASSERT_TRUE(untilButtonsCome());
  // Pot 1 at 0.5 s, pot 2 at 1.0 s, the bottle at 1.5 s, each in 0.5 s.
  step(60);
  EXPECT_TRUE(near(s->getPot(1)->getPosition(), s->getPot(1)->getSavedPosition()));
  EXPECT_FALSE(near(s->getPot(2)->getPosition(), s->getPot(2)->getSavedPosition()));
  EXPECT_FALSE(s->getBottle()->isEnabled());
  step(62);
  EXPECT_TRUE(near(s->getBottle()->getPosition(), s->getBottle()->getSavedPosition()));
  EXPECT_TRUE(s->getBottle()->isEnabled());
  EXPECT_FALSE(knob(1)->isEnabled());
  // Its tip 1 s later aims at the egg of pot 1.
  EXPECT_TRUE(near(fingerAim(), worldOf(key("egg_1"))));
}

TEST_F(Kitchen, PotTwoTakesTheFirstPourAndThenOnlyPotOneTheSecond) {
  P010* s = ready();
  ASSERT_NE(s, nullptr);
  tap(worldOf(knob(1)));
  step(2);
  EXPECT_FLOAT_EQ(knob(1)->getRotation(), 0);

  pourInto(2);
  EXPECT_EQ(s->getCurrentPot(), 2);
  EXPECT_EQ(s->getPourCount(), 1);
  EXPECT_FALSE(s->getBottle()->isEnabled());
  // Back home after 0.5 s there, "aniOil" (1.1 s) and 0.5 s back.
  ASSERT_TRUE(until([s] { return s->getBottle()->isEnabled(); }, 3));
  EXPECT_EQ(s->getCurrentPot(), 1);
  // Its tip comes back 5 s later, aimed at the egg of pot 1.
  EXPECT_TRUE(near(fingerAim(), worldOf(key("egg_1"))));

  // Pot 2 takes no second pour: the bottle flies home.
  pourInto(2);
  EXPECT_EQ(s->getPourCount(), 1);
  step(31);
  EXPECT_TRUE(near(s->getBottle()->getPosition(), s->getBottle()->getSavedPosition()));
  tap(worldOf(knob(2)));
  step(2);
  EXPECT_FLOAT_EQ(knob(2)->getRotation(), 0);

  pourInto(1);
  EXPECT_EQ(s->getPourCount(), 2);
  ASSERT_TRUE(until([s] { return s->getBottle() == nullptr; }, 4));
  EXPECT_EQ(s->getCurrentPot(), 0);
  // The knobs' tip: the arrows blink.
  EXPECT_GT(s->numbered("arrow", 1, 3)->getNumberOfRunningActions(), 0u);
}

TEST_F(Kitchen, TheHandComesAfterBothKnobsTheBaconFitsEitherPotAndTheEggOnlyTheOther) {
  P010* s = ready();
  ASSERT_NE(s, nullptr);
  pourBoth();
  if (HasFatalFailure()) return;
  const int loops = plays("P010_024.mp3");
  tap(worldOf(knob(1)));
  EXPECT_FALSE(knob(1)->isEnabled());
  step(31);
  EXPECT_FLOAT_EQ(knob(1)->getRotation(), 45);
  EXPECT_FALSE(s->numbered("arrow", 1, 3)->isVisible());
  EXPECT_TRUE(key("oilboiling_1")->isVisible());
  // A second tap on it changes nothing; the hand waits for the other knob.
  tap(worldOf(knob(1)));
  step(60 * 3);
  EXPECT_GT(s->getHand()->getBoundingBox().getMinY(), s->frameRect.getMaxY());
  EXPECT_EQ(plays("P010_024.mp3"), loops + 1);
  tap(worldOf(knob(2)));
  step(61);
  EXPECT_EQ(plays("P010_024.mp3"), loops + 1) << "the loop is already playing";
  // 2 s after the second knob the hand comes in and the bacon can be taken.
  ASSERT_TRUE(until([s] { return s->getBacon()->isEnabled(); }, 2));
  EXPECT_FALSE(s->getEgg()->isEnabled());

  // The bacon goes into pot 2, dropped on its egg's place.
  dragAlong(worldOf(s->getBacon()), centreOf(key("egg_2")));
  EXPECT_EQ(s->getCurrentPot(), 2);
  ASSERT_TRUE(until([this] { return key("baconlayer_2")->isVisible(); }, 1.5));
  EXPECT_EQ(s->getCurrentPot(), 1);
  // The hand takes the bacon and its dish away and comes back with the egg.
  ASSERT_TRUE(until([s] { return s->getEgg()->isEnabled(); }, 2));
  EXPECT_EQ(s->getBacon(), nullptr);
  EXPECT_EQ(key("bacondish"), nullptr);

  // Pot 2 takes no egg: it flies home.
  dragAlong(worldOf(s->getEgg()), centreOf(key("egg_2")));
  step(32);
  EXPECT_TRUE(s->getEgg()->isEnabled());
  EXPECT_EQ(s->getEgg()->getParent(), s->getHand());
  dragAlong(worldOf(s->getEgg()), centreOf(key("egg_1")));
  EXPECT_FALSE(s->getEgg()->isEnabled());
  step(31);
  EXPECT_EQ(s->getEgg()->getParent(), s->getPot(1));
  // Cracked ("aniEgg", 1 s) and faded, the egg shows in pot 1; 2 s later it
  // begins to change, the second food to do so: star 1 lights at once.
  ASSERT_TRUE(until([this] { return key("egg_1")->isVisible(); }, 1.5));
  EXPECT_EQ(s->getStarProgressBar()->getStarNum(), 0);
  ASSERT_TRUE(until([s] { return s->getStarProgressBar()->getStarNum() == 1; }, 2.1));
  EXPECT_FALSE(s->isEnabled());
  // The cooked copies over both foods.
  EXPECT_EQ(dynamic_cast<VHSprite*>(s->getPot(1)->getChildren().back())->getSpriteFileName(),
            "game/03_minigame/p010/egg_cooked.png");
  // The filling step 5 s later.
  step(60 * 5 - 3);
  EXPECT_FALSE(Loading::s_isLoading);
  step(4);
  EXPECT_TRUE(Loading::s_isLoading);
  EXPECT_TRUE(until([this] { return loadingTo() == 19; }, 1.5));
}

TEST_F(Kitchen, ABaconDroppedBesideThePotsGoesHomeAndItsTipComesBackFiveSecondsLater) {
  P010* s = ready();
  ASSERT_NE(s, nullptr);
  pourBoth();
  if (HasFatalFailure()) return;
  turnBothKnobs();
  ASSERT_TRUE(until([s] { return s->getBacon()->isEnabled(); }, 4));
  VHLayer* bacon = s->getBacon();
  dragAlong(worldOf(bacon), worldOf(bacon) + Vec2(-300, 0));
  EXPECT_NE(bacon->getPosition(), bacon->getSavedPosition());
  step(31);
  EXPECT_TRUE(near(bacon->getPosition(), bacon->getSavedPosition()));
  EXPECT_EQ(s->getCurrentPot(), 0);
  // No tip for 5 s, then the tip aims at the bacon's place in pot 1.
  EXPECT_NE(s->getActionByTag(P010::kBaconTipTag), nullptr);
  bool early = false;
  for (int i = 0; i < 60 * 4.8; ++i, step()) {
    engine::Node* finger = s->sceneJson->getChildByName(KXTipHelper::kDragTipName);
    early = early || (finger && finger->getOpacity() > 0);
  }
  EXPECT_FALSE(early);
  EXPECT_TRUE(near(fingerAim(), worldOf(key("baconlayer_1"))));
}

}  // namespace
}  // namespace carnival::test
