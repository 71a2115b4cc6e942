// The app's deployment values: the settings file overrides the built-in
// values, key by key, and the tables answer what it says.
#include <gtest/gtest.h>

#include <string>

#include "ConfigTestBase.h"
#include "LogCapture.h"
#include "config/AppSettings.h"
#include "config/CommonTemplate.h"
#include "config/TextConfig.h"

namespace carnival::test {
namespace {

// The shipped-file test compares the length of this list with the number of keys in the file, so a
// setting added to the file must be added here too.
const AppSetting kAll[] = {AppSetting::AppId,          AppSetting::StoreUrl,         AppSetting::StoreUrlLong,
                           AppSetting::BannerAdId,     AppSetting::InterstitialAdId, AppSetting::FeedbackAddress,
                           AppSetting::ContestAddress, AppSetting::SocialAppId,      AppSetting::AwardPageUrl,
                           AppSetting::ForParentsUrl,  AppSetting::MoreGamesUrl,     AppSetting::PrivacyUrlChinese,
                           AppSetting::PrivacyUrl};

// The closing tag follows the body directly, so the body brings its own line breaks. An empty body
// gives a valid, empty dictionary.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

class AppSettingsTest : public ConfigTestBase {
 protected:
  // A resource folder of its own holding the settings file.
  void useSettingsFile(const std::string& contents) {
    putFile("res/config/app_settings.plist", contents);
    // This folder becomes the whole search path, so the file in resources/ cannot answer in place
    // of the one just written.
    useSearchPaths({scratch() + "res/"});
  }
  static std::string platformValue(const std::string& name) {
    const auto row = ConfigDataTemplate<CommonTemplate>::find("Google:" + name);
    return row ? row->value : "<none>";
  }
};

TEST_F(AppSettingsTest, ShippedFileHoldsTheBuiltInValues) {
  files->setSearchPaths({"resources/"});
  ASSERT_TRUE(files->isFileExist(AppSettings::kFileName));
  const engine::ValueMap shipped = files->getValueMapFromFile(AppSettings::kFileName);
  // Equal counts, together with the key check in the loop, mean that the file holds no key outside
  // the list.
  EXPECT_EQ(shipped.size(), std::size(kAll));
  for (AppSetting s : kAll) {
    // This has to be an ASSERT, because at() on the next line throws for a missing key.
    ASSERT_TRUE(shipped.count(AppSettings::keyOf(s))) << AppSettings::keyOf(s);
    EXPECT_EQ(shipped.at(AppSettings::keyOf(s)).asString(), AppSettings::builtInValue(s)) << AppSettings::keyOf(s);
    EXPECT_EQ(AppSettings::instance().get(s), AppSettings::builtInValue(s));
  }
}

TEST_F(AppSettingsTest, FileOverridesOneValueAndTheTableAnswersIt) {
  // The file must be in place before the first look-up, since the settings are read once and then
  // kept.
  useSettingsFile(plist("<key>GOOGLE_ADS_ID</key><string>ca-app-pub-0000000000000000/1111111111</string>\n"));
  setLanguage(1);
  EXPECT_EQ(platformValue("GOOGLE_ADS_ID"), "ca-app-pub-0000000000000000/1111111111");
  // The file names neither of these two keys, so both still answer their built-in values: one
  // override does not replace the whole set.
  EXPECT_EQ(platformValue("GOOGLE_ADS_ID_INTERSTITIAL"), "ca-app-pub-5091473628305517/6350829147");
  EXPECT_EQ(platformValue("THIS_APP_ID"), "20181104kmsw");
}

TEST_F(AppSettingsTest, AddressesReachTheMailTexts) {
  useSettingsFile(
      plist("<key>EMAIL_FEEDBACK_ADDRESS</key><string>help@example.org</string>\n"
            "<key>EMAIL_CONTEST_ADDRESS</key><string>show@example.org</string>\n"));
  setLanguage(0);
  // The setting supplies just the part before the first "|". The subject after it belongs to the
  // table row and stays as it was.
  EXPECT_EQ(platformValue("EMAIL_FEEDBACK"), "help@example.org|Feedback about Pirra Carnival! (Android) V");
  const auto contest = ConfigDataTemplate<TextConfig>::find("contest_email");
  ASSERT_TRUE(contest);
  EXPECT_EQ(contest->text, "show@example.org|Submit for Princess Pirra Show|Tell us your story about Princess Pirra.|");
}

TEST_F(AppSettingsTest, MissingFileFallsBackToTheBuiltInValues) {
  // Nothing is written to this folder, so the settings file is not found under the single search
  // path.
  useSearchPaths({scratch() + "nothing/"});
  setLanguage(1);
  for (AppSetting s : kAll) EXPECT_EQ(AppSettings::instance().get(s), AppSettings::builtInValue(s));
  EXPECT_EQ(platformValue("THIS_APP_STORE_URL_LONG"),
            "https://play.google.com/store/apps/details?id=com.vh.pirracarnival");
}

TEST_F(AppSettingsTest, EmptyOrNonTextValuesKeepTheBuiltInValue) {
  useSettingsFile(
      plist("<key>THIS_APP_ID</key><string></string>\n"
            "<key>THIS_APP_STORE_URL</key><dict><key>a</key><string>b</string></dict>\n"));
  EXPECT_EQ(AppSettings::instance().get(AppSetting::AppId), "20181104kmsw");
  EXPECT_EQ(AppSettings::instance().get(AppSetting::StoreUrl), "market://details?id=com.vh.pirracarnival");
  // The nested dictionary is reported by key, exactly once, and reading a second setting before
  // this line does not repeat the message.
  EXPECT_EQ(platform::log::countContaining("VHUtils", "\"THIS_APP_STORE_URL\" is not a text"), 1u);
}

TEST_F(AppSettingsTest, FileIsReadOnce) {
  useSettingsFile(plist("<key>THIS_APP_ID</key><string>first</string>\n"));
  EXPECT_EQ(AppSettings::instance().get(AppSetting::AppId), "first");
  // The same path now holds other contents, yet "first" remains the answer. The kept values go
  // away with AppSettings::reset(), which the fixture calls before and after each test.
  useSettingsFile(plist("<key>THIS_APP_ID</key><string>second</string>\n"));
  EXPECT_EQ(AppSettings::instance().get(AppSetting::AppId), "first");
}

}  // namespace
}  // namespace carnival::test
