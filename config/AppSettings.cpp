/*
 * Answers the app's deployment texts from one table of settings, file keys and built-in values.
 * The first `instance` call runs the constructor, which gives each table entry its built-in text
 * and lets a usable value from the property list replace it. From then on `get` reads the map of
 * that single object, while `keyOf` and `builtInValue` go straight to the table and never open the
 * file.
 */
#include "config/AppSettings.h"

#include <memory>

#include "bridge/VHLog.h"
#include "engine/FileUtils.h"

namespace {

struct Entry {
  AppSetting setting;
  const char* key;
  std::string builtIn;
};

// The shipped values; resources/config/app_settings.plist holds the same.
const Entry kEntries[] = {
    {AppSetting::AppId, "THIS_APP_ID", "20181104kmsw"},
    {AppSetting::StoreUrl, "THIS_APP_STORE_URL", "market://details?id=com.vh.pirracarnival"},
    {AppSetting::StoreUrlLong, "THIS_APP_STORE_URL_LONG",
     "https://play.google.com/store/apps/details?id=com.vh.pirracarnival"},
    {AppSetting::BannerAdId, "GOOGLE_ADS_ID", "ca-app-pub-5091473628305517/2083941562"},
    {AppSetting::InterstitialAdId, "GOOGLE_ADS_ID_INTERSTITIAL", "ca-app-pub-5091473628305517/6350829147"},
    {AppSetting::FeedbackAddress, "EMAIL_FEEDBACK_ADDRESS", "feedback@pirra-carnival.example"},
    {AppSetting::ContestAddress, "EMAIL_CONTEST_ADDRESS", "contest@pirra-carnival.example"},
    {AppSetting::SocialAppId, "SOCIAL_APP_ID", "903317550236671"},
    {AppSetting::AwardPageUrl, "AWARD_PAGE_URL", "https://www.pirra-carnival.example/award"},
    {AppSetting::ForParentsUrl, "FOR_PARENTS_URL", "https://www.pirra-carnival.example/parents"},
    {AppSetting::MoreGamesUrl, "MORE_GAMES_URL", "market://search?q=pub:Tovra"},
    {AppSetting::PrivacyUrlChinese, "PRIVACY_URL_CN", "https://www.pirra-carnival.example/privacy/zh-cn"},
    {AppSetting::PrivacyUrl, "PRIVACY_URL", "https://www.pirra-carnival.example/privacy"},
};

// A new enumerator needs its own row in the table. Without one this falls back to the first row,
// so `keyOf` would answer "THIS_APP_ID", while `get` would throw std::out_of_range.
const Entry& entryOf(AppSetting setting) {
  for (const Entry& e : kEntries) {
    if (e.setting == setting) return e;
  }
  return kEntries[0];  // every enumerator has an entry
}

// Numbers pass as well, since an id made only of digits may be stored as a number; asString then
// turns it into text.
bool isText(const engine::Value& v) {
  using T = engine::Value::Type;
  switch (v.getType()) {
    case T::STRING:
    case T::INTEGER:
    case T::UNSIGNED:
    case T::FLOAT:
    case T::DOUBLE: return true;
    default: return false;
  }
}

std::unique_ptr<AppSettings> s_instance;

}  // namespace

AppSettings::AppSettings() {
  const engine::ValueMap file = engine::FileUtils::getInstance()->getValueMapFromFile(kFileName);
  for (const Entry& e : kEntries) {
    // Set before the look-up, so that each `continue` below leaves the setting filled.
    m_values[e.setting] = e.builtIn;
    auto it = file.find(e.key);
    if (it == file.end()) continue;
    if (!isText(it->second)) {
      vhlog::warn("%s: \"%s\" is not a text; using the built-in value", kFileName, e.key);
      continue;
    }
    std::string value = it->second.asString();
    if (!value.empty()) m_values[e.setting] = std::move(value);
  }
}

const AppSettings& AppSettings::instance() {
  if (!s_instance) s_instance.reset(new AppSettings());
  return *s_instance;
}

// References from `instance` and `get` point into the object destroyed here, so none may be kept
// across this call.
void AppSettings::reset() { s_instance.reset(); }

const std::string& AppSettings::get(AppSetting setting) const { return m_values.at(setting); }

const char* AppSettings::keyOf(AppSetting setting) { return entryOf(setting).key; }

const std::string& AppSettings::builtInValue(AppSetting setting) { return entryOf(setting).builtIn; }
