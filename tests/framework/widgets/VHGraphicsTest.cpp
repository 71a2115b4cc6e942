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
  engine::RefPtr<engine::Image> image(engine::Image::create());
  image->release();
  image->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4,
                         static_cast<int>(pixels.size()), 1, true, true);
  return image;
}

TEST(VHGraphics, UnblendAlphaTurnsPremultipliedColoursStraight) {
  struct Case {
    const char* what;
    Pixel in, out;
  } cases[] = {
      {"transparent black stays", {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"opaque is unchanged", {10, 200, 255, 255}, {10, 200, 255, 255}},
      // In float, 128 / (128 / 255) falls just short of 255.
      {"half cover doubles, truncated", {128, 64, 0, 128}, {254, 127, 0, 128}},
      {"colour under no alpha becomes full", {5, 0, 1, 0}, {255, 0, 255, 0}},
      {"colour above alpha is held at 255", {200, 50, 0, 100}, {255, 127, 0, 100}},
  };
  std::vector<Pixel> in;
  for (const Case& c : cases) in.push_back(c.in);
  engine::RefPtr<engine::Image> image = rgba(in);
  VHGraphics::unblendAlpha(image.get());
  const Pixel* out = reinterpret_cast<const Pixel*>(image->getData());
  for (size_t i = 0; i < in.size(); ++i) EXPECT_EQ(out[i], cases[i].out) << cases[i].what;
}

TEST(VHGraphics, UnblendAlphaLeavesOtherImagesAlone) {
  engine::RefPtr<engine::Image> empty(engine::Image::create());
  empty->release();
  VHGraphics::unblendAlpha(empty.get());
  VHGraphics::unblendAlpha(nullptr);
  EXPECT_TRUE(empty->isEmpty());

  const uint8_t rgb[] = {100, 50, 0};
  engine::RefPtr<engine::Image> opaque(engine::Image::create());
  opaque->release();
  opaque->initWithRawData(rgb, 3, 1, 1, false, false);
  VHGraphics::unblendAlpha(opaque.get());
  EXPECT_EQ(std::vector<uint8_t>(opaque->getData(), opaque->getData() + 3), std::vector<uint8_t>(rgb, rgb + 3));
}

}  // namespace
