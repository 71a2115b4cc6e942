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

  // Premultiplied to straight alpha, as engine::Image::unpremultiplyAlpha
  // does it (the pixel work is the engine's). An image without pixels, or
  // not RGBA8888 (logged), is left alone.
  static void unblendAlpha(engine::Image* image);
};
