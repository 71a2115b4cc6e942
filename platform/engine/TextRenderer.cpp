/*
 * Turns a string into a premultiplied RGBA picture in stages: decode to code points, break into
 * lines, gather glyph coverage in one 8-bit mask, then colour that mask, shadow first, outline
 * next, text on top. The line breaker knows nothing of fonts and asks a callback for widths.
 * Rendering passes it one that adds advances and kerning in the way the drawing loop moves its
 * pen, so the two must change together. Picture rows run top first, while the shadow offset and
 * the content origin count y upwards.
 */
#include "engine/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "android/log.h"
#include "engine/FontFreeType.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

const char* kTag = "engine";
// 16,777,216 pixels, which is 64 MiB at four bytes each.
constexpr long kMaxPixels = 4096L * 4096L;

// 0x3000 is the ideographic space. The no-break space (0xA0) is not in the list, so it sticks to
// the word around it.
bool isSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters that may start or end a line on their own: the CJK blocks, kana
// and full-width forms.
bool isBreakableAlone(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

class Measurer {
 public:
  explicit Measurer(FontFreeType& font) : m_font(font) {}
  // A tab is four spaces wide wherever it stands; there are no tab stops.
  int advance(uint32_t c) { return c == '\t' ? m_font.getAdvance(' ') * 4 : m_font.getAdvance(c); }
  int width(const std::vector<uint32_t>& chars) {
    int w = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
      if (i > 0) w += m_font.getKerning(chars[i - 1], chars[i]);
      w += advance(chars[i]);
    }
    return w;
  }

 private:
  FontFreeType& m_font;
};

void trimTrailingSpaces(TextLine& line) {
  while (!line.chars.empty() && isSpace(line.chars.back())) line.chars.pop_back();
}

}  // namespace

// Greedy wrapping over units: runs of word characters, single spaces, single
// CJK characters. A unit wider than the whole line is split by character.
std::vector<TextLine> breakLines(const std::vector<uint32_t>& text, int maxWidth, const TextMeasure& measure) {
  std::vector<TextLine> lines;
  std::vector<uint32_t> paragraph;
  auto flushParagraph = [&]() {
    if (maxWidth <= 0) {
      lines.push_back(TextLine{paragraph, 0});
      return;
    }
    std::vector<std::vector<uint32_t>> units;
    // A new unit starts when this character stands alone or the one before it did, so "ab cd"
    // gives "ab", " " and "cd".
    for (uint32_t c : paragraph) {
      bool alone = isSpace(c) || isBreakableAlone(c);
      if (alone || units.empty() || isSpace(units.back().back()) || isBreakableAlone(units.back().back()))
        units.push_back({c});
      else
        units.back().push_back(c);
    }
    TextLine current;
    auto newLine = [&]() {
      trimTrailingSpaces(current);
      lines.push_back(current);
      current = TextLine();
    };
    for (auto& unit : units) {
      if (current.chars.empty() && isSpace(unit[0]) && !lines.empty()) continue;  // no leading space after a wrap
      std::vector<uint32_t> tentative = current.chars;
      tentative.insert(tentative.end(), unit.begin(), unit.end());
      // The whole line is measured again, so kerning across the unit border counts. At 10 pixels
      // per character and a width of 50, "ab " fits with 30, "ab cdef" needs 70, and "cdef" moves
      // to the next line. A single character on an empty line is taken even when it is too wide.
      if (measure(tentative) <= maxWidth || (current.chars.empty() && unit.size() == 1)) {
        current.chars = std::move(tentative);
        continue;
      }
      if (isSpace(unit[0])) {  // a space that does not fit ends the line
        newLine();
        continue;
      }
      if (!current.chars.empty()) newLine();
      if (measure(unit) <= maxWidth) {
        current.chars = unit;
        continue;
      }
      // At 10 pixels per character and a width of 30, "abcdefgh" gives the lines "abc" and "def";
      // "gh" stays in `current`, so the next unit may still join it.
      for (uint32_t c : unit) {  // a word longer than the line
        std::vector<uint32_t> t = current.chars;
        t.push_back(c);
        if (!current.chars.empty() && measure(t) > maxWidth) newLine();
        current.chars.push_back(c);
      }
    }
    trimTrailingSpaces(current);
    lines.push_back(current);
  };
  for (uint32_t c : text) {
    if (c == '\n') {
      flushParagraph();
      paragraph.clear();
    } else if (c != '\r') {
      paragraph.push_back(c);
    }
  }
  // The last paragraph has no '\n' behind it. So "a\n" gives two lines, the second empty, and an
  // empty text gives one empty line.
  flushParagraph();
  // Measured after trimming, so dropped spaces do not shift centred or right-aligned lines.
  for (auto& line : lines) line.width = measure(line.chars);
  return lines;
}

namespace {

// Coverage grown by `radius` pixels (a disc): the outline's shape.
std::vector<uint8_t> dilate(const std::vector<uint8_t>& cov, int w, int h, int radius) {
  std::vector<uint8_t> out(cov.size(), 0);
  // Adding `radius` to the limit fills out the disc: for radius 2 the limit is 6, which keeps
  // (1,2) with 5 and drops (2,2) with 8. The offsets are worked out once, but visited for every
  // covered pixel, about 13,000 of them at radius 64.
  std::vector<std::pair<int, int>> disc;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius + radius) disc.emplace_back(dx, dy);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t v = cov[static_cast<size_t>(y) * w + x];
      if (!v) continue;
      for (auto [dx, dy] : disc) {
        int tx = x + dx, ty = y + dy;
        if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
        uint8_t& o = out[static_cast<size_t>(ty) * w + tx];
        // The strongest coverage wins instead of a sum, so soft glyph edges stay soft in the
        // outline.
        if (v > o) o = v;
      }
    }
  }
  return out;
}

// Paints `colour` with coverage `cov` over the premultiplied picture.
void paintOver(std::vector<uint8_t>& rgba, const std::vector<uint8_t>& cov, const Color4B& colour) {
  for (size_t i = 0; i < cov.size(); ++i) {
    if (!cov[i]) continue;
    // Source-over blending on premultiplied values: coverage 128 with an opaque colour gives a =
    // 0.502, so red 200 over an empty pixel is stored as 100 with alpha 128. `rgba` must hold four
    // bytes per entry of `cov`.
    float a = cov[i] / 255.0f * colour.a / 255.0f;
    uint8_t* p = &rgba[i * 4];
    float keep = 1.0f - a;
    p[0] = static_cast<uint8_t>(std::lround(colour.r * a + p[0] * keep));
    p[1] = static_cast<uint8_t>(std::lround(colour.g * a + p[1] * keep));
    p[2] = static_cast<uint8_t>(std::lround(colour.b * a + p[2] * keep));
    p[3] = static_cast<uint8_t>(std::lround(255.0f * a + p[3] * keep));
  }
}

// A float setting as whole pixels within [lo, hi]; NaN gives 0.
int pixels(float v, int lo, int hi) {
  // NaN is the one value unequal to itself. It has to go before the clamp, which would let it
  // through to lround; infinities simply end at a bound.
  if (!(v == v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi))));
}

}  // namespace

bool renderText(const std::string& utf8, const TextStyle& style, TextBitmap& out) {
  out = TextBitmap();
  const int outline = std::clamp(style.outlineSize, 0, 64);
  const int boxLimit = 16384;
  int maxWidth = pixels(style.dimensions.width, 0, boxLimit);
  int fixedHeight = pixels(style.dimensions.height, 0, boxLimit);
  // No text, no glyphs: the box alone, without asking the font (layouts make
  // many buttons whose title stays empty).
  if (utf8.empty()) {
    out.contentSize = Size(static_cast<float>(maxWidth + 2 * outline), static_cast<float>(fixedHeight + 2 * outline));
    return true;
  }
  auto font = FontFreeType::get(style.fontFile);
  if (!font) return false;
  // A size of zero, a negative one or NaN becomes 1 pixel.
  int pixelSize = std::max(1, pixels(style.fontSize, 0, 4096));
  if (!font->setPixelSize(pixelSize)) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "label: font size %g is out of range", style.fontSize);
    return false;
  }

  std::vector<uint32_t> text = utf8ToCodepoints(utf8);
  Measurer measurer(*font);
  std::vector<TextLine> lines;
  if (!text.empty())
    lines = breakLines(text, maxWidth, [&](const std::vector<uint32_t>& chars) { return measurer.width(chars); });
  const int lineHeight = font->getLineHeight();
  const int ascender = font->getAscender();
  int textWidth = 0;
  for (auto& l : lines) textWidth = std::max(textWidth, l.width);
  const int textHeight = static_cast<int>(lines.size()) * lineHeight;
  // Each axis is decided on its own: a width of 200 with height 0 wraps at 200 and grows as tall
  // as its lines.
  const int boxW = maxWidth > 0 ? maxWidth : textWidth;
  const int boxH = fixedHeight > 0 ? fixedHeight : textHeight;
  out.lines = static_cast<int>(lines.size());
  out.contentSize = Size(static_cast<float>(boxW + 2 * outline), static_cast<float>(boxH + 2 * outline));
  // Reached when decoding gave no code points: a success with the box size and no pixels.
  if (lines.empty()) return true;

  const int sx = style.shadow ? pixels(style.shadowOffset.width, -256, 256) : 0;
  const int sy = style.shadow ? pixels(style.shadowOffset.height, -256, 256) : 0;
  const int w = boxW + 2 * outline + std::abs(sx);
  const int h = boxH + 2 * outline + std::abs(sy);
  if (w <= 0 || h <= 0 || static_cast<long>(w) * h > kMaxPixels) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "label: text picture of %d x %d is too large", w, h);
    // The box size and line count are already set here; a failure must hand back an empty result.
    out = TextBitmap();
    return false;
  }
  // The box's top-left corner in the picture (rows down).
  const int boxLeft = sx < 0 ? -sx : 0;
  const int boxTop = sy > 0 ? sy : 0;
  // For a 100 x 20 box with outline 2 and shadow (3,-2) the picture is 107 x 26. The grown box is
  // 24 high and starts at row 0, so the origin is (0, 2): two rows below it belong to the shadow.
  out.contentOrigin = Vec2(static_cast<float>(boxLeft), static_cast<float>(h - boxTop - (boxH + 2 * outline)));

  int y0 = 0;
  // May be negative when the text is taller than a fixed box. With a box of 40 and text of 60,
  // CENTER starts at -10 and loses both ends, BOTTOM starts at -20 and keeps the last lines.
  if (style.vAlignment == TextVAlignment::CENTER) y0 = (boxH - textHeight) / 2;
  if (style.vAlignment == TextVAlignment::BOTTOM) y0 = boxH - textHeight;

  std::vector<uint8_t> textCov(static_cast<size_t>(w) * h, 0);
  FontFreeType::Glyph glyph;
  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    int x = 0;
    if (style.hAlignment == TextHAlignment::CENTER) x = (boxW - line.width) / 2;
    if (style.hAlignment == TextHAlignment::RIGHT) x = boxW - line.width;
    int pen = boxLeft + outline + x;
    int baseline = boxTop + outline + y0 + static_cast<int>(li) * lineHeight + ascender;
    for (size_t i = 0; i < line.chars.size(); ++i) {
      uint32_t c = line.chars[i];
      if (i > 0) pen += font->getKerning(line.chars[i - 1], c);
      if (c == '\t') {
        pen += measurer.advance(c);
        continue;
      }
      if (!font->renderGlyph(c, glyph)) continue;
      // `glyph.top` counts upwards from the baseline while rows count down, hence the minus:
      // baseline 37 and top 12 start at row 25.
      const int gx = pen + glyph.left, gy = baseline - glyph.top;
      for (int r = 0; r < glyph.height; ++r) {
        int ty = gy + r;
        // Keep inside the box rows: a fixed box cuts what does not fit.
        if (ty < boxTop || ty >= boxTop + boxH + 2 * outline || ty >= h) continue;
        for (int col = 0; col < glyph.width; ++col) {
          int tx = gx + col;
          if (tx < 0 || tx >= w) continue;
          uint8_t v = glyph.coverage[static_cast<size_t>(r) * glyph.width + col];
          uint8_t& o = textCov[static_cast<size_t>(ty) * w + tx];
          // Overlapping glyphs add up and stop at 255; without the cap 200 + 100 would wrap to 44.
          o = static_cast<uint8_t>(std::min(255, o + v));
        }
      }
      pen += glyph.advance;
    }
  }

  std::vector<uint8_t> outlineCov;
  // Grown from the finished mask of the whole text, so a glyph's outline never covers its
  // neighbour.
  if (outline > 0) outlineCov = dilate(textCov, w, h, outline);
  out.width = w;
  out.height = h;
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  if (style.shadow) {
    // With an outline the shadow takes the outlined shape, otherwise it would be thinner than the
    // text it belongs to.
    const std::vector<uint8_t>& shape = outline > 0 ? outlineCov : textCov;
    std::vector<uint8_t> shadowCov(shape.size(), 0);
    for (int y = 0; y < h; ++y) {
      int srcY = y + sy;  // the shadow sits sy up, i.e. sy rows higher in a top-first picture
      if (srcY < 0 || srcY >= h) continue;
      for (int x = 0; x < w; ++x) {
        // Each shadow pixel looks back to its source: with offset (2,-2), pixel (12,10) reads
        // (10,8).
        int srcX = x - sx;
        if (srcX < 0 || srcX >= w) continue;
        shadowCov[static_cast<size_t>(y) * w + x] = shape[static_cast<size_t>(srcY) * w + srcX];
      }
    }
    paintOver(out.rgba, shadowCov, style.shadowColor);
  }
  if (outline > 0) paintOver(out.rgba, outlineCov, style.outlineColor);
  paintOver(out.rgba, textCov, style.textColor);
  return true;
}

}  // namespace engine
