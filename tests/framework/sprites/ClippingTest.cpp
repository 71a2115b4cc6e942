// Layer clipping and the protected node's drawing order, read back as
// pixels from a render texture (1 design point = 1 pixel without a view).
#include <gtest/gtest.h>

#include <string>

#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/LayerColor.h"
#include "engine/TextureCache.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"
#include "support/GLFixture.h"

namespace carnival::test {
namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Rect;
using engine::Vec2;

// Equals the colour drawInto clears with, so it marks pixels that nothing was drawn on.
const Color4B kClear(0, 0, 0, 0);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

class ClippingTest : public GLFixture {
 protected:
  // A filled rect at (x, y) of its parent.
  static engine::LayerColor* fill(const Color4B& colour, float x, float y, float w, float h) {
    engine::LayerColor* layer = engine::LayerColor::create(colour, w, h);
    layer->setPosition(x, y);
    return layer;
  }
  static VHLayer* clipped(const Rect& clip, bool inParentSpace = false) {
    VHLayer* layer = VHLayer::create();
    // The size gives the anchor point something to act on: with anchor (0.5, 0.5) the rotation
    // test turns the layer about its own (10, 10).
    layer->setContentSize(engine::Size(20, 20));
    layer->setClipArea(clip, inParentSpace);
    return layer;
  }
  // Which of the pixels inside the rect [x0, x1) x [y0, y1) of a w x h
  // picture show `colour`; everything outside must be clear.
  static ::testing::AssertionResult onlyInside(engine::RenderTexture* rt, int w, int h, const Rect& box,
                                               const Color4B& colour) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The far edges are excluded, so a box of width 4 at x 2 covers exactly the pixels 2, 3, 4
        // and 5.
        bool inside = x >= box.getMinX() && x < box.getMaxX() && y >= box.getMinY() && y < box.getMaxY();
        Color4B want = inside ? colour : kClear;
        auto result = near(pixelAt(rt, x, y), want);
        // Stops at the first wrong pixel and adds its place to the colour mismatch reported by
        // near.
        if (!result) return result << " at (" << x << "," << y << ")";
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(ClippingTest, NestedClipsIntersectAndTheOuterClipIsRestoredAfterTheInnerOne) {
  struct Case {
    const char* name;
    Rect outer, inner;
    Rect red;  // where the inner layer's fill shows
  };
  // Overlapping: 0..6 and 4..10 share 4..6 on both axes, hence Rect(4, 4, 2, 2). Apart: 0..4 and
  // 6..9 share nothing, so no red may show.
  const Case cases[] = {
      {"overlapping", Rect(0, 0, 6, 6), Rect(4, 4, 6, 6), Rect(4, 4, 2, 2)},
      {"apart", Rect(0, 0, 4, 4), Rect(6, 6, 3, 3), Rect::ZERO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VHLayer* outer = clipped(c.outer);
    VHLayer* inner = clipped(c.inner);
    // The fill covers the whole picture, so only the clips decide where red appears.
    inner->addChild(fill(kRed, 0, 0, 10, 10));
    outer->addChild(inner);
    // Drawn after the inner layer, inside the outer clip only.
    outer->addChild(fill(kBlue, 0, 0, 10, 1), 1);
    auto rt = drawInto(10, 10, Color4F(0, 0, 0, 0), outer);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        // Pixel centres keep the far edge unambiguous: for Rect(4, 4, 2, 2), 5.5 is inside and 6.5
        // outside.
        bool red = c.red.size.width > 0 && c.red.containsPoint(Vec2(x + 0.5f, y + 0.5f));
        // The strip has to run up to the outer clip's edge, x 0..5 in the first case. With the
        // inner clip still in force row 0 would show no blue, and with no clip it would reach x 9.
        bool blue = y == 0 && x < c.outer.getMaxX();
        Color4B want = blue ? kBlue : red ? kRed : kClear;
        // ASSERT ends the test at the first bad pixel instead of reporting up to a hundred.
        ASSERT_TRUE(near(pixelAt(rt.get(), x, y), want)) << "at (" << x << "," << y << ")";
      }
    }
  }
}

TEST_F(ClippingTest, ClipRectInParentSpaceStaysWhenTheLayerMoves) {
  struct Case {
    bool inParentSpace;
    Rect red;
  };
  // The layer is moved by (3, 0). A clip in parent space stays at x 2, while one in the layer's
  // own space moves along to 2 + 3 = 5.
  const Case cases[] = {{true, Rect(2, 2, 4, 4)}, {false, Rect(5, 2, 4, 4)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inParentSpace ? "parent space" : "own space");
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    VHLayer* layer = clipped(Rect(2, 2, 4, 4), c.inParentSpace);
    // Oversized on every side, so that the fill still covers the picture after the move and its
    // own edges cannot be mistaken for the clip.
    layer->addChild(fill(kRed, -5, -5, 30, 30));
    layer->setPosition(3, 0);
    parent->addChild(layer);
    auto rt = drawInto(12, 12, Color4F(0, 0, 0, 0), parent.get());
    EXPECT_TRUE(onlyInside(rt.get(), 12, 12, c.red, kRed));
  }
}

TEST_F(ClippingTest, RotatedLayerClipsToTheBoundingBoxOfItsRotatedRect) {
  VHLayer* layer = clipped(Rect(6, 6, 8, 8));
  // With the anchor in effect, the layer's middle lands on (10, 10). That is also the middle of
  // the clip rect 6..14, so the rotation turns the clip in place.
  layer->setIgnoreAnchorPointForPosition(false);
  layer->setAnchorPoint(Vec2(0.5f, 0.5f));
  layer->setPosition(10, 10);
  layer->setRotation(45);
  // Large enough to cover the picture even when turned by 45 degrees. Red in the corners of the
  // expected box then shows that the clip is the upright bounding box and not the tilted square.
  layer->addChild(fill(kRed, -20, -20, 60, 60));
  auto rt = drawInto(20, 20, Color4F(0, 0, 0, 0), layer);
  // 10 ± 8 / sqrt(2): 4.34 .. 15.66, truncated to x 4, width 11.
  EXPECT_TRUE(onlyInside(rt.get(), 20, 20, Rect(4, 4, 11, 11), kRed));
}

TEST_F(ClippingTest, DuringAScreenCaptureTheBoxOfTheLastFrameIsShiftedIntoTheCapture) {
  struct Case {
    bool frameSize;
    // The normal box is (4, 4, 8, 8) pixels at a view scale of 2; the
    // capture divides it by the scale unless it is drawn at frame size.
    Rect red;
  };
  // Design size: (4, 4, 8, 8) / 2 = (2, 2, 4, 4), shifted by the offset (3, 1) to (5, 3, 4, 4).
  // Frame size: no division, so (7, 5, 8, 8).
  const Case cases[] = {{false, Rect(2 + 3, 2 + 1, 4, 4)}, {true, Rect(4 + 3, 4 + 1, 8, 8)}};
  engine::RefPtr<engine::GLView> view(engine::GLView::createWithRect("capture", Rect(0, 0, 40, 40)));
  // A 40 x 40 frame over a 20 x 20 design gives the view scale of 2.
  view->setDesignResolutionSize(20, 20, engine::ResolutionPolicy::EXACT_FIT);
  engine::Director::getInstance()->setOpenGLView(view.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameSize ? "frame size" : "design size");
    VHLayer* layer = clipped(Rect(2, 2, 4, 4));
    layer->addChild(fill(kRed, 0, 0, 20, 20));
    // Holds the layer across both draws, since its scissor box from the first one is what the
    // second one uses.
    engine::RefPtr<engine::Node> keep(layer);
    // An ordinary draw must come first: it stores the box (2, 2, 4, 4) × 2 = (4, 4, 8, 8) that the
    // capture then reuses.
    drawInto(20, 20, Color4F(0, 0, 0, 0), layer);
    EXPECT_EQ(layer->getScissorBox(), Rect(4, 4, 8, 8));

    layer->setPosition(-7, -7);  // would move a recomputed box
    // Cancels the layer's move for the fill, which still covers 0..20. Only the clip could then
    // change the result, and a recomputed one would lie at -5..-1, off the picture.
    layer->getChildren()[0]->setPosition(7, 7);
    VHUtils::s_isCaptureScreen = true;
    VHUtils::s_isCaptureScreenFrameSize = c.frameSize;
    VHUtils::s_isCaptureScreenOffset = Vec2(3, 1);
    auto rt = drawInto(20, 20, Color4F(0, 0, 0, 0), layer);
    // The flags are static, so this one is switched off right after the draw. Otherwise the next
    // case's first draw would count as a capture too.
    VHUtils::s_isCaptureScreen = false;
    EXPECT_TRUE(onlyInside(rt.get(), 20, 20, c.red, kRed));
    // The capture works on a derived box and must leave the stored one unchanged.
    EXPECT_EQ(layer->getScissorBox(), Rect(4, 4, 8, 8));
  }
}

TEST_F(ClippingTest, ProtectedNodeLiesBetweenNegativeAndOtherChildren) {
  engine::Texture2D* white = engine::TextureCache::getInstance()->addImage(picture(1, 1, {kWhite}).get(), "clip-white");
  struct Case {
    const char* name;
    engine::Node* node;
    // The layer draws nothing itself, so its z -1 child stays red. The sprite's own white picture
    // is drawn over that child and hides it.
    Color4B uncovered;  // what shows where only the z -1 child lies
  };
  VHSprite* sprite = VHSprite::createWithTexture(white, "white");
  sprite->setAnchorPoint(Vec2::ZERO);
  // Stretches the 1 x 1 texture over the whole 10 x 2 picture.
  sprite->setScaleX(10);
  sprite->setScaleY(2);
  VHLayer* layer = VHLayer::create();
  const Case cases[] = {{"layer", layer, kRed}, {"sprite", sprite, kWhite}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float sx = c.node->getScaleX(), sy = c.node->getScaleY();
    auto local = [&](const Color4B& colour, float x0, float x1) {
      // Children inherit the node's scale, so picture coordinates are divided by it. For the
      // sprite, x 4..8 becomes position 0.4 and width 0.4.
      return fill(colour, x0 / sx, 0, (x1 - x0) / sx, 2 / sy);
    };
    c.node->addChild(local(kRed, 0, 10), -1);
    c.node->addChild(local(kBlue, 4, 8), 0);
    if (auto* l = dynamic_cast<VHLayer*>(c.node)) l->getProtectedNode()->addChild(local(kGreen, 0, 6));
    if (auto* s = dynamic_cast<VHSprite*>(c.node)) s->getProtectedNode()->addChild(local(kGreen, 0, 6));
    auto rt = drawInto(10, 2, Color4F(0, 0, 0, 0), c.node);
    // At x 1 red and green overlap, and green wins: the protected node is above the z -1 child.
    EXPECT_TRUE(near(pixelAt(rt.get(), 1, 1), kGreen));
    // At x 5 all three fills overlap, and blue wins: the z 0 child is above the protected node.
    EXPECT_TRUE(near(pixelAt(rt.get(), 5, 1), kBlue));
    EXPECT_TRUE(near(pixelAt(rt.get(), 9, 1), c.uncovered));
    // Child counts and searches do not see it.
    EXPECT_EQ(c.node->getChildrenCount(), 2u);
  }
}

}  // namespace
}  // namespace carnival::test
