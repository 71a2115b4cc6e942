/*
 * Drives the settings store through its file: values are set, flushed or left pending, then the
 * instance is dropped with simulateKill or resetInstance and asked again. After such a drop the
 * getters have to answer from UserSettings.xml, which shows what really reached the disk. Other
 * tests plant broken files or leftover temporaries by hand and check both the values returned and
 * the files that remain in the writable folder.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "LogCapture.h"
#include "engine/FileUtils.h"
#include "engine/UserSettings.h"
#include "support/FilesFixture.h"

using namespace engine;

namespace {

class Settings : public carnival::test::FilesFixture {
 protected:
  std::string file() const { return writable() + "UserSettings.xml"; }
  // Asks for the instance at each use instead of keeping a pointer, because the tests drop the
  // instance midway.
  static UserSettings* store() { return UserSettings::getInstance(); }
};

TEST_F(Settings, FlushedValuesSurviveAKill) {
  store()->setBoolForKey("sound", true);
  store()->setIntegerForKey("coins", -1234567);
  store()->setFloatForKey("volume", 0.7f);
  store()->setDoubleForKey("played", 12345.678901234);
  // The markup characters need escaping, and the line end is a trap of its own: an XML parser
  // turns a literal carriage return plus line feed into a single line feed, so the pair survives
  // only if the writer encodes it.
  store()->setStringForKey("name", "Zo\xc3\xab <&> \"the\" best\r\n");
  store()->setStringForKey("gone", "soon");
  store()->deleteValueForKey("gone");
  // Deleting "gone" leaves it in the set, since a removal is a pending change like a write, even
  // for a value that had not been flushed.
  EXPECT_EQ(store()->unflushedKeys(), (std::set<std::string>{"coins", "gone", "name", "played", "sound", "volume"}));
  ASSERT_TRUE(store()->flush());
  EXPECT_TRUE(store()->unflushedKeys().empty());
  EXPECT_EQ(store()->getFilePath(), file());

  // Pending and loaded values are gone after this, so the checks below read what flush wrote.
  UserSettings::simulateKill();
  EXPECT_TRUE(store()->getBoolForKey("sound"));
  EXPECT_EQ(store()->getIntegerForKey("coins"), -1234567);
  EXPECT_EQ(store()->getFloatForKey("volume"), 0.7f);
  // Compared exactly on purpose: the stored digits have to be enough to bring back the same
  // double.
  EXPECT_EQ(store()->getDoubleForKey("played"), 12345.678901234);
  EXPECT_EQ(store()->getStringForKey("name"), "Zo\xc3\xab <&> \"the\" best\r\n");
  EXPECT_FALSE(store()->hasKey("gone"));
  EXPECT_TRUE(store()->unflushedKeys().empty());
  EXPECT_TRUE(platform::log::capturedWithTag("engine").empty());
}

TEST_F(Settings, UnflushedWritesAreLostAndTheFileStaysIntact) {
  store()->setIntegerForKey("level", 3);
  store()->setStringForKey("hat", "red");
  ASSERT_TRUE(store()->flush());
  // The raw bytes are kept so that the later check also notices a rewrite with equal content but
  // another form.
  const std::string flushed = slurp(file());

  // One overwrite, one new key and one removal, so all three kinds of pending change are tried
  // against the same file.
  store()->setIntegerForKey("level", 4);
  store()->setStringForKey("shoes", "blue");
  store()->deleteValueForKey("hat");
  EXPECT_EQ(store()->unflushedKeys(), (std::set<std::string>{"hat", "level", "shoes"}));
  UserSettings::simulateKill();

  EXPECT_EQ(slurp(file()), flushed);
  ValueMap onDisk = files->getValueMapFromFile(file());
  EXPECT_EQ(onDisk.size(), 2u);
  EXPECT_EQ(store()->getIntegerForKey("level"), 3);
  EXPECT_EQ(store()->getStringForKey("hat"), "red");
  EXPECT_FALSE(store()->hasKey("shoes"));
  // The listing also proves that no temporary file or copy was left beside the settings.
  EXPECT_EQ(files->listFiles(writable()), std::vector<std::string>{"UserSettings.xml"});
}

TEST_F(Settings, MissingKeysAndUnparsableTextsGiveTheDefault) {
  EXPECT_EQ(store()->getIntegerForKey("none", 9), 9);
  EXPECT_EQ(store()->getStringForKey("none", "dflt"), "dflt");
  EXPECT_FALSE(store()->hasKey("none"));
  // A null key is treated like a missing one and yields the default.
  EXPECT_EQ(store()->getIntegerForKey(nullptr, 5), 5);

  // Each row holds a text and what the getters must make of it. A getter takes the whole text or
  // falls back to its default: "3.5" is a double but no integer, so it gives 3.5 and 77, and
  // 99999999999 is too large for an int but fine as a double.
  struct Case {
    const char* stored;
    // The default is true, so only the rows with false here show that a text was really parsed.
    bool asBool;
    int asInt;
    double asDouble;
  };
  // Defaults used below: true, 77, 0.25.
  const Case cases[] = {
      {"abc", true, 77, 0.25},
      {"", true, 77, 0.25},
      {"12px", true, 77, 0.25},
      {"3.5", true, 77, 3.5},
      {"99999999999", true, 77, 99999999999.0},
      {"false", false, 77, 0.25},
      {"0", false, 0, 0.0},
      {"-8", true, -8, -8.0},
  };
  for (const Case& c : cases) {
    store()->setStringForKey("k", c.stored);
    EXPECT_EQ(store()->getBoolForKey("k", true), c.asBool) << c.stored;
    EXPECT_EQ(store()->getIntegerForKey("k", 77), c.asInt) << c.stored;
    EXPECT_EQ(store()->getDoubleForKey("k", 0.25), c.asDouble) << c.stored;
    // The float has to equal the double after rounding: 99999999999 becomes 99999997952 in both.
    EXPECT_EQ(store()->getFloatForKey("k", 0.25f), static_cast<float>(c.asDouble)) << c.stored;
  }
}

TEST_F(Settings, FloatsAndDoublesRoundTripExactly) {
  // 16777217 is 2^24 + 1, which a float can't hold, so the literal is already 16777216 when it is
  // stored. The same happens to 9007199254740993 (2^53 + 1) among the doubles.
  const float floats[] = {0.1f,  1.0f / 3.0f, FLT_MIN,    FLT_MAX, std::numeric_limits<float>::denorm_min(),
                          -0.0f, 16777217.0f, 3.14159265f};
  const double doubles[] = {
      0.1,  1.0 / 3.0,          DBL_MIN,          DBL_MAX, std::numeric_limits<double>::denorm_min(),
      -0.0, 9007199254740993.0, 2.718281828459045};
  for (size_t i = 0; i < std::size(floats); ++i) store()->setFloatForKey(("f" + std::to_string(i)).c_str(), floats[i]);
  for (size_t i = 0; i < std::size(doubles); ++i)
    store()->setDoubleForKey(("d" + std::to_string(i)).c_str(), doubles[i]);
  ASSERT_TRUE(store()->flush());
  UserSettings::simulateKill();
  for (size_t i = 0; i < std::size(floats); ++i) {
    // 42 is in neither table, so a value that failed to load can't pass for a stored one.
    float back = store()->getFloatForKey(("f" + std::to_string(i)).c_str(), 42.0f);
    // Bytes are compared because == takes -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << floats[i];
  }
  for (size_t i = 0; i < std::size(doubles); ++i) {
    double back = store()->getDoubleForKey(("d" + std::to_string(i)).c_str(), 42.0);
    EXPECT_EQ(std::memcmp(&back, &doubles[i], sizeof back), 0) << doubles[i];
  }
}

TEST_F(Settings, UnreadableFileGivesDefaultsAndIsKeptAsBadCopy) {
  store()->setIntegerForKey("coins", 50);
  ASSERT_TRUE(store()->flush());
  // Bytes the store wrote itself; the "truncated" row keeps their first two thirds.
  const std::string good = slurp(file());
  UserSettings::resetInstance();

  const std::pair<const char*, std::string> cases[] = {
      {"truncated", good.substr(0, good.size() * 2 / 3)},
      {"garbage", "\x01\x02 not xml at all"},
      {"empty", ""},
      {"wrong root", "<settings><coins>50</coins></settings>"},
  };
  for (const auto& [name, broken] : cases) {
    // The .bad copy of the previous row is removed along with this, so the copy checked further
    // down must come from this row.
    putFile("writable/UserSettings.xml", broken);
    ::unlink((file() + ".bad").c_str());
    platform::log::clearCapture();
    // The reset has to follow the planting of the file: the next store() call then meets the
    // broken text, and its log lines fall after the clearing.
    UserSettings::resetInstance();

    // The default -1 differs from the 50 saved at the start and from the 1, 2 and 3 set in the
    // rows, so an old value would show.
    EXPECT_EQ(store()->getIntegerForKey("coins", -1), -1) << name;
    EXPECT_EQ(platform::log::countContaining("engine", "UserSettings"), 1u) << name;
    EXPECT_TRUE(platform::log::contains("engine", "UserSettings.xml.bad")) << name;
    // Nothing rewrites the unreadable file before an explicit flush.
    store()->setIntegerForKey("coins", 1);
    UserSettings::simulateKill();
    EXPECT_EQ(slurp(file()), broken) << name;

    store()->setIntegerForKey("coins", 2);
    ASSERT_TRUE(store()->flush()) << name;
    // After the first flush the broken bytes must be in the copy, while the main file holds the
    // new value.
    EXPECT_EQ(slurp(file() + ".bad"), broken) << name;
    UserSettings::simulateKill();
    EXPECT_EQ(store()->getIntegerForKey("coins", -1), 2) << name;
    // Later flushes keep the copy as it is.
    store()->setIntegerForKey("coins", 3);
    ASSERT_TRUE(store()->flush()) << name;
    EXPECT_EQ(slurp(file() + ".bad"), broken) << name;
  }
}

// Each unreadable file is kept, newest first, up to three.
TEST_F(Settings, SeveralUnreadableFilesKeepTheirCopies) {
  // Four broken files against room for three copies, so the oldest has to drop out.
  const char* generations[] = {"first broken", "second broken", "third broken", "fourth broken"};
  for (const char* broken : generations) {
    // Overwrites the valid file that the flush of the previous round produced, so each round
    // starts from an unreadable one.
    putFile("writable/UserSettings.xml", broken);
    UserSettings::resetInstance();
    store()->setIntegerForKey("coins", 1);
    ASSERT_TRUE(store()->flush()) << broken;
  }
  // A new copy takes the plain .bad name and older ones move up a number: after the fourth round
  // the third is .bad.1, the second .bad.2, and the first is gone.
  EXPECT_EQ(slurp(file() + ".bad"), "fourth broken");
  EXPECT_EQ(slurp(file() + ".bad.1"), "third broken");
  EXPECT_EQ(slurp(file() + ".bad.2"), "second broken");
  EXPECT_EQ(files->listFiles(writable()),
            (std::vector<std::string>{"UserSettings.xml", "UserSettings.xml.bad", "UserSettings.xml.bad.1",
                                      "UserSettings.xml.bad.2"}));
  UserSettings::simulateKill();
  EXPECT_EQ(store()->getIntegerForKey("coins", -1), 1);
}

// Flushes killed mid-way leave temporaries; opening the store removes them
// and keeps the file the last whole flush wrote.
TEST_F(Settings, TemporariesOfKilledFlushesGoWhenTheStoreOpens) {
  store()->setIntegerForKey("coins", 5);
  ASSERT_TRUE(store()->flush());
  for (const char* name : {"UserSettings.xml.tmp.k1ll3d", "UserSettings.xml.tmp.Z9y8X7"})
    putFile(std::string("writable/") + name, "<?xml version=\"1.0\"?><plist><dict><key>coi");
  UserSettings::simulateKill();
  // This getter opens the store again, so it must come before the listing; the planted leftovers
  // are expected to go at that moment.
  EXPECT_EQ(store()->getIntegerForKey("coins", -1), 5);
  EXPECT_EQ(files->listFiles(writable()), std::vector<std::string>{"UserSettings.xml"});

  // The first run after a killed first flush: no file yet, the leftover goes too.
  files->removeFile(file());
  putFile("writable/UserSettings.xml.tmp.AAAAAA", "torn");
  UserSettings::simulateKill();
  EXPECT_FALSE(store()->hasKey("coins"));
  // Opening the store must not create a settings file either; that is left to flush.
  EXPECT_TRUE(files->listFiles(writable()).empty());
}

TEST_F(Settings, FollowsTheWritableFolder) {
  store()->setStringForKey("who", "first");
  // Needed before the folder changes, so that the value exists on disk when the store comes back
  // to it.
  ASSERT_TRUE(store()->flush());
  files->setWritablePath(scratch() + "other/");
  // No reset happens in between: the store has to notice the new folder by itself and not answer
  // with values of the old one.
  EXPECT_FALSE(store()->hasKey("who"));
  EXPECT_EQ(store()->getFilePath(), scratch() + "other/UserSettings.xml");
  files->setWritablePath(scratch() + "writable/");
  EXPECT_EQ(store()->getStringForKey("who"), "first");
}

}  // namespace
