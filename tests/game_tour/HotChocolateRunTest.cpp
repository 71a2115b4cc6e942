// The hot-chocolate stall played from the hub through the scene registry:
// the street dragged to its far end, the booth tapped, then the cutting
// (the bar of plate 2), the milk and stirring, the pour, cup 2, a cream and
// ten stickers, and the feeding scene's two eaters fed; the star dialog
// awards the three stars, counted for the hot-chocolate game.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/MainEvents.h"
#include "engine/GLContext.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/Model.h"
#include "game/common/ScrollLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/CommonEat.h"
#include "game/cooking/P011.h"
#include "game/cooking/P011_002.h"
#include "game/cooking/P011_003.h"
#include "game/hub/P014.h"
#include "game_cooking/HotChocolateFixture.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class HotChocolateRun : public HotChocolateFixture {
 protected:
  void SetUp() override {
    HotChocolateFixture::SetUp();
    // The sticker stage draws its drop mask from the drink's pixels.
    if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
    CommonEat::setFromScene(GameNumber::P010, 1, 1);
    // Today's gift was taken: the hub's entry goes straight to the drive.
    engine::UserSettings::getInstance()->setStringForKey("gift_last_date", "99991231");
  }
  void TearDown() override {
    HotChocolateFixture::TearDown();
    P014::resetForTests();
  }

  P014* hub() const { return dynamic_cast<P014*>(stageLayer()); }
  Vec2 boothCentre(const char* key) const {
    engine::Node* booth = hub() && hub()->sceneJson ? hub()->sceneJson->getSubNode(key) : nullptr;
    if (!booth) return Vec2(-1, -1);
    const engine::Size size = booth->getContentSize();
    return booth->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
  }
  CommonEat* eating() const { return dynamic_cast<CommonEat*>(stageLayer()); }
  // Carries plate k of the feeding scene to the eater's mouth and lets go.
  void feedPlate(int k, Model* eater) {
    VHSprite* plate = eating()->getPlate(k);
    const Vec2 start = worldOf(plate);
    press(1, start);
    step(20);
    Vec2 finger = start;
    const Vec2 goal = eating()->mouthPoint(eater);
    for (int i = 1; i <= 10; ++i) {
      finger = start + (goal - start) * (i / 10.0f);
      move(1, finger);
      step();
    }
    // The mouth bobs with the idle animation: the last move lands on it.
    finger += eating()->mouthPoint(eater) - worldOf(plate);
    move(1, finger);
    release(1);
    step(10);
  }
};

TEST_F(HotChocolateRun, FromTheHubThroughTheThreeStepsAndTheFeedingSceneToThreeStars) {
  ASSERT_NE(open(GameNumber::P014), nullptr);
  ASSERT_TRUE(until([this] { return hub() && !hub()->isFirstArrival(); }, 15));
  // The stall stands beside the link-link booth at the street's far end.
  for (int i = 0; i < 4; ++i) {
    drag(1, Vec2(1250, 400), Vec2(150, 400), 18, [this] { step(); });
    step(36);
  }
  step(120);
  const Vec2 booth = boothCentre("011");
  ASSERT_GT(booth.x, 100);
  ASSERT_LT(booth.x, 1263);
  tap(booth);

  ASSERT_TRUE(until([this] { return cutting() && cutting()->getKnife()->isEnabled(); }, 90));
  step(2);
  playCutting(2);
  EXPECT_EQ(cutting()->getProgressBar()->getStarNum(), 1);
  ASSERT_TRUE(until([] { return engine::UserSettings::getInstance()->getIntegerForKey("chocoColor", 0) == 2; }, 4));

  ASSERT_TRUE(until(
      [this] {
        P011_002* scene = mixing();
        engine::Node* sugar = scene ? scene->sceneJson->getSubNode("sugar_cut_plate") : nullptr;
        return sugar && VHBase::convertToVHBase(sugar)->isEnabled();
      },
      20));
  step(2);
  feedAll({2, 0, 1});
  press(1, stirPoint());
  ASSERT_TRUE(until([this] { return !mixing()->getStickLayer()->isEnabled(); }, 6));
  release(1);
  EXPECT_EQ(mixing()->getProgressBar()->getStarNum(), 2);

  ASSERT_TRUE(until([this] { return serving() && serving()->getBowl() && serving()->getBowl()->isEnabled(); }, 20));
  step(2);
  P011_003* scene = serving();
  EXPECT_EQ(scene->getKind(), 2);
  carryBowl(worldOf(scene->sceneJson->getSubNode("touchlayer")) + Vec2(190, 160));
  ASSERT_TRUE(scene->hasPoured());
  ASSERT_TRUE(until([scene] { return scene->getCupBar()->isEnabled() && iconOf(scene->getCupBar(), 2); }, 6));
  tapItem(scene->getCupBar(), 2);
  pressNext();
  step(60);
  tapItem(scene->getCreamBar(), 1);
  pressNext();
  step(200);
  for (int n = 1; n <= 10; ++n) tapItem(scene->getDecoBar(), n % 2 + 1);
  EXPECT_EQ(scene->getProgressBar()->getStarNum(), 3);
  pressNext();

  ASSERT_TRUE(until([this] { return eating() && eating()->getPlate(1) && eating()->getPlate(1)->isVisible(); }, 20));
  step(2);
  CommonEat* eat = eating();
  ASSERT_NE(eat->getCup(1), nullptr);
  EXPECT_NE(eat->getCup(1)->getSpriteFileName().find("cup/002_y.png"), std::string::npos);
  ASSERT_NE(eat->getGuest(), nullptr);
  feedPlate(1, eat->getPirra());
  feedPlate(2, eat->getGuest());
  ASSERT_TRUE(until([eat] { return eat->getHungry().empty(); }, 8));
  ASSERT_TRUE(until([] { return MainEvents::getStarEvent().stars != 0; }, 6));
  EXPECT_EQ(MainEvents::getStarEvent().stars, 3);
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P011);
}

}  // namespace
}  // namespace carnival::test
