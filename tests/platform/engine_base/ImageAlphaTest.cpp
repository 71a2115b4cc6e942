// Alpha work on pictures in memory: no GL, no files. The exact truncations
// of undoing premultiplied alpha are tabled under the framework's name for
// it (tests/framework/widgets, VHGraphics::unblendAlpha).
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

TEST(ImageAlpha, UnpremultiplyingUndoesPremultiplyingAndSaysSo) {
  // Opaque, half and fully transparent pixels of straight colour.
  const std::vector<uint8_t> straight = {200, 100, 50, 255, 200, 100, 50, 128, 0, 0, 0, 0};
  RefPtr<Image> image = rgba(straight, false);
  image->premultiplyAlpha();
  ASSERT_TRUE(image->isPremultipliedAlpha());
  EXPECT_EQ(image->getData()[4], 100);  // half cover halves the colour

  ASSERT_TRUE(image->unpremultiplyAlpha());
  EXPECT_FALSE(image->isPremultipliedAlpha());
  const uint8_t* p = image->getData();
  for (size_t i = 0; i < straight.size(); ++i) EXPECT_NEAR(p[i], straight[i], 1) << "byte " << i;
}

TEST(ImageAlpha, UnpremultiplyingTrustsThePixelsOverTheFlag) {
  // Read-backs of a framebuffer are premultiplied without being marked so.
  RefPtr<Image> image = rgba({64, 32, 0, 128}, false);
  ASSERT_TRUE(image->unpremultiplyAlpha());
  EXPECT_EQ(std::vector<uint8_t>(image->getData(), image->getData() + 4), (std::vector<uint8_t>{127, 63, 0, 128}));
}

TEST(ImageAlpha, PicturesWithoutAlphaAreLeftAlone) {
  const uint8_t rgb[] = {100, 50, 0};
  RefPtr<Image> opaque = adopt(Image::create());
  ASSERT_TRUE(opaque->initWithRawData(rgb, 3, 1, 1, false, false));
  EXPECT_FALSE(opaque->unpremultiplyAlpha());
  EXPECT_EQ(std::vector<uint8_t>(opaque->getData(), opaque->getData() + 3), std::vector<uint8_t>(rgb, rgb + 3));
}

}  // namespace
