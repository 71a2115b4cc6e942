/*
 * Renders short strings with renderText and judges the resulting TextBitmap by its pixels, line
 * count and content size. A test takes a TextStyle from style(), changes the fields it cares
 * about, renders, and measures the painted area with inkBox or, for one colour, inkWhere. Bitmap
 * rows count from the top, so a larger y is lower. The glyph tests depend on the one font at kFont
 * being installed.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "NodesFixture.h"
#include "engine/FontFreeType.h"
#include "engine/TextRenderer.h"

using namespace engine;

namespace carnival::test {
namespace {

const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class TextRendererTest : public FilesFixture {
 protected:
  TextStyle style(float size = 24) {
    TextStyle s;
    s.fontFile = kFont;
    s.fontSize = size;
    return s;
  }
  // Sets only the fourth byte of each accepted pixel in an otherwise zero mask, so the result
  // rests on inkBox judging by alpha.
  template <typename Pred>
  static InkBox inkWhere(const TextBitmap& b, Pred pred) {
    std::vector<uint8_t> mask(b.rgba.size(), 0);
    for (size_t i = 0; i < b.rgba.size(); i += 4)
      if (pred(&b.rgba[i])) mask[i + 3] = 255;
    return inkBox(mask, b.width, b.height);
  }
  // Rows are packed at four bytes a pixel: in a bitmap 10 wide, (3, 2) starts at byte (2 * 10 + 3)
  // * 4 = 92. x and y must lie inside the bitmap.
  static const uint8_t* pixel(const TextBitmap& b, int x, int y) {
    return &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
  }
};

TEST_F(TextRendererTest, GlyphPixelsLieInsideTheBox) {
  for (const char* text : {"Hello", "你好", "Ag\nyQ"}) {
    TextBitmap b;
    ASSERT_TRUE(renderText(text, style(), b)) << text;
    InkBox ink = inkBox(b.rgba, b.width, b.height);
    ASSERT_FALSE(ink.empty()) << text << ": no glyph pixels";
    EXPECT_EQ(b.width, static_cast<int>(b.contentSize.width)) << text;
    EXPECT_EQ(b.height, static_cast<int>(b.contentSize.height)) << text;
    EXPECT_GE(ink.width(), b.width / 2) << text << ": the ink spans most of the line";
  }
}

TEST_F(TextRendererTest, ChineseTextHasRealGlyphsNotMissingBoxes) {
  auto font = FontFreeType::get(kFont);
  ASSERT_TRUE(font);
  // The box drawn for a missing character is ink too, so an ink test cannot tell it from a glyph;
  // the font has to be asked by code point.
  for (uint32_t c : {0x4F60u, 0x597Du, 0x6E38u, 0x620Fu}) EXPECT_TRUE(font->hasGlyph(c)) << std::hex << c;
}

TEST_F(TextRendererTest, LinesBreakAtNewlinesAndWrapAtTheWidth) {
  struct Case {
    const char* text;
    float width;
    int lines;
  };
  // Width 0 means no wrapping. A trailing newline opens one more, empty line.
  const Case cases[] = {
      {"one line", 0, 1},          {"two\nlines", 0, 2}, {"trailing\n", 0, 2}, {"wrap these words please", 80, 4},
      {"你好你好你好你好", 50, 4},  // CJK breaks between characters
  };
  for (const Case& c : cases) {
    TextStyle s = style(20);
    s.dimensions = Size(c.width, 0);
    TextBitmap b;
    ASSERT_TRUE(renderText(c.text, s, b)) << c.text;
    EXPECT_EQ(b.lines, c.lines) << c.text << " in " << c.width;
    if (c.width > 0) {
      EXPECT_EQ(b.contentSize.width, c.width) << c.text;
      InkBox ink = inkBox(b.rgba, b.width, b.height);
      EXPECT_LT(ink.right, static_cast<int>(c.width)) << c.text << ": ink past the wrap width";
    }
  }
}

TEST_F(TextRendererTest, AWordWiderThanTheLineIsSplitBetweenLetters) {
  auto font = FontFreeType::get(kFont);
  ASSERT_TRUE(font);
  // The advance depends on the size, so the size is set first, to the same 20 the style uses.
  font->setPixelSize(20);
  const int m = font->getAdvance('M');
  TextStyle s = style(20);
  // Room for three letters and one pixel over: with m = 17 the width is 52, three letters take 51
  // and four would take 68.
  s.dimensions = Size(static_cast<float>(3 * m + 1), 0);
  TextBitmap b;
  ASSERT_TRUE(renderText("MMMMMMMM", s, b));
  EXPECT_EQ(b.lines, 3) << "three letters a line: 3 + 3 + 2";
}

TEST_F(TextRendererTest, AlignmentMovesTheInkInsideAFixedBox) {
  // The checks inside are EXPECT because a fatal ASSERT returns no value, which a lambda returning
  // an InkBox cannot do.
  auto inkFor = [&](TextHAlignment h, TextVAlignment v) {
    TextStyle s = style(20);
    s.dimensions = Size(200, 100);
    s.hAlignment = h;
    s.vAlignment = v;
    TextBitmap b;
    EXPECT_TRUE(renderText("Hi", s, b));
    EXPECT_EQ(b.contentSize, Size(200, 100));
    return inkBox(b.rgba, b.width, b.height);
  };
  InkBox topLeft = inkFor(TextHAlignment::LEFT, TextVAlignment::TOP);
  InkBox centre = inkFor(TextHAlignment::CENTER, TextVAlignment::CENTER);
  InkBox bottomRight = inkFor(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
  EXPECT_LT(topLeft.left, 10);
  EXPECT_LT(topLeft.top, 20);
  EXPECT_NEAR((centre.left + centre.right) / 2.0, 100, 4);
  EXPECT_NEAR((centre.top + centre.bottom) / 2.0, 50, 8);
  EXPECT_GT(bottomRight.right, 190);
  EXPECT_GT(bottomRight.bottom, 80);
}

TEST_F(TextRendererTest, ColourOutlineAndShadowReachThePixels) {
  TextStyle plain = style(32);
  plain.textColor = Color4B(255, 0, 0, 255);
  TextBitmap b;
  ASSERT_TRUE(renderText("I", plain, b));
  // The threshold of 250 drops the soft edges, so the middle of this box falls on the solid stem.
  InkBox ink = inkBox(b.rgba, b.width, b.height, 250);
  ASSERT_FALSE(ink.empty());
  const uint8_t* core = pixel(b, (ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2);
  EXPECT_EQ(core[0], 255);
  EXPECT_EQ(core[1], 0);
  EXPECT_EQ(core[2], 0);

  TextStyle outlined = plain;
  outlined.outlineSize = 3;
  outlined.outlineColor = Color4B(0, 0, 255, 255);
  TextBitmap o;
  ASSERT_TRUE(renderText("I", outlined, o));
  EXPECT_EQ(o.contentSize.width, b.contentSize.width + 6);
  EXPECT_EQ(o.contentSize.height, b.contentSize.height + 6);
  // Just left of the stem, inside the outline ring: blue.
  InkBox red = inkBox(o.rgba, o.width, o.height, 250);
  int blueCount = 0;
  for (int x = 0; x < o.width; ++x) {
    const uint8_t* p = pixel(o, x, (red.top + red.bottom) / 2);
    if (p[2] == 255 && p[0] == 0 && p[3] == 255) ++blueCount;
  }
  // An outline of 3 gives about six blue pixels in the row; one side alone cannot reach four.
  EXPECT_GE(blueCount, 4) << "outline pixels on both sides of the stem";

  TextStyle shadowed = plain;
  shadowed.shadow = true;
  shadowed.shadowColor = Color4B(0, 255, 0, 255);
  // Positive y points up here, so -4 lowers the shadow; the bitmap grows by four rows and the text
  // box starts 4 above its bottom edge.
  shadowed.shadowOffset = Size(4, -4);
  TextBitmap s;
  ASSERT_TRUE(renderText("I", shadowed, s));
  EXPECT_EQ(s.width, b.width + 4);
  EXPECT_EQ(s.height, b.height + 4);
  EXPECT_EQ(s.contentOrigin, Vec2(0, 4)) << "the shadow hangs below the box";
  InkBox green = inkWhere(s, [](const uint8_t* p) { return p[1] > 200 && p[0] < 50; });
  InkBox text = inkWhere(s, [](const uint8_t* p) { return p[0] > 200; });
  ASSERT_FALSE(green.empty());
  EXPECT_GT(green.right, text.right) << "shadow to the right";
  EXPECT_GT(green.bottom, text.bottom) << "shadow below";
}

TEST_F(TextRendererTest, EmptyTextIsAnEmptyPictureWithTheBox) {
  TextStyle s = style();
  s.dimensions = Size(50, 20);
  TextBitmap b;
  // Having nothing to draw counts as success, and the requested box is still reported.
  EXPECT_TRUE(renderText("", s, b));
  EXPECT_EQ(b.width, 0);
  EXPECT_EQ(b.contentSize, Size(50, 20));
}

TEST_F(TextRendererTest, UnreadableFontsGiveNullAndALogLine) {
  struct Case {
    std::string file;
    const char* logged;
  };
  const Case cases[] = {
      {nodesFixture("fonts/garbage.ttf"), "not a font"},
      {nodesFixture("fonts/truncated.otf"), "not a font"},
      {nodesFixture("fonts/absent.ttf"), "not found"},
  };
  for (const Case& c : cases) {
    // Two cases expect the same words, so a line left over from the first could hide a missing one
    // in the second.
    platform::log::clearCapture();
    EXPECT_EQ(FontFreeType::get(c.file), nullptr) << c.file;
    EXPECT_TRUE(platform::log::contains("engine", c.logged)) << c.file;
    TextStyle s = style();
    s.fontFile = c.file;
    TextBitmap b;
    EXPECT_FALSE(renderText("abc", s, b));
    EXPECT_TRUE(b.rgba.empty());
  }
}

TEST_F(TextRendererTest, MalformedUtf8StillRenders) {
  TextBitmap b;
  // 0xFF never occurs in UTF-8, 0xC3 needs a continuation byte but meets a bracket, and E4 BD is a
  // three-byte character cut off by the end.
  ASSERT_TRUE(renderText(std::string("a\xff\xc3(b\xe4\xbd", 7), style(), b));
  EXPECT_FALSE(inkBox(b.rgba, b.width, b.height).empty());
}

}  // namespace
}  // namespace carnival::test
