// Texts, numbers in texts, file names, folders, click throttling.
#include <gtest/gtest.h>

#include <filesystem>

#include "BridgeFixture.h"
#include "engine/Clock.h"

using carnival::test::BridgeFixture;

namespace {

using Pieces = std::vector<std::string>;

// The separators are a set of characters, and a run of them counts as one cut, so "{0, 635}" by ",
// " gives two pieces. A leading run yields an empty first piece, a trailing run yields none, and
// an empty text yields one empty piece.
TEST(Texts, SplitOnRunsOfSeparatorCharacters) {
  struct Case {
    const char* text;
    const char* separators;
    Pieces pieces;
  } cases[] = {
      {"a,,b", ",", {"a", "b"}}, {",a", ",", {"", "a"}}, {"a,b,,", ",", {"a", "b"}},
      {"", ",", {""}},           {"a,b", "", {"a,b"}},   {"{0, 635}", ", ", {"{0", "635}"}},
      {"x", ",", {"x"}},
  };
  for (const Case& c : cases) {
    // The list starts with an entry to show that split appends and does not clear what the caller
    // passed in.
    Pieces out = {"kept"};
    VHUtils::split(c.text, c.separators, out);
    Pieces expected = {"kept"};
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(out, expected) << "\"" << c.text << "\" by \"" << c.separators << "\"";
  }
}

// `once` is the result of replacing the first match, `all` of replacing until none is left. For
// "aab" with "ab" to "b", the first pass gives "ab", which matches again and ends as "b". Where
// the replacement holds the searched text, that would go on forever, so each original match is
// replaced once: "a.b.c" becomes "a..b..c".
TEST(Texts, ReplaceAndReplaceAllAlwaysEnd) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* once;
    const char* all;
  } cases[] = {
      {"a-b-c", "-", "+", "a+b-c", "a+b+c"},
      {"aaa", "a", "", "aa", ""},
      {"aab", "ab", "b", "ab", "b"},  // every pass searches from the start again
      {"x", "x", "xx", "xx", "xx"},   // the replacement holds the searched text
      {"a.b.c", ".", "..", "a..b.c", "a..b..c"},
      {"abc", "z", "y", "abc", "abc"},
      {"abc", "", "y", "yabc", "abc"},  // an empty search text is refused by replaceAll
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VHUtils::replace(c.text, c.from, c.to), c.once) << c.text << " " << c.from;
    EXPECT_EQ(VHUtils::replaceAll(c.text, c.from, c.to), c.all) << c.text << " " << c.from;
  }
  std::string text = "abc";
  // These overloads take a string object and report whether anything was replaced; both calls
  // leave it as it was.
  EXPECT_FALSE(VHUtils::replaceAll(text, "", "y"));
  EXPECT_FALSE(VHUtils::replace(text, "z", "y"));
}

TEST(Texts, PrefixesSuffixesAndEquality) {
  EXPECT_TRUE(VHUtils::startWith("fguest_crown_3", "fguest_"));
  EXPECT_TRUE(VHUtils::startWith("abc", ""));
  EXPECT_FALSE(VHUtils::startWith("ab", "abc"));
  // The suffix occurs twice, so a search that stopped at the first ".png" would give the wrong
  // answer.
  EXPECT_TRUE(VHUtils::endWith(std::string("a.png.png"), ".png"));
  EXPECT_FALSE(VHUtils::endWith("a.PNG", ".png"));
  // The text is shorter than the suffix, a case where subtracting the lengths would go below zero.
  EXPECT_FALSE(VHUtils::endWith("ng", ".png"));
  EXPECT_FALSE(VHUtils::equals("a", nullptr));
  EXPECT_TRUE(VHUtils::equals(std::string("a"), "a"));
}

TEST(NumbersInTexts, PositionsIntegersAndColours) {
  struct Position {
    const char* text;
    float x, y;
  } positions[] = {
      {"{-0.7, 0.7}", -0.7f, 0.7f}, {"{320,50}", 320, 50}, {"[1,2]", 1, 2}, {"{3,}", 3, 0},
      {"no comma", 11, 22},  // untouched
  };
  for (const Position& p : positions) {
    // Starting values that no input contains make an untouched output visible: "no comma" leaves
    // 11 and 22, while "{3,}" does write a 0 to y.
    float x = 11, y = 22;
    VHUtils::parsePositionCString(p.text, x, y);
    EXPECT_FLOAT_EQ(x, p.x) << p.text;
    EXPECT_FLOAT_EQ(y, p.y) << p.text;
  }

  // A trailing comma adds no number, and a piece that is not a number counts as 0: "1," gives {1},
  // "x,2" gives {0, 2}.
  struct Ints {
    const char* text;
    std::vector<int> numbers;
  } ints[] = {{"3,12,7", {3, 12, 7}}, {"5", {5}}, {"1,", {1}}, {"", {}}, {"x,2", {0, 2}}};
  for (const Ints& c : ints) {
    std::vector<int> out;
    VHUtils::parseIntString(c.text, out);
    EXPECT_EQ(out, c.numbers) << c.text;
  }

  EXPECT_EQ(VHUtils::parseColorString("255|128|0"), engine::Color3B(255, 128, 0));
  // Each part is cut to one byte, so 256 becomes 0 and -1 becomes 255; a fourth number is ignored.
  // With fewer than three numbers the result is black.
  EXPECT_EQ(VHUtils::parseColorString("256|-1|7|9"), engine::Color3B(0, 255, 7));
  EXPECT_EQ(VHUtils::parseColorString("255|128"), engine::Color3B::BLACK);
}

TEST(NumbersInTexts, PaddedNumbersAndFileNames) {
  EXPECT_EQ(VHUtils::stringAddInt("_utilsTimer", 7, 1), "_utilsTimer7");
  EXPECT_EQ(VHUtils::stringAddInt("f", 5, 3), "f005");
  // The width is a minimum that includes the minus sign: -5 at width 3 gives "-05", and 12345
  // keeps all its digits.
  EXPECT_EQ(VHUtils::stringAddInt("f", -5, 3), "f-05");
  EXPECT_EQ(VHUtils::stringAddInt("f", 12345, 3), "f12345");
  std::string text = "n";
  VHUtils::stringAddInt(text, 42, 4);
  EXPECT_EQ(text, "n0042");

  EXPECT_EQ(VHUtils::createFileName("icon/", 3, 3), "icon/003.png");
  EXPECT_EQ(VHUtils::createFileName("icon/", 3, 2, ".jpg"), "icon/03.jpg");
  // Neither text is a format.
  EXPECT_EQ(VHUtils::createFileName("100%s/", 1, 1, ".%d%n"), "100%s/1.%d%n");
  // One width serves both numbers, here 2 and 15.
  EXPECT_EQ(VHUtils::createFileNameSuffix("p", 2, 15, 2), "p02-15.png");

  std::string longPrefix(150, 'x');
  // Three names numbered from 9 at width 2, so they run 09, 10, 11. The caller owns the list and
  // gives it back with the same count.
  char** list = VHUtils::createFileList(longPrefix.c_str(), 3, 9, 2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::string(list[0]), longPrefix + "09.png") << "no length limit";
  EXPECT_EQ(std::string(list[2]), longPrefix + "11.png");
  VHUtils::deleteFileList(list, 3);
  // A count of 0 gives null, so there is no list to give back.
  EXPECT_EQ(VHUtils::createFileList("p", 0, 0, 1), nullptr);
}

TEST(FileNames, PartsNumbersAndSuffixes) {
  EXPECT_EQ(VHUtils::getFileNameNo("game/03_minigame/p002/icon/crown/004.png"), 4);
  // A number is read only from a name inside a folder and with an extension; otherwise the result
  // is -1, even for "005.png".
  EXPECT_EQ(VHUtils::getFileNameNo("005.png"), -1);
  EXPECT_EQ(VHUtils::getFileNameNo("dir/name"), -1);
  EXPECT_EQ(VHUtils::getFilePath("temp_photo.png"), "");
  EXPECT_EQ(VHUtils::getFilePath("a/b/c.png"), "a/b/");
  EXPECT_EQ(VHUtils::getFileName("button/next.png"), "next.png");

  struct Case {
    const char* name;
    const char* removed;
  } cases[] = {
      {"game/01_common/animeicon/p003_002.png", "game/01_common/animeicon/p003.png"},
      {"game/01_common/x.png", "game/01_common/x.png"},  // the "_" is in a folder
      {"a_b.c_d", "a_b.c"},                              // after the last "."
      {"a_b", "a_b"},                                    // no "."
  };
  for (const Case& c : cases) EXPECT_EQ(VHUtils::removeFileSuffix(c.name, "_"), c.removed) << c.name;

  // An existing suffix is replaced, not added to: "music_on" becomes "music_s". Without one the
  // text goes in before the extension, and a name without an extension is returned unchanged.
  EXPECT_EQ(VHUtils::addFileSuffix("button/music_on.png", "_", "s"), "button/music_s.png");
  EXPECT_EQ(VHUtils::addFileSuffix("button/music.png", "_", "s"), "button/music_s.png");
  EXPECT_EQ(VHUtils::addFileSuffix("button/music.png", "_", 2), "button/music_2.png");
  EXPECT_EQ(VHUtils::addFileSuffix("button/music", "_", "s"), "button/music");
}

class Helpers : public BridgeFixture {};

TEST_F(Helpers, CanClickRefusesWithinTheIntervalOfTheLastAllowedClick) {
  // The rows share one key and one clock, so their order matters. A click passes only when more
  // than the interval has gone by since the last allowed one: 300 + 200 = 500 ms is refused, 501
  // ms passes. Refused clicks do not restart the wait, or the click at 501 ms would be refused as
  // well.
  struct Step {
    int64_t advanceMs;
    long interval;
    bool allowed;
  } steps[] = {
      {0, 500, true},                            // new key
      {0, 500, false},                           // same millisecond
      {300, 500, false}, {200, 500, false},      // 500 ms after the allowed one: still refused
      {1, 500, true},                            // 501 ms
      {0, 0, false},                             // interval 0: the same millisecond is refused
      {1, 0, true},      {-3600000, 500, true},  // the clock was set back an hour
      {100, 500, false},                         // counted from that new time
  };
  for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
    if (steps[i].advanceMs >= 0) {
      engine::Clock::advanceMillis(steps[i].advanceMs);
    } else {
      // Sets the wall clock back outright. A plain difference would then be negative and block the
      // key for about an hour; the click must be allowed instead.
      engine::Clock::setWallMillis(engine::Clock::wallMillis() + steps[i].advanceMs);
    }
    EXPECT_EQ(VHUtils::canClick("doll_icon_click", steps[i].interval), steps[i].allowed) << "step " << i;
  }
  EXPECT_TRUE(VHUtils::canClick("other key", 500)) << "keys are throttled separately";
}

TEST_F(Helpers, DatesComeFromTheEngineClock) {
  // The virtual clock starts at 2026-03-14 09:26:53 UTC; tests run with TZ=UTC.
  EXPECT_EQ(VHUtils::getSystemYMD(), "20260314");
  EXPECT_EQ(VHUtils::getSystemYMDHMS(), "20260314092653");
  EXPECT_EQ(VHUtils::millisecond(), engine::Clock::wallMillis());
  EXPECT_EQ(VHUtils::randomInt(0), 0);
}

TEST_F(Helpers, WritableSubFoldersAreCreatedOneLevelAtATime) {
  std::string path = VHUtils::getWritableFolderPath("photos/2026");
  EXPECT_EQ(path, writable() + "photos/2026/");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(VHUtils::getCachesFolderPath(""), writable());
  // A slash already at the end is not doubled.
  EXPECT_EQ(VHUtils::getWritableFolderPath("photos/"), writable() + "photos/");
}

TEST_F(Helpers, CopyFileLeavesTheTargetAloneWhenTheSourceIsMissing) {
  // The target exists beforehand, so a copy that opened it for writing before finding the source
  // missing would empty it and fail the check.
  std::string target = putFile("target.png", "old picture");
  EXPECT_FALSE(VHUtils::copyFile((scratch() + "missing.png").c_str(), target.c_str()));
  EXPECT_EQ(slurp(target), "old picture");

  // The length is given because the bytes contain a zero: 3 + 1 + 7 + 1 = 12. A copy that treated
  // them as text would stop after "new".
  std::string bytes("new\0picture\xff", 12);
  std::string source = putFile("source.png", bytes);
  EXPECT_TRUE(VHUtils::copyFile(source.c_str(), target.c_str()));
  EXPECT_EQ(slurp(target), bytes);
}

TEST_F(Helpers, FolderFilesFromTheJavaSideOrReadDirectly) {
  std::string folder = scratch() + "album";
  putFile("album/b.png", "b");
  putFile("album/a.png", "a");
  putFile("album/c.PNG", "c");
  putFile("album/.hidden.png", "h");
  // A folder whose own name ends in the suffix. It must not be listed, nor may the file inside it,
  // the hidden file or the one with the upper-case ending.
  putFile("album/dir.png/inner.png", "i");

  struct Case {
    bool direct;
    int order;
    Pieces names;
  } cases[] = {
      {false, 0, {"a.png", "b.png"}},  // the Java side's listing
      {true, 1, {"a.png", "b.png"}},
      {true, 2, {"b.png", "a.png"}},
  };
  for (const Case& c : cases) {
    // This setting picks the route: a folder under the private data folder is read directly, with
    // no call of code 28, and another one is listed by the Java side.
    VHUtils::setPrivateDataFolder(c.direct ? scratch() : "/data/data/");
    javaSide().clearCalls();
    Pieces out;
    VHUtils::getFolderFiles(folder.c_str(), out, ".png", c.order);
    Pieces expected;
    for (const auto& name : c.names) expected.push_back(folder + "/" + name);
    EXPECT_EQ(out, expected) << "direct " << c.direct << " order " << c.order;
    EXPECT_EQ(javaSide().callsWithCode(28).size(), c.direct ? 0u : 1u);
  }

  // The Java side's order is kept, reversed with order 2; text after the
  // last "|" is ignored.
  VHUtils::setPrivateDataFolder("/data/data/");
  javaSide().setReply(28, "b.png|c.png|a.png|tail");
  Pieces out;
  VHUtils::getFolderFiles("/sdcard/DCIM", out, ".png", 2);
  EXPECT_EQ(out, (Pieces{"/sdcard/DCIM/a.png", "/sdcard/DCIM/c.png", "/sdcard/DCIM/b.png"}));
  // The request packs folder and suffix into one text, separated by "|".
  EXPECT_EQ(javaSide().calls().back().text, "/sdcard/DCIM|.png");
}

}  // namespace
