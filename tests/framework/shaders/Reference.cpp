/*
 * Computes expected colours in double precision, so that rounding to bytes happens once, at the
 * end. Bytes enter through of(), pass through the HSL conversions or the sampler, and leave
 * through toBytes(). tentBlur() reads the picture through bilinear(), which in turn reads through
 * at(), where the edge clamping is done. The functions keep no state between calls.
 */
#include "Reference.h"

#include <algorithm>
#include <cmath>

namespace carnival::test::reference {

Rgba of(const engine::Color4B& c) { return Rgba{c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0}; }

engine::Color4B toBytes(const Rgba& c) {
  auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return engine::Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

Hsl toHsl(const Rgba& c) {
  double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  double l = (hi + lo) / 2, d = hi - lo;
  // A grey has no hue, and returning here keeps d out of the divisions below.
  if (d <= 0) return Hsl{0, 0, l};
  double s = l < 0.5 ? d / (hi + lo) : d / (2 - hi - lo);
  double h;
  // Each branch measures the hue in sixths of the circle from its strongest channel. For (1, 0.5,
  // 0), d is 1 and h is 0.5, which is returned as 0.083.
  if (hi == c.r)
    h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
  else if (hi == c.g)
    h = (c.b - c.r) / d + 2;
  else
    h = (c.r - c.g) / d + 4;
  return Hsl{h / 6, s, l};
}

namespace {
double hueToChannel(double p, double q, double t) {
  // The callers shift the hue by a third either way, so t can leave 0 to 1 by less than one turn.
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}
}  // namespace

Rgba fromHsl(const Hsl& c, double alpha) {
  if (c.s <= 0) return Rgba{c.l, c.l, c.l, alpha};
  double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
  double p = 2 * c.l - q;
  return Rgba{hueToChannel(p, q, c.h + 1.0 / 3), hueToChannel(p, q, c.h), hueToChannel(p, q, c.h - 1.0 / 3), alpha};
}

Rgba Sampler::at(int x, int y) const {
  x = std::clamp(x, 0, m_w - 1);
  y = std::clamp(y, 0, m_h - 1);
  return of(m_pixels[static_cast<size_t>(y * m_w + x)]);
}

Rgba Sampler::bilinear(double x, double y) const {
  // Floor, not a plain cast, keeps the weights right left of the picture: -0.5 gives x0 = -1 and
  // fx = 0.5.
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  double fx = x - x0, fy = y - y0;
  Rgba out;
  auto add = [&](int px, int py, double w) {
    Rgba c = at(px, py);
    out.r += c.r * w;
    out.g += c.g * w;
    out.b += c.b * w;
    out.a += c.a * w;
  };
  add(x0, y0, (1 - fx) * (1 - fy));
  add(x0 + 1, y0, fx * (1 - fy));
  add(x0, y0 + 1, (1 - fx) * fy);
  add(x0 + 1, y0 + 1, fx * fy);
  return out;
}

Rgba tentBlur(const Sampler& picture, int x, int y, double radius, double step) {
  Rgba sum;
  double total = 0;
  // Radius 5 with step 5/3 visits about -3.33, -1.67, 0, 1.67 and 3.33. If rounding lets a sample
  // at the radius in, its weight is close to 0. The step must be below twice the radius, or total
  // stays 0.
  for (int i = 1; - radius + step * i < radius; ++i) {
    double dx = -radius + step * i;
    for (int j = 1; - radius + step * j < radius; ++j) {
      double dy = -radius + step * j;
      double w = (radius - std::abs(dx)) * (radius - std::abs(dy));
      Rgba c = picture.bilinear(x + dx, y + dy);
      sum.r += w * c.r;
      sum.g += w * c.g;
      sum.b += w * c.b;
      sum.a += w * c.a;
      total += w;
    }
  }
  return Rgba{sum.r / total, sum.g / total, sum.b / total, sum.a / total};
}

}  // namespace carnival::test::reference
