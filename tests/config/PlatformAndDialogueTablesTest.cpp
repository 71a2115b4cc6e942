// Look-ups in the platform values and the pre-game dialogues, in both row sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ConfigTestBase.h"
#include "config/AnimeTemplate.h"
#include "config/CommonTemplate.h"

namespace carnival::test {
namespace {

class PlatformAndDialogueTablesTest : public ConfigTestBase {
 protected:
  static std::string platformValue(const std::string& name) {
    const auto row = ConfigDataTemplate<CommonTemplate>::find("Google:" + name);
    return row ? row->value : "<none>";
  }
  static AnimeTemplate dialogue(const std::string& key) {
    const auto row = ConfigDataTemplate<AnimeTemplate>::find(key);
    // ASSERT_TRUE works only in functions that return void, so a missing key is reported here and
    // the default row below lets the caller carry on with its other checks.
    EXPECT_TRUE(row) << key;
    return row.value_or(AnimeTemplate{});
  }
};

// Counts overlapping hits too, as the search resumes one character after the last one: "aa" occurs
// twice in "aaa". For the parts looked for here, "%s" and "|", overlaps cannot happen.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(PlatformAndDialogueTablesTest, IdsAndLinksAreTheSameUnderEveryLanguage) {
  const struct {
    const char* name;
    const char* value;
  } cases[] = {
      {"THIS_APP_ID", "20181104kmsw"},
      {"THIS_APP_STORE_URL", "market://details?id=com.vh.pirracarnival"},
      {"THIS_APP_STORE_URL_LONG", "https://play.google.com/store/apps/details?id=com.vh.pirracarnival"},
      {"GOOGLE_ADS_ID", "ca-app-pub-5091473628305517/2083941562"},
      {"GOOGLE_ADS_ID_INTERSTITIAL", "ca-app-pub-5091473628305517/6350829147"},
  };
  // One code for the Chinese set and three for the other one: English, French and the nameless 6.
  for (int code : {1, 0, 2, 6}) {
    setLanguage(code);
    for (const auto& c : cases) EXPECT_EQ(platformValue(c.name), c.value) << c.name << " under " << code;
    // Five rows from the list above plus EMAIL_FEEDBACK and EMAIL_SHARE. The size is read after
    // the look-ups, because these are what bring the table up to date with the new language.
    EXPECT_EQ(ConfigDataTemplate<CommonTemplate>::mapdata.size(), 7u);
  }
}

TEST_F(PlatformAndDialogueTablesTest, EmailTextsFollowTheRowSet) {
  const struct {
    int code;
    const char* feedback;
    const char* share;
  } cases[] = {
      {1, "feedback@pirra-carnival.example|关于琪娅公主嘉年华的反馈！(Android) V",
       "|琪娅公主嘉年华！|快来看看最适合你的应用吧！\n\n它可是目前最好玩的儿童游戏哟。\n\n"
       "这是琪娅公主嘉年华的下载链接：%s|"},
      {2, "feedback@pirra-carnival.example|Feedback about Pirra Carnival! (Android) V",
       "|Princess Pirra Carnival!|Look at the best app for you! \n\nIt's the funnest game for girls.\n\n"
       "Here is a link to Princess Pirra Carnival: %s|"},
  };
  for (const auto& c : cases) {
    setLanguage(c.code);
    EXPECT_EQ(platformValue("EMAIL_FEEDBACK"), c.feedback) << c.code;
    const std::string share = platformValue("EMAIL_SHARE");
    EXPECT_EQ(share, c.share) << c.code;
    // The placeholder for the link must appear exactly once in either language, so a translated
    // text can neither lose nor repeat it.
    EXPECT_EQ(occurrences(share, "%s"), 1u);
    // Recipient (empty), subject, body: three fields, each closed by "|".
    EXPECT_EQ(occurrences(share, "|"), 3u);
  }
}

TEST_F(PlatformAndDialogueTablesTest, OnlyTheSevenPlatformNamesExist) {
  setLanguage(1);
  // Near misses of real keys: two that are cut short, one without its prefix, one with another
  // prefix, and the empty key. A look-up takes whole keys only and does not fall back to a partial
  // match.
  for (const char* key : {"Google:EMAIL", "Google:THIS_APP", "THIS_APP_ID", "Apple:THIS_APP_ID", ""}) {
    EXPECT_FALSE(ConfigDataTemplate<CommonTemplate>::find(key)) << key;
  }
}

TEST_F(PlatformAndDialogueTablesTest, DialogueRowsInBothSets) {
  const struct {
    const char* key;
    bool pirraFirst;
    const char* npcModel;
    const char* pirraSound;
    const char* pirraIcon;
    const char* pirraAnimation;
    const char* npcSound;
    const char* npcIcon;
    const char* npcAnimation;
    // Chinese value first, then the other set's, for Pirra and then for the NPC. In P003_1 Pirra
    // takes 5.5 in Chinese and 4.5 otherwise, the NPC 4.5 and 3.3. Only the durations and the NPC
    // text have two columns; the remaining fields must be equal in both sets.
    float pirraChinese, pirraOther, npcChinese, npcOther;
    const char* npcTextChinese;
    const char* npcTextOther;
  } cases[] = {
      {"P003_1", false, "dudu", "P003:002", "game/01_common/animeicon/p003_002.png", "aniFunnyface002", "P003:001",
       "game/01_common/animeicon/p003_001.png", "aniFunnyface004", 5.5f, 4.5f, 4.5f, 3.3f,
       "哎呀，脸上长痘痘了，怎么办才好啊", "Oh no, I have some pimples on my face. What should I do?"},
      {"P005_1", true, "fguest_a", "P005:001", "game/01_common/animeicon/p005_001.png", "aniFunnyface005", "P005:002",
       "game/01_common/animeicon/p005_002.png", "aniNod", 6.3f, 3.2f, 3.0f, 2.5f, "真是个好主意！让我来帮你吧！",
       "Good idea! Let me help you!"},
      {"P009_2", true, "mguest_b", "P009:003", "game/01_common/animeicon/p009_003.png", "aniHair", "P009:004",
       "game/01_common/animeicon/p009_004.png", "aniFunnyface004", 4.5f, 2.6f, 10.2f, 5.0f,
       "太棒啦！我最喜欢吃冰激凌了！诶呀，怎么小宠物们也在和我抢啊！",
       "Great! Ice cream is my favorite! Oh, the little ones also want to eat it!"},
      // Icon numbers need not match the sound ids.
      {"P011_1", false, "fguest_c", "P011:002", "game/01_common/animeicon/p011_003.png", "aniSmile", "P011:001",
       "game/01_common/animeicon/p011_001.png", "aniClick", 4.3f, 2.5f, 5.8f, 3.3f,
       "当感到疲倦的时候，喝上一杯热巧克力是极大的享受呢！",
       "It feels so good drinking hot chocolate when you feel tired!"},
      // The Chinese text keeps its trailing blank.
      {"P012_1", false, "fguest_a", "P012:002", "game/01_common/animeicon/p012_002.png", "aniFunnyface002", "P012:001",
       "game/01_common/animeicon/p012_001.png", "aniSmile", 7.3f, 4.3f, 4.0f, 2.2f, "琪娅，连连看的消除规则是什么呀？ ",
       "Pirra, what are the rules for playing Zazed Uzavaza?"},
  };
  // The same rows are checked under both sets, so a model, sound, icon or animation changed in
  // just one of them shows up.
  for (int code : {1, 0}) {
    setLanguage(code);
    const bool chinese = code == 1;
    for (const auto& c : cases) {
      // Adds the key and the set to each failure message of this round, since the checks below do
      // not name the row themselves.
      SCOPED_TRACE(std::string(c.key) + (chinese ? " Chinese" : " other"));
      const AnimeTemplate row = dialogue(c.key);
      EXPECT_EQ(row.pirraFirst, c.pirraFirst);
      EXPECT_EQ(row.npcModel, c.npcModel);
      EXPECT_EQ(row.pirraSound, c.pirraSound);
      EXPECT_EQ(row.pirraIcon, c.pirraIcon);
      EXPECT_EQ(row.pirraAnimation, c.pirraAnimation);
      EXPECT_EQ(row.npcSound, c.npcSound);
      EXPECT_EQ(row.npcIcon, c.npcIcon);
      EXPECT_EQ(row.npcAnimation, c.npcAnimation);
      EXPECT_FLOAT_EQ(row.pirraDuration, chinese ? c.pirraChinese : c.pirraOther);
      EXPECT_FLOAT_EQ(row.npcDuration, chinese ? c.npcChinese : c.npcOther);
      EXPECT_EQ(row.npcText, chinese ? c.npcTextChinese : c.npcTextOther);
      // The same in each sampled row and in both sets, hence no column for it.
      EXPECT_EQ(row.extraValue, 30);
    }
  }
}

TEST_F(PlatformAndDialogueTablesTest, TwentyDialoguesFromP003ToP012WithPositiveDurations) {
  for (int code : {1, 0}) {
    setLanguage(code);
    // The rows are read directly below and not through find, so the build for the new language has
    // to be asked for here. Otherwise the second round would look at the rows of the first.
    AnimeTemplate::InitData();
    const auto& rows = ConfigDataTemplate<AnimeTemplate>::mapdata;
    // Must stop the test on a wrong size, because begin() and rbegin() may not be read on an empty
    // map.
    ASSERT_EQ(rows.size(), 20u);
    // Keys sort as text. The zero-padded numbers make that the same as number order, so the first
    // and the last key bound the whole range.
    EXPECT_EQ(rows.begin()->first, "P003_1");
    EXPECT_EQ(rows.rbegin()->first, "P012_2");
    float longest = 0.0f;
    for (const auto& [key, row] : rows) {
      EXPECT_GT(row->pirraDuration, 0.0f) << key;
      EXPECT_GT(row->npcDuration, 0.0f) << key;
      // Tracks the maximum over both speakers, so a slip such as 102 for 10.2 in any row is caught
      // in the Chinese set.
      longest = std::max({longest, row->pirraDuration, row->npcDuration});
    }
    // The 10.2 is the NPC's Chinese duration in P009_2. For the other set only the lower bound of
    // zero is checked.
    if (code == 1) {
      EXPECT_FLOAT_EQ(longest, 10.2f);
    }
    // Keys just outside the table: numbers below and above the range, a third dialogue for a
    // number that has two at most, and a lower-case "p", which shows that case matters.
    for (const char* missing : {"P002_1", "P001_1", "P003_3", "P013_1", "p003_1"}) {
      EXPECT_FALSE(ConfigDataTemplate<AnimeTemplate>::find(missing)) << missing;
    }
  }
}

}  // namespace
}  // namespace carnival::test
