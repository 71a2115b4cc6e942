// Flips of the pictures that draw through an inner nine-slice sprite (image
// views and buttons), read back as pixels (1 design point = 1 pixel).
#include <gtest/gtest.h>

#include <string>

#include "engine/Ref.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHSpriteImageView.h"
#include "support/GLFixture.h"

namespace carnival::test {
namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Vec2;

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

class FlipPixelTest : public GLFixture {
 protected:
  // The colours at the four corners (top-left, top-right, bottom-left,
  // bottom-right) of `view` drawn at the origin into a side x side picture.
  std::string corners(VHSpriteImageView* view, int side) {
    view->setAnchorPoint(Vec2::ZERO);
    view->setPosition(Vec2::ZERO);
    auto rt = drawInto(side, side, Color4F(0, 0, 0, 0), view);
    std::string out;
    // Row 0 of the texture is the bottom one, so the top corners are read at y = side - 1.
    for (const Vec2& at : {Vec2(0, side - 1), Vec2(side - 1, side - 1), Vec2(0, 0), Vec2(side - 1, 0)}) {
      const Color4B c = pixelAt(rt.get(), static_cast<int>(at.x), static_cast<int>(at.y));
      // A colour matching none of the four becomes '?', so a blended or blank corner shows up in
      // the failed comparison at its own place in the string.
      out += near(c, kRed) ? 'r' : near(c, kGreen) ? 'g' : near(c, kBlue) ? 'b' : near(c, kWhite) ? 'w' : '?';
    }
    return out;
  }
};

struct FlipCase {
  const char* what;
  bool x, y;
  const char* corners;  // top-left, top-right, bottom-left, bottom-right
};
// The unflipped picture is "rg" over "bw". Flipping x swaps the letters within each row ("gr" over
// "wb"), flipping y swaps the rows ("bw" over "rg"), and both together reverse the whole string.
const FlipCase kFlips[] = {
    {"none", false, false, "rgbw"},
    {"x", true, false, "grwb"},
    {"y", false, true, "bwrg"},
    {"both", true, true, "wbgr"},
};

TEST_F(FlipPixelTest, AnImageViewDrawsItsFlipsAtItsOwnSizeAndStretched) {
  const std::string file = savePicture(quadrants(), "quadrants.png");
  for (const FlipCase& c : kFlips) {
    for (bool stretched : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (stretched ? " stretched" : ""));
      engine::RefPtr<VHSpriteImageView> view(VHSpriteImageView::create(file.c_str(), true));
      ASSERT_NE(view.get(), nullptr);
      // Here the size is set before the flips; the next test uses the opposite order.
      if (stretched) view->setContentSize(engine::Size(8, 8));
      view->setFlippedX(c.x);
      view->setFlippedY(c.y);
      EXPECT_EQ(view->isFlippedX(), c.x);
      // Unstretched, the view fills 4 x 4 pixels. The side passed must equal the drawn size, or
      // the corner samples would miss the picture's corners.
      EXPECT_EQ(corners(view.get(), stretched ? 8 : 4), c.corners);
    }
  }
}

TEST_F(FlipPixelTest, AFlipSetBeforeANewSizeStaysAndComesOffAgain) {
  const std::string file = savePicture(quadrants(), "quadrants.png");
  engine::RefPtr<VHSpriteImageView> view(VHSpriteImageView::create(file.c_str(), true));
  ASSERT_NE(view.get(), nullptr);
  view->setFlippedY(true);
  // Turning on nine-slice drawing and resizing both come after the flip, so the flip has to
  // survive each of them.
  view->setScale9Enabled(true);
  view->setContentSize(engine::Size(8, 8));
  EXPECT_EQ(corners(view.get(), 8), "bwrg");
  // The same view is drawn a second time: clearing the flip must bring back the plain order, which
  // a flip applied twice or kept from before would not.
  view->setFlippedY(false);
  EXPECT_EQ(corners(view.get(), 8), "rgbw");
}

TEST_F(FlipPixelTest, AButtonDrawsItsFlips) {
  const std::string file = savePicture(quadrants(), "quadrants.png");
  for (const FlipCase& c : kFlips) {
    SCOPED_TRACE(c.what);
    engine::RefPtr<VHButton> button(VHButton::create(file.c_str()));
    ASSERT_NE(button.get(), nullptr);
    button->setFlippedX(c.x);
    button->setFlippedY(c.y);
    // The button goes through the same helper as the image views, since it converts to
    // VHSpriteImageView, and must give the same corners at its own 4 x 4 size.
    EXPECT_EQ(corners(button.get(), 4), c.corners);
  }
}

}  // namespace
}  // namespace carnival::test
