#pragma once
// Lays out and rasterises a TrueType text into one RGBA picture: lines
// broken at '\n' and, with a width, wrapped (at spaces, or between CJK
// characters, or inside a word that alone is too wide), aligned inside the
// box, with an optional outline and hard shadow. Labels turn the picture
// into their texture; it needs no GL.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
  std::string fontFile;
  float fontSize = 12;
  Color4B textColor = Color4B::WHITE;
  // Zero width: one line per '\n', as wide as the text. A width wraps; a
  // height fixes the box (text that does not fit is cut off).
  Size dimensions;
  TextHAlignment hAlignment = TextHAlignment::LEFT;
  TextVAlignment vAlignment = TextVAlignment::TOP;
  int outlineSize = 0;  // pixels around each glyph; 0 is none
  Color4B outlineColor = Color4B::WHITE;
  bool shadow = false;
  Color4B shadowColor = Color4B::BLACK;
  Size shadowOffset = Size(2, -2);  // y up
};

struct TextBitmap {
  int width = 0, height = 0;
  // Premultiplied RGBA, top row first.
  std::vector<uint8_t> rgba;
  // The label's box: the text box grown by the outline on every side.
  Size contentSize;
  // The box's lower-left corner inside the picture (y up); the shadow may
  // stick out of the box, the picture holds it.
  Vec2 contentOrigin;
  // Count of lines after wrapping.
  int lines = 0;
};

struct TextLine {
  std::vector<uint32_t> chars;
  int width = 0;
};
// The width of a run of characters on one line, in pixels.
using TextMeasure = std::function<int(const std::vector<uint32_t>&)>;
// Lines of a text: broken at '\n' and, with a positive width, wrapped as
// described above; trailing spaces of wrapped lines dropped. Bitmap-font
// labels share it with their own measure.
std::vector<TextLine> breakLines(const std::vector<uint32_t>& text, int maxWidth, const TextMeasure& measure);

// False (one log line) when the font cannot be read or the picture would be
// unreasonably large; `out` is then empty. An empty text is a success with
// an empty picture and the box of the dimensions.
bool renderText(const std::string& utf8, const TextStyle& style, TextBitmap& out);

}  // namespace engine
