#include "framework/widgets/VHGraphics.h"

#include <cstddef>
#include <cstdint>

#include "android/log.h"
#include "engine/Image.h"

void VHGraphics::unblendAlpha(engine::Image* image) {
  if (!image || image->isEmpty()) return;
  if (image->getPixelFormat() != engine::Image::PixelFormat::RGBA8888) {
    __android_log_print(ANDROID_LOG_WARN, "VHUtils", "unblendAlpha: not an RGBA8888 image; left as it is");
    return;
  }
  size_t pixels = static_cast<size_t>(image->getWidth()) * static_cast<size_t>(image->getHeight());
  if (image->getWidth() <= 0 || image->getHeight() <= 0 || pixels * 4 > image->getDataLen()) return;
  uint8_t* p = image->getData();
  for (size_t i = 0; i < pixels; ++i, p += 4) {
    uint8_t alpha = p[3];
    for (int c = 0; c < 3; ++c) {
      if (alpha == 0) {
        p[c] = p[c] ? 255 : 0;
        continue;
      }
      // Valid premultiplied data has colour <= alpha; anything above would
      // overflow the byte, so it is held at 255.
      float straight = static_cast<float>(p[c]) / (static_cast<float>(alpha) / 255.0f);
      p[c] = straight >= 255.0f ? 255 : static_cast<uint8_t>(static_cast<unsigned>(straight));
    }
  }
}
