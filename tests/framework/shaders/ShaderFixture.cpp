/*
 * Builds the test pictures in memory, turns them into files or textures, and reads a drawn node
 * back for comparison. Pixel lists run row by row from the top, so index i means the same place in
 * the picture, the mask, the drawn result and the expected list.
 */
#include "ShaderFixture.h"

#include <gtest/gtest.h>

#include "engine/TextureCache.h"

namespace carnival::test {

std::vector<engine::Color4B> ShaderFixture::picturePixels() {
  std::vector<engine::Color4B> pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // With x and y up to 3, red runs 30 to 210, green 220 down to 85 and blue 40 to 190, so no
      // cast wraps. A larger kSide would overflow.
      pixels.emplace_back(static_cast<uint8_t>(30 + 60 * x), static_cast<uint8_t>(220 - 45 * y),
                          static_cast<uint8_t>(40 + 25 * (x + y)), 255);
    }
  }
  pixels[3] = engine::Color4B(0, 0, 0, 0);
  return pixels;
}

std::vector<engine::Color4B> ShaderFixture::maskPixels() {
  std::vector<engine::Color4B> pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      pixels.emplace_back(static_cast<uint8_t>(200 - 40 * y), static_cast<uint8_t>(50 + 50 * x),
                          static_cast<uint8_t>(120 + 30 * ((x + 2 * y) % 4)), 255);
    }
  }
  // Index 12 is x 0, y 3, away from the picture's clear texel, so each transparent case is met
  // alone.
  pixels[3 * kSide] = engine::Color4B(0, 0, 0, 0);
  return pixels;
}

std::string ShaderFixture::pictureFile(const std::string& name, int w, int h,
                                       const std::vector<engine::Color4B>& pixels) {
  return savePicture(picture(w, h, pixels), name);
}

engine::Texture2D* ShaderFixture::maskTexture() {
  return engine::TextureCache::getInstance()->addImage(picture(kSide, kSide, maskPixels()).get(), "shader-mask");
}

std::vector<engine::Color4B> ShaderFixture::drawn(engine::Node* node) {
  node->setAnchorPoint(engine::Vec2::ZERO);
  node->setPosition(engine::Vec2::ZERO);
  auto rt = drawInto(kSide, kSide, engine::Color4F(0, 0, 0, 0), node);
  std::vector<engine::Color4B> pixels;
  for (int y = 0; y < kSide; ++y) {
    // pixelAt counts rows from the bottom, so row 0 of the result is read at y = 3.
    for (int x = 0; x < kSide; ++x) pixels.push_back(pixelAt(rt.get(), x, kSide - 1 - y));
  }
  return pixels;
}

void expectPixels(const std::vector<engine::Color4B>& drawn, const std::vector<engine::Color4B>& expected,
                  const char* what) {
  // Stops before the loop can index past the shorter list. The assertion leaves only this helper;
  // the calling test goes on.
  ASSERT_EQ(drawn.size(), expected.size()) << what;
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_TRUE(near(drawn[i], expected[i], 2)) << what << " at (" << i % kSide << ", " << i / kSide << ")";
  }
}

}  // namespace carnival::test
