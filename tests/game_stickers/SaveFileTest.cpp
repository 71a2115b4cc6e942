// The sticker save file: what is written, what is read back, and what a
// damaged or hand-made file does.
#include <gtest/gtest.h>

#include <fstream>

#include "LogCapture.h"
#include "StickerFixture.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "engine/FileUtils.h"
#include "support/SoundFiles.h"

using carnival::test::nearly;
using carnival::test::timesPlayed;
using engine::Node;
using engine::Vec2;

namespace {

// Each test writes a file, through saveToFile or by hand through writeSave, loads it into a layer
// and judges the result by counts, world positions and captured log lines. The inherited `layer`
// has its origin at world (300, 250).
class SaveFile : public carnival::test::OnMaskLayer {
 protected:
  // A fresh layer over the same mask, its area somewhere else on screen.
  DecorationLayer* otherLayer() {
    // This area is centred at (550, 260), which puts the new layer's origin at world (450, 210).
    // Points saved in layer space instead of screen space would come back 150 to the right and 40
    // lower.
    return DecorationLayer::create(addArea("mask.png", kAreaX + 150, kAreaY - 40), false, false);
  }
  // Returns the strings under "decos" in file order. The name is used as given, so it needs its
  // ".plist" here, while saveToFile and addDecosFromFile also take it without.
  std::vector<std::string> entries(const std::string& fileName) const {
    std::vector<std::string> out;
    engine::ValueMap root = files->getValueMapFromFile(writable() + fileName);
    for (const engine::Value& v : root["decos"].asValueVector()) out.push_back(v.asString());
    return out;
  }
};

TEST_F(SaveFile, TheExampleEntryGoesOutAndComesBackAtTheSameScreenPoint) {
  Node* sticker = layer->addDecoration(kSticker, Vec2(640, 384.5f), true, nullptr, false);
  ASSERT_NE(sticker, nullptr);
  advance(1.0);
  sticker->setRotation(15);
  sticker->setScale(1.2f);
  ASSERT_TRUE(layer->saveToFile("p005_deco"));
  // The fields are file, point, rotation, scale and category, joined by "#". The point keeps one
  // decimal, the other two numbers six, and the null category passed to addDecoration is written
  // out as "common_category".
  ASSERT_EQ(entries("p005_deco.plist"),
            (std::vector<std::string>{"star.png#{640.0,384.5}#15.000000#1.200000#common_category"}));

  DecorationLayer* moved = otherLayer();
  advance(1.0);  // the add sound's throttle is open again
  moved->addDecosFromFile("p005_deco.plist");
  ASSERT_EQ(moved->getDecorationsCount(DecorationLayer::kDefaultCategory), 1);
  Node* loaded = moved->getDecorations(nullptr).front().get();
  // The same screen point is a different layer point now: (340, 134.5) over the first area, (190,
  // 174.5) over the second.
  EXPECT_TRUE(nearly(worldOf(loaded), Vec2(640, 384.5f)));
  EXPECT_FLOAT_EQ(loaded->getRotation(), 15);
  EXPECT_FLOAT_EQ(loaded->getScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(loaded->getScaleY(), 1.2f);
  // No swing may run on a loaded sticker, or its saved angle of 15 would drift. The half second
  // further down checks the same by its effect.
  EXPECT_EQ(loaded->getActionByTag(KXActionHelper::kTagClockSwing), nullptr);
  EXPECT_EQ(VHBase::convertToVHBase(loaded)->getUserTag(), 1.0f);
  // Zero proves a silent load because the throttle was open; a closed one would give zero for a
  // sound that was asked for.
  EXPECT_EQ(timesPlayed(kAddSoundFile), 0);
  advance(0.5);
  EXPECT_FLOAT_EQ(loaded->getRotation(), 15);
}

TEST_F(SaveFile, EntriesFollowTheDrawingOrderWithSkeletonsByTheirBasePath) {
  layer->setMaxDecorations(5, "littledeco_category");
  Node* back = layer->addDecoration(kSticker, Vec2(320, 260), true, nullptr, false);
  layer->addDecoration(kSkeleton, Vec2(330, 270), false, "littledeco_category", false);
  // The star was added first and is drawn last from here on, so the file must list it after the
  // toy. Without this line, adding order and drawing order would agree and the check could not
  // tell them apart.
  back->setLocalZOrder(DecorationLayer::kDecorationZOrder);  // brought to the front, as a drop does
  ASSERT_TRUE(layer->saveToFile("p005_deco.plist"));
  EXPECT_EQ(entries("p005_deco.plist"),
            (std::vector<std::string>{"toy#{330.0,270.0}#0.000000#1.000000#littledeco_category",
                                      "star.png#{320.0,260.0}#0.000000#1.000000#common_category"}));
  // A name that already ends in ".plist" is not extended a second time.
  EXPECT_FALSE(files->isFileExist(writable() + "p005_deco.plist.plist"));
}

TEST_F(SaveFile, AnEmptyLayerSavesAnEmptyListThatLoadsNothing) {
  ASSERT_TRUE(layer->saveToFile("empty"));
  // The key is written even for an empty list. It separates a layer saved empty, which loads
  // silently, from a file without a list, which is logged.
  EXPECT_NE(saved("empty.plist").find("<key>decos</key>"), std::string::npos);
  EXPECT_TRUE(entries("empty.plist").empty());
  platform::log::clearCapture();
  layer->addDecosFromFile("empty");
  // A file that does not exist counts as nothing saved yet: no stickers and no log line.
  layer->addDecosFromFile("never_saved");
  EXPECT_EQ(layer->getDecorationsCount(nullptr), 0);
  EXPECT_TRUE(platform::log::capturedWithTag("VHUtils").empty());
}

TEST_F(SaveFile, LoadingTwiceDoublesUpToEachLimit) {
  // Null stands for the default category here, but in getDecorationsCount it counts across
  // categories: after the first load, two common stickers and one "deco" give 3.
  layer->setMaxDecorations(3, nullptr);
  layer->setMaxDecorations(10, "deco");
  writeSave("twice.plist", {"star.png#{320.0,260.0}#0#1#common_category", "star.png#{330.0,260.0}#0#1#common_category",
                            "star.png#{340.0,260.0}#0#1#deco"});
  layer->addDecosFromFile("twice");
  EXPECT_EQ(layer->getDecorationsCount(nullptr), 3);
  layer->addDecosFromFile("twice");
  // The second load offers two more common stickers to a category holding 2 of 3, so one is added
  // and the other dropped. "deco" has room for 10 and goes from 1 to 2.
  EXPECT_EQ(layer->getDecorationsCount(DecorationLayer::kDefaultCategory), 3);
  EXPECT_EQ(layer->getDecorationsCount("deco"), 2);
}

TEST_F(SaveFile, UnreadableEntriesAreSkippedWithOneLinePerFile) {
  // Eight entries: six unreadable, one good, one without room. An extra "#" makes six fields out
  // of five, and 1e39 is beyond the largest float, about 3.4e38, so it is refused like the
  // infinite rotation.
  writeSave("odd.plist", {
                             "a#b.png#{320.0,260.0}#0#1#common_category",   // "#" in the file name
                             "star.png#{320.0,260.0}#0#1#common#category",  // "#" in the category
                             "star.png#{320.0,260.0}#0#1",                  // four fields
                             "star.png#{nan,260.0}#0#1#common_category", "star.png#{320.0,260.0}#inf#1#common_category",
                             "star.png#{320.0,260.0}#0#1e39#common_category",
                             "star.png#{330.0,270.0}#0#1#common_category",  // the one to keep
                             "star.png#{320.0,260.0}#0#1#no_limit",         // dropped silently
                         });
  layer->addDecosFromFile("odd");
  EXPECT_EQ(layer->getDecorationsCount(nullptr), 1);
  EXPECT_TRUE(nearly(worldOf(layer->getDecorations(nullptr).front().get()), Vec2(330, 270)));
  EXPECT_EQ(platform::log::countContaining("VHUtils", "addDecosFromFile"), 1u);
  EXPECT_TRUE(platform::log::contains("VHUtils", "6 entries skipped"));
  // Loading gives an unknown category no limit of its own. With a limit of 0 its entry is well
  // formed but has no room, which is why the logged count is 6 and not 7.
  EXPECT_EQ(layer->getMaxDecosCount("no_limit"), 0);
}

TEST_F(SaveFile, AFileNamedInAnEntryMustBeAPlainResourcePath) {
  writePixels("stickers/bow.png", 10, 10, std::vector<engine::Color4B>(100, engine::Color4B(0, 255, 0, 255)));
  // A real picture lies at the absolute path used below, so that entry is refused for the form of
  // its path and not because the file is missing.
  putFile("outside.png", slurp(scratch() + "pics/star.png"));
  const std::string outside = scratch() + "outside.png";
  // Refused are a leading "..", a ".." further in, an absolute path, a backslash and an empty
  // name. A forward slash into a subfolder is allowed.
  writeSave("paths.plist", {
                               "../star.png#{320.0,260.0}#0#1#common_category",
                               "stickers/../star.png#{320.0,260.0}#0#1#common_category",
                               outside + "#{320.0,260.0}#0#1#common_category",
                               "stickers\\bow.png#{320.0,260.0}#0#1#common_category",
                               "#{320.0,260.0}#0#1#common_category",
                               "star.png#{330.0,270.0}#0#1#common_category",
                               "stickers/bow.png#{340.0,280.0}#0#1#common_category",
                           });
  layer->addDecosFromFile("paths");
  std::vector<std::string> loaded;
  // The cast needs every loaded sticker to be a picture; a skeleton entry in this list would make
  // it null.
  for (const auto& node : layer->getDecorations(nullptr))
    loaded.push_back(dynamic_cast<VHSprite*>(node.get())->getSpriteFileName());
  EXPECT_EQ(loaded, (std::vector<std::string>{"star.png", "stickers/bow.png"}));
  EXPECT_EQ(platform::log::countContaining("VHUtils", "addDecosFromFile"), 1u);
  EXPECT_TRUE(platform::log::contains("VHUtils", "5 entries refused"));
  EXPECT_TRUE(platform::log::contains("VHUtils", "\"../star.png\""));
}

TEST_F(SaveFile, AnEntryBelowMinus999IsPlacedAtARandomSpotOfTheMask) {
  writeSave("random.plist", {"star.png#{-1000.0,-1000.0}#0#1#common_category"});
  layer->addDecosFromFile("random");
  ASSERT_EQ(layer->getDecorationsCount(nullptr), 1);
  // The opaque box covers 40 x 40 of 200 x 100 pixels, about 8 percent, so a spot chosen without
  // regard to the mask would rarely pass.
  EXPECT_FALSE(KXUtils::isPointTransparentInImage(layer->getDecorations(nullptr).front()->getPosition(),
                                                  layer->getEnableAreaImage()));
}

TEST_F(SaveFile, AFileWithoutAListOfStickersLoadsNothingWithOneLine) {
  struct Case {
    const char* name;
    const char* content;
  } cases[] = {
      {"no_key.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>toys</key><array/></dict></plist>"},
      {"a_text.plist",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>decos</key><string>star.png</string></dict></plist>"},
      {"an_array.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>"},
      {"torn.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>decos</key><array><string>st"},
      {"not_xml.plist", "\x89PNG garbage"},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the load reads it. Binary mode keeps the bytes unchanged.
    std::ofstream(writable() + c.name, std::ios::binary) << c.content;
    // Cleared for each case, so the exact count of 1 below belongs to this file alone.
    platform::log::clearCapture();
    layer->addDecosFromFile(c.name);
    EXPECT_EQ(layer->getDecorationsCount(nullptr), 0) << c.name;
    EXPECT_EQ(platform::log::countContaining("VHUtils", "addDecosFromFile"), 1u) << c.name;
  }
}

TEST_F(SaveFile, AWriteLeavesNoTemporaryBehindAndRemovesOneACrashLeft) {
  // Stands in for a write cut short: the target's name, ".tmp." and a suffix. The next save to
  // that target must remove it.
  std::ofstream(writable() + "p005_deco.plist.tmp.Ab12Cd") << "half a file";
  layer->addDecoration(kSticker, Vec2(320, 260), true, nullptr, false);
  ASSERT_TRUE(layer->saveToFile("p005_deco"));
  EXPECT_EQ(files->listFiles(writable()), (std::vector<std::string>{"p005_deco.plist"}));

  // Loading clears leftovers too, without a save in between.
  std::ofstream(writable() + "p005_deco.plist.tmp.Zz99Yy") << "half a file";
  layer->addDecosFromFile("p005_deco");
  EXPECT_EQ(files->listFiles(writable()), (std::vector<std::string>{"p005_deco.plist"}));
  // The sticker already on the layer plus its saved copy: a load adds to what is there and does
  // not clear it first.
  EXPECT_EQ(layer->getDecorationsCount(nullptr), 2);
}

TEST_F(SaveFile, AFailedWriteSaysSoAndKeepsTheOldFile) {
  layer->addDecoration(kSticker, Vec2(320, 260), true, nullptr, false);
  ASSERT_TRUE(layer->saveToFile("p005_deco"));
  const std::string before = saved("p005_deco.plist");
  platform::log::clearCapture();
  // The folder is missing and saveToFile does not create it, so the call returns false and logs
  // one line.
  EXPECT_FALSE(layer->saveToFile("no_such_folder/p005_deco"));
  EXPECT_EQ(platform::log::countContaining("VHUtils", "could not be saved"), 1u);
  EXPECT_EQ(saved("p005_deco.plist"), before);
}

}  // namespace
