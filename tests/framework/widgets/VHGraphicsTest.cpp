// Pixel work on images in memory.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Image.h"
#include "framework/widgets/VHGraphics.h"

namespace {

struct Pixel {
  uint8_t r, g, b, a;
  bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
void PrintTo(const Pixel& p, std::ostream* os) { *os << "(" << +p.r << "," << +p.g << "," << +p.b << "," << +p.a << ")"; }

engine::RefPtr<engine::Image> rgba(const std::vector<Pixel>& pixels) {
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  image->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4,
                         static_cast<int>(pixels.size()), 1, true, true);
  return image;
}

// The pixel cases are the engine's (tests/platform/engine_base); this is the
// framework's name for the same work.
TEST(VHGraphics, UnblendAlphaTurnsPremultipliedColoursStraight) {
  engine::RefPtr<engine::Image> image = rgba({{128, 64, 0, 128}, {5, 0, 1, 0}});
  VHGraphics::unblendAlpha(image.get());
  const Pixel* out = reinterpret_cast<const Pixel*>(image->getData());
  EXPECT_EQ(out[0], (Pixel{254, 127, 0, 128}));
  EXPECT_EQ(out[1], (Pixel{255, 0, 255, 0}));
}

TEST(VHGraphics, UnblendAlphaLeavesOtherImagesAlone) {
  engine::RefPtr<engine::Image> empty = engine::adopt(engine::Image::create());
  VHGraphics::unblendAlpha(empty.get());
  VHGraphics::unblendAlpha(nullptr);
  EXPECT_TRUE(empty->isEmpty());

  const uint8_t rgb[] = {100, 50, 0};
  engine::RefPtr<engine::Image> opaque = engine::adopt(engine::Image::create());
  opaque->initWithRawData(rgb, 3, 1, 1, false, false);
  VHGraphics::unblendAlpha(opaque.get());
  EXPECT_EQ(std::vector<uint8_t>(opaque->getData(), opaque->getData() + 3), std::vector<uint8_t>(rgb, rgb + 3));
}

}  // namespace
