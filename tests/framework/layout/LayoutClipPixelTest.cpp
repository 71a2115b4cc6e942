// A panel's "ClipAble" cuts what its children draw, read back as pixels
// (1 design point = 1 pixel without a view).
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "framework/core/VHLayerJson2x.h"
#include "support/GLFixture.h"

namespace carnival::test {
namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

class LayoutClipPixelTest : public GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    if (IsSkipped()) return;
    files->setSearchPaths({"tests/fixtures/layouts/"});
  }
};

TEST_F(LayoutClipPixelTest, AClippingPanelShowsItsChildOnlyInsideItsRect) {
  engine::RefPtr<VHLayerJson> layout(VHLayerJson::create("clip.json"));
  ASSERT_NE(layout, nullptr);
  VHLayer* window = layout->getSubLayer("window");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getClipRect(), Rect(0, 0, 10, 10));
  // The red 20 x 20 fill covers the whole picture; the 10 x 10 window at
  // (5, 5) clips it, until the clip is switched off.
  struct Case {
    bool clip;
    Rect red;
  };
  for (const Case& c : {Case{true, Rect(5, 5, 10, 10)}, Case{false, Rect(0, 0, 20, 20)}}) {
    SCOPED_TRACE(c.clip ? "clipped" : "open");
    window->setClipEnabled(c.clip);
    auto rt = drawInto(20, 20, engine::Color4F(0, 0, 0, 0), layout.get());
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        bool red = c.red.containsPoint(Vec2(x + 0.5f, y + 0.5f));
        ASSERT_TRUE(near(pixelAt(rt.get(), x, y), red ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 0, 0)))
            << "at (" << x << "," << y << ")";
      }
  }
}

}  // namespace
}  // namespace carnival::test
