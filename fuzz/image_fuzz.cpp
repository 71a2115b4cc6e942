// PNG and JPEG decoding under arbitrary bytes: never a crash and never a
// huge allocation; an accepted picture is within the size bound, holds
// exactly its pixels, and decodes to the same picture with premultiplying on
// and off (alpha and opaque colours alike).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "QuietLog.h"
#include "engine/Image.h"

using engine::Image;

namespace {

bool decode(Image& image, const uint8_t* data, size_t size, bool premultiply) {
  if (!premultiply) Image::setPremultipliedAlphaEnabled(false);
  const bool ok = image.initWithImageData(data, size);
  if (!premultiply) Image::setPremultipliedAlphaEnabled(true);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  Image straight, premultiplied;
  const bool ok = decode(premultiplied, data, size, true);
  if (!ok) {
    if (!premultiplied.isEmpty()) std::abort();
    return 0;
  }
  const int64_t w = premultiplied.getWidth(), h = premultiplied.getHeight();
  if (w <= 0 || h <= 0 || w > Image::kMaxSide || h > Image::kMaxSide || w * h > Image::kMaxPixels) std::abort();
  if (premultiplied.getDataLen() != static_cast<size_t>(w * h * premultiplied.getBytesPerPixel())) std::abort();
  if (premultiplied.hasAlpha() != premultiplied.isPremultipliedAlpha()) std::abort();

  if (!decode(straight, data, size, false)) std::abort();
  if (straight.getWidth() != w || straight.getHeight() != h || straight.hasAlpha() != premultiplied.hasAlpha() ||
      straight.isPremultipliedAlpha())
    std::abort();
  const int bpp = straight.getBytesPerPixel();
  for (size_t i = 0; i < straight.getDataLen(); i += static_cast<size_t>(bpp)) {
    const uint8_t* s = straight.getData() + i;
    const uint8_t* p = premultiplied.getData() + i;
    const unsigned alpha = bpp == 4 ? s[3] : 255;
    if (bpp == 4 && p[3] != s[3]) std::abort();
    for (int c = 0; c < 3; ++c)
      if (p[c] != (s[c] * alpha + 127) / 255) std::abort();
  }
  return 0;
}
