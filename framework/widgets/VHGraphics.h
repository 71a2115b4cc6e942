#pragma once
// Pixel work in place on an engine image held in memory: RGBA8888, rows in
// memory order, pixel (x, y) at byte (x + y * width) * 4. No state; the
// caller owns the image and keeps it alive for the call. Nothing here keeps
// a pointer to the image or its pixels after returning.
//
// Every function takes RGBA8888 images only: any other image is left as it
// is, with one log line (reads then give transparent black). A pixel outside
// the image reads as transparent black and is never written (one log line).
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {
class Image;
}

class VHGraphics {
 public:
  VHGraphics() = delete;

  // A pending run of the flood fill: the pixel its scans start from.
  struct Seed {
    int x = 0, y = 0;
  };
  // Last in, first out; one vector serves a whole fill.
  using SeedStack = std::vector<Seed>;

  // Straight to premultiplied alpha: each of r, g, b is multiplied by
  // alpha / 255 (a float) and truncated; alpha stays.
  static void blendAlpha(engine::Image* image);

  // Premultiplied to straight alpha, as engine::Image::unpremultiplyAlpha
  // does it (the pixel work is the engine's). An image without pixels, or
  // not RGBA8888 (logged), is left alone.
  static void unblendAlpha(engine::Image* image);

  // The four bytes of pixel (x, y).
  static engine::Color4B getImagePointColor(engine::Image* image, int x, int y);
  static void getImagePointColor(engine::Image* image, int x, int y, engine::Color4B& out);
  // Writes the four bytes of pixel (x, y).
  static void setImagePointColor(engine::Image* image, int x, int y, const engine::Color4B& color);

  // Scan-line flood fill from `start` (clamped into the image, then
  // truncated) with `fill`, bounded by border pixels: pixels whose
  // difference (the sum of the four absolute channel differences) from at
  // least one colour of `borders` is at most `tolerance`. An empty list or a
  // negative tolerance makes no pixel a border. The scans never write column
  // 0 (unless the start is in it), the last column, or, except the start
  // row, the first and last rows; they do not stop at pixels that already
  // hold `fill` unless `fill` is a border.
  static void fillColor(engine::Image* image, const engine::Vec2& start, const engine::Color4B& fill,
                        const std::vector<engine::Color4B>& borders, int tolerance);
  // The same with a border list of the one colour `border`.
  static void fillColor(engine::Image* image, const engine::Vec2& start, const engine::Color4B& fill,
                        const engine::Color4B& border, int tolerance);

  // Pushes one seed per run of row y between columns left and right (both
  // included, held inside the image): at the pixel that ends the run, or at
  // the run's last pixel when the walk ends inside it; left to right. A run
  // is pixels that are neither `fill` exactly nor border pixels. The first
  // and last rows are never searched.
  static void searchNewSeed(engine::Image* image, SeedStack& stack, int left, int right, int y,
                            const engine::Color4B& fill, const std::vector<engine::Color4B>& borders, int tolerance);
};
