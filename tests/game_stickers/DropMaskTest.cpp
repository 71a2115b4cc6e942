// The drop mask rendered from the area and the drop test over it; the
// plain rectangle of a layer made from a size.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "StickerFixture.h"
#include "app/KXUtils.h"
#include "engine/RenderTexture.h"

using engine::Size;
using engine::Vec2;

namespace {

// A layer made from an area renders that area into an image, and the drop test turns a world point
// into a pixel of it, looking for opaque pixels within enableTolerance. The mask is a snapshot: it
// changes only when setAddDecorationEnableArea renders it again. A null image has two meanings,
// which the tests keep apart: a layer made from a size then accepts its whole rectangle, while one
// whose mask could not be rendered refuses every drop.
class DropMask : public carnival::test::StickerFixture {};

TEST_F(DropMask, TheMaskIsTheAreaReadBackTopRowFirstAndTheAreaStaysPut) {
  VHSprite* area = addArea("mask.png", kAreaX, kAreaY);
  // An anchor off the centre makes it visible if rendering moved the area or its anchor and did
  // not put them back.
  area->setAnchorPoint(Vec2(0.25f, 0.75f));
  DecorationLayer* layer = DecorationLayer::create(area, false, false);
  ASSERT_NE(layer, nullptr);

  EXPECT_EQ(area->getPosition(), Vec2(kAreaX, kAreaY));
  EXPECT_EQ(area->getAnchorPoint(), Vec2(0.25f, 0.75f));
  EXPECT_EQ(layer->getParent(), area->getParent());
  EXPECT_EQ(layer->getLocalZOrder(), area->getLocalZOrder() + 1);
  EXPECT_EQ(layer->getContentSize(), Size(kMaskWidth, kMaskHeight));
  // The two nodes have different anchors, so their corners are compared in world space rather than
  // their positions.
  EXPECT_EQ(world(layer, Vec2()), area->convertToWorldSpace(Vec2())) << "the layer covers the area";

  engine::Image* mask = layer->getEnableAreaImage();
  ASSERT_NE(mask, nullptr);
  ASSERT_EQ(mask->getWidth(), kMaskWidth);
  ASSERT_EQ(mask->getHeight(), kMaskHeight);
  const auto expected = maskPixels();
  int wrong = 0;
  // Byte 3 of each four-byte pixel is the alpha, the only channel the drop test needs. Differences
  // are summed so that a flipped mask gives one failure instead of thousands.
  for (int i = 0; i < kMaskWidth * kMaskHeight; ++i) wrong += mask->getData()[i * 4 + 3] != expected[i].a;
  EXPECT_EQ(wrong, 0) << "alpha differs from the picture's, row for row";
}

TEST_F(DropMask, TheDropTestLooksStraightOutToTheTolerance) {
  DecorationLayer* layer = maskLayer();
  ASSERT_NE(layer, nullptr);
  // The opaque box spans x = 80 to 120 and y = 50 to 90, and the .5 values are pixel centres. From
  // x = 139.5, 20 steps left reach 119.5, which is opaque; from 140.5 they reach only 120.5. The
  // search runs left, right, up and down, so (125.5, 95.5) fails although the corner is near: its
  // row lies above the box and its column to the right. Alpha 5 is the lowest that counts as
  // opaque, and a negative tolerance works like 0.
  struct Case {
    const char* what;
    int tolerance;
    Vec2 local;
    bool accepted;
  } cases[] = {
      {"inside the box", 20, {100.5f, 70.5f}, true},
      {"below the box (the read-back is not upside down)", 0, {100.5f, 30.5f}, false},
      {"opaque 20 to the left", 20, {139.5f, 70.5f}, true},
      {"opaque 21 to the left", 20, {140.5f, 70.5f}, false},
      {"opaque 21 to the left, tolerance 21", 21, {140.5f, 70.5f}, true},
      {"opaque 20 to the right", 20, {60.5f, 70.5f}, true},
      {"opaque 21 to the right", 20, {59.5f, 70.5f}, false},
      {"opaque 20 above", 20, {100.5f, 30.5f}, true},
      {"opaque 21 above", 20, {100.5f, 29.5f}, false},
      {"opaque 20 below, the point off the picture", 20, {100.5f, 109.5f}, true},
      {"opaque 21 below", 20, {100.5f, 110.5f}, false},
      {"opaque only diagonally", 20, {125.5f, 95.5f}, false},
      {"tolerance 0: just outside", 0, {120.5f, 70.5f}, false},
      {"tolerance 0: inside", 0, {119.5f, 70.5f}, true},
      {"tolerance 1: just outside", 1, {120.5f, 70.5f}, true},
      {"negative tolerance: inside", -3, {100.5f, 70.5f}, true},
      {"negative tolerance: just outside", -3, {120.5f, 70.5f}, false},
      {"alpha 4 is transparent", 0, {20.5f, 9.5f}, false},
      {"alpha 5 is opaque", 0, {180.5f, 9.5f}, true},
      {"alpha 4 in reach", 5, {25.5f, 9.5f}, false},
      {"alpha 5 in reach", 5, {185.5f, 9.5f}, true},
      {"far away", 20, {5000, -7000}, false},
  };
  for (const Case& c : cases) {
    // The tolerance is read at each drop test, so one layer and one mask serve all cases.
    layer->enableTolerance = c.tolerance;
    EXPECT_EQ(layer->isAddDecorationEnable(world(layer, c.local)), c.accepted) << c.what;
  }
}

TEST_F(DropMask, RenewingTheMaskFollowsTheAreasPresentLookWithItsChildren) {
  VHSprite* area = addArea("mask.png", kAreaX, kAreaY);
  DecorationLayer* layer = DecorationLayer::create(area, false, false);
  ASSERT_NE(layer, nullptr);
  // Without tolerance only the pixel under the point decides, so opaque pixels nearby cannot blur
  // the result.
  layer->enableTolerance = 0;
  const Vec2 lowerLeft = world(layer, Vec2(10.5f, 10.5f));
  EXPECT_FALSE(layer->isAddDecorationEnable(lowerLeft));

  // A plate put on the area's lower left corner.
  VHSprite* plate = VHSprite::create(kSticker, true);
  // With its anchor at the corner, the plate covers the area from its origin up, including the
  // tested point (10.5, 10.5).
  plate->setAnchorPoint(Vec2());
  area->addChild(plate);
  EXPECT_FALSE(layer->isAddDecorationEnable(lowerLeft)) << "rendered once, not per test";
  layer->setAddDecorationEnableArea(area);
  EXPECT_TRUE(layer->isAddDecorationEnable(lowerLeft));
  // The renewed mask holds the area and the plate together, so the old box is still accepted.
  EXPECT_TRUE(layer->isAddDecorationEnable(world(layer, Vec2(100.5f, 70.5f))));
  EXPECT_EQ(area->getPosition(), Vec2(kAreaX, kAreaY));
}

TEST_F(DropMask, AnAreaWithoutSizeGivesNoMaskAndRefusesEverywhere) {
  VHSprite* area = addArea("mask.png", kAreaX, kAreaY);
  // Less than one whole pixel wide, so there is nothing to render. The layer is still created, but
  // it takes no drops.
  area->setContentSize(Size(0.5f, 40));
  DecorationLayer* layer = DecorationLayer::create(area, false, false);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getEnableAreaImage(), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "no drop mask"));
  EXPECT_FALSE(layer->isAddDecorationEnable(Vec2(kAreaX, kAreaY)));
  // The cast selects the overload for a node. With no area at all there is no layer either, unlike
  // the area without size.
  EXPECT_EQ(DecorationLayer::create(static_cast<engine::Node*>(nullptr), false, false), nullptr);
}

TEST_F(DropMask, AFailedReadBackDropsTheOldMaskWithOneLine) {
  VHSprite* area = addArea("mask.png", kAreaX, kAreaY);
  DecorationLayer* layer = DecorationLayer::create(area, false, false);
  ASSERT_NE(layer->getEnableAreaImage(), nullptr);
  platform::log::clearCapture();
  // The switch is static, so it is turned off again right after the call and cannot reach later
  // tests.
  engine::RenderTexture::failReadBacks(true);
  layer->setAddDecorationEnableArea(area);
  engine::RenderTexture::failReadBacks(false);
  // The old mask is not kept when its renewal fails: a point inside the box, accepted before, is
  // now refused.
  EXPECT_EQ(layer->getEnableAreaImage(), nullptr);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "no drop mask"), 1u);
  EXPECT_FALSE(layer->isAddDecorationEnable(world(layer, Vec2(100.5f, 70.5f))));
}

TEST_F(DropMask, ALayerMadeFromASizeAcceptsItsWholeRectangleEdgesIncluded) {
  DecorationLayer* layer = DecorationLayer::create(Size(200, 100), false, false);
  ASSERT_NE(layer, nullptr);
  layer->setPosition(kAreaX, kAreaY);  // about its centre: origin at (300, 250)
  scene()->addChild(layer);
  EXPECT_EQ(layer->getEnableAreaImage(), nullptr);
  // All four edges belong to the rectangle, so (200, 100) is accepted, while half a unit beyond
  // any side is refused.
  struct Case {
    Vec2 local;
    bool accepted;
  } cases[] = {{{0, 0}, true},       {{200, 100}, true},     {{200, 0}, true},
               {{0, 100}, true},     {{100, 50}, true},      {{200.5f, 50}, false},
               {{-0.5f, 50}, false}, {{100, 100.5f}, false}, {{100, -0.5f}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(layer->isAddDecorationEnable(Vec2(300, 250) + c.local), c.accepted) << c.local.x << "," << c.local.y;
}

}  // namespace
