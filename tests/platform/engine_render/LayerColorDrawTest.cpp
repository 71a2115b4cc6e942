// Colour layers drawn through the renderer, read back from render textures.
#include <gtest/gtest.h>

#include "engine/LayerColor.h"
#include "engine/LayerGradient.h"
#include "engine/Node.h"

#include "support/GLFixture.h"

using namespace engine;

namespace carnival::test {
namespace {

class LayerColorDraw : public GLFixture {};

TEST_F(LayerColorDraw, FillsItsRectangleAtItsPositionWithItsColour) {
  Node* root = Node::create();
  LayerColor* layer = LayerColor::create(Color4B(200, 100, 50, 255), 4, 3);
  layer->setPosition(2, 1);
  root->addChild(layer);
  RefPtr<RenderTexture> rt = drawInto(8, 8, Color4F(0, 0, 0, 1), root);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The position is the layer's lower left corner: 4 x 3 at (2, 1) covers columns 2 to 5 and
      // rows 1 to 3. Checking all 64 pixels also shows that nothing spills outside.
      bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
      EXPECT_TRUE(near(pixelAt(rt.get(), x, y), inside ? Color4B(200, 100, 50, 255) : Color4B(0, 0, 0, 255)))
          << x << "," << y;
    }
  }
}

TEST_F(LayerColorDraw, OpacityBlendsStraightAlphaOverWhatIsBelow) {
  Node* root = Node::create();
  LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 4, 4);
  layer->setOpacity(128);
  root->addChild(layer);
  RefPtr<RenderTexture> rt = drawInto(4, 4, Color4F(0, 0, 1, 1), root);
  // The colour channels; alpha follows the same blend function.
  Color4B mixed = pixelAt(rt.get(), 1, 1);
  // Opacity 128 is about 0.502, so red gives 255 * 0.502 = 128 and the blue below keeps 255 *
  // 0.498 = 127. Alpha is replaced by 255 on the measured side to leave it out of the comparison.
  EXPECT_TRUE(near(Color4B(mixed.r, mixed.g, mixed.b, 255), Color4B(128, 0, 127, 255), 3));
}

TEST_F(LayerColorDraw, AGradientShadesFromTheTopToTheBottom) {
  Node* root = Node::create();
  LayerGradient* layer = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
  layer->setContentSize(Size(2, 64));
  root->addChild(layer);
  RefPtr<RenderTexture> rt = drawInto(2, 64, Color4F(0, 0, 0, 1), root);
  // pixelAt counts rows from the bottom, so row 63 is the top. The end rows are sampled half a
  // pixel inside the gradient, about 2 of 255 short of the pure colour, which the limits allow
  // for.
  Color4B top = pixelAt(rt.get(), 0, 63), bottom = pixelAt(rt.get(), 0, 0);
  EXPECT_GT(top.r, 240);
  EXPECT_LT(top.b, 15);
  EXPECT_LT(bottom.r, 15);
  EXPECT_GT(bottom.b, 240);
}

}  // namespace
}  // namespace carnival::test
