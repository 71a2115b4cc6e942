#pragma once
// What the shader sprites should draw, worked out on the CPU from the
// formulas the programs implement, in 0-to-1 colours.
#include <functional>
#include <vector>

#include "engine/Color.h"

namespace carnival::test::reference {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};
struct Hsl {
  double h = 0, s = 0, l = 0;
};

Rgba of(const engine::Color4B& c);
engine::Color4B toBytes(const Rgba& c);
Hsl toHsl(const Rgba& c);
Rgba fromHsl(const Hsl& hsl, double alpha);

// A picture as GL samples it: linear filtering, clamped at the edges.
// Coordinates in texels with texel centres on whole numbers, y down from
// the top row.
class Sampler {
 public:
  Sampler(int w, int h, std::vector<engine::Color4B> pixels) : m_w(w), m_h(h), m_pixels(std::move(pixels)) {}
  Rgba at(int x, int y) const;
  Rgba bilinear(double x, double y) const;
  int width() const { return m_w; }
  int height() const { return m_h; }

 private:
  int m_w, m_h;
  std::vector<engine::Color4B> m_pixels;
};

// The tent blur at texel (x, y): samples from -radius + step while below
// the radius, weighted (radius - |dx|)(radius - |dy|).
Rgba tentBlur(const Sampler& picture, int x, int y, double radius, double step);

}  // namespace carnival::test::reference
