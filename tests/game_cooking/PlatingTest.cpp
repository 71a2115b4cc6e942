// The barbecue's plating played through the scene registry: ten uses of
// the picker (refused ones and the cancel items included) light the third
// star, stickers go where they are dropped or to a random allowed spot and
// fly back from outside the plate, all jam goes onto the jam spot, a new
// plate brings its own drop mask, and the next button saves the dish at
// half the plate's size and opens the feeding scene with the stars.
#include <gtest/gtest.h>

#include <string>

#include "CookingFixture.h"
#include "app/CommonSound.h"
#include "app/Loading.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHScrollItem.h"
#include "framework/core/VHScrollLayer.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/common/VScrollLayer.h"
#include "game/cooking/CommonEat.h"
#include "game/cooking/P007.h"
#include "game/cooking/P007Barbecue003.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;
using Scene16 = P007Barbecue003;

// Where the picker puts a dragged copy relative to the finger.
const Vec2 kCopyOffset(-30, 30);

class Plating : public CookingFixture {
 protected:
  // The drop mask and the dish are rendered.
  void SetUp() override {
    CookingFixture::SetUp();
    if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
  }
  void TearDown() override {
    P007::releaseStaticSticks();
    CookingFixture::TearDown();
  }
  Scene16* scene() const { return dynamic_cast<Scene16*>(stageLayer()); }

  // Opens game 16 and runs until the picker has come in and its items
  // of `category` are shown.
  Scene16* ready(const char* category) {
    auto* s = dynamic_cast<Scene16*>(openGame(GameNumber::P016));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    step(60 * 4);
    choose(category);
    return s;
  }
  void choose(const char* category) {
    ScrollDoubleLayer* bar = scene()->getPicker();
    for (const auto& row : bar->getCategoryList()->getItems())
      for (engine::Node* child : row->getContentNode()->getChildren()) {
        auto* icon = dynamic_cast<VHSprite*>(child);
        if (icon && icon->getUserString() == category) {
          tap(centre(icon));
          step(40);
          ASSERT_EQ(bar->getCurrentCategory(), category);
          // The first showing of a category demonstrates the scrolling.
          ASSERT_TRUE(until([bar] { return !bar->getItemList()->isScrollPaused(); }, 3));
          return;
        }
      }
    FAIL() << "no category icon " << category;
  }
  VHSprite* item(int index) const {
    for (const auto& row : scene()->getPicker()->getCategoryItems()) {
      auto* frame = dynamic_cast<VHSprite*>(row->getContentNode());
      if (frame && static_cast<int>(frame->getUserTag()) == index)
        return dynamic_cast<VHSprite*>(frame->getChildByName(ScrollBaseLayer::kIconName));
    }
    return nullptr;
  }
  static Vec2 centre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
  }
  void listReady() {
    ScrollDoubleLayer* bar = scene()->getPicker();
    ASSERT_TRUE(until([bar] { return !bar->getItemList()->isScrollPaused(); }, 1)) << "the list scrolls again";
  }
  void tapItem(int index) {
    listReady();
    VHSprite* icon = item(index);
    ASSERT_NE(icon, nullptr) << "item " << index;
    tap(centre(icon));

    step(25);  // past the picker's fast-click throttle
  }
  // Drags item `index` out and lets its copy go at the world point.
  void dropItem(int index, const Vec2& at) {
    listReady();
    VHSprite* icon = item(index);
    ASSERT_NE(icon, nullptr) << "item " << index;
    Vec2 finger = centre(icon);
    press(1, finger);
    for (int i = 0; i < 4; ++i) move(1, finger += Vec2(-15, 0));
    step(12);  // the copy has grown in
    auto* copy = static_cast<engine::Node*>(icon->getUserData());
    if (!copy) release(1);
    ASSERT_NE(copy, nullptr) << "item " << index << " was not dragged out";
    const Vec2 from = worldOf(copy);
    for (int i = 1; i <= 8; ++i) move(1, finger + (at - from) * (i / 8.0f));
    move(1, finger + at - from);
    release(1);
  }
  Vec2 onPlate(const Vec2& local) const { return scene()->getPlate()->convertToWorldSpace(local); }
  int stickers() const { return scene()->getDecoLayer()->getDecorationsCount(DecorationLayer::kDefaultCategory); }
  int jams() const { return scene()->getDecoLayer()->getDecorationsCount(Scene16::kJamDecorations); }
  bool nextShown() const {
    VHButton* next = scene()->nextButton;
    return next && next->isVisible() && next->getUserString() != "";
  }
};

TEST_F(Plating, TheSkewersLieUnderThePlateAndTheLayerOverTheirPieces) {
  Scene16* s = ready(Scene16::kDecoCategory);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getProgressBar()->getStarNum(), 2);
  ASSERT_EQ(s->getSticks().size(), 3u);
  VHSprite* plate = s->getPlate();
  int highest = 0;
  for (const auto& stick : s->getSticks()) {
    EXPECT_EQ(stick->getParent(), plate);
    EXPECT_EQ(stick->getChildrenCount(), 4u);
    auto* piece = dynamic_cast<VHSprite*>(stick->getChildren()[0]);
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(piece->getSpriteFileName().find("_s.png"), std::string::npos) << piece->getSpriteFileName();
  }
  for (engine::Node* child : plate->getChildren())
    if (child != s->getDecoLayer()) highest = std::max(highest, child->getLocalZOrder());
  EXPECT_EQ(s->getDecoLayer()->getParent(), plate);
  EXPECT_EQ(s->getDecoLayer()->getLocalZOrder(), highest + 1);
  EXPECT_FALSE(s->getJamSpot()->isVisible());
  EXPECT_EQ(s->getDecoLayer()->getMaxDecosCount(Scene16::kJamDecorations), 200);
  EXPECT_FLOAT_EQ(s->getDecoLayer()->swingPeriod, 0.4f);
}

TEST_F(Plating, TenUsesRefusedOnesAndCancelItemsIncludedLightTheThirdStar) {
  Scene16* s = ready(Scene16::kJamCategory);
  ASSERT_NE(s, nullptr);
  const Vec2 jamFar = worldOf(s->getJamSpot()) + Vec2(-320, 0);
  const Vec2 plateFar = worldOf(s->getPlate()) + Vec2(0, 310);
  const Vec2 offPlate(120, 700);
  const Vec2 tap(-1, -1);
  struct Use {
    const char* category;
    int index;
    Vec2 drop;  // a tap when negative
    bool nextAfter;
  };
  const Use uses[] = {
      {Scene16::kJamCategory, 0, tap, false},        // nothing to take away
      {Scene16::kJamCategory, 1, jamFar, true},      // too far from the jam spot
      {Scene16::kDecoCategory, 0, tap, true},        // the button stays once shown
      {Scene16::kDecoCategory, 2, offPlate, true},   // off the plate: flies back
      {Scene16::kPlateCategory, 2, plateFar, true},  // too far from the plate
      {Scene16::kJamCategory, 0, tap, true},        {Scene16::kJamCategory, 1, jamFar, true},
      {Scene16::kJamCategory, 0, tap, true},        {Scene16::kDecoCategory, 0, tap, true},
  };
  std::string category = Scene16::kJamCategory;
  int n = 0;
  for (const Use& use : uses) {
    SCOPED_TRACE(++n);
    if (category != use.category) {
      choose(use.category);
      category = use.category;
    }
    if (use.drop.x < 0)
      tapItem(use.index);
    else
      dropItem(use.index, use.drop);
    step(30);
    EXPECT_EQ(s->getUseCount(), n);
    EXPECT_EQ(nextShown(), use.nextAfter);
    EXPECT_EQ(s->getProgressBar()->getStarNum(), 2);
  }
  EXPECT_EQ(stickers() + jams(), 0);
  EXPECT_EQ(s->getPlate()->getSpriteFileName(), "game/03_minigame/p007/plate/001.png");
  tapItem(0);
  EXPECT_EQ(s->getUseCount(), 10);
  EXPECT_EQ(s->getProgressBar()->getStarNum(), 3);
}

TEST_F(Plating, StickersGoWhereDroppedOrToARandomSpotAndFlyBackFromOffThePlate) {
  Scene16* s = ready(Scene16::kDecoCategory);
  ASSERT_NE(s, nullptr);
  DecorationLayer* layer = s->getDecoLayer();
  tapItem(1);
  ASSERT_EQ(stickers(), 1);
  engine::Node* random = layer->getDecorations(DecorationLayer::kDefaultCategory)[0].get();
  EXPECT_TRUE(layer->isAddDecorationEnable(worldOf(random)));
  EXPECT_FALSE(VHBase::convertToVHBase(random)->isRotateAble());
  EXPECT_TRUE(nextShown());

  const Vec2 spot = onPlate(Vec2(200, 300));
  dropItem(2, spot);
  ASSERT_EQ(stickers(), 2);
  engine::Node* dropped = layer->getDecorations(DecorationLayer::kDefaultCategory)[1].get();
  EXPECT_LT(worldOf(dropped).distance(spot), 1.0f);
  EXPECT_EQ(dynamic_cast<VHSprite*>(dropped)->getSpriteFileName(), "game/03_minigame/p007/deco/002.png");

  // Off the plate's opaque pixels: the copy flies back and goes away.
  VHSprite* icon = item(3);
  dropItem(3, onPlate(Vec2(15, 15)));
  auto* copy = static_cast<engine::Node*>(icon->getUserData());
  ASSERT_NE(copy, nullptr) << "still flying back";
  EXPECT_EQ(stickers(), 2);
  step(12);
  EXPECT_NE(icon->getUserData(), nullptr);
  step(10);
  EXPECT_EQ(icon->getUserData(), nullptr) << "gone after 0.3 s";

  // The cancel item throws the latest away.
  tapItem(0);
  EXPECT_EQ(stickers(), 1);
  EXPECT_EQ(layer->getDecorations(DecorationLayer::kDefaultCategory)[0].get(), random);
}

TEST_F(Plating, AllJamGoesOntoTheJamSpotFromAnyDropWithinReach) {
  Scene16* s = ready(Scene16::kJamCategory);
  ASSERT_NE(s, nullptr);
  const Vec2 jamSpot = worldOf(s->getJamSpot());
  dropItem(1, jamSpot + Vec2(-200, 200));  // 283 px away
  tapItem(2);
  dropItem(3, jamSpot + Vec2(0, -310));
  step(5);
  ASSERT_EQ(jams(), 2);
  for (const auto& jam : s->getDecoLayer()->getDecorations(Scene16::kJamDecorations))
    EXPECT_LT(worldOf(jam.get()).distance(jamSpot), 0.5f);
  EXPECT_EQ(stickers(), 0);
  tapItem(0);
  EXPECT_EQ(jams(), 1);
}

TEST_F(Plating, ANewPlateBringsItsOwnDropMask) {
  Scene16* s = ready(Scene16::kDecoCategory);
  ASSERT_NE(s, nullptr);
  const Vec2 corner = onPlate(Vec2(15, 15));
  EXPECT_FALSE(s->getDecoLayer()->isAddDecorationEnable(corner)) << "the round plate";
  choose(Scene16::kPlateCategory);
  EXPECT_EQ(CommonSound::sound.getConParams().count("Common:014"), 0u);
  dropItem(2, worldOf(s->getPlate()) + Vec2(0, 310));
  step(5);
  EXPECT_EQ(s->getPlate()->getSpriteFileName(), "game/03_minigame/p007/plate/001.png");
  EXPECT_EQ(CommonSound::sound.getConParams().count("Common:014"), 0u);
  dropItem(2, worldOf(s->getPlate()) + Vec2(100, 100));
  step(5);
  EXPECT_EQ(s->getPlate()->getSpriteFileName(), "game/03_minigame/p007/plate/002.png");
  EXPECT_EQ(CommonSound::sound.getConParams().count("Common:014"), 1u);
  EXPECT_TRUE(s->getDecoLayer()->isAddDecorationEnable(corner)) << "the square plate";
  choose(Scene16::kDecoCategory);
  dropItem(4, corner);
  EXPECT_EQ(stickers(), 1);
}

TEST_F(Plating, TheNextButtonSavesTheDishAtHalfSizeAndOpensTheFeedingScene) {
  Scene16* s = ready(Scene16::kDecoCategory);
  ASSERT_NE(s, nullptr);
  const std::string dish = writable() + "/" + Scene16::kDishFile;
  std::remove(dish.c_str());
  // A sticker at the plate's top left, away from the skewers.
  const Vec2 spotLocal(120, 420);
  dropItem(3, onPlate(spotLocal));
  ASSERT_EQ(stickers(), 1);
  ASSERT_TRUE(until([&] { return nextShown() && s->nextButton->isEnabled(); }, 2));
  step(60);  // the sticker's swing has ended
  tap(worldOf(s->nextButton));
  EXPECT_FALSE(s->isEnabled());
  EXPECT_EQ(CommonEat::getSourceGame(), GameNumber::P007);
  EXPECT_EQ(CommonEat::getSourceStars(), 2);
  EXPECT_EQ(CommonEat::getSourceCup(), -1);
  step();
  engine::RenderTexture* render = s->getDishRender();
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(render->getParent(), s->getPlate()->getParent()) << "kept for the rest of the scene";
  EXPECT_FALSE(render->isVisible());
  engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
  ASSERT_TRUE(image->initWithImageFile(dish));
  const engine::Size size = s->getPlate()->getContentSize();
  EXPECT_EQ(image->getWidth(), static_cast<int>(size.width / 2));
  EXPECT_EQ(image->getHeight(), static_cast<int>(size.height / 2));
  // The sticker's colour at half its place (top row first in the file).
  const int x = static_cast<int>(spotLocal.x / 2) - 12;
  const int y = image->getHeight() - 1 - static_cast<int>(spotLocal.y / 2);
  const uint8_t* pixel = image->getData() + (y * image->getWidth() + x) * 4;
  // Sticker 3 is a red-brown disc (0xbf360c) with its number in the middle.
  EXPECT_EQ(pixel[3], 255);
  EXPECT_NEAR(pixel[0], 0xbf, 4);
  EXPECT_NEAR(pixel[1], 0x36, 4);
  EXPECT_NEAR(pixel[2], 0x0c, 4);
  EXPECT_EQ(image->getData()[3], 0) << "the corner stays clear";
  EXPECT_FLOAT_EQ(s->getPlate()->getScale(), 1);
  EXPECT_EQ(s->getPlate()->getPosition(), s->getPlate()->getSavedPosition());
  // Game 25, 3 s later.
  step(170);
  EXPECT_FALSE(Loading::s_isLoading);
  ASSERT_TRUE(until([] { return Loading::s_isLoading; }, 0.5));
}

TEST_F(Plating, HandedOnSkewersTakeThePlacesAndLeavingByHomeDropsThem) {
  engine::RefPtr<engine::Node> old = engine::Node::create();
  for (int k = 0; k < 3; ++k) {
    VHSprite* stick = VHSprite::create("game/03_minigame/p007/stick.png", true);
    ASSERT_NE(stick, nullptr);
    old->addChild(stick);
    P007::m_staticStickV.emplace_back(stick);
  }
  std::vector<engine::Node*> handed;
  for (const auto& stick : P007::m_staticStickV) handed.push_back(stick.get());
  Scene16* s = ready(Scene16::kDecoCategory);
  ASSERT_NE(s, nullptr);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(s->getSticks()[k].get(), handed[k]);
    EXPECT_EQ(handed[k]->getParent(), s->getPlate());
  }
  engine::RefPtr<Scene16> held(s);
  tap(worldOf(s->homeButton));
  ASSERT_TRUE(until([] { return Loading::s_isLoading; }, 2));
  ASSERT_TRUE(until([&] { return !held->isRunning(); }, 10));
  EXPECT_TRUE(P007::m_staticStickV.empty());
}

}  // namespace
}  // namespace carnival::test
