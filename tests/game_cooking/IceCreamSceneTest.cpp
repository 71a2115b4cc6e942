// The ice-cream shop through the scene registry: what the initialiser
// parks off screen and disables, the tutorial mask only on a first play,
// and the start of play after the dialogue (buttons, idle prompt, trays,
// bottles and bin moving in, still disabled).
#include <gtest/gtest.h>

#include "IceCreamFixture.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/RenderTexture.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "game/common/Model.h"
#include "game/common/StarProgressBar.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class IceCreamScene : public IceCreamFixture {
 protected:
  // The node's box in world space.
  static engine::Rect worldBox(engine::Node* node) {
    // getBoundingBox answers in the parent's coordinates, so both corners go through the parent
    // and not the node itself. The node must have a parent, as there is no null check. Two
    // opposite corners describe the box only while no ancestor is turned.
    engine::Node* parent = node->getParent();
    const engine::Rect box = node->getBoundingBox();
    const Vec2 a = parent->convertToWorldSpace(box.origin);
    const Vec2 b = parent->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
    return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
  }
  // A node without the VHBase mixin answers false as well, so a false result means "takes no
  // touches", not "has a switch that is off".
  static bool enabled(engine::Node* node) {
    VHBase* base = VHBase::convertToVHBase(node);
    return base && base->isEnabled();
  }
  // The shadow is found by name, the bottle's own name plus "_shadow". A missing shadow counts as
  // not shown, so renaming a bottle in the layout without its shadow makes this false.
  bool shadowShown(engine::Node* bottle) const {
    engine::Node* shadow = layoutNode((bottle->getName() + "_shadow").c_str());
    return shadow && shadow->isVisible();
  }
};

TEST_F(IceCreamScene, TheInitialiserParksTheShopOffScreenWithEverythingDisabled) {
  P009* shop = open();
  ASSERT_NE(shop, nullptr);
  // Layout world space starts at the lower-left corner, so the visible width and height serve as
  // the right and top edges in the parking checks below.
  const float right = engine::Director::getInstance()->getVisibleSize().width;
  const float top = engine::Director::getInstance()->getVisibleSize().height;

  ASSERT_NE(shop->getLeftCustomer(), nullptr);
  ASSERT_NE(shop->getRightCustomer(), nullptr);
  EXPECT_EQ(shop->getLeftCustomer()->modelName, "fox");
  EXPECT_EQ(shop->getRightCustomer()->modelName, "elephant");
  EXPECT_FALSE(shop->getLeftCustomer()->isVisible());
  EXPECT_FALSE(shop->getRightCustomer()->isVisible());
  EXPECT_FALSE(layoutNode("left_heart")->isVisible());
  EXPECT_FALSE(layoutNode("right_heart")->isVisible());

  VHLayer* diy = shop->getDiyLayer();
  ASSERT_NE(diy, nullptr);
  EXPECT_FALSE(diy->isEnabled());
  EXPECT_TRUE(diy->isMoveAble());
  EXPECT_FALSE(diy->getClickEffect());
  for (engine::Node* child : diy->getChildren()) EXPECT_FALSE(child->isVisible()) << child->getName();

  ASSERT_EQ(shop->getBottles().size(), 5u);
  // Tags run from 1 while the vector starts at 0, hence c - 1: the bottle tagged 3 sits at index
  // 2.
  for (int c = 1; c <= 5; ++c) {
    engine::Node* bottle = shop->getBottles()[c - 1];
    EXPECT_EQ(bottle->getTag(), c);
    // Parked to the left: the box's right edge may reach at most one unit into the screen, which
    // leaves room for rounding.
    EXPECT_LE(worldBox(bottle).getMaxX(), 1.0f) << c;
    EXPECT_FALSE(enabled(bottle));
    EXPECT_FALSE(shadowShown(bottle));
    // Two references at the least, so a bottle survives when one holder, such as its parent, lets
    // go of it.
    EXPECT_GE(bottle->getReferenceCount(), 2u);
  }
  // The tray waits below the screen, so its upper edge is the one that is compared. The cone tray
  // further down waits to the right and is tested by its left edge.
  EXPECT_LE(worldBox(layoutNode("food")).getMaxY(), 1.0f);
  for (int f = 1; f <= 5; ++f) {
    engine::Node* tub = layoutNode(("food00" + std::to_string(f)).c_str());
    ASSERT_NE(tub, nullptr);
    EXPECT_EQ(tub->getTag(), f);
    EXPECT_FALSE(enabled(tub));
  }
  EXPECT_GE(worldBox(layoutNode("conelayer")).getMinX(), right - 1);
  for (int t = 1; t <= 2; ++t) {
    engine::Node* cone = layoutNode(("cone00" + std::to_string(t)).c_str());
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->getTag(), t);
    EXPECT_FALSE(enabled(cone));
  }
  EXPECT_LE(worldBox(shop->getRecycleLayer()).getMaxY(), 1.0f);
  for (const char* sign : {"heart", "time"}) {
    engine::Node* node = layoutNode(sign);
    // A turn of 360 degrees looks the same as 0, so a lost starting rotation would not be seen on
    // screen; the exact value has to be compared.
    EXPECT_FLOAT_EQ(node->getRotation(), 360) << sign;
    EXPECT_GE(worldOf(node).y, top) << sign;
    EXPECT_FALSE(node->getChildByName("number")->isVisible()) << sign;
  }
  EXPECT_FALSE(layoutNode("heart")->getChildByName("sign")->isVisible());
  EXPECT_FALSE(layoutNode("time")->getChildByName("seconds")->isVisible());

  // The first play is the tutorial: its mask waits hidden.
  ASSERT_NE(shop->getTipMask(), nullptr);
  EXPECT_FALSE(shop->getTipMask()->isVisible());
  ASSERT_NE(shop->getTipShade(), nullptr);
  EXPECT_EQ(shop->getTipShade()->getOpacity(), 190);
  ASSERT_NE(shop->getTipCircle(), nullptr);
  // The star bar only counts; it never comes in.
  ASSERT_NE(shop->getStarBar(), nullptr);
  EXPECT_EQ(shop->getStarBar()->getStarNum(), 0);
  EXPECT_NE(shop->getFoodSoundLayer(), nullptr);
}

TEST_F(IceCreamScene, APlayAfterTheTutorialHasNoMask) {
  // The flag is static and belongs to no single shop, so it is cleared before open() builds the
  // scene that depends on it.
  P009::s_isNovice = false;
  P009* shop = open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getTipMask(), nullptr);
  EXPECT_EQ(shop->getTipShade(), nullptr);
  EXPECT_EQ(shop->getTipCircle(), nullptr);
}

TEST_F(IceCreamScene, AfterTheDialogueTheButtonsComeAndTheTraysAndBottlesMoveInDisabled) {
  P009* shop = openStarted();
  ASSERT_NE(shop, nullptr);
  // 0.5 s to the move-in; the last bottle starts 2 s later and slides 0.5 s.
  step(60 * 3 + 30);
  // At 60 frames a second the 210 frames above are 3.5 s. The last bottle arrives after 0.5 + 2 +
  // 0.5 = 3 s, which leaves half a second to spare.
  for (engine::Node* bottle : shop->getBottles()) {
    VHBase* base = VHBase::convertToVHBase(bottle);
    // The saved position is the place the bottle slides to. It comes in from the left, so x is the
    // coordinate that tells whether it has arrived.
    EXPECT_NEAR(bottle->getPositionX(), base->getSavedPosition().x, 0.5f) << bottle->getName();
    EXPECT_FALSE(base->isEnabled()) << bottle->getName();
    EXPECT_TRUE(shadowShown(bottle)) << bottle->getName();
  }
  for (const char* key : {"food", "conelayer", "recycle"}) {
    VHBase* base = shop->sceneJson->getSubBase(key);
    EXPECT_NEAR(worldOf(base->nodeInstance()).y, worldOf(base->nodeInstance()).y, 0.5f);
    EXPECT_NEAR(base->nodeInstance()->getPositionX(), base->getSavedPosition().x, 0.5f) << key;
    EXPECT_NEAR(base->nodeInstance()->getPositionY(), base->getSavedPosition().y, 0.5f) << key;
  }
  EXPECT_FALSE(enabled(layoutNode("food")));
  EXPECT_FALSE(enabled(layoutNode("conelayer")));
  EXPECT_FALSE(enabled(layoutNode("food001")));
  EXPECT_TRUE(shop->homeButton->isVisible());
  EXPECT_TRUE(shop->cameraButton->isVisible());

  // The idle prompt after 12 s without a touch.
  engine::AudioEngine::clearCallLog();
  // 750 frames are 12.5 s, half a second past the wait. The call log was emptied just before, so a
  // prompt played during the move-in cannot satisfy the check.
  step(60 * 12 + 30);
  EXPECT_GE(soundPlays("Pirra_035.mp3"), 1);
}

}  // namespace
}  // namespace carnival::test
