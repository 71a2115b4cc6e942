// The feeding scene played through the scene registry: the dish on the
// plates, feeding within and beyond a mouth's reach, the hint coming back,
// both eaters leaving and the star dialog counting for the cooking game,
// the hot chocolate's cups, and the scene opened with no hand-over.
#include <gtest/gtest.h>

#include "CookingFixture.h"
#include "app/MainEvents.h"
#include "framework/core/VHSprite.h"
#include "game/common/Model.h"
#include "game/cooking/CommonEat.h"
#include "support/Input.h"
#include "support/PictureFiles.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// The helpers look the scene up on the stage at each call, so served() has to succeed before
// dropPlate or hintShowing is used.
class Feeding : public CookingFixture {
 protected:
  CommonEat* open() { return dynamic_cast<CommonEat*>(openGame(GameNumber::P025)); }
  CommonEat* scene() const { return dynamic_cast<CommonEat*>(stageLayer()); }

  // Opens the scene and runs it until the dish is served.
  CommonEat* served() {
    CommonEat* s = open();
    // EXPECT is used because ASSERT cannot return from a function with a value; callers assert on
    // the null instead.
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    EXPECT_TRUE(until([s] { return s->getPlate(1)->isVisible(); }, 6));
    step(2);
    return s;
  }
  // Carries plate k so that it is let go at the eater's mouth plus `offset`.
  void dropPlate(int k, Model* eater, const Vec2& offset) {
    VHSprite* plate = scene()->getPlate(k);
    const Vec2 start = worldOf(plate);
    press(1, start);
    step(20);  // the plate has jumped under the finger
    Vec2 finger = start;
    // The approach stops 30 right of and 30 below the drop point, which leaves a real distance for
    // the correcting move at the end.
    const Vec2 goal = scene()->mouthPoint(eater) + offset + Vec2(30, -30);
    for (int i = 1; i <= 10; ++i) {
      // The float divisor keeps the fractions: step 3 lies 30% of the way along, where a
      // whole-number division would stay at the start until step 10.
      finger = start + (goal - start) * (i / 10.0f);
      move(1, finger);
      step();
    }
    // The mouth moves with the idle animation: the last step lands exactly.
    finger += scene()->mouthPoint(eater) + offset - worldOf(plate);
    // The correction is measured from the plate, not the finger: a plate at (400, 270) wanted at
    // (370, 300) shifts the finger by (-30, 30). This relies on the plate keeping its offset from
    // the finger.
    move(1, finger);
    release(1);
  }
  engine::Node* finger() const { return scene()->getChildByName("finger_drag_tip"); }
  // The finger node can exist while faded out, so its opacity is checked as well as its presence.
  bool hintShowing() const { return finger() && finger()->getOpacity() > 0; }
};

TEST_F(Feeding, ThePlatesShowTheSavedDishAtHalfSize) {
  CommonEat::setFromScene(GameNumber::P007, 2, -1);
  ASSERT_TRUE(writePicture(writable(), "p007_food.png", 120, 80, engine::Color4B(20, 40, 220, 255)));
  CommonEat* s = served();
  ASSERT_NE(s, nullptr);
  for (int k = 1; k <= 2; ++k) {
    VHSprite* plate = s->getPlate(k);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getTag(), 123 + k);
    EXPECT_FLOAT_EQ(plate->getScale(), 0.5f);
    // The content size ignores the scale: 120 by 80 at scale 0.5 covers 60 by 40 in the parent.
    EXPECT_FLOAT_EQ(plate->getContentSize().width, 120);
    EXPECT_FLOAT_EQ(plate->getContentSize().height, 80);
    EXPECT_EQ(s->getCup(k), nullptr);
  }
  EXPECT_EQ(s->getHungry().size(), 2u);
}

TEST_F(Feeding, ADropJustWithinReachFeedsAndOneAtTheReachFliesBackWithTheHintLater) {
  CommonEat::setFromScene(GameNumber::P007, 2, -1);
  CommonEat* s = served();
  ASSERT_NE(s, nullptr);
  Model* pirra = s->getPirra();
  ASSERT_NE(pirra, nullptr);
  VHSprite* plate = s->getPlate(1);
  const Vec2 home = plate->getPosition();

  // The reach excludes its own limit: 100 points away is refused and leaves the eater enabled,
  // while 99 further down feeds.
  dropPlate(1, pirra, Vec2(100, 0));
  EXPECT_TRUE(pirra->isEnabled());
  EXPECT_FALSE(hintShowing());
  step(32);
  EXPECT_NEAR(plate->getPosition().x, home.x, 0.5f);
  EXPECT_NEAR(plate->getPosition().y, home.y, 0.5f);
  EXPECT_TRUE(plate->isEnabled());
  // The hint comes back 4 s after the plate is home.
  bool early = false;
  // 228 steps cover 3.8 s and a hint in any of them is remembered; the next wait allows 0.5 s
  // more, so the hint must come between 3.8 and 4.3 s.
  for (int i = 0; i < 60 * 3.8; ++i, step()) early = early || hintShowing();
  EXPECT_FALSE(early);
  EXPECT_TRUE(until([this] { return hintShowing(); }, 0.5));

  dropPlate(1, pirra, Vec2(99, 0));
  EXPECT_FALSE(pirra->isEnabled());
  step(20);
  EXPECT_FALSE(plate->isVisible());
  // A fed eater is disabled at once but stays in the hungry list until later, so the count is
  // still 2 here.
  EXPECT_EQ(s->getHungry().size(), 2u);
  EXPECT_TRUE(until([&] { return s->getHungry().size() == 1; }, 6));
  EXPECT_EQ(s->getHungry().front().get(), s->getGuest());
}

TEST_F(Feeding, BothEatersLeaveAndTheStarDialogCountsForTheCookingGame) {
  CommonEat::setFromScene(GameNumber::P007, 2, -1);
  CommonEat* s = served();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->getGuest(), nullptr);
  dropPlate(1, s->getPirra(), Vec2(0, 0));
  step(10);
  // The second plate is dropped without waiting for the first eater to leave the list, so the two
  // meals may overlap.
  dropPlate(2, s->getGuest(), Vec2(10, 0));
  EXPECT_FALSE(s->getGuest()->isEnabled());
  ASSERT_TRUE(until([&] { return s->getHungry().empty(); }, 8));
  // The last eater leaves the list before any stars are counted; the dialog follows within the
  // next 4 s.
  EXPECT_EQ(MainEvents::getStarEvent().stars, 0);
  ASSERT_TRUE(until([] { return MainEvents::getStarEvent().stars != 0; }, 4));
  EXPECT_EQ(MainEvents::getStarEvent().stars, 2);
  // The stars go to the game handed over, P007, not to P025, the scene being played.
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P007);
  EXPECT_EQ(s->getStarGameNumber(), GameNumber::P007);
}

TEST_F(Feeding, TheHotChocolateCupsStandBelowThePlatesAndHideWhileOneIsHeld) {
  CommonEat::setFromScene(GameNumber::P011, 3, 2);
  // Written before the scene opens, because the scratch folder is searched ahead of the bundled
  // resources.
  ASSERT_TRUE(writePicture(scratch() + "game/03_minigame/p011/cup", "002_y.png", 60, 60));
  CommonEat* s = served();
  ASSERT_NE(s, nullptr);
  for (int k = 1; k <= 2; ++k) {
    VHSprite* plate = s->getPlate(k);
    VHSprite* cup = s->getCup(k);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->getParent(), plate->getParent());
    EXPECT_FLOAT_EQ(cup->getPositionX(), plate->getPositionX());
    EXPECT_FLOAT_EQ(cup->getPositionY(), plate->getPositionY() - 65);
    // One level lower in the same parent, so the plate is drawn over the cup where they overlap.
    EXPECT_EQ(cup->getLocalZOrder(), plate->getLocalZOrder() - 1);
    EXPECT_FLOAT_EQ(cup->getScale(), 0.3f);
    EXPECT_TRUE(cup->isVisible());
  }
  const Vec2 at = worldOf(s->getPlate(1));
  press(1, at);
  step(5);
  EXPECT_FALSE(s->getCup(1)->isVisible());
  EXPECT_TRUE(s->getCup(2)->isVisible());
  release(1);
  step(40);
  EXPECT_TRUE(s->getCup(1)->isVisible());
}

TEST_F(Feeding, WithNoHandOverOneStarIsCountedForThePanini) {
  // Nothing is handed over here, so the scene sees what SetUp's reset left: P010 with one star.
  CommonEat* s = served();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getStarGameNumber(), GameNumber::P010);
  dropPlate(1, s->getPirra(), Vec2(0, 0));
  step(10);
  // The guest may be absent with these values, and then one plate alone must bring the stars.
  if (s->getGuest()) dropPlate(2, s->getGuest(), Vec2(0, 0));
  ASSERT_TRUE(until([] { return MainEvents::getStarEvent().stars != 0; }, 12));
  EXPECT_EQ(MainEvents::getStarEvent().stars, 1);
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P010);
}

}  // namespace
}  // namespace carnival::test
