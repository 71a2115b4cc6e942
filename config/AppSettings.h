#pragma once
// The deployment values of the app: its id in the cross-promotion service,
// its store links, its ad unit ids, the feedback and contest addresses, the
// social network's app id and the maker's pages.
//
// They come from the app's settings file "config/app_settings.plist" (a
// property list found through the resource search paths), read once on first
// use. A missing file, a missing key, an empty text or a value that is not a
// text gives the built-in value, so the tables answer the same texts with or
// without the file. Engine thread only.
#include <map>
#include <string>

enum class AppSetting {
  AppId,              // "THIS_APP_ID"
  StoreUrl,           // "THIS_APP_STORE_URL": the store app's link
  StoreUrlLong,       // "THIS_APP_STORE_URL_LONG": the store's web page
  BannerAdId,         // "GOOGLE_ADS_ID"
  InterstitialAdId,   // "GOOGLE_ADS_ID_INTERSTITIAL"
  FeedbackAddress,    // "EMAIL_FEEDBACK_ADDRESS"
  ContestAddress,     // "EMAIL_CONTEST_ADDRESS"
  SocialAppId,        // "SOCIAL_APP_ID": sent with a photo shared on the social network
  AwardPageUrl,       // "AWARD_PAGE_URL": the maker's award page
  ForParentsUrl,      // "FOR_PARENTS_URL": the maker's page for parents
  MoreGamesUrl,       // "MORE_GAMES_URL": the store's search link for the maker's apps
  PrivacyUrlChinese,  // "PRIVACY_URL_CN": the maker's privacy page in Chinese
  PrivacyUrl,         // "PRIVACY_URL": the maker's international privacy page
};

class AppSettings {
 public:
  static constexpr const char* kFileName = "config/app_settings.plist";

  static const AppSettings& instance();
  // Forgets the values read; the next `instance` reads the file again. Tests only.
  static void reset();

  const std::string& get(AppSetting setting) const;
  // The file's key of a setting.
  static const char* keyOf(AppSetting setting);
  static const std::string& builtInValue(AppSetting setting);

 private:
  AppSettings();
  std::map<AppSetting, std::string> m_values;
};
