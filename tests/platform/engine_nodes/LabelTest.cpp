// Label settings and layout; no GL needed (textures keep their pixels).
#include <gtest/gtest.h>
#include <unistd.h>

#include "LogCapture.h"
#include "NodesFixture.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"

using namespace engine;

namespace carnival::test {
namespace {

class LabelTest : public EngineFixture {
 protected:
  void TearDown() override {
    // The system font file is a static setting shared by labels in the whole process, so a test
    // that points it elsewhere must have it put back here, or later tests would load the wrong
    // font.
    Label::setSystemFontFile(Label::kDefaultSystemFontFile);
    EngineFixture::TearDown();
  }
};

TEST_F(LabelTest, TextAndBoxAreReadBack) {
  Label* label =
      Label::createWithSystemFont("你好", "", 24, Size(200, 50), TextHAlignment::CENTER, TextVAlignment::CENTER);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getString(), "你好");
  EXPECT_EQ(label->getContentSize(), Size(200, 50));
  EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
  // Zero dimensions drop the fixed 200 x 50 box, so the content size becomes the measured text:
  // two glyphs at size 24, wider than one and well short of 200.
  label->setDimensions(0, 0);
  Size natural = label->getContentSize();
  EXPECT_LT(natural.width, 200);
  EXPECT_GT(natural.width, 24);
  label->setString("你好\n你好");
  EXPECT_EQ(label->getStringNumLines(), 2);
  EXPECT_GT(label->getContentSize().height, natural.height * 1.5f);
  // An outline of 2 adds 2 on both the left and the right, hence the 4 extra in width.
  label->enableOutline(Color4B::BLACK, 2);
  EXPECT_EQ(label->getContentSize().width, natural.width + 4) << "the outline grows the box";
  label->disableEffect();
  EXPECT_EQ(label->getContentSize().width, natural.width);
}

TEST_F(LabelTest, TheSystemFontIsASettingAndNamesFallBackToIt) {
  Label* byName = Label::createWithSystemFont("a", "Helvetica", 12);
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->getFontFileInUse(), Label::kDefaultSystemFontFile);
  // A name that is a font file is used as it is.
  const std::string own = scratch() + "own.ttc";
  // A link gives the real font a second path, so comparing paths shows which file was chosen.
  ASSERT_EQ(symlink(Label::kDefaultSystemFontFile, own.c_str()), 0);
  Label* byFile = Label::createWithSystemFont("a", own, 12);
  ASSERT_TRUE(byFile);
  EXPECT_EQ(byFile->getFontFileInUse(), own);

  // With the fallback itself unreadable, a family name has nothing left to resolve to and creation
  // returns null.
  Label::setSystemFontFile(nodesFixture("fonts/garbage.ttf"));
  EXPECT_EQ(Label::createWithSystemFont("a", "Helvetica", 12), nullptr);
  EXPECT_TRUE(platform::log::contains("engine", "not a font"));
}

TEST_F(LabelTest, ABadFontLeavesTheLabelAsItWas) {
  Label* label = Label::createWithTTF("abc", Label::kDefaultSystemFontFile, 20);
  ASSERT_TRUE(label);
  Size before = label->getContentSize();
  // Both setters fail on their files and must change nothing: type, size 20 and box stay as they
  // were.
  EXPECT_FALSE(label->setTTFConfig(TTFConfig(nodesFixture("fonts/garbage.ttf"), 40)));
  EXPECT_FALSE(label->setBMFontFilePath(nodesFixture("fonts/absent.fnt")));
  EXPECT_EQ(label->getLabelType(), Label::LabelType::TTF);
  EXPECT_EQ(label->getTTFConfig().fontSize, 20);
  EXPECT_EQ(label->getContentSize(), before);
  EXPECT_EQ(Label::createWithTTF("abc", nodesFixture("fonts/truncated.otf"), 20), nullptr);
}

}  // namespace
}  // namespace carnival::test
