#pragma once
// Pixel work in place on an engine image held in memory: RGBA8888, rows in
// memory order. No state; the caller owns the image and keeps it alive for
// the call.
namespace engine {
class Image;
}

class VHGraphics {
 public:
  VHGraphics() = delete;

  // Premultiplied to straight alpha: each of r, g, b becomes
  // colour / (alpha / 255), truncated (255 at most). A pixel of alpha 0 gets
  // 255 for a non-zero colour byte and keeps 0 otherwise; alpha stays. An
  // image without pixels, or not RGBA8888 (logged), is left alone.
  static void unblendAlpha(engine::Image* image);
};
