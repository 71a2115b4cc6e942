#include "framework/widgets/VHGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "bridge/VHLog.h"
#include "engine/Image.h"

namespace {

// The pixel bytes of an RGBA8888 image that holds width x height pixels;
// null for an image without pixels, and, with one log line, for a missing
// image or one of another format.
uint8_t* rgbaPixels(engine::Image* image, const char* caller) {
  if (!image) {
    vhlog::warn("%s: %s", caller, "no image");
    return nullptr;
  }
  if (image->isEmpty()) return nullptr;
  if (image->getPixelFormat() != engine::Image::PixelFormat::RGBA8888) {
    vhlog::warn("%s: %s", caller, "not an RGBA8888 image; left as it is");
    return nullptr;
  }
  if (image->getWidth() <= 0 || image->getHeight() <= 0) return nullptr;
  size_t pixels = static_cast<size_t>(image->getWidth()) * static_cast<size_t>(image->getHeight());
  if (pixels * 4 > image->getDataLen()) return nullptr;
  return image->getData();
}

// The bytes of pixel (x, y), or null with one log line when it lies outside.
uint8_t* pixelAt(engine::Image* image, int x, int y, const char* caller) {
  uint8_t* pixels = rgbaPixels(image, caller);
  if (!pixels) return nullptr;
  if (x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) {
    vhlog::warn("%s: pixel (%d, %d) outside the image", caller, x, y);
    return nullptr;
  }
  return pixels + (static_cast<size_t>(y) * static_cast<size_t>(image->getWidth()) + static_cast<size_t>(x)) * 4;
}

// A pixel as one word, so that equal colours compare in one step.
inline uint32_t load(const uint8_t* p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  return word;
}
inline void store(uint8_t* p, uint32_t word) { std::memcpy(p, &word, 4); }
inline uint32_t wordOf(const engine::Color4B& c) {
  const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
  return load(bytes);
}

inline int channelDifference(uint32_t a, uint32_t b, int shift) {
  return std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
}
// |r1 - r2| + |g1 - g2| + |b1 - b2| + |a1 - a2|, 0 to 1020.
inline int difference(uint32_t a, uint32_t b) {
  return channelDifference(a, b, 0) + channelDifference(a, b, 8) + channelDifference(a, b, 16) +
         channelDifference(a, b, 24);
}

// The border tests, one type each so that the scans inline the one they use.
struct NoBorder {
  bool operator()(uint32_t) const { return false; }
};
struct OneExactBorder {
  uint32_t colour;
  bool operator()(uint32_t pixel) const { return pixel == colour; }
};
struct ExactBorders {
  const std::vector<uint32_t>& colours;
  bool operator()(uint32_t pixel) const {
    for (uint32_t c : colours)
      if (pixel == c) return true;
    return false;
  }
};
struct NearBorders {
  const std::vector<uint32_t>& colours;
  int tolerance;
  bool operator()(uint32_t pixel) const {
    for (uint32_t c : colours)
      if (difference(pixel, c) <= tolerance) return true;
    return false;
  }
};

// Calls `work` with the cheapest test that gives the same answers as "within
// `tolerance` of a listed colour".
template <class Work>
void withBorderTest(const std::vector<engine::Color4B>& borders, int tolerance, Work&& work) {
  if (borders.empty() || tolerance < 0) return work(NoBorder{});
  std::vector<uint32_t> colours;
  colours.reserve(borders.size());
  for (const engine::Color4B& c : borders) colours.push_back(wordOf(c));
  if (tolerance > 0) return work(NearBorders{colours, tolerance});
  if (colours.size() == 1) return work(OneExactBorder{colours[0]});
  work(ExactBorders{colours});
}

// The rows of an RGBA8888 image; the fill colour as one word.
struct Rows {
  uint8_t* pixels;
  int width, height;
  uint32_t fill;
  uint8_t* row(int y) const { return pixels + static_cast<size_t>(y) * static_cast<size_t>(width) * 4; }
};

// Equal pixels get equal answers from every test, so the walks below test
// the first pixel of each stretch of one colour and skip the rest, four
// pixels a step.
inline uint64_t twice(uint32_t pixel) { return pixel | (static_cast<uint64_t>(pixel) << 32); }
inline uint64_t load2(const uint8_t* p) {
  uint64_t words;
  std::memcpy(&words, p, 8);
  return words;
}

// The first column from `from` on (up to `last` + 1) whose pixel is not `pixel`.
inline int endOfSame(const uint8_t* row, int from, int last, uint32_t pixel) {
  const uint64_t pair = twice(pixel);
  int i = from;
  for (; i + 3 <= last; i += 4) {
    const uint8_t* p = row + static_cast<size_t>(i) * 4;
    if ((load2(p) ^ pair) | (load2(p + 8) ^ pair)) break;
  }
  while (i <= last && load(row + static_cast<size_t>(i) * 4) == pixel) ++i;
  return i;
}

// The first column from `from` down (to `first` - 1) whose pixel is not `pixel`.
inline int startOfSame(const uint8_t* row, int from, int first, uint32_t pixel) {
  const uint64_t pair = twice(pixel);
  int i = from;
  for (; i - 3 >= first; i -= 4) {
    const uint8_t* p = row + static_cast<size_t>(i - 3) * 4;
    if ((load2(p) ^ pair) | (load2(p + 8) ^ pair)) break;
  }
  while (i >= first && load(row + static_cast<size_t>(i) * 4) == pixel) --i;
  return i;
}

// One seed at the right end of every run of row y between left and right.
template <class IsBorder>
void searchRow(const Rows& rows, const IsBorder& isBorder, VHGraphics::SeedStack& stack, int left, int right, int y) {
  if (y <= 0 || y >= rows.height - 1) return;
  const uint8_t* row = rows.row(y);
  bool inRun = false;
  for (int i = left; i <= right;) {
    const uint32_t pixel = load(row + static_cast<size_t>(i) * 4);
    if (pixel == rows.fill || isBorder(pixel)) {
      if (inRun) stack.push_back({i, y});
      inRun = false;
    } else {
      inRun = true;
    }
    i = endOfSame(row, i + 1, right, pixel);
  }
  if (inRun) stack.push_back({right, y});
}

template <class IsBorder>
void fillFrom(const Rows& rows, const IsBorder& isBorder, VHGraphics::SeedStack& stack, VHGraphics::Seed start) {
  stack.clear();
  stack.push_back(start);
  while (!stack.empty()) {
    const VHGraphics::Seed seed = stack.back();
    stack.pop_back();
    const int x = seed.x, y = seed.y;
    uint8_t* row = rows.row(y);
    // The left scan runs from x - 1 down to column 1 and the right scan from
    // x up to the second last column, each to its first border pixel. They
    // find their stops first and then write, which is the same as writing
    // pixel by pixel: a pixel's test never reads another pixel.
    int stop = x - 1;
    while (stop >= 1) {
      const uint32_t pixel = load(row + static_cast<size_t>(stop) * 4);
      if (isBorder(pixel)) break;
      stop = startOfSame(row, stop - 1, 1, pixel);
    }
    const int leftCount = x - 1 - stop;
    stop = x;
    while (stop <= rows.width - 2) {
      const uint32_t pixel = load(row + static_cast<size_t>(stop) * 4);
      if (isBorder(pixel)) break;
      stop = endOfSame(row, stop + 1, rows.width - 2, pixel);
    }
    const int rightCount = stop - x;
    uint8_t* p = row + static_cast<size_t>(x - leftCount) * 4;
    for (int i = 0; i < leftCount + rightCount; ++i, p += 4) store(p, rows.fill);
    const int left = std::max(0, x - leftCount);
    const int right = std::min(rows.width - 1, x + rightCount - 1);
    // Above first, so the next seed taken is the rightmost run below.
    searchRow(rows, isBorder, stack, left, right, y - 1);
    searchRow(rows, isBorder, stack, left, right, y + 1);
  }
}

// Clamped into [0, limit - 1], then truncated; NaN counts as 0.
int clampedCoordinate(float value, int limit) {
  if (!(value > 0.0f)) return 0;
  const float last = static_cast<float>(limit - 1);
  return value >= last ? limit - 1 : static_cast<int>(value);
}

}  // namespace

void VHGraphics::blendAlpha(engine::Image* image) {
  uint8_t* p = rgbaPixels(image, "blendAlpha");
  if (!p) return;
  const size_t pixels = static_cast<size_t>(image->getWidth()) * static_cast<size_t>(image->getHeight());
  for (size_t i = 0; i < pixels; ++i, p += 4) {
    const float cover = static_cast<float>(p[3]) / 255.0f;
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(static_cast<unsigned>(static_cast<float>(p[c]) * cover));
  }
}

void VHGraphics::unblendAlpha(engine::Image* image) {
  if (!image || image->isEmpty()) return;
  if (!image->unpremultiplyAlpha()) vhlog::warn("%s: %s", "unblendAlpha", "not an RGBA8888 image; left as it is");
}

engine::Color4B VHGraphics::getImagePointColor(engine::Image* image, int x, int y) {
  engine::Color4B colour;
  getImagePointColor(image, x, y, colour);
  return colour;
}

void VHGraphics::getImagePointColor(engine::Image* image, int x, int y, engine::Color4B& out) {
  const uint8_t* p = pixelAt(image, x, y, "getImagePointColor");
  out = p ? engine::Color4B(p[0], p[1], p[2], p[3]) : engine::Color4B::TRANSPARENT_BLACK;
}

void VHGraphics::setImagePointColor(engine::Image* image, int x, int y, const engine::Color4B& color) {
  uint8_t* p = pixelAt(image, x, y, "setImagePointColor");
  if (p) store(p, wordOf(color));
}

void VHGraphics::fillColor(engine::Image* image, const engine::Vec2& start, const engine::Color4B& fill,
                           const std::vector<engine::Color4B>& borders, int tolerance) {
  uint8_t* pixels = rgbaPixels(image, "fillColor");
  if (!pixels) return;
  const int width = image->getWidth(), height = image->getHeight();
  const Seed first{clampedCoordinate(start.x, width), clampedCoordinate(start.y, height)};
  SeedStack stack;
  const Rows rows{pixels, width, height, wordOf(fill)};
  withBorderTest(borders, tolerance, [&](auto isBorder) { fillFrom(rows, isBorder, stack, first); });
}

void VHGraphics::fillColor(engine::Image* image, const engine::Vec2& start, const engine::Color4B& fill,
                           const engine::Color4B& border, int tolerance) {
  fillColor(image, start, fill, std::vector<engine::Color4B>{border}, tolerance);
}

void VHGraphics::searchNewSeed(engine::Image* image, SeedStack& stack, int left, int right, int y,
                               const engine::Color4B& fill, const std::vector<engine::Color4B>& borders,
                               int tolerance) {
  uint8_t* pixels = rgbaPixels(image, "searchNewSeed");
  if (!pixels) return;
  const int width = image->getWidth(), height = image->getHeight();
  left = std::max(left, 0);
  right = std::min(right, width - 1);
  const Rows rows{pixels, width, height, wordOf(fill)};
  withBorderTest(borders, tolerance, [&](auto isBorder) { searchRow(rows, isBorder, stack, left, right, y); });
}
