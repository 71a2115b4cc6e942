#include "config/CommonTemplate.h"

#include "config/AppSettings.h"

namespace {

// The game's titles in the e-mail texts.
const char* const kEnglishTitle = "Princess Pirra Carnival";
const char* const kChineseTitle = "琪娅公主嘉年华";

// Both e-mail texts follow the Java e-mail action's form: recipient, subject,
// body and attachment path joined by "|". The readers append the version
// after the feedback's final "V", and the screenshot path after the share
// text's final "|", once "%s" has become the store page's address.
std::string feedbackMail(bool chinese) {
  const std::string& address = AppSettings::instance().get(AppSetting::FeedbackAddress);
  if (chinese) return address + "|关于" + kChineseTitle + "的反馈！(Android) V";
  return address + "|Feedback about Pirra Carnival! (Android) V";
}

std::string shareMail(bool chinese) {
  if (chinese) {
    return std::string("|") + kChineseTitle + "！|" + "快来看看最适合你的应用吧！\n\n" +
           "它可是目前最好玩的儿童游戏哟。\n\n" + "这是" + kChineseTitle + "的下载链接：%s" + "|";
  }
  return std::string("|") + kEnglishTitle + "!|" + "Look at the best app for you! \n\n" +
         "It's the funnest game for girls.\n\n" + "Here is a link to " + kEnglishTitle + ": %s" + "|";
}

}  // namespace

void CommonTemplate::InitData() {
  using Table = ConfigDataTemplate<CommonTemplate>;
  if (!Table::beginBuild()) return;
  const bool chinese = Table::useChineseSet();
  const AppSettings& app = AppSettings::instance();
  Table::insert({"Google:THIS_APP_ID", app.get(AppSetting::AppId)});
  Table::insert({"Google:THIS_APP_STORE_URL", app.get(AppSetting::StoreUrl)});
  Table::insert({"Google:THIS_APP_STORE_URL_LONG", app.get(AppSetting::StoreUrlLong)});
  Table::insert({"Google:GOOGLE_ADS_ID", app.get(AppSetting::BannerAdId)});
  Table::insert({"Google:GOOGLE_ADS_ID_INTERSTITIAL", app.get(AppSetting::InterstitialAdId)});
  Table::insert({"Google:EMAIL_FEEDBACK", feedbackMail(chinese)});
  Table::insert({"Google:EMAIL_SHARE", shareMail(chinese)});
}
