// The hot-chocolate stall's last step played through the scene registry:
// the pour from inside the cup's area only and only once, the three stages
// by the next button with the tenth sticker's star, the saved picture of
// the drink and the hand-over to the feeding scene.
#include <gtest/gtest.h>

#include <string>

#include "HotChocolateFixture.h"
#include "app/Common.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/UserSettings.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/ScrollLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/CommonEat.h"
#include "game/cooking/P011_003.h"
#include "support/GLFixture.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class Serving : public HotChocolateFixture {
 protected:
  void SetUp() override {
    HotChocolateFixture::SetUp();
    // The sticker layer's drop mask is drawn from the drink's pixels.
    m_gl = engine::GLContext::ensure(1363, 768) != nullptr;
    if (!m_gl) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
    // The feeding scene's source is run-long: start from another game's.
    CommonEat::setFromScene(GameNumber::P010, 1, 1);
    engine::UserSettings::getInstance()->setIntegerForKey("chocoColor", 2);
  }
  bool m_gl = false;
  // Pours, chooses cup `cup` and cream 1, and runs into the sticker stage.
  void toStickers(P011_003* scene, int cup) {
    carryBowl(worldOf(scene->sceneJson->getSubNode("touchlayer")) + Vec2(190, 160));
    ASSERT_TRUE(scene->hasPoured());
    ASSERT_TRUE(until([scene] { return scene->getCupBar()->isEnabled() && iconOf(scene->getCupBar(), 2); }, 6));
    step(60);
    tapItem(scene->getCupBar(), cup);
    pressNext();
    EXPECT_EQ(scene->getStage(), 1);
    step(60);
    tapItem(scene->getCreamBar(), 1);
    pressNext();
    EXPECT_EQ(scene->getStage(), 2);
    step(200);  // the bar in, the button back
  }
};

TEST_F(Serving, TheBowlPoursOnlyFromInsideTheCupsAreaAndOnlyOnce) {
  P011_003* scene = openServing();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getKind(), 2);
  EXPECT_EQ(scene->sceneJson->getSubSprite("chocolate")->getSpriteFileName(), "game/03_minigame/p011/chocoBbowl.png");
  engine::Node* area = scene->sceneJson->getSubNode("touchlayer");
  const Vec2 inside = worldOf(area) + Vec2(190, 160);
  carryBowl(inside + Vec2(0, 250));
  EXPECT_FALSE(scene->hasPoured());
  step(40);
  EXPECT_NEAR(scene->getBowl()->getPositionX(), scene->getBowl()->getSavedPosition().x, 0.5f);
  EXPECT_TRUE(scene->getBowl()->isEnabled());

  carryBowl(inside);
  EXPECT_TRUE(scene->hasPoured());
  EXPECT_FALSE(scene->getBowl()->isEnabled());
  step(40);
  EXPECT_EQ(scene->getBowl()->getPlayingAnimationName(0), "aniPull1");
  // The bowl takes no second touch and leaves after the pour.
  tap(worldOf(scene->getBowl()));
  EXPECT_TRUE(until([scene] { return scene->getBowl() == nullptr; }, 5));
  EXPECT_TRUE(scene->sceneJson->getSubSprite("chocolate")->isVisible());
}

TEST_F(Serving, TheStagesGoByNextAndTheTenthStickerLightsTheThirdStar) {
  P011_003* scene = openServing();
  ASSERT_NE(scene, nullptr);
  toStickers(scene, 2);
  EXPECT_EQ(P011_003::s_chosenCup, 2);
  EXPECT_EQ(scene->sceneJson->getSubSprite("cup")->getSpriteFileName(), "game/03_minigame/p011/cup/002.png");
  EXPECT_EQ(scene->sceneJson->getSubSprite("front")->getSpriteFileName(), "game/03_minigame/p011/cup/002_s.png");
  EXPECT_EQ(scene->sceneJson->getSubSprite("shadow")->getSpriteFileName(), "game/03_minigame/p011/cup/002_y.png");
  ASSERT_NE(scene->getCream(), nullptr);
  EXPECT_TRUE(scene->getCream()->isVisible());
  EXPECT_EQ(scene->getCream()->getUserTag(), 1);
  ASSERT_NE(scene->getDecoLayer(), nullptr);
  for (int n = 1; n <= 9; ++n) tapItem(scene->getDecoBar(), n % 2 + 1);
  EXPECT_EQ(scene->getDecoLayer()->getDecosLayer()->getChildren().size(), 9u);
  EXPECT_EQ(scene->getProgressBar()->getStarNum(), 2);
  tapItem(scene->getDecoBar(), 1);
  EXPECT_EQ(scene->getProgressBar()->getStarNum(), 3);
  // Throwing one away does not take the star back.
  tapItem(scene->getDecoBar(), 0);
  EXPECT_EQ(scene->getProgressBar()->getStarNum(), 3);
  pressNext();
  EXPECT_FALSE(scene->isEnabled());
  ASSERT_TRUE(until([] { return CommonEat::getSourceGame() == GameNumber::P011; }, 4));
  EXPECT_EQ(CommonEat::getSourceStars(), 3);
  EXPECT_EQ(CommonEat::getSourceCup(), 2);
}

TEST_F(Serving, TheSavedDrinkIsHalfWideAndSixTenthsHighWithTheCupAndTheDrinkAndWithoutStickersTwoStarsGoOn) {
  P011_003* scene = openServing();
  ASSERT_NE(scene, nullptr);
  toStickers(scene, 2);
  const engine::Size size = scene->sceneJson->getSubNode("chocolayer")->getContentSize();
  pressNext();
  engine::RefPtr<engine::Image> saved = engine::adopt(engine::Image::create());
  ASSERT_TRUE(saved->initWithImageFile(writable() + "chocolate.png"));
  EXPECT_EQ(saved->getWidth(), static_cast<int>(size.width * 0.5f));
  EXPECT_EQ(saved->getHeight(), static_cast<int>(size.height * 0.6f));
  ASSERT_NE(scene->getSaveTexture(), nullptr);
  EXPECT_FALSE(scene->getSaveTexture()->isVisible());
  const int h = saved->getHeight();
  // The cup (layer point (150, 190)) and the drink ((160, 270)) at half size.
  EXPECT_TRUE(near(GLFixture::pixelOf(saved.get(), 75, h - 95), engine::Color4B(0x90, 0xca, 0xf9, 255), 12));
  EXPECT_TRUE(near(GLFixture::pixelOf(saved.get(), 80, h - 135), engine::Color4B(0xf2, 0xa6, 0xc4, 255), 12));
  // No sticker: the hand-over sends the two stars of the earlier steps.
  ASSERT_TRUE(until([] { return CommonEat::getSourceGame() == GameNumber::P011; }, 4));
  EXPECT_EQ(CommonEat::getSourceStars(), 2);
  EXPECT_EQ(CommonEat::getSourceCup(), 2);
}

TEST_F(Serving, TheFeedingSceneShowsTheDrinkAboveTheChosenCupsShadows) {
  P011_003* scene = openServing();
  ASSERT_NE(scene, nullptr);
  toStickers(scene, 2);
  pressNext();
  ASSERT_TRUE(until([] { return dynamic_cast<CommonEat*>(stageLayer()) != nullptr; }, 20));
  auto* eat = dynamic_cast<CommonEat*>(stageLayer());
  ASSERT_TRUE(until([eat] { return eat->getPlate(1) && eat->getPlate(1)->isVisible(); }, 8));
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(eat->getPlate(k)->getContentSize().width, 250) << k;
    ASSERT_NE(eat->getCup(k), nullptr) << k;
    EXPECT_NE(eat->getCup(k)->getSpriteFileName().find("cup/002_y.png"), std::string::npos) << k;
    EXPECT_LT(eat->getCup(k)->getLocalZOrder(), eat->getPlate(k)->getLocalZOrder()) << k;
  }
}

}  // namespace
}  // namespace carnival::test
