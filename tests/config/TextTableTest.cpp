// The UI-text table in both row sets.
#include <gtest/gtest.h>

#include <string>

#include "ConfigTestBase.h"
#include "config/TextConfig.h"

namespace carnival::test {
namespace {

class TextTableTest : public ConfigTestBase {
 protected:
  static std::string text(const std::string& key) {
    const auto row = ConfigDataTemplate<TextConfig>::find(key);
    return row ? row->text : "<none>";
  }
};

TEST_F(TextTableTest, RowsOfBothSets) {
  const struct {
    const char* key;
    const char* chinese;
    const char* other;
  } cases[] = {
      {"p001_game", "琪娅的房间", "Pirra's Room"},
      {"p004_game", "夹娃娃", "Toy Claw Machine"},
      {"p008_game", "疯狂打地鼠", "Whack-a-Mole"},
      {"p012_game", "开心连连看", "Zazed Uzavaza"},
      {"contest_alter",
       "琪娅公主每周之星！|快来参加琪娅公主的每周之星评选赛吧！向我们展示你最美的琪娅照片！是不是迫不及待了呢！",
       "Hey~ come and take a photo for the royal friends.  Then share it with people all over the world."},
      {"contest_email", "contest@pirra-carnival.example|琪娅公主每周之星|我要参与琪娅公主每周之星评选赛！!|",
       "contest@pirra-carnival.example|Submit for Princess Pirra Show|Tell us your story about Princess Pirra.|"},
      {"connect", "<none>", "<none>"},
  };
  // Only code 1 selects the Chinese column. English, Korean and the nameless 6 share the other
  // one, so Korean has no UI texts of its own.
  for (int code : {1, 0, 8, 6}) {
    setLanguage(code);
    for (const auto& c : cases) EXPECT_EQ(text(c.key), code == 1 ? c.chinese : c.other) << c.key << " " << code;
    // Both sets have the same number of rows, so a key added to one set alone breaks this check.
    // Looking up by key must also leave the group listing empty.
    EXPECT_EQ(ConfigDataTemplate<TextConfig>::mapdata.size(), 14u);
    EXPECT_TRUE(ConfigDataTemplate<TextConfig>::arr.empty());
  }
}

TEST_F(TextTableTest, LanguageChangesBackAndForthRebuild) {
  setLanguage(1);
  EXPECT_EQ(text("p004_game"), "夹娃娃");
  setLanguage(0);
  EXPECT_EQ(text("p004_game"), "Toy Claw Machine");
  // The way back matters as much as the first change: the Chinese rows have to be built a second
  // time after the English ones replaced them.
  setLanguage(1);
  EXPECT_EQ(text("p004_game"), "夹娃娃");
}

}  // namespace
}  // namespace carnival::test
