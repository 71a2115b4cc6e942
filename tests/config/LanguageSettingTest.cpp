// The language setting: code-to-name table, the stored choice and the
// fallback to the system language.
#include <gtest/gtest.h>

#include "ConfigTestBase.h"
#include "config/ConfigLanguageSetting.h"
#include "engine/SystemLanguage.h"
#include "engine/UserSettings.h"

namespace carnival::test {
namespace {

// Adds nothing to the shared base and exists so that these tests run under a suite name of their
// own.
class LanguageSettingTest : public ConfigTestBase {};

TEST_F(LanguageSettingTest, CodesNameTheTablesRowSets) {
  const struct {
    // Code 6 lies among the named codes and still yields "Default", so being between 0 and 12 does
    // not mean that a code has a language. Codes above 12 and below 0 give the same name.
    int code;
    const char* name;
  } cases[] = {
      {0, "English"}, {1, "Chinese"},  {2, "French"},   {3, "Italian"},  {4, "German"},     {5, "Spanish"},
      {6, "Default"}, {7, "Russian"},  {8, "Korean"},   {9, "Japanese"}, {10, "Hungarian"}, {11, "Portuguese"},
      {12, "Arabic"}, {13, "Default"}, {-1, "Default"}, {-2, "Default"}, {1000, "Default"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(c.code), c.name) << c.code;
}

TEST_F(LanguageSettingTest, NoStoredChoiceFollowsTheSystemLanguage) {
  // The test stores no choice itself, so the expected code 2 can come only from FRENCH.
  engine::setCurrentSystemLanguage(engine::LanguageType::FRENCH);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 2);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "French");
}

TEST_F(LanguageSettingTest, StoredMinusOneFollowsTheSystemLanguage) {
  // Written straight to the settings, past setCurLanguage, to stand for a value left there
  // earlier. It has to be in place before the first look-up of the test.
  engine::UserSettings::getInstance()->setIntegerForKey("LanguageType", -1);
  engine::setCurrentSystemLanguage(engine::LanguageType::KOREAN);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 8);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Korean");
}

TEST_F(LanguageSettingTest, StoredCodeWithoutANameIsDefault) {
  engine::UserSettings::getInstance()->setIntegerForKey("LanguageType", 6);
  // CHINESE serves as a decoy: if 6 were treated like -1, the code would come out as 1 and the
  // name as "Chinese".
  engine::setCurrentSystemLanguage(engine::LanguageType::CHINESE);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 6);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Default");
}

TEST_F(LanguageSettingTest, ChoiceIsFlushedAndReadAgainAfterRelease) {
  ConfigLanguageSetting::instance()->setCurLanguage(2);
  // setCurLanguage has to flush by itself. The check comes before the simulated kill, where a
  // choice that had not been flushed would be at risk.
  EXPECT_TRUE(engine::UserSettings::getInstance()->unflushedKeys().empty());
  engine::UserSettings::simulateKill();
  // Drops the object that still knows the choice, so the 2 read next has to come from the stored
  // settings.
  ConfigLanguageSetting::release();
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 2);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "French");
}

TEST_F(LanguageSettingTest, ChoosingMinusOneGoesBackToTheSystemLanguage) {
  engine::setCurrentSystemLanguage(engine::LanguageType::GERMAN);
  // A real choice comes first, so that -1 has something to replace. The name then moves from
  // "Chinese" to the system's "German", code 4.
  ConfigLanguageSetting::instance()->setCurLanguage(1);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Chinese");
  ConfigLanguageSetting::instance()->setCurLanguage(-1);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 4);
  EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "German");
}

}  // namespace
}  // namespace carnival::test
