/*
 * Checks the four corner positions and colours that colour and gradient layers compute from their
 * size, opacity and direction. The corners are indexed bottom-left, bottom-right, top-left,
 * top-right throughout. Colours go in as bytes and are compared as floats from 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/LayerColor.h"
#include "engine/LayerGradient.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LayerTest : public carnival::test::EngineFixture {};

// Compares with a tolerance because the expected weights are rounded to four decimals, so exact
// equality would fail.
void expectColor(const Color4F& actual, const Color4F& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-3) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-3) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-3) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-3) << what;
}

TEST_F(LayerTest, ColourLayerQuadFollowsSizeAndCascadedOpacity) {
  LayerColor* full = LayerColor::create(Color4B(255, 0, 0, 100));
  // With no size given, the layer takes the default window size.
  EXPECT_EQ(full->getContentSize(), Size(1363, 768));
  EXPECT_TRUE(full->isIgnoreAnchorPointForPosition());

  LayerColor* sized = LayerColor::create(Color4B(0, 0, 0, 190), 200, 50);
  auto quad = sized->getSquareVertices();
  EXPECT_EQ(quad[0], Vec2(0, 0));
  EXPECT_EQ(quad[3], Vec2(200, 50));
  sized->changeWidth(300);
  // Corner 1 is the bottom-right one, so a new width moves its x and leaves its y at 0.
  EXPECT_EQ(sized->getSquareVertices()[1], Vec2(300, 0));

  // A fading parent shows through only when it cascades.
  Node* parent = Node::create();
  parent->addChild(full);
  parent->setOpacity(0);
  // The layer keeps its own alpha of 100 / 255, about 0.39, although its parent is fully
  // transparent.
  expectColor(full->getSquareColors()[2], Color4F(1, 0, 0, 100 / 255.0f), "no cascade");
  parent->setCascadeOpacityEnabled(true);
  for (auto& c : full->getSquareColors()) expectColor(c, Color4F(1, 0, 0, 0), "cascaded");
  parent->setOpacity(255);
  expectColor(full->getSquareColors()[0], Color4F(1, 0, 0, 100 / 255.0f), "back");
  EXPECT_EQ(full->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST_F(LayerTest, GradientCornersAlongTheVector) {
  // The end alpha 0.2 is 51 / 255. It comes from the setEndOpacity call below, which must override
  // the 128 passed to create.
  const Color4F s(1, 0, 0, 1), e(0, 0, 1, 0.2f);
  // Blends from end to start colour: weight 1 gives `s`, 0 gives `e`, and 0.5 gives (0.5, 0, 0.5,
  // 0.6).
  auto mix = [&](float w) {
    return Color4F(e.r + (s.r - e.r) * w, e.g + (s.g - e.g) * w, e.b + (s.b - e.b) * w, e.a + (s.a - e.a) * w);
  };
  // Start weight at the corners bottom-left, bottom-right, top-left, top-right.
  struct Case {
    Vec2 vector;
    bool compressed;
    // Uncompressed, a straight vector doesn't reach the pure colours at the corners: the weights
    // are 0.5 plus or minus half of 0.7071, so 0.8536 and 0.1464.
    float weights[4];
  } cases[] = {
      {{0, -1}, true, {0, 0, 1, 1}},                           // start at the top
      {{1, 0}, true, {1, 0, 1, 0}},                            // start at the left
      {{1, 1}, true, {1, 0.5f, 0.5f, 0}},                      // start at the bottom-left
      {{1, 1}, false, {1, 0.5f, 0.5f, 0}},                     // diagonal: the same uncompressed
      {{0, -1}, false, {0.1464f, 0.1464f, 0.8536f, 0.8536f}},  // corners short of the ends
      {{0, 0}, true, {1, 1, 1, 1}},                            // no direction: start colour everywhere
  };
  for (const Case& c : cases) {
    LayerGradient* g = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 128), c.vector);
    g->setEndOpacity(51);
    g->setCompressedInterpolation(c.compressed);
    auto colors = g->getSquareColors();
    for (int i = 0; i < 4; ++i)
      expectColor(
          colors[i], mix(c.weights[i]),
          "vector (" + std::to_string(c.vector.x) + "," + std::to_string(c.vector.y) + ") corner " + std::to_string(i));
  }
}

}  // namespace
