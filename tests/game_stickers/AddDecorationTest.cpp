// Adding stickers: placement (explicit and random spots), the two kinds,
// the swing, the sound and its throttle, limits and the queries.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "StickerFixture.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "support/SoundFiles.h"

using carnival::test::nearly;
using carnival::test::timesPlayed;
using engine::Size;
using engine::Vec2;

namespace {

// Stickers are added to a layer made from the mask picture or from a plain size, and the returned
// node, the counts, the log and the sound plays are checked. addDecoration takes a file, a world
// point, whether the sticker can be moved, a category and whether to play the sound. It first
// needs room in the category, then a spot and a loadable file, and returns null when one of these
// fails. Log and sound plays add up over a test, so the log is cleared before lines are counted,
// and time is advanced where the sound throttle matters.
class AddDecoration : public carnival::test::StickerFixture {
 protected:
  // A layer from a size, its lower left corner at world (300, 250).
  DecorationLayer* sizeLayer(const Size& size = Size(200, 100)) {
    // The two flags turn off rotating and zooming. The position is that of the layer's centre: for
    // 200 x 100 it is (400, 300), which puts the lower left corner at (300, 250).
    DecorationLayer* layer = DecorationLayer::create(size, false, false);
    layer->setPosition(300 + size.width / 2, 250 + size.height / 2);
    scene()->addChild(layer);
    return layer;
  }
};

TEST_F(AddDecoration, APictureComesLastInTheContainerSwingingAndMovable) {
  DecorationLayer* layer = maskLayer();
  ASSERT_NE(layer, nullptr);
  engine::Node* first = layer->addDecoration(kSticker, Vec2(400, 320), true, nullptr, true);
  engine::Node* second = layer->addDecoration(kSticker, Vec2(410, 330), false, nullptr, true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both stickers have the same z-order, so the order of adding decides and the newer one is drawn
  // on top.
  EXPECT_EQ(layer->getDecosLayer()->getChildren().back(), second);
  EXPECT_EQ(second->getParent(), layer->getDecosLayer());
  EXPECT_EQ(second->getLocalZOrder(), DecorationLayer::kDecorationZOrder);
  EXPECT_TRUE(nearly(worldOf(first), Vec2(400, 320)));
  auto* sprite = dynamic_cast<VHSprite*>(first);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getSpriteFileName(), kSticker);
  // A null category is stored on the sticker as the default one. The user tag holds the movable
  // flag, 1 for the first sticker and 0 for the second.
  EXPECT_EQ(sprite->getUserString(), DecorationLayer::kDefaultCategory);
  EXPECT_EQ(sprite->getUserTag(), 1.0f);
  EXPECT_EQ(VHBase::convertToVHBase(second)->getUserTag(), 0.0f);
  EXPECT_FALSE(sprite->getClickEffect());

  ASSERT_NE(first->getActionByTag(KXActionHelper::kTagClockSwing), nullptr);
  markActionStart();
  runActionsTo(0.2);  // a quarter of the 0.8-s swing: to +10 degrees
  EXPECT_NEAR(first->getRotation(), 10, 0.01);
  // Just past the 0.8 s of the swing: the action has removed itself and the sticker is upright
  // again.
  runActionsTo(0.85);
  EXPECT_EQ(first->getActionByTag(KXActionHelper::kTagClockSwing), nullptr);
  EXPECT_NEAR(first->getRotation(), 0, 1e-3);
  EXPECT_EQ(timesPlayed(kAddSoundFile), 1) << "the second add came within 500 ms";
}

TEST_F(AddDecoration, ANameWithoutPngMakesASkeletonWithItsFileRecorded) {
  DecorationLayer* layer = sizeLayer();
  // The category is refused, not the file: the same call succeeds once a limit has been set.
  auto* toy = dynamic_cast<VHSkeletonAnimation*>(layer->addDecoration(kSkeleton, Vec2(350, 260), true, "jam", false));
  EXPECT_EQ(toy, nullptr) << "no limit for \"jam\" yet";
  layer->setMaxDecorations(2, "jam");
  toy = dynamic_cast<VHSkeletonAnimation*>(layer->addDecoration(kSkeleton, Vec2(350, 260), true, "jam", false));
  ASSERT_NE(toy, nullptr);
  EXPECT_EQ(toy->getSkeletonDataFile(), kSkeleton);
  EXPECT_EQ(toy->getUserString(), "jam");
  // A skeleton swings when it is placed, though not when it is dropped after a drag.
  EXPECT_NE(toy->getActionByTag(KXActionHelper::kTagClockSwing), nullptr);

  platform::log::clearCapture();
  // The missing file is tried as a skeleton and as a picture. The limit of 2 leaves room for one
  // more, so the nulls come from loading, and each failure logs one line and leaves the count at
  // 1.
  EXPECT_EQ(layer->addDecoration("missing", Vec2(350, 260), true, "jam", false), nullptr);
  EXPECT_EQ(layer->addDecoration("missing.png", Vec2(350, 260), true, "jam", false), nullptr);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "cannot load the sticker"), 2u);
  EXPECT_EQ(layer->getDecorationsCount("jam"), 1);
}

TEST_F(AddDecoration, LimitsHoldPerCategoryAndAFullCategoryAddsSilently) {
  DecorationLayer* layer = sizeLayer();
  // The default category starts with a limit of 200. Any other has 0, so nothing can be added to
  // it before setMaxDecorations.
  EXPECT_EQ(layer->getMaxDecosCount(nullptr), 200);
  EXPECT_EQ(layer->getMaxDecosCount(DecorationLayer::kDefaultCategory), 200);
  EXPECT_EQ(layer->getMaxDecosCount("deco"), 0);
  for (int i = 0; i < 200; ++i) ASSERT_NE(layer->addDecoration(kSticker, Vec2(310, 260), true, nullptr, true), nullptr);
  advance(1.0);  // the sound's throttle would let the next one sound
  platform::log::clearCapture();
  EXPECT_EQ(layer->addDecoration(kSticker, Vec2(310, 260), true, nullptr, true), nullptr);
  // The one play is from the first of the 200 adds; the others came with no time passing. The
  // refused add neither sounds nor logs, unlike a file that cannot be loaded.
  EXPECT_EQ(timesPlayed(kAddSoundFile), 1);
  EXPECT_TRUE(platform::log::capturedWithTag("VHUtils").empty());
  EXPECT_EQ(layer->getDecorationsCount(nullptr), 200);

  // A category of its own has room even while the default one is full.
  layer->setMaxDecorations(1, "deco");
  EXPECT_NE(layer->addDecoration(kSticker, Vec2(310, 260), true, "deco", true), nullptr);
  EXPECT_EQ(layer->addDecoration(kSticker, Vec2(310, 260), true, "deco", true), nullptr);
  // Lowering a limit removes nothing: the 200 stickers stay and only new ones are refused.
  layer->setMaxDecorations(150, nullptr);
  EXPECT_EQ(layer->addDecoration(kSticker, Vec2(310, 260), true, nullptr, true), nullptr) << "lowered below its count";
  EXPECT_EQ(layer->getDecorationsCount(DecorationLayer::kDefaultCategory), 200);
  EXPECT_EQ(layer->getDecorationsCount("deco"), 1);
  // Null means different things here: when adding or setting a limit it is the default category,
  // but when counting or listing it is all categories, 200 + 1 = 201.
  EXPECT_EQ(layer->getDecorationsCount(nullptr), 201);
  EXPECT_EQ(layer->getDecorations("deco").size(), 1u);
  EXPECT_EQ(layer->getDecorations(nullptr).size(), 201u);
}

TEST_F(AddDecoration, TheSoundThrottleIsAskedOnEverySuccessfulAdd) {
  DecorationLayer* layer = sizeLayer();
  // Adds happen at 0, 0.3, 0.6, 1.2, 1.5 and 1.8 s. The silent one at 0 starts the 500 ms window,
  // so 0.3 is mute and 0.6 sounds; a muted add does not restart the window. The silent add at 1.2
  // starts it again, which mutes 1.5 and lets 1.8 sound.
  struct Step {
    double wait;
    bool playSound;
    int played;
  } steps[] = {{0, false, 0}, {0.3, true, 0}, {0.3, true, 1}, {0.6, false, 1}, {0.3, true, 1}, {0.3, true, 2}};
  for (const Step& s : steps) {
    advance(s.wait);
    ASSERT_NE(layer->addDecoration(kSticker, Vec2(310, 260), true, nullptr, s.playSound), nullptr);
    EXPECT_EQ(timesPlayed(kAddSoundFile), s.played) << "after waiting " << s.wait;
  }
}

TEST_F(AddDecoration, OnlyBothCoordinatesBelowMinus999AskForARandomSpot) {
  DecorationLayer* layer = sizeLayer();
  // The comparison is strict and needs both coordinates: -999 is still a real place, and so is
  // (-1000, 50), though it lies far outside the layer.
  struct Case {
    Vec2 point;
    bool random;
  } cases[] = {{{-999, -999}, false},
               {{-1000, 50}, false},
               {{50, -1000}, false},
               {{-999.5f, -999.5f}, true},
               {{-1000, -1000}, true}};
  for (const Case& c : cases) {
    engine::Node* sticker = layer->addDecoration(kSticker, c.point, true, nullptr, false);
    ASSERT_NE(sticker, nullptr);
    const Vec2 local = sticker->getPosition();
    if (c.random) {
      // Local coordinates are checked because a random spot is drawn inside the layer, from 0 up
      // to but not including its width and height.
      EXPECT_TRUE(local.x >= 0 && local.x < 200 && local.y >= 0 && local.y < 100) << local.x << "," << local.y;
    } else {
      EXPECT_TRUE(nearly(worldOf(sticker), c.point));
    }
  }
}

// Without a callback the spots are drawn in the layer's own rectangle: on a
// wide window the play frame starts right of a narrow layer, and drawing
// there would never end.
TEST_F(AddDecoration, RandomSpotsLieOnOpaqueMaskPixelsOnEveryWindow) {
  // 120 x 100, opaque only in columns 40..79.
  std::vector<engine::Color4B> pixels(120 * 100, engine::Color4B(0, 0, 0, 0));
  // A third of the columns is opaque, so a search that ignored the mask would miss in about two of
  // three draws, and 30 stickers would hardly all land well by chance.
  for (int row = 0; row < 100; ++row)
    for (int column = 40; column < 80; ++column) pixels[row * 120 + column] = engine::Color4B(255, 0, 0, 255);
  writePixels("narrow.png", 120, 100, pixels);
  for (const Size window : {Size(1363, 768), Size(2400, 1080)}) {
    openWindow(window);
    VHSprite* area = addArea("narrow.png", 80, 200);
    DecorationLayer* layer = DecorationLayer::create(area, false, false);
    ASSERT_NE(layer, nullptr);
    for (int i = 0; i < 30; ++i) {
      engine::Node* sticker = layer->addDecoration(kSticker, Vec2(-1000, -1000), true, nullptr, false);
      ASSERT_NE(sticker, nullptr) << window.width;
      // The sticker's local position can be looked up in the mask directly, since the mask has the
      // layer's size.
      EXPECT_FALSE(KXUtils::isPointTransparentInImage(sticker->getPosition(), layer->getEnableAreaImage()))
          << window.width << ": " << sticker->getPosition().x << "," << sticker->getPosition().y;
    }
  }
}

TEST_F(AddDecoration, ARandomSpotSearchEndsWithNullAndOneLine) {
  // 50 x 50 = 2500 pixels, all transparent, so no draw can succeed. The second layer has a free
  // rectangle but a callback that refuses every point.
  writePixels("clear.png", 50, 50, std::vector<engine::Color4B>(2500, engine::Color4B(0, 0, 0, 0)));
  DecorationLayer* clear = DecorationLayer::create(addArea("clear.png", 200, 200), false, false);
  DecorationLayer* fussy = sizeLayer();
  int asked = 0;
  fussy->addEnableCallback = [&asked](const Vec2&, const std::string&) {
    ++asked;
    return false;
  };
  // The log is cleared for each layer, so one line is expected per failed search, not per attempt.
  for (DecorationLayer* layer : {clear, fussy}) {
    platform::log::clearCapture();
    EXPECT_EQ(layer->addDecoration(kSticker, Vec2(-1000, -1000), true, nullptr, true), nullptr);
    EXPECT_EQ(platform::log::countContaining("VHUtils", "no spot found"), 1u);
    EXPECT_EQ(layer->getDecorationsCount(nullptr), 0);
  }
  // Only the second layer has the callback, so this is its number of attempts: the search is
  // bounded and asks once for each.
  EXPECT_EQ(asked, DecorationLayer::kRandomSpotAttempts);
  EXPECT_EQ(timesPlayed(kAddSoundFile), 0);
}

TEST_F(AddDecoration, TheCallbackJudgesWorldPointsOfThePlayFrame) {
  // Scaled to a height of 768, the window is 1706.7 wide, and (1706.7 - 1363) / 2 = 171.8.
  openWindow(Size(2400, 1080));  // the play frame starts at x = 171.8
  DecorationLayer* layer = sizeLayer();
  std::vector<Vec2> asked;
  layer->addEnableCallback = [&asked](const Vec2& point, const std::string& file) {
    EXPECT_EQ(file, kSticker);
    asked.push_back(point);
    // The third point is the first one accepted, and the search must stop there.
    return asked.size() == 3;
  };
  engine::Node* sticker = layer->addDecoration(kSticker, Vec2(-1000, -1000), true, nullptr, false);
  ASSERT_NE(sticker, nullptr);
  ASSERT_EQ(asked.size(), 3u);
  // With a callback the spots are drawn over the whole play frame, not just the layer, which
  // covers only x = 300 to 500. Deciding whether a point is usable is then left to the callback.
  for (const Vec2& p : asked) EXPECT_TRUE(p.x >= 171 && p.x < 171 + 1363 && p.y >= 0 && p.y < 768) << p.x;
  EXPECT_TRUE(nearly(worldOf(sticker), asked.back()));
}

}  // namespace
