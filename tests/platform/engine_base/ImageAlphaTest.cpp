// Alpha work on pictures in memory: no GL, no files.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Image.h"

using namespace engine;

namespace {

RefPtr<Image> rgba(const std::vector<uint8_t>& bytes, bool premultiplied) {
  RefPtr<Image> image = adopt(Image::create());
  image->initWithRawData(bytes.data(), bytes.size(), static_cast<int>(bytes.size() / 4), 1, true, premultiplied);
  return image;
}

TEST(ImageAlpha, UnpremultiplyingTurnsColoursStraightAndClearsTheFlag) {
  struct Case {
    const char* what;
    std::vector<uint8_t> in, out;
  } cases[] = {
      {"transparent black stays", {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"opaque is unchanged", {10, 200, 255, 255}, {10, 200, 255, 255}},
      // In float, 128 / (128 / 255) falls just short of 255.
      {"half cover doubles, truncated", {128, 64, 0, 128}, {254, 127, 0, 128}},
      {"colour under no alpha becomes full", {5, 0, 1, 0}, {255, 0, 255, 0}},
      {"colour above alpha is held at 255", {200, 50, 0, 100}, {255, 127, 0, 100}},
  };
  for (const Case& c : cases) {
    RefPtr<Image> image = rgba(c.in, true);
    EXPECT_TRUE(image->unpremultiplyAlpha()) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(image->getData(), image->getData() + 4), c.out) << c.what;
    EXPECT_FALSE(image->isPremultipliedAlpha()) << c.what;
  }
}

TEST(ImageAlpha, PicturesWithoutAlphaAreLeftAlone) {
  const uint8_t rgb[] = {100, 50, 0};
  RefPtr<Image> opaque = adopt(Image::create());
  ASSERT_TRUE(opaque->initWithRawData(rgb, 3, 1, 1, false, false));
  EXPECT_FALSE(opaque->unpremultiplyAlpha());
  EXPECT_EQ(std::vector<uint8_t>(opaque->getData(), opaque->getData() + 3), std::vector<uint8_t>(rgb, rgb + 3));
}

}  // namespace
