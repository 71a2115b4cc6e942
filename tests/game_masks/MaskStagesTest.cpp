// Mask making's stages 1 to 3 and the save through the scene registry:
// colour styles by tap or drop, pattern strokes and the eraser on the
// pattern render, the third star's rule, and the picture "mask.png".
#include <gtest/gtest.h>

#include "MaskFixture.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/KXDrawLayer.h"
#include "game/common/ScrollBaseLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/dressup/P006.h"
#include "support/GLFixture.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Color4B;
using engine::Vec2;

constexpr const char* kStyle = "game/03_minigame/p006/001/style%03d.png";

std::string style(int k) {
  char path[96];
  std::snprintf(path, sizeof path, kStyle, k);
  return path;
}

bool near(const Color4B& a, const Color4B& b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

class MaskStages : public MaskFixture {
 protected:
  static constexpr Vec2 kMaskCentre{470, 400};
  // Stage 1 to stage 2: a style tapped, next, the pattern stage in.
  void toPatternStage() {
    toColourStage();
    P006* scene = making();
    tapItem(scene->colorPicker, 1);
    advance(0.5);
    tapNode(scene->nextButton);
    // 0.6 s, then the picker slides in and the clean tool rises.
    advance(2.5);
  }
  // The pattern render's pixel at canvas point (x, y), y up.
  Color4B patternPixel(int x, int y) const {
    engine::RenderTexture* render = making()->drawLayer->getCateRender("maskPattern");
    return GLFixture::pixelAt(render, x, y);
  }
  // The finger point whose pattern stroke lands on canvas point `c` (45
  // left of and 125 above the finger).
  static Vec2 paintTouch(const Vec2& c) { return Vec2(c.x + kMaskLeft + 45, c.y + kMaskBottom - 125); }
};

TEST_F(MaskStages, AStyleDroppedBesideTheMaskFliesBackAndOnTheMaskColoursIt) {
  ASSERT_NE(openMaking(), nullptr);
  toColourStage();
  P006* scene = making();
  EXPECT_EQ(scene->stage, 1);
  EXPECT_NE(scene->nextButton->getUserString(), PBase::kButtonVisible) << "no next button before a style";
  const std::string outlined = scene->maskPicture->getSpriteFileName();
  clearSounds();
  dropItemAt(scene->colorPicker, 2, Vec2(1000, 700));
  EXPECT_EQ(scene->maskPicture->getSpriteFileName(), outlined);
  EXPECT_EQ(plays("P006:008"), 0);
  EXPECT_NE(scene->nextButton->getUserString(), PBase::kButtonVisible);
  dropItemAt(scene->colorPicker, 2, kMaskCentre + Vec2(100, 50));
  EXPECT_EQ(scene->maskPicture->getSpriteFileName(), style(2));
  EXPECT_EQ(plays("P006:008"), 1);
  EXPECT_EQ(scene->nextButton->getUserString(), PBase::kButtonVisible);
  // The style already on: the voice again, no change particles.
  const size_t children = scene->maskPicture->getChildrenCount();
  tapItem(scene->colorPicker, 2);
  EXPECT_EQ(plays("P006:008"), 2);
  EXPECT_EQ(scene->maskPicture->getChildrenCount(), children);
  tapItem(scene->colorPicker, 1);
  EXPECT_EQ(scene->maskPicture->getSpriteFileName(), style(1));
  EXPECT_EQ(scene->maskPicture->getChildrenCount(), children + 3);
}

TEST_F(MaskStages, APatternStrokeRevealsThePatternTheEraserClearsItAndTheNextStrokeRevealsAgain) {
  ASSERT_TRUE(ensureGL());
  ASSERT_NE(openMaking(), nullptr);
  toPatternStage();
  P006* scene = making();
  ASSERT_EQ(scene->stage, 2);
  ASSERT_NE(scene->drawLayer, nullptr);
  ASSERT_TRUE(scene->nextButton->isEnabled()) << "enabled after the picker's demonstration";
  const Color4B pattern(0xff, 0x70, 0x43, 255);  // pattern 1
  // Before a pattern is chosen a touch on the mask paints nothing.
  stroke({paintTouch(Vec2(175, 300)), paintTouch(Vec2(325, 300))});
  advance(0.2);
  EXPECT_EQ(patternPixel(250, 300).a, 0);
  EXPECT_EQ(scene->patternPen->isVisible(), false);

  tapItem(scene->patternPicker, 1);
  advance(0.2);
  ASSERT_TRUE(scene->patternPen->isVisible());
  clearSounds();
  EXPECT_EQ(static_cast<int>(scene->patternPen->getUserTag()), 1);
  stroke({paintTouch(Vec2(175, 300)), paintTouch(Vec2(325, 300))});
  advance(0.5);
  EXPECT_TRUE(near(patternPixel(250, 300), pattern)) << "under the stroke";
  EXPECT_EQ(patternPixel(250, 60).a, 0) << "away from it";

  // The eraser, dragged from its place along the same line (it erases
  // where the finger is, twice the pen's size).
  const Vec2 tool = worldCentre(scene->cleanTool);
  clearSounds();
  stroke({tool, Vec2(tool.x, 300 + kMaskBottom), Vec2(175 + kMaskLeft, 300 + kMaskBottom)}, 12);
  advance(0.7);
  EXPECT_EQ(patternPixel(250, 300).a, 0) << "erased";
  EXPECT_GE(plays("Common:034"), 1);
  EXPECT_EQ(scene->drawLayer->getDrawMode(), kDrawModeErase);

  stroke({paintTouch(Vec2(175, 300)), paintTouch(Vec2(325, 300))});
  advance(0.5);
  EXPECT_EQ(scene->drawLayer->getDrawMode(), kDrawModePicture);
  EXPECT_TRUE(near(patternPixel(250, 300), pattern)) << "painted again";
}

struct StickerCase {
  std::vector<int> kinds;  // the items tapped, in turn
  int taps;
  bool star;
};

TEST_F(MaskStages, TheThirdStarWantsThreeKindsAndTenStickers) {
  ASSERT_TRUE(ensureGL());
  const StickerCase cases[] = {
      {{1, 2}, 12, false},
      {{1, 2, 4}, 9, false},
      {{1, 2, 4}, 10, true},
  };
  for (const StickerCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kinds.size() << " kinds x " << c.taps);
    ASSERT_NE(openMaking(), nullptr);
    P006* scene = making();
    scene->stage = 3;
    scene->maskPicture->setVisible(true);
    step();  // the mask's picture loads as it first draws
    P006::s_stickerParticleCounter = 0;
    scene->initDecoLayer();
    // The picker's first scroll demonstration of the run ends first.
    advance(3.0);
    ASSERT_NE(scene->decoLayer, nullptr);
    // The cancel icon with no stickers does nothing and never counts.
    tapItem(scene->decoPicker, 0);
    for (int i = 0; i < c.taps; ++i) tapItem(scene->decoPicker, c.kinds[i % c.kinds.size()]);
    advance(0.2);
    EXPECT_EQ(scene->decoLayer->getDecorationsCount(nullptr), c.taps);
    EXPECT_EQ(scene->thirdStarGiven, c.star);
    EXPECT_EQ(scene->progressBar->getStarNum(), c.star ? 1 : 0);
    EXPECT_EQ(P006::s_stickerParticleCounter, c.taps);
    runScene(engine::Scene::create());
  }
}

TEST_F(MaskStages, TheCancelIconThrowsTheLatestStickerAway) {
  ASSERT_TRUE(ensureGL());
  ASSERT_NE(openMaking(), nullptr);
  P006* scene = making();
  scene->stage = 3;
  scene->maskPicture->setVisible(true);
  step();
  scene->initDecoLayer();
  advance(3.0);
  tapItem(scene->decoPicker, 1);
  tapItem(scene->decoPicker, 2);
  ASSERT_EQ(scene->decoLayer->getDecorationsCount("common_category"), 2);
  tapItem(scene->decoPicker, 0);
  EXPECT_EQ(scene->decoLayer->getDecorationsCount("common_category"), 1);
}

struct SaveCase {
  int mask;
  int width, height;  // int(500 x 0.65 f), int(360 x 0.65 f)
  float f, e;
};

TEST_F(MaskStages, MaskPngHasTheSizeAndPlaceOfItsMaskWithTransparentCornersAndTheStyleInside) {
  ASSERT_TRUE(ensureGL());
  const SaveCase cases[] = {{1, 260, 187, 0.8f, 0.45f}, {6, 292, 210, 0.9f, 0.47f}};
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mask);
    ASSERT_NE(openMaking(c.mask), nullptr);
    P006* scene = making();
    scene->maskPicture->setVisible(true);
    char file[96];
    std::snprintf(file, sizeof file, "game/03_minigame/p006/%03d/style%03d.png", c.mask, 1);
    KXUtils::replaceSpritePic(scene->maskPicture, file);
    const Vec2 before = scene->maskPicture->getPosition();
    scene->saveMaskRender();
    EXPECT_EQ(scene->maskPicture->getPosition(), before);
    EXPECT_FLOAT_EQ(scene->maskPicture->getScaleX(), scene->maskPicture->getSavedScaleX());
    engine::RefPtr<engine::Image> saved = engine::adopt(engine::Image::create());
    ASSERT_TRUE(saved->initWithImageFile(writable() + P006::kSaveFile));
    EXPECT_EQ(saved->getWidth(), c.width);
    EXPECT_EQ(saved->getHeight(), c.height);
    // The mask, 252 x 184 times f, centred at (0.5, e) of the picture.
    const float cx = 0.5f * 500 * 0.65f * c.f, cy = c.e * 360 * 0.65f * c.f;
    const float halfH = 184 * c.f / 2;
    auto at = [&](float x, float y) {
      return GLFixture::pixelOf(saved.get(), static_cast<int>(x), c.height - 1 - static_cast<int>(y));
    };
    const Color4B pink(0xf4, 0x8f, 0xb1, 255);  // style 1
    EXPECT_TRUE(near(at(cx, cy + halfH * 0.6f), pink));
    EXPECT_TRUE(near(at(cx - 70 * c.f, cy), pink));
    EXPECT_EQ(at(cx, cy + halfH - 4).a, 255) << "inside the top edge";
    EXPECT_EQ(at(cx, cy + halfH + 4).a, 0) << "above it";
    EXPECT_EQ(at(cx, cy - halfH - 4).a, 0) << "below the bottom edge";
    EXPECT_EQ(at(1, 1).a, 0);
    EXPECT_EQ(at(c.width - 2, c.height - 2).a, 0);
    ASSERT_NE(scene->saveRender, nullptr);
    EXPECT_EQ(scene->saveRender->getParent(), scene->maskPicture->getParent()) << "kept for the rest of the scene";
    runScene(engine::Scene::create());
  }
}

}  // namespace
}  // namespace carnival::test
