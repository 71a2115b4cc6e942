// One whole mask game through the scene registry and the loading scene:
// mask 1 chosen in the menu, the outline traced, the paper cut, a style,
// a pattern stroke and ten stickers of three kinds, the mask saved and
// worn by the show's characters, and the star dialog's three stars.
#include <gtest/gtest.h>

#include "MaskFixture.h"
#include "engine/Image.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/Model.h"
#include "game/common/ParticleLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/dressup/P006.h"
#include "game/dressup/P006_Menu.h"
#include "game/dressup/P006_Show.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class MaskPlay : public MaskFixture {
 protected:
  void moveAlong(const Vec2& from, const Vec2& to, int steps) {
    for (int k = 1; k <= steps; ++k) {
      move(1, from + (to - from) * (static_cast<float>(k) / steps));
      step();
    }
  }
  void hold(const Vec2& at, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      move(1, at + Vec2(i % 2 ? 1.0f : 0.0f, 0));
      step();
    }
  }
};

TEST_F(MaskPlay, MaskOneFromTheMenuToTheShowEndsWithThreeStars) {
  ASSERT_TRUE(ensureGL());
  P006_Menu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  tapNode(menu->getMask(1));
  ASSERT_TRUE(runUntil([this] { return making() != nullptr; }, 40));
  P006* scene = making();
  advance(1.7);
  ASSERT_NE(scene->pen, nullptr);
  ASSERT_TRUE(scene->pen->isEnabled());

  // Tracing: the frame line003, 14 wide, all round (the stroke lands 38
  // left of and 96 above the finger).
  auto touch = [](float x, float y) { return Vec2(x + kMaskLeft + 38, y + kMaskBottom - 96); };
  Vec2 at = worldCentre(scene->pen);
  press(1, at);
  step();
  const Vec2 path[] = {touch(530, 353), touch(7, 353), touch(7, 7), touch(493, 7), touch(493, 353)};
  for (const Vec2& to : path) {
    moveAlong(at, to, 25);
    at = to;
  }
  hold(at, 0.7);
  ASSERT_EQ(scene->drawLayer, nullptr) << "the line is traced";
  release(1);
  advance(2.0);
  ASSERT_NE(scene->scissors, nullptr);
  ASSERT_TRUE(scene->scissors->isEnabled());

  // Cutting: round the pieces to each, two cuts each.
  const Vec2 grip = worldCentre(scene->scissors) + Vec2(0, 55);
  press(1, grip);
  advance(0.2);
  move(1, grip + Vec2(1, 0));
  step();
  const Vec2 offset = grip + Vec2(1, 0) - worldCentre(scene->scissors);
  at = grip + Vec2(1, 0);
  const Vec2 route[] = {Vec2(960, 700), Vec2(195, 700), Vec2(195, 400), Vec2(195, 400), Vec2(745, 400),
                        Vec2(745, 400), Vec2(470, 605), Vec2(470, 605), Vec2(470, 195), Vec2(470, 195)};
  for (const Vec2& p : route) {
    moveAlong(at, p + offset, 4);
    at = p + offset;
    hold(at, 0.5);
  }
  ASSERT_TRUE(scene->paperPieces.empty());
  release(1);
  advance(1.8);
  ASSERT_EQ(scene->stage, 1);
  EXPECT_EQ(scene->progressBar->getStarNum(), 2);

  // A style, next; a pattern and one stroke, next; ten stickers of three
  // kinds, next.
  tapItem(scene->colorPicker, 1);
  advance(0.6);
  tapNode(scene->nextButton);
  advance(3.0);
  ASSERT_EQ(scene->stage, 2);
  tapItem(scene->patternPicker, 2);
  advance(0.2);
  stroke({Vec2(440, 395), Vec2(590, 395)});
  advance(0.6);
  ASSERT_TRUE(scene->nextButton->isEnabled());
  tapNode(scene->nextButton);
  advance(3.5);
  ASSERT_EQ(scene->stage, 3);
  const int kinds[] = {1, 2, 4};
  for (int i = 0; i < 10; ++i) tapItem(scene->decoPicker, kinds[i % 3]);
  advance(0.3);
  EXPECT_EQ(scene->progressBar->getStarNum(), 3);
  ASSERT_TRUE(scene->nextButton->isEnabled());
  tapNode(scene->nextButton);
  step();
  engine::RefPtr<engine::Image> saved = engine::adopt(engine::Image::create());
  ASSERT_TRUE(saved->initWithImageFile(writable() + P006::kSaveFile));
  EXPECT_EQ(saved->getWidth(), 260);

  // 3 s later the show, through the loading scene (which waits for the
  // characters' skeletons up to its 10-s watchdog).
  ASSERT_TRUE(runUntil([this] { return sceneAs<P006_Show>() != nullptr; }, 40));
  P006_Show* show = sceneAs<P006_Show>();
  EXPECT_EQ(P006_Show::m_siMaskStarNum, 3);
  advance(2.0);
  ASSERT_EQ(show->stage.size(), 7u);
  for (const auto& model : show->stage) {
    auto* mask = dynamic_cast<VHSprite*>(model->skeleton->getChildByName(P006_Show::kMaskName));
    ASSERT_NE(mask, nullptr) << model->modelName;
    EXPECT_EQ(static_cast<int>(mask->getContentSize().width), 260) << "the saved mask";
  }
  tapNode(show->particleLayer->getButton(2));
  advance(0.5);
  tapNode(show->nextButton);
  EXPECT_EQ(untilStarsAwarded(12), 3);
}

}  // namespace
}  // namespace carnival::test
