// The sound catalogue in both row sets, group listing and rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SoundTestBase.h"
#include "audio/SoundTemplate.h"

namespace carnival::test {
namespace {

using Table = ConfigDataTemplate<SoundTemplate>;

// Both helpers reduce rows to keys: keysOf() keeps the order and duplicates it is given,
// keysWhere() sorts through its set.
class SoundTableTest : public SoundTestBase {
 protected:
  static std::vector<std::string> keysOf(const std::vector<SoundTemplate*>& rows) {
    std::vector<std::string> keys;
    for (const SoundTemplate* row : rows) keys.push_back(row->key);
    return keys;
  }
  // Keys of every row that passes `pick`, in key order.
  template <typename Pick>
  static std::set<std::string> keysWhere(Pick pick) {
    // The map itself is walked here, without find() or Lis(), so the rows have to be built for the
    // current language first.
    SoundTemplate::InitData();
    std::set<std::string> keys;
    for (const auto& [key, row] : Table::mapdata)
      if (pick(*row)) keys.insert(key);
    return keys;
  }
};

TEST_F(SoundTableTest, RowsAreTheSameInEverySet) {
  const SoundTemplate rows[] = {
      {"Common:button", "sound/button.mp3", "NoRepetitionRandom", 0, 0, false, "", 1},
      {"Common:Homepage1", "sound/homepage1.mp3", "NoRepetitionRandom", 0, 0, true, "", 1},
      {"Common:Homepage2", "sound/Common_040.mp3", "NoRepetitionRandom", 0, 0, false, "", 1},
      {"Common:popup", "sound/popup.mp3", "NoRepetitionRandom", 0, 0, false, "Common:popup", 1},
      {"Common:027", "sound/Animal_0001.mp3", "NoRepetitionRandom", 0, 0, false, "Common:027", 1},
      {"Common:032", "sound/Common_032.mp3", "NoRepetitionRandom", 0, 0.3f, false, "", 1},
      {"Common:035",
       "sound/Pirra_055.mp3:sound/Pirra_056.mp3:sound/Pirra_017.mp3:sound/Pirra_004.mp3:sound/Pirra_003.mp3", "Order",
       0, 0, false, "Common:035,Common:036,Common:037,Common:038", 1},
      {"Common:060", "sound/Common_08.mp3", "NoRepetitionRandom", 0, 0, false, "", 1},
      {"Title:002", "sound/Pirra_060.mp3", "NoRepetitionRandom", 0, 0, false, "Title:002,Title:001,Title:003", 1},
      {"BGM:003", "sound/BGM_003.mp3", "NoRepetitionRandom", 0, 0, true, "", 1},
      {"Home:010", "sound/Pirra_004.mp3:sound/Pirra_017.mp3", "NoRepetitionRandom", 0, 0, false, "Home:010,Home:011",
       1},
      {"Home:011", "sound/Pirra_052.mp3:sound/Pirra_053.mp3", "NoRepetitionRandom", 0, 0, false, "", 1},
      {"P004:009", "sound/P004_009.mp3", "NoRepetitionRandom", 0, 0.3f, false, "", 1},
      {"P004:012", "sound/P004_011.mp3", "NoRepetitionRandom", 0, 0, true, "", 1},
      {"P007:006", "sound/Common_040.mp3", "NoRepetitionRandom", 0, 0.2f, false, "", 1},
      {"P008:005", "sound/Animal_003.mp3", "NoRepetitionRandom", 0, 0, false, "P008:006,P008:007", 1},
      {"P009:014", "sound/Pirra_043.mp3", "NoRepetitionRandom", 0, 0, false, "P009:005,P009:006,P009:007,P009:014", 1},
      {"P011:010", "sound/cutfood_1.mp3:sound/cutfood_2.mp3:sound/cutfood_3.mp3", "NoRepetitionRandom", 0, 0, false, "",
       1},
      {"P012:018", "sound/P012_018.mp3", "NoRepetitionRandom", 0, 0, false, "", 1},
  };
  for (int code : {1, 0, 6, 9}) {
    // A find() after a language change works on the rows of that language, so the same
    // expectations are held against each of the four codes.
    setLanguage(code);
    for (const SoundTemplate& want : rows) {
      const auto row = Table::find(want.key);
      ASSERT_TRUE(row) << want.key << " language " << code;
      EXPECT_EQ(row->fileList, want.fileList) << want.key;
      EXPECT_EQ(row->playMode, want.playMode) << want.key;
      EXPECT_EQ(row->duration, want.duration) << want.key;
      EXPECT_FLOAT_EQ(row->delay, want.delay) << want.key;
      EXPECT_EQ(row->loop, want.loop) << want.key;
      EXPECT_EQ(row->exclusiveKeys, want.exclusiveKeys) << want.key;
      EXPECT_EQ(row->volume, want.volume) << want.key;
    }
    // 261 is the sum of the sixteen group sizes tested below, from 70 for Common down to 17 for
    // P012, so no row lies outside them.
    EXPECT_EQ(Table::mapdata.size(), 261u) << code;
  }
}

TEST_F(SoundTableTest, GroupsHoldTheirKeys) {
  // Keys sort by bytes: digits come before capitals and capitals before small letters, so Common
  // runs from 001 through Homepage1 to popup. Size and last id differ where ids are skipped: P003
  // ends at 016 but has 15 keys because 014 is missing.
  const struct {
    const char* group;
    size_t size;
    const char* first;
    const char* last;
  } groups[] = {
      {"Common", 70, "Common:001", "Common:popup"},
      {"Title", 3, "Title:001", "Title:003"},
      {"BGM", 5, "BGM:001", "BGM:005"},
      {"Home", 16, "Home:001", "Home:016"},
      {"P001", 2, "P001:001", "P001:002"},
      {"P002", 9, "P002:001", "P002:009"},
      {"P003", 15, "P003:001", "P003:016"},
      {"P004", 18, "P004:001", "P004:022"},
      {"P005", 7, "P005:001", "P005:008"},
      {"P006", 10, "P006:001", "P006:010"},
      {"P007", 12, "P007:001", "P007:013"},
      {"P008", 13, "P008:001", "P008:013"},
      {"P009", 20, "P009:001", "P009:020"},
      {"P010", 24, "P010:001", "P010:025"},
      {"P011", 20, "P011:001", "P011:021"},
      {"P012", 17, "P012:001", "P012:018"},
  };
  for (const auto& g : groups) {
    const auto keys = keysOf(Table::Lis(g.group));
    // The size is asserted first because front() and back() on an empty list would be undefined.
    ASSERT_EQ(keys.size(), g.size) << g.group;
    EXPECT_EQ(keys.front(), g.first) << g.group;
    EXPECT_EQ(keys.back(), g.last) << g.group;
  }
  // Ids the catalogue skips.
  for (const char* gap : {"Common:020", "Common:023", "Common:039", "P003:014", "P004:011", "P004:020", "P005:005",
                          "P007:009", "P010:020", "P011:015", "P012:008", "Home:017"})
    EXPECT_FALSE(hasSoundKey(gap)) << gap;
}

TEST_F(SoundTableTest, RulesSitOnTheirRows) {
  // The whole set of keys is compared, so a row that gains or loses the mode shows up by name.
  EXPECT_EQ(
      keysWhere([](const SoundTemplate& r) { return r.playMode == "Order"; }),
      (std::set<std::string>{"Common:035", "Common:036", "Common:037", "Common:038", "Home:012", "Home:013", "Home:014",
                             "Home:015", "P001:001", "P002:001", "P002:002", "P003:016", "P009:007"}));
  // A misspelt mode would not fail on play: the controller treats an unknown mode as a plain
  // random draw, so a row with one is caught here.
  EXPECT_EQ(
      keysWhere([](const SoundTemplate& r) { return r.playMode != "Order" && r.playMode != "NoRepetitionRandom"; }),
      std::set<std::string>{});
  // Delays are compared with zero, not by value; the values of three of the four are checked in
  // the row test above.
  EXPECT_EQ(keysWhere([](const SoundTemplate& r) { return r.delay != 0; }),
            (std::set<std::string>{"Common:032", "P004:009", "P007:006", "P011:019"}));
  EXPECT_EQ(keysWhere([](const SoundTemplate& r) { return r.loop; }),
            (std::set<std::string>{"BGM:001", "BGM:002", "BGM:003", "BGM:004", "BGM:005", "Common:031", "Common:045",
                                   "Common:062", "Common:Homepage1", "P004:012", "P007:008", "P007:010", "P010:017",
                                   "P010:024", "P011:017", "P011:021"}));
  // No row sets a duration or a volume other than 1, so timed stops come from the arguments of a
  // play.
  EXPECT_EQ(keysWhere([](const SoundTemplate& r) { return r.duration != 0 || r.volume != 1.0f; }),
            std::set<std::string>{});
  EXPECT_EQ(keysWhere([](const SoundTemplate& r) { return !r.exclusiveKeys.empty(); }).size(), 100u);
}

TEST_F(SoundTableTest, EveryNamedKeyAndFileIsWellFormed) {
  SoundTemplate::InitData();
  for (const auto& [key, row] : Table::mapdata) {
    EXPECT_EQ(key, row->key);
    EXPECT_EQ(std::count(key.begin(), key.end(), ':'), 1) << key;
    // An exclusive list names keys of the table only.
    size_t start = 0;
    // The condition just skips an empty list; the loop ends at the break. For "P008:006,P008:007"
    // the first comma is at 8, start moves to 9, and the next find() returns npos, for which
    // substr() takes the rest.
    while (!row->exclusiveKeys.empty()) {
      const size_t comma = row->exclusiveKeys.find(',', start);
      const std::string listed = row->exclusiveKeys.substr(start, comma - start);
      EXPECT_EQ(Table::mapdata.count(listed), 1u) << key << " lists " << listed;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // Every file is "sound/<name>.mp3"; lists have no empty piece.
    std::string files = row->fileList + ":";
    // The colon appended to the list closes its last file, so each piece ends at a separator: a
    // single file takes one pass and a list of three takes three.
    for (size_t at = 0, colon; (colon = files.find(':', at)) != std::string::npos; at = colon + 1) {
      const std::string path = files.substr(at, colon - at);
      EXPECT_EQ(path.rfind("sound/", 0), 0u) << key << " " << path;
      // "sound/" and ".mp3" take 10 characters, so more than 10 means the name between them is not
      // empty.
      EXPECT_GT(path.size(), 10u) << key << " " << path;
      EXPECT_EQ(path.substr(path.size() - 4), ".mp3") << key << " " << path;
    }
  }
}

TEST_F(SoundTableTest, ListingByPrefix) {
  const auto p004 = keysOf(Table::Lis("P004"));
  EXPECT_EQ(p004.size(), 18u);
  EXPECT_TRUE(std::is_sorted(p004.begin(), p004.end()));
  EXPECT_EQ(keysOf(Table::Lis("P004:")), p004);
  // A listing takes a whole group or a whole key, not a bare prefix: "P00" and "P011:01" find
  // nothing, though P011:010 exists, and "Common:button" does not bring in "Common:button1".
  const struct {
    const char* prefix;
    std::vector<std::string> keys;
  } cases[] = {
      {"P00", {}},    {"", {}},        {"Common:button", {"Common:button"}}, {"Common:button1", {"Common:button1"}},
      {"common", {}}, {"P011:01", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keysOf(Table::Lis(c.prefix)), c.keys) << '"' << c.prefix << '"';
}

TEST_F(SoundTableTest, KeysAreExactBytes) {
  // Matching is exact: case and a trailing space count, and a group name alone is not a key.
  const struct {
    const char* key;
    bool known;
  } cases[] = {
      {"Common:Homepage1", true}, {"Common:homepage1", false}, {"Home:017", false},
      {"Common:button", true},    {"Common:popup", true},      {"Common:close", true},
      {"Common:button ", false},  {"Common", false},           {"", false},
      {"BGM:001", true},
  };
  for (const auto& c : cases) EXPECT_EQ(hasSoundKey(c.key), c.known) << '"' << c.key << '"';
  // An unknown key adds no entry.
  EXPECT_EQ(Table::mapdata.size(), 261u);
}

TEST_F(SoundTableTest, LanguageChangeRebuildsSameLanguageDoesNot) {
  setLanguage(1);
  ASSERT_TRUE(hasSoundKey("Common:button"));
  // A mark on a row survives only when the rows are not built again.
  Table::mapdata.at("Common:button")->volume = 0.5f;
  // The language has not changed, so this call has to leave the rows alone; a rebuild would put
  // the volume back to 1.
  SoundTemplate::InitData();
  EXPECT_EQ(Table::mapdata.at("Common:button")->volume, 0.5f) << "built once per language name";
  Table::Lis("Common");
  EXPECT_EQ(Table::arr.size(), 70u);

  setLanguage(0);
  // This lookup comes before the checks so that the table has been asked for under the new
  // language.
  ASSERT_TRUE(hasSoundKey("Common:button"));
  EXPECT_EQ(Table::lastLoadLanguage, "English");
  EXPECT_TRUE(Table::arr.empty()) << "a rebuild drops the listed rows";
  EXPECT_EQ(Table::mapdata.size(), 261u);
  // The 0.5 written above is gone: the row was built anew with its catalogue volume.
  EXPECT_EQ(Table::mapdata.at("Common:button")->volume, 1.0f);
}

}  // namespace
}  // namespace carnival::test
