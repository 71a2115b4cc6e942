// The table template: build on first use, rebuild only when the language
// name changes, first row of a key wins, copies outlive rebuilds, and the
// group listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestBase.h"
#include "config/CommonTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "config/ModelConfig.h"
#include "engine/SystemLanguage.h"

namespace carnival::test {
namespace {

// A table of its own, to see the template's rules on rows chosen for them.
struct ProbeRow {
  std::string key;
  // Holds the name of the row set, "cn" or "other", so that a look-up tells which set was built.
  std::string value;
  static void InitData() {
    using Table = ConfigDataTemplate<ProbeRow>;
    // False means that the rows in place still fit the language. Leaving here keeps them as they
    // are, and rows are inserted only after a true result.
    if (!Table::beginBuild()) return;
    const std::string set = Table::useChineseSet() ? "cn" : "other";
    // Chosen to collide by text: "Common:button" begins "Common:button1", and "P004" begins
    // "P0041:001". A listing that compared only leading characters would mix them up.
    for (const char* key :
         {"Common:button", "Common:button1", "Common:popup", "P004:001", "P004:002", "P0041:001", "Home:001"}) {
      Table::insert({key, set});
    }
    // Repeats the first key with another value. The earlier row has to stay, so "second" must
    // never be seen.
    Table::insert({"Common:button", "second"});
  }
};
using Probe = ConfigDataTemplate<ProbeRow>;

class TableTemplateTest : public ConfigTestBase {
 protected:
  // The template keeps its rows, language name and built flag in statics, which outlive a test.
  // Resetting all three makes the next test build the probe table afresh.
  void TearDown() override {
    Probe::destroyRows();
    Probe::lastLoadLanguage.clear();
    Probe::isInstance = false;
    ConfigTestBase::TearDown();
  }

  // Plants a row and an `arr` entry that only a rebuild removes.
  template <typename T>
  static void plantMarker(T marker) {
    marker.key = "~marker";
    // Cleared first so that arr ends up with exactly one entry, which is the count markerSurvived
    // looks for.
    ConfigDataTemplate<T>::arr.clear();
    ConfigDataTemplate<T>::insert(marker);
    // A bare pointer to a row that mapdata owns. It is valid only until the rows are destroyed,
    // which is why a rebuild has to empty arr as well.
    ConfigDataTemplate<T>::arr.push_back(ConfigDataTemplate<T>::mapdata.at("~marker").get());
  }
  template <typename T>
  static bool markerSurvived() {
    // Gives the table its chance to rebuild before looking. Both the marker row and the single arr
    // entry must then still be there, so losing either one counts as a rebuild.
    T::InitData();
    return ConfigDataTemplate<T>::mapdata.count("~marker") == 1 && ConfigDataTemplate<T>::arr.size() == 1;
  }
};

TEST_F(TableTemplateTest, FirstLookUpBuildsForTheSystemLanguage) {
  engine::setCurrentSystemLanguage(engine::LanguageType::CHINESE);
  ASSERT_TRUE(ConfigDataTemplate<CommonTemplate>::find("Google:EMAIL_SHARE"));
  EXPECT_EQ(ConfigDataTemplate<CommonTemplate>::lastLoadLanguage, "Chinese");
  EXPECT_TRUE(ConfigDataTemplate<CommonTemplate>::isInstance);
  EXPECT_EQ(ConfigDataTemplate<CommonTemplate>::mapdata.size(), 7u);
}

TEST_F(TableTemplateTest, RebuildsOnlyWhenTheLanguageNameChanges) {
  const struct {
    int from;
    int to;
    bool rebuilds;
  } cases[] = {
      {1, 1, false},   // the same choice again
      {1, 2, true},    // Chinese -> French
      {2, 4, true},    // French -> German: both take the other set, names differ
      {13, 6, false},  // both "Default"
      {6, -2, false}, {2, 1, true},
  };
  for (const auto& c : cases) {
    setLanguage(c.from);
    // Builds for the starting language before the marker is planted. Otherwise the first build
    // would remove the marker, and a case without a rebuild would fail.
    CommonTemplate::InitData();
    plantMarker(CommonTemplate{});
    setLanguage(c.to);
    EXPECT_EQ(markerSurvived<CommonTemplate>(), !c.rebuilds) << c.from << " -> " << c.to;
    // A second look-up after the change builds nothing more.
    plantMarker(CommonTemplate{});
    EXPECT_TRUE(markerSurvived<CommonTemplate>()) << c.from << " -> " << c.to;
    // Takes the marker away with the rows. Left in place, it would still be there when the next
    // case starts.
    ConfigDataTemplate<CommonTemplate>::destroyRows();
    ConfigDataTemplate<CommonTemplate>::isInstance = false;
  }
}

TEST_F(TableTemplateTest, OneSetTablesRebuildOnANameChangeWithTheSameRows) {
  setLanguage(1);
  const auto before = ConfigDataTemplate<ModelConfig>::find("bear_a");
  plantMarker(ModelConfig{});
  setLanguage(0);
  // The name went from "Chinese" to "English", so the table is rebuilt although its rows do not
  // depend on the language.
  EXPECT_FALSE(markerSurvived<ModelConfig>());
  const auto after = ConfigDataTemplate<ModelConfig>::find("bear_a");
  ASSERT_TRUE(before && after);
  EXPECT_EQ(before->skeleton, after->skeleton);
  // The marker would have made it 21.
  EXPECT_EQ(ConfigDataTemplate<ModelConfig>::mapdata.size(), 20u);
}

TEST_F(TableTemplateTest, CopiesKeepTheirValuesAcrossARebuild) {
  setLanguage(1);
  const auto chinese = ConfigDataTemplate<CommonTemplate>::find("Google:EMAIL_SHARE");
  setLanguage(0);
  const auto english = ConfigDataTemplate<CommonTemplate>::find("Google:EMAIL_SHARE");
  ASSERT_TRUE(chinese && english);
  // The first result was taken before the rebuild and is read after it. This works because find
  // hands out a copy and not a pointer into the table.
  EXPECT_NE(chinese->value, english->value);
  EXPECT_NE(chinese->value.find("它可是目前最好玩的儿童游戏哟。"), std::string::npos);
  EXPECT_TRUE(ConfigDataTemplate<CommonTemplate>::arr.empty());
}

TEST_F(TableTemplateTest, UnknownKeyYieldsNothingAndAddsNothing) {
  setLanguage(1);
  CommonTemplate::InitData();
  plantMarker(CommonTemplate{});
  // Counted with the marker in place, so the two failed look-ups are compared with the exact size
  // before them. An access that creates missing entries would raise it.
  const size_t rows = ConfigDataTemplate<CommonTemplate>::mapdata.size();
  EXPECT_FALSE(ConfigDataTemplate<CommonTemplate>::find("Google:NO_SUCH_KEY"));
  EXPECT_FALSE(ConfigDataTemplate<CommonTemplate>::find("GOOGLE_ADS_ID"));
  EXPECT_EQ(ConfigDataTemplate<CommonTemplate>::mapdata.size(), rows);
  EXPECT_TRUE(markerSurvived<CommonTemplate>());
}

TEST_F(TableTemplateTest, FirstRowOfAKeyWins) {
  setLanguage(1);
  const auto row = Probe::find("Common:button");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->value, "cn");
  // A refused row is reported by the false result, and the stored one is left untouched.
  EXPECT_FALSE(Probe::insert({"Common:button", "third"}));
  EXPECT_EQ(Probe::mapdata.at("Common:button")->value, "cn");
}

TEST_F(TableTemplateTest, ChineseSetOnlyForExactlyChinese) {
  // English, French, Korean and two nameless codes. None of them may pick the Chinese rows;
  // "Home:001" exists in both sets, so its result can be read unchecked.
  for (int code : {0, 2, 6, 8, 13}) {
    setLanguage(code);
    EXPECT_EQ(Probe::find("Home:001")->value, "other") << code;
  }
  setLanguage(1);
  EXPECT_EQ(Probe::find("Home:001")->value, "cn");
}

TEST_F(TableTemplateTest, GroupListingMatchesWholeKeysAndGroups) {
  setLanguage(1);
  // Copies the keys out, since a listing is the shared arr itself, which the next call to Lis
  // fills anew.
  auto keys = [](const std::vector<ProbeRow*>& rows) {
    std::vector<std::string> out;
    for (const ProbeRow* r : rows) out.push_back(r->key);
    return out;
  };
  using V = std::vector<std::string>;
  // "P004" and "P004:" give the same two rows and leave out "P0041:001". "P00" starts several keys
  // but is no group, so it gives none. A full key gives just its own row, without
  // "Common:button1", and an empty prefix does not mean all rows.
  const struct {
    const char* prefix;
    V expected;
  } cases[] = {
      {"P004", {"P004:001", "P004:002"}},
      {"P004:", {"P004:001", "P004:002"}},
      {"P00", {}},
      {"Common", {"Common:button", "Common:button1", "Common:popup"}},
      {"Common:button", {"Common:button"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keys(Probe::Lis(c.prefix)), c.expected) << c.prefix;
  // The result is a reference to arr and no separate list, so a caller must finish with one
  // listing before asking for another.
  EXPECT_EQ(&Probe::Lis("Home"), &Probe::arr);
}

TEST_F(TableTemplateTest, RebuildEmptiesTheGroupListing) {
  setLanguage(1);
  EXPECT_EQ(Probe::Lis("Common").size(), 3u);
  setLanguage(0);
  // Called directly because another Lis would fill arr again and hide whether the rebuild emptied
  // it. Entries left behind would point to destroyed rows.
  ProbeRow::InitData();
  EXPECT_TRUE(Probe::arr.empty());
}

}  // namespace
}  // namespace carnival::test
