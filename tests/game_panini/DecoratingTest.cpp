// The panini's last step played through the scene registry, drawn on the
// process's GL context (the drop mask and the picture are rendered): the
// bar comes in, decorations by taps and by drops, star 3 at the tenth, the
// next button, "panini.png" and the hand-over to the feeding scene.
#include <gtest/gtest.h>

#include "PaniniFixture.h"
#include "app/PBase.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHScrollItem.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/ScrollLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/CommonEat.h"
#include "game/cooking/P010_004.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class Decorating : public PaniniFixture {
 protected:
  void SetUp() override {
    PaniniFixture::SetUp();
    if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
    P010_004::resetRunValues();
    CommonEat::setFromScene(GameNumber::P007, 1, 1);
  }
  P010_004* scene() const { return shown<P010_004>(); }
  P010_004* ready() {
    auto* s = static_cast<P010_004*>(open(GameNumber::P021));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    EXPECT_TRUE(until([s] { return s->homeButton->getActionByTag(PBase::kButtonActionTag); }, 2));
    step(60 * 5);  // the bar is in and takes touches
    return s;
  }
  VHSprite* icon(int n) const {
    for (const auto& item : scene()->getItemBar()->getCategoryItems()) {
      auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
      if (frame && static_cast<int>(frame->getUserTag()) == n)
        return dynamic_cast<VHSprite*>(frame->getChildByName(ScrollBaseLayer::kIconName));
    }
    return nullptr;
  }
  size_t count() const { return scene()->getDecorationLayer()->getDecosLayer()->getChildren().size(); }
  void tapItem(int n) {
    tap(centreOf(icon(n)));
    step(30);
  }
  // Drags item n out of the bar (sideways first) and lets it go at `world`.
  void dropItem(int n, const Vec2& world) {
    const Vec2 from = centreOf(icon(n));
    press(1, from);
    for (int i = 1; i <= 3; ++i) move(1, from + Vec2(-12.0f * i, 0));
    step(15);
    for (int i = 1; i <= 10; ++i) {
      move(1, from + Vec2(-36, 0) + (world - from - Vec2(-36, 0)) * (i / 10.0f));
      step();
    }
    release(1);
    step(30);
  }
  Vec2 paniniCentre() const { return centreOf(scene()->getPanini()); }
};

TEST_F(Decorating, TenDecorationsByTapsAndDropsLightStarThreeAndTheFeedingSceneGetsThreeStars) {
  P010_004* s = ready();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(icon(1), nullptr);
  EXPECT_EQ(s->getStarProgressBar()->getStarNum(), 2);
  EXPECT_EQ(s->nextButton->getUserString(), PBase::kButtonHidden);

  for (int i = 0; i < 8; ++i) tapItem(1 + i % 4);
  EXPECT_EQ(count(), 8u);
  EXPECT_EQ(P010_004::s_particleCount, 8);
  EXPECT_EQ(plays("Pirra_041.mp3"), 1);  // "P010:008", at the first only
  EXPECT_EQ(s->nextButton->getUserString(), PBase::kButtonVisible);
  // A drop beside the panini adds nothing.
  dropItem(1, Vec2(60, 60));
  EXPECT_EQ(count(), 8u);
  dropItem(2, paniniCentre() + Vec2(-100, 50));
  EXPECT_EQ(count(), 9u);
  EXPECT_EQ(s->getStarProgressBar()->getStarNum(), 2);
  dropItem(3, paniniCentre() + Vec2(100, -50));
  EXPECT_EQ(count(), 10u);
  EXPECT_EQ(s->getStarProgressBar()->getStarNum(), 3);
  // The cancel item takes the latest away; the star stays.
  tapItem(0);
  step(90);
  EXPECT_EQ(count(), 9u);
  EXPECT_EQ(s->getStarProgressBar()->getStarNum(), 3);

  tap(worldOf(s->nextButton));
  EXPECT_FALSE(s->isEnabled());
  ASSERT_NE(s->getRender(), nullptr);
  EXPECT_FALSE(s->getRender()->isVisible());
  step(60 * 3 + 2);
  EXPECT_EQ(CommonEat::getSourceGame(), GameNumber::P010);
  EXPECT_EQ(CommonEat::getSourceStars(), 3);
  EXPECT_EQ(CommonEat::getSourceCup(), -1);
  EXPECT_TRUE(until([this] { return loadingTo() == 25; }, 1.5));
}

TEST_F(Decorating, ThePictureIsThreeQuartersOfThePaniniWithItAtHalfSizeInTheMiddle) {
  P010_004* s = ready();
  ASSERT_NE(s, nullptr);
  // The next button comes with a first decoration; it is taken away again.
  tapItem(1);
  tapItem(0);
  step(90);
  ASSERT_EQ(count(), 0u);
  tap(worldOf(s->nextButton));
  step(60 * 3 + 2);
  EXPECT_EQ(CommonEat::getSourceStars(), 2);

  engine::RefPtr<engine::Image> picture = engine::adopt(engine::Image::create());
  ASSERT_TRUE(picture->initWithImageFile(writable() + "panini.png"));
  const engine::Size panini = s->getPanini()->getContentSize();
  EXPECT_EQ(picture->getWidth(), static_cast<int>(panini.width * 0.75f));
  EXPECT_EQ(picture->getHeight(), static_cast<int>(panini.height * 0.75f));
  auto alphaAt = [&](int x, int y) { return picture->getData()[(y * picture->getWidth() + x) * 4 + 3]; };
  const int w = picture->getWidth(), h = picture->getHeight();
  // Margins of a quarter of the half-size panini on every side.
  for (auto [x, y] : {std::pair{5, 5}, {w / 2, 10}, {10, h / 2}, {w - 6, h - 6}, {w / 2, h - 10}})
    EXPECT_EQ(alphaAt(x, y), 0) << x << "," << y;
  for (auto [x, y] : {std::pair{w / 2 - 100, h / 2}, {w / 2 + 100, h / 2 + 40}, {w / 2, h / 2 - 80}})
    EXPECT_EQ(alphaAt(x, y), 255) << x << "," << y;

  // The feeding scene shows it at half size.
  PBase* eat = open(GameNumber::P025);
  ASSERT_NE(eat, nullptr);
  auto* feeding = dynamic_cast<CommonEat*>(eat);
  ASSERT_NE(feeding, nullptr);
  ASSERT_NE(feeding->getPlate(1), nullptr);
  EXPECT_FLOAT_EQ(feeding->getPlate(1)->getScale(), 0.5f);
  EXPECT_FLOAT_EQ(feeding->getPlate(1)->getContentSize().width, static_cast<float>(w));
}

}  // namespace
}  // namespace carnival::test
