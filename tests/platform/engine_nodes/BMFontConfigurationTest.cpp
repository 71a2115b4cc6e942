/*
 * Reads bitmap font descriptions in two ways: get takes a path and caches the font, while parse
 * takes the text itself. A good file is checked field by field, and bad text by a null result
 * together with a matching log line. The cache outlives a single test, so the fixture empties it
 * on teardown.
 */
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "NodesFixture.h"
#include "engine/BMFontConfiguration.h"
#include "engine/FileUtils.h"

using namespace engine;

namespace carnival::test {
namespace {

class BMFontConfigurationTest : public FilesFixture {
 protected:
  void TearDown() override {
    BMFontConfiguration::purgeCache();
    FilesFixture::TearDown();
  }
};

TEST_F(BMFontConfigurationTest, ReadsCommonPagesCharsAndKerning) {
  auto font = BMFontConfiguration::get(nodesFixture("fonts/digits.fnt"));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->getFace(), "Digits Bold");
  EXPECT_EQ(font->getLineHeight(), 10);
  EXPECT_EQ(font->getBase(), 8);
  ASSERT_EQ(font->getPages().size(), 1u);
  std::string page = font->getPages().at(0);
  // The expected page path keeps everything up to the last slash and swaps the name:
  // a/b/digits.fnt gives a/b/digits.png.
  std::string fnt = FileUtils::getInstance()->fullPathForFilename(nodesFixture("fonts/digits.fnt"));
  EXPECT_EQ(page, fnt.substr(0, fnt.rfind('/') + 1) + "digits.png") << "pages sit beside the .fnt file";

  const BMFontConfiguration::Char* one = font->getChar('1');
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->rect, Rect(8, 0, 8, 8));
  EXPECT_EQ(one->xOffset, -1);
  EXPECT_EQ(one->yOffset, 1);
  EXPECT_EQ(one->xAdvance, 7);
  // An unlisted character yields null, so callers have to check before they use the result.
  EXPECT_EQ(font->getChar('7'), nullptr);
  EXPECT_EQ(font->getKerning('0', '1'), -2);
  // Kerning pairs are ordered: 0 followed by 1 moves by -2, while 1 followed by 0 gives 0.
  EXPECT_EQ(font->getKerning('1', '0'), 0);
  EXPECT_EQ(BMFontConfiguration::get(nodesFixture("fonts/digits.fnt")), font) << "cached by path";
}

TEST_F(BMFontConfigurationTest, MalformedFilesGiveNullAndALogLine) {
  // Sound lines the rows are built from. Most rows drop or replace one of them, so the logged
  // reason can be traced to a single cause.
  const std::string common = "common lineHeight=10 base=8 scaleW=16 scaleH=8\n";
  const std::string page = "page id=0 file=\"p.png\"\n";
  const std::string ch = "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n";
  struct Case {
    const char* what;
    std::string text;
    const char* logged;
  };
  // The binary row gives its length of 10, because the literal starts with a zero byte and would
  // otherwise become an empty string, the same as the row before.
  const Case cases[] = {
      {"empty", "", "no common line"},
      {"binary", std::string("\x00\x01\x02garbage", 10), "no common line"},
      {"no page", common + ch, "no page"},
      {"no chars", common + page, "no characters"},
      {"zero line height", "common lineHeight=0 base=0\n" + page + ch, "bad lineHeight"},
      {"number with junk", "common lineHeight=1x base=0\n" + page + ch, "bad lineHeight"},
      {"huge number", "common lineHeight=99999999999999999999\n" + page + ch, "bad lineHeight"},
      {"unclosed quote", common + "page id=0 file=\"p.png\n" + ch, "unclosed quote"},
      {"negative width", common + page + "char id=65 x=0 y=0 width=-4 height=4\n", "char rect out of range"},
      {"char without rect", common + page + "char id=65\n", "bad char rect"},
      {"char on missing page", common + page + "char id=65 x=0 y=0 width=4 height=4 page=3\n",
       "page that is not listed"},
      {"page climbs out", common + "page id=0 file=\"../../secret.png\"\n" + ch, "leaves the font's folder"},
      {"absolute page", common + "page id=0 file=\"/etc/passwd\"\n" + ch, "leaves the font's folder"},
      {"bad kerning", common + page + ch + "kerning first=65 second=x amount=1\n", "bad kerning"},
  };
  for (const Case& c : cases) {
    platform::log::clearCapture();
    // Calling parse directly needs no file on disk and leaves the result out of the path lookup
    // that get does.
    EXPECT_EQ(BMFontConfiguration::parse(c.text, "fonts/", c.what), nullptr) << c.what;
    // Null alone would not tell the rows apart; the text shows that the input was refused for the
    // intended reason.
    EXPECT_TRUE(platform::log::contains("engine", c.logged)) << c.what << ": expected \"" << c.logged << "\"";
  }
}

TEST_F(BMFontConfigurationTest, MissingFileIsLogged) {
  EXPECT_EQ(BMFontConfiguration::get("nowhere/none.fnt"), nullptr);
  EXPECT_TRUE(platform::log::contains("engine", "nowhere/none.fnt not found"));
}

}  // namespace
}  // namespace carnival::test
