// Platform services against the in-process Java side: the parameter text of
// every action, the reading of every reply, and the values the bridge keeps.
#include <gtest/gtest.h>

#include <functional>

#include "LogCapture.h"
#include "ServicesFixture.h"
#include "engine/UserSettings.h"

using carnival::test::ServicesFixture;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

class Services : public ServicesFixture {
 protected:
  VHUtils::ActionCallback ignore() {
    return [](int, const char*) {};
  }
};

std::string sizeText(const Size& size) {
  return std::to_string(static_cast<int>(size.width)) + " x " + std::to_string(static_cast<int>(size.height));
}

constexpr auto VOID = java::FakeJavaSide::Form::VOID;
constexpr auto CALLBACK = java::FakeJavaSide::Form::CALLBACK;
constexpr auto RETSTR = java::FakeJavaSide::Form::RETSTRING;

TEST_F(Services, EveryActionSendsItsCodeFormAndText) {
  auto cb = ignore();
  struct Case {
    const char* name;
    std::function<void()> send;
    std::vector<java::FakeJavaSide::Call> expected;
  } cases[] = {
      {"openURL", [] { VHUtils::openURL("https://a.b/c", false); }, {{VOID, 1, 0, "https://a.b/c"}}},
      {"openURL flagged", [] { VHUtils::openURL("https://a.b/c", true); }, {{VOID, 1, 0, "https://a.b/c|||1"}}},
      {"openAlbumPage", [] { VHUtils::openAlbumPage("https://x.y/"); }, {{VOID, 1, 0, "https://x.y/"}}},
      {"sendEMail",
       [] { VHUtils::sendEMail("to@x.org", "Subject", "Body", nullptr); },
       {{VOID, 2, 0, "to@x.org|Subject|Body|"}}},
      {"showMessageYesNo", [&] { VHUtils::showMessageYesNo("Sure?", 115, cb); }, {{CALLBACK, 3, 115, "Sure?"}}},
      {"showMessageYesNo titled",
       [&] { VHUtils::showMessageYesNo("T", "Sure?", 115, cb); },
       {{CALLBACK, 3, 115, "T|Sure?"}}},
      {"showMessage", [] { VHUtils::showMessage("hi"); }, {{CALLBACK, 7, -1, "hi"}}},
      {"showMessage titled", [] { VHUtils::showMessage("T", "hi"); }, {{CALLBACK, 7, -1, "T|hi"}}},
      {"facebookUploadPhoto",
       [] { VHUtils::facebookUploadPhoto("/p.jpg", "txt", "903317550236671"); },
       {{VOID, 8, 0, "903317550236671|/p.jpg|txt"}}},
      {"sharePhoto null parts", [] { VHUtils::sharePhoto("/p.jpg", nullptr, nullptr); }, {{VOID, 8, 0, "|/p.jpg|"}}},
      {"richSharePhoto", [] { VHUtils::richSharePhoto("/p.jpg", "t", "a", "b"); }, {{VOID, 8, 0, "|/p.jpg|t"}}},
      {"showAds codes", [] { VHUtils::showAds("unit", '5', -2, -1, 0, 0); }, {{VOID, 12, 0, "5,-2,-1,0,0,unit,0,0"}}},
      {"showAds placed",
       [] { VHUtils::showAds("unit", '1', 10, 20, 30, 40, VHAlignmentOffset, Vec2(5.9f, 6.2f)); },
       {{VOID, 12, 0, "1,10,20,30,40,unit,5,6"}}},
      {"hideAds", [] { VHUtils::hideAds(); }, {{VOID, 13, 0, ""}}},
      {"showMoreGameButton",
       [] { VHUtils::showMoreGameButton(1, 2, 3, 4, "a", "b", VHAlignmentOffset, 'c'); },
       {{VOID, 19, 0, "1,2,3,4,c,a,b"}}},
      {"showMoreGameButtonNew",
       [] { VHUtils::showMoreGameButtonNew(20, 130, 1, 1, false); },
       {{VOID, 19, 0, "20,130,1,1,0"}}},
      {"hideMoreGameButton", [] { VHUtils::hideMoreGameButton(); }, {{VOID, 20, 0, ""}}},
      {"updateMoreGameData",
       [] { VHUtils::updateMoreGameData("/more", true, "app1"); },
       {{VOID, 21, 0, "/more,1,app1"}}},
      {"updateMoreGameData debug id",
       [] { VHUtils::updateMoreGameData("", true, "debug_appid"); },
       {{CALLBACK, 7, -1, "ERROR|please set APPID"}, {VOID, 21, 0, ",1,debug_appid"}}},
      {"checkRatingOnStartup",
       [] { VHUtils::checkRatingOnStartup(nullptr, "", "link", false); },
       {{VOID, 22, 0, ",,link,0"}}},
      {"promptForRating",
       [] { VHUtils::promptForRating(nullptr, "", "link", true); },
       {{VOID, 23, 0, ",,link,1"}, {VOID, 43, 0, "initiativeRate"}}},
      {"setMoreGameFolder", [] { VHUtils::setMoreGameFolder("games"); }, {{VOID, 24, 0, "games"}}},
      {"showMoreGameDialog", [] { VHUtils::showMoreGameDialog("a", "b"); }, {{VOID, 25, 0, "a,b"}}},
      {"showMessage3Button", [&] { VHUtils::showMessage3Button("txt", 9, cb); }, {{CALLBACK, 27, 9, "txt"}}},
      {"showMessage3Button untitled",
       [&] { VHUtils::showMessage3Button(nullptr, "txt", "ok", nullptr, nullptr, 9, cb); },
       {{CALLBACK, 27, 9, "|txt|ok"}}},
      {"showMessage3Button full",
       [&] { VHUtils::showMessage3Button("T", "txt", "a", "b", "c", 9, cb); },
       {{CALLBACK, 27, 9, "T|txt|a|b|c"}}},
      {"showAwardDialog", [] { VHUtils::showAwardDialog("a", "b"); }, {{VOID, 29, 0, "a|b"}}},
      {"showARCamera",
       [&] { VHUtils::showARCamera(4, "t", true, false, true, false, cb, true, "m"); },
       {{CALLBACK, 30, 4, "t|1|0|1|0|1|m"}}},
      {"selectPhotoFromDeviceAlbum",
       [&] { VHUtils::selectPhotoFromDeviceAlbum(100, cb, false); },
       {{CALLBACK, 30, 100, "|0|0|0|0|0|OPEN_ALBUM,0"}}},
      {"selectPhotoFromDeviceCamera",
       [&] { VHUtils::selectPhotoFromDeviceCamera(7, cb, true); },
       {{CALLBACK, 30, 7, "|0|0|0|0|0|OPEN_CAMERA,1"}}},
      {"showChartboost", [] { VHUtils::showChartboost(VHChartboostLocationHub); }, {{VOID, 31, 0, "3"}}},
      {"prepareAdsFullScreen", [] { VHUtils::prepareAdsFullScreen("x"); }, {{VOID, 41, 0, "x"}}},
      {"showAdsFullScreen", [] { VHUtils::showAdsFullScreen(); }, {{VOID, 42, 0, ""}}},
      {"umengEvent",
       [] { VHUtils::umengEvent("ev", "a", "b", static_cast<const char*>(nullptr)); },
       {{VOID, 43, 0, "ev,a,b"}}},
      {"umengEvent0", [] { VHUtils::umengEvent0("ev"); }, {{VOID, 43, 0, "ev"}}},
      {"umengEvent1", [] { VHUtils::umengEvent1("game_5", "p005"); }, {{VOID, 43, 0, "game_5,p005"}}},
      {"talkingStartRecord",
       [&] { VHUtils::talkingStartRecord(1, 2.5f, 3, true, 0.25f, 6, cb); },
       {{CALLBACK, 45, 6, "1.000000,2.500000,3.000000,1,0.250000"}}},
      {"talkingStopRecord", [] { VHUtils::talkingStopRecord(); }, {{VOID, 46, 0, ""}}},
      {"talkingStartPlayLast", [&] { VHUtils::talkingStartPlayLast(1.5f, 2, cb); }, {{CALLBACK, 47, 2, "1.500000"}}},
      {"talkingStopPlaying", [] { VHUtils::talkingStopPlaying(true); }, {{VOID, 48, 0, "1"}}},
      {"clearAllLocalNotifications", [] { VHUtils::clearAllLocalNotifications(); }, {{VOID, 49, 0, ""}}},
      {"addLocalNotification",
       [] { VHUtils::addLocalNotification("Come back", 3600, true, nullptr); },
       {{VOID, 50, 0, "Come back|3600.000000|1|"}}},
      {"showForParentDialog", [] { VHUtils::showForParentDialog("a", "b"); }, {{VOID, 63, 0, "a|b"}}},
      {"setMoreGameDialogClickCallbackEnabled",
       [] { VHUtils::setMoreGameDialogClickCallbackEnabled(true); },
       {{VOID, 83, 0, "1"}}},
      {"setRateClickCallbackEnabled", [] { VHUtils::setRateClickCallbackEnabled(false); }, {{VOID, 86, 0, "0"}}},
      {"setMoreGameEventCallbackEnabled", [] { VHUtils::setMoreGameEventCallbackEnabled(); }, {{VOID, 89, 0, ""}}},
      {"playVideo",
       [&] { VHUtils::playVideo("movie/cg.mp4", cb, nullptr, Rect(10, 20, 30, 40), Rect(0, 0, 100, 50)); },
       {{CALLBACK, 90, 0, "movie/cg.mp4||10,20,30,40|0,0,100,50"}}},
      {"setChartboostParentControlEnabled", [] { VHUtils::setChartboostParentControlEnabled(); }, {{VOID, 97, 0, ""}}},
      {"getAdsSize", [] { VHUtils::getAdsSize('5'); }, {{RETSTR, 102, 0, "5"}}},
      {"showVerificationDialog", [] { VHUtils::showVerificationDialog(3); }, {{VOID, 108, 0, "3"}}},
      {"getLocalizedString", [] { VHUtils::getLocalizedString("k"); }, {{RETSTR, 114, 0, "k"}}},
      {"playVibrateEffect", [] { VHUtils::playVibrateEffect(); }, {{VOID, 117, 0, ""}}},
      {"isInterstitialReady", [] { VHUtils::isInterstitialReady(VHChartboostLocationHub); }, {{RETSTR, 118, 0, ""}}},
      {"firstTimeRating on GOOGLE_PLAY",
       [] { VHUtils::firstTimeRating(nullptr, "b", "c"); },
       {{RETSTR, 126, 0, ""}, {VOID, 124, 0, ",b,c"}}},
      {"playUIImpactFeedback", [] { VHUtils::playUIImpactFeedback(2); }, {{VOID, 133, 0, "2"}}},
      {"showTovraCrossInterstitial", [] { VHUtils::showTovraCrossInterstitial(); }, {{VOID, 135, 0, ""}}},
      {"setTovraNativeAndroidVersion", [] { VHUtils::setTovraNativeAndroidVersion(2); }, {{RETSTR, 136, 0, "2"}}},
      {"showFeedList",
       [] { VHUtils::showFeedList(1, 2.5f, 3.333f, 4); },
       {{VOID, 139, 0, "1.00|||2.50|||3.33|||4.00"}}},
      {"hideFeedList", [] { VHUtils::hideFeedList(); }, {{VOID, 140, 0, ""}}},
      {"hasAndroidPermission",
       [] {
         VHUtils::hasAndroidPermission({1, 2});
       },
       {{RETSTR, 6000, 0, "1,2"}}},
      {"hasAndroidPermission one", [] { VHUtils::hasAndroidPermission(5); }, {{RETSTR, 6000, 0, "5"}}},
      {"requestAndroidPermission",
       [] {
         VHUtils::requestAndroidPermission({3, 4});
       },
       {{VOID, 6001, 0, "3,4"}}},
      {"requestAndroidPermission none",
       [] { VHUtils::requestAndroidPermission(std::vector<AndroidPermission>()); },
       {{VOID, 6001, 0, ""}}},
  };
  for (const Case& c : cases) {
    VHUtils::resetServicesForTests();
    javaSide().clearCalls();
    c.send();
    EXPECT_EQ(calls(), c.expected) << c.name;
  }
}

// Dialogs, camera, voice and video answer later through the native entry;
// the answer reaches the callback the service stored.
TEST_F(Services, CallbackServicesHandTheJavaAnswerToTheirCallback) {
  struct Answer {
    int type;
    std::string text;
  };
  std::vector<Answer> answers;
  auto record = [&answers](int type, const char* text) { answers.push_back({type, text}); };
  struct Case {
    const char* name;
    int code;
    std::function<void()> send;
  } cases[] = {
      {"yes/no", 3, [&] { VHUtils::showMessageYesNo("Sure?", 115, record); }},
      {"three buttons", 27, [&] { VHUtils::showMessage3Button("txt", 9, record); }},
      {"album", 30, [&] { VHUtils::selectPhotoFromDeviceAlbum(100, record, false); }},
      {"record", 45, [&] { VHUtils::talkingStartRecord(1, 2, 3, false, 4, 6, record); }},
      {"play last", 47, [&] { VHUtils::talkingStartPlayLast(1, 2, record); }},
      {"video", 90, [&] { VHUtils::playVideo("v.mp4", record, nullptr, Rect(), Rect()); }},
  };
  for (const Case& c : cases) {
    answers.clear();
    javaSide().setCallbacks(c.code, {{1, std::string("answer ") + c.name, c.code}});
    c.send();
    EXPECT_TRUE(answers.empty()) << c.name << ": not inside the call";
    step(2);
    ASSERT_EQ(answers.size(), 1u) << c.name;
    EXPECT_EQ(answers[0].type, 1) << c.name;
    EXPECT_EQ(answers[0].text, std::string("answer ") + c.name) << c.name;
  }

  // A plain message empties the slot: a late answer to the question is lost.
  answers.clear();
  javaSide().setCallbacks(3, {});
  VHUtils::showMessageYesNo("Sure?", 115, record);
  VHUtils::showMessage("Done");
  javaCalls(1, "Y", 3);
  step(2);
  EXPECT_TRUE(answers.empty());
}

// A separator inside a free-text part would move every later field on the
// Java side; the part loses it instead.
TEST_F(Services, PartsNeverCarryTheirFieldSeparator) {
  struct Case {
    const char* name;
    std::function<void()> send;
    int code;
    std::string text;
  } cases[] = {
      {"e-mail", [] { VHUtils::sendEMail("to@x.org", "a|b", "Body", "/p.png"); }, 2, "to@x.org|ab|Body|/p.png"},
      {"ad unit", [] { VHUtils::showAds("u,1", '5', -2, -1, 0, 0); }, 12, "5,-2,-1,0,0,u1,0,0"},
      {"event value", [] { VHUtils::umengEvent1("animation", "3,4"); }, 43, "animation,34"},
      {"rating", [] { VHUtils::checkRatingOnStartup("a,b", "", "c", false); }, 22, "ab,,c,0"},
      {"titled message", [] { VHUtils::showMessage("T|x", "a|b"); }, 7, "Tx|ab"},
      {"url", [] { VHUtils::openURL("https://x/|||1", false); }, 1, "https://x/1"},
      {"notification", [] { VHUtils::addLocalNotification("x|y", 1, false, "z"); }, 50, "xy|1.000000|0|z"},
  };
  for (const Case& c : cases) {
    javaSide().clearCalls();
    platform::log::clearCapture();
    c.send();
    ASSERT_EQ(javaSide().callsWithCode(c.code).size(), 1u) << c.name;
    EXPECT_EQ(javaSide().callsWithCode(c.code)[0].text, c.text) << c.name;
    EXPECT_TRUE(platform::log::contains("VHUtils", "removed from a field")) << c.name;
  }
  // Texts of any length: no fixed-size buffer cuts them.
  std::string longId(600, 'u');
  javaSide().clearCalls();
  VHUtils::showAds(longId.c_str(), '5', -2, -1, 0, 0);
  EXPECT_EQ(calls().at(0).text, "5,-2,-1,0,0," + longId + ",0,0");
}

// A message that is one text alone is the whole parameter: the app's own
// tables join a title and a message with "|" there, and the Java side splits
// them.
TEST_F(Services, TextAloneMessagesGoUnchanged) {
  auto cb = ignore();
  const std::string text = "\xe5\x8f\x82\xe8\xb5\x9b|\xe8\xa6\x81\xe5\x8f\x82\xe5\x8a\xa0\xe5\x90\x97?";
  struct Case {
    const char* name;
    std::function<void()> send;
    int code;
  } cases[] = {
      {"yes/no", [&] { VHUtils::showMessageYesNo(text.c_str(), 3, cb); }, 3},
      {"yes/no, null title", [&] { VHUtils::showMessageYesNo(nullptr, text.c_str(), 3, cb); }, 3},
      {"message", [&] { VHUtils::showMessage(text.c_str()); }, 7},
      {"message, null title", [&] { VHUtils::showMessage(nullptr, text.c_str()); }, 7},
      {"three buttons", [&] { VHUtils::showMessage3Button(text.c_str(), 9, cb); }, 27},
  };
  for (const Case& c : cases) {
    javaSide().clearCalls();
    platform::log::clearCapture();
    c.send();
    ASSERT_EQ(javaSide().callsWithCode(c.code).size(), 1u) << c.name;
    EXPECT_EQ(javaSide().callsWithCode(c.code)[0].text, text) << c.name;
    EXPECT_FALSE(platform::log::contains("VHUtils", "removed from a field")) << c.name;
  }
}

TEST_F(Services, RepliesAreReadAsEachServiceSays) {
  struct Case {
    int code;
    const char* reply;
    std::function<std::string()> ask;
    std::string expected;
  } cases[] = {
      {36, "Y", [] { return std::to_string(VHUtils::isAdsVisible()); }, "1"},
      {36, "y", [] { return std::to_string(VHUtils::isAdsVisible()); }, "0"},
      {36, "YES", [] { return std::to_string(VHUtils::isAdsVisible()); }, "0"},
      {57, "Y", [] { return std::to_string(VHUtils::isAdsReallyVisible()); }, "1"},
      {64, "N", [] { return std::to_string(VHUtils::isNetworkAvailable()); }, "0"},
      {104, "Y", [] { return std::to_string(VHUtils::isWifiNetworkAvailable()); }, "1"},
      {6000, "", [] { return std::to_string(VHUtils::hasAndroidPermission(1)); }, "0"},
      {118, "1", [] { return std::to_string(VHUtils::isInterstitialReady(VHChartboostLocationHub)); }, "1"},
      {118, "Y", [] { return std::to_string(VHUtils::isInterstitialReady(VHChartboostLocationHub)); }, "0"},
      {32, "1: handled", [] { return std::to_string(VHUtils::backPressed()); }, "1"},
      {32, "0", [] { return std::to_string(VHUtils::backPressed()); }, "0"},
      {79, "0", [] { return std::to_string(VHUtils::isMoreGameEnabled()); }, "0"},
      {79, "", [] { return std::to_string(VHUtils::isMoreGameEnabled()); }, "1"},
      {80, "123456789012", [] { return std::to_string(VHUtils::getSystemUptime()); }, "123456789012"},
      {80, "", [] { return std::to_string(VHUtils::getSystemUptime()); }, "0"},
      {40, "/tmp/x/", [] { return VHUtils::getTemporaryFolderPath(); }, "/tmp/x/"},
      {106, "Android 14", [] { return VHUtils::getDeviceOSFullname(); }, "Android 14"},
      {107, "phone", [] { return VHUtils::getAnalyticsDeviceType(); }, "phone"},
      {114, "Hallo", [] { return VHUtils::getLocalizedString("hello"); }, "Hallo"},
      {102, "{640,100}", [] { return sizeText(VHUtils::getAdsSize('5')); }, "640 x 100"},
      {102, "", [] { return sizeText(VHUtils::getAdsSize('5')); }, "0 x 0"},
      {102, "{640.9,100.9}", [] { return sizeText(VHUtils::getAdsSize('5')); }, "640 x 100"},
  };
  for (const Case& c : cases) {
    VHUtils::resetServicesForTests();
    javaSide().setReply(c.code, c.reply);
    EXPECT_EQ(c.ask(), c.expected) << c.code << " \"" << c.reply << "\"";
    javaSide().clearScript(c.code);
  }
}

// A banner size beyond any int stops at the int range; one that is no number
// reads 0.
TEST_F(Services, BannerSizesOutOfRangeStayInRange) {
  struct Case {
    const char* reply;
    float width, height;
  } cases[] = {
      {"{1e18,-1e30}", 2147483647.0f, -2147483648.0f},
      {"{nan,inf}", 0, 2147483647.0f},
      {"{12.9,-3.9}", 12, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    javaSide().setReply(102, c.reply);
    const Size size = VHUtils::getAdsSize('5');
    EXPECT_FLOAT_EQ(size.width, c.width);
    EXPECT_FLOAT_EQ(size.height, c.height);
  }
  javaSide().clearScript(102);
}

TEST_F(Services, WithoutAJavaSideEverythingIsQuietAndNothingIsCachedEmpty) {
  javaSide().setClassMissing(true);
  VHUtils::hideAds();
  VHUtils::showMessage("hi");
  EXPECT_FALSE(VHUtils::isNetworkAvailable());
  EXPECT_FALSE(VHUtils::isInterstitialReady(VHChartboostLocationHub));
  EXPECT_TRUE(VHUtils::isMoreGameEnabled());
  EXPECT_FALSE(VHUtils::backPressed());
  EXPECT_EQ(VHUtils::getSystemUptime(), 0);
  EXPECT_EQ(VHUtils::getPlatformStoreName(), "");
  EXPECT_EQ(VHUtils::getTovraChannel(), "");
  EXPECT_EQ(VHUtils::getDeviceType(), "");
  EXPECT_TRUE(calls().empty());

  javaSide().setClassMissing(false);
  EXPECT_EQ(VHUtils::getPlatformStoreName(), "GooglePlay");
  EXPECT_EQ(VHUtils::getTovraChannel(), "GOOGLE_PLAY");
  EXPECT_EQ(VHUtils::getDeviceType(), "Desktop");
}

TEST_F(Services, StoreChannelAndDeviceTypeAreAskedOnceAndKeptForTheRun) {
  struct Case {
    int code;
    std::function<std::string()> ask;
  } cases[] = {
      {78, [] { return VHUtils::getPlatformStoreName(); }},
      {126, [] { return VHUtils::getTovraChannel(); }},
      {33, [] { return VHUtils::getDeviceType(); }},
  };
  for (const Case& c : cases) {
    javaSide().setReply(c.code, "");
    EXPECT_EQ(c.ask(), "") << c.code;
    javaSide().setReply(c.code, "First");
    EXPECT_EQ(c.ask(), "First") << c.code << ": an empty answer is asked for again";
    javaSide().setReply(c.code, "Second");
    EXPECT_EQ(c.ask(), "First") << c.code;
    EXPECT_EQ(javaSide().callsWithCode(c.code).size(), 2u) << c.code;
  }
}

TEST_F(Services, DeviceTestsByType) {
  struct Case {
    const char* type;
    bool iPhone5, small, low, iosLow, iPad2, mini1;
  } cases[] = {
      {"iPhone5", true, true, false, false, false, false},    {"iPhone", false, true, true, true, true, true},
      {"iPad1", false, false, false, true, true, true},       {"iPad2", false, false, false, false, true, true},
      {"iPadMini1", false, false, false, false, false, true}, {"AndroidPhone", false, false, true, false, false, false},
      {"Desktop", false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    VHUtils::resetServicesForTests();
    javaSide().settings().deviceType = c.type;
    EXPECT_EQ(VHUtils::isIPhone5(), c.iPhone5) << c.type;
    EXPECT_EQ(VHUtils::isSmallScreen(), c.small) << c.type;
    EXPECT_EQ(VHUtils::isLowPerformanceDevice(), c.low) << c.type;
    EXPECT_EQ(VHUtils::isIosLowPerformanceDevice(), c.iosLow) << c.type;
    EXPECT_EQ(VHUtils::isIosLowPerformanceDeviceIPad2(), c.iPad2) << c.type;
    EXPECT_EQ(VHUtils::isIosLowPerformanceDeviceIPad2Mini1(), c.mini1) << c.type;
  }
  // The first answer stands even when the type was still unknown then.
  VHUtils::resetServicesForTests();
  javaSide().setReply(33, "");
  EXPECT_FALSE(VHUtils::isIPhone5());
  javaSide().setReply(33, "iPhone5");
  EXPECT_FALSE(VHUtils::isIPhone5());
  EXPECT_TRUE(VHUtils::isSmallScreen()) << "not kept: asks the type, now known";

  EXPECT_EQ(VHUtils::getDeviceOSVersion(), 0);
  EXPECT_EQ(VHUtils::getDeviceOrientation(), "0");
  EXPECT_EQ(VHUtils::getStatusBarOrientation(), "0");
  EXPECT_TRUE(VHUtils::isIosRetina());
  EXPECT_EQ(VHUtils::getIOSDisplayScaleTimes(), 1);
  EXPECT_EQ(VHUtils::getSystemLanguage(), "EN");
}

TEST_F(Services, AdsDisabledKeepsTheBannerYAndSendsNoAd) {
  EXPECT_EQ(VHUtils::getAdsLastPosY(), -1);
  VHUtils::setAdsDisabled(true);
  EXPECT_TRUE(VHUtils::isAdsDisabled());
  VHUtils::showAds("unit", '5', -2, -1, 0, 0);
  EXPECT_EQ(VHUtils::getAdsLastPosY(), -1);
  VHUtils::showAds("unit", '5', -2, 35, 0, 0);
  EXPECT_EQ(VHUtils::getAdsLastPosY(), 35) << "design units, before conversion";
  VHUtils::showChartboost(VHChartboostLocationHub);
  VHUtils::showChartboost(1, true, true, VHChartboostLocationHub);
  VHUtils::prepareAdsFullScreen("x");
  VHUtils::showAdsFullScreen();
  EXPECT_FALSE(VHUtils::isInterstitialReady(VHChartboostLocationHub));
  EXPECT_TRUE(calls().empty()) << "nothing sent, not even the readiness question";
  // Only ads: other services go on.
  VHUtils::hideAds();
  EXPECT_EQ(calls().size(), 1u);
}

TEST_F(Services, AdsBeforeStartEndTheApp) {
  VHUtils::resetForTests();
  VHUtils::showAds("unit", '5', -2, 40, 0, 0);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(VHUtils::getAdsLastPosY(), -1) << "the guard comes before anything else";
  EXPECT_TRUE(platform::log::contains("VHUtils", "showAds: please call ::start"));
  EXPECT_TRUE(director()->isEnded());
}

TEST_F(Services, InterstitialCounterShowsOnTheNthCallOrWhenForced) {
  auto sent = [&] { return javaSide().callsWithCode(31).size(); };
  VHUtils::showChartboost(3, false, false, VHChartboostLocationResume);
  VHUtils::showChartboost(3, false, false, VHChartboostLocationResume);
  EXPECT_EQ(sent(), 0u);
  VHUtils::showChartboost(3, false, false, VHChartboostLocationResume);
  ASSERT_EQ(sent(), 1u);
  EXPECT_EQ(javaSide().callsWithCode(31)[0].text, "2");

  VHUtils::showChartboost(3, false, false, VHChartboostLocationResume);
  VHUtils::showChartboost(3, false, true, VHChartboostLocationHub);
  EXPECT_EQ(sent(), 2u) << "forced: at once";
  VHUtils::showChartboost(3, false, false, VHChartboostLocationResume);
  VHUtils::showChartboost(3, false, false, VHChartboostLocationResume);
  EXPECT_EQ(sent(), 2u) << "the count started again";
  VHUtils::showChartboost(3, false, false, VHChartboostLocationResume);
  EXPECT_EQ(sent(), 3u);

  // Not positive: only forced calls show.
  for (int i = 0; i < 5; ++i) VHUtils::showChartboost(0, false, false, VHChartboostLocationResume);
  EXPECT_EQ(sent(), 3u);
  VHUtils::showChartboostOnAppResume(true, false, 0);
  ASSERT_EQ(sent(), 4u);
  EXPECT_EQ(javaSide().callsWithCode(31)[3].text, "2");
}

TEST_F(Services, StartupInterstitialWaitsForTheSecondLaunch) {
  EXPECT_TRUE(VHUtils::isFirstRunAfterInstall());
  VHUtils::showChartboostOnAppStartup(false, true, true, 1);
  EXPECT_TRUE(calls().empty());
  engine::UserSettings::getInstance()->setBoolForKey("isFirstRunAfterInstall", false);
  VHUtils::showChartboostOnAppStartup(true, true, true, 1);
  EXPECT_TRUE(calls().empty()) << "skipped";
  VHUtils::showChartboostOnAppStartup(false, false, false, 1);
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0], (java::FakeJavaSide::Call{VOID, 31, 0, "1"}));
}

TEST_F(Services, PlayButtonShowsNothingOnTheFirstPressAndThrottlesPresses) {
  engine::UserSettings* settings = engine::UserSettings::getInstance();
  VHUtils::showChartboostOnPlayButton(false, false, false, 1);
  EXPECT_TRUE(calls().empty());
  EXPECT_FALSE(settings->getBoolForKey("isFirstPlay", true));

  advance(1.0);
  VHUtils::showChartboostOnPlayButton(false, true, true, 1);
  EXPECT_TRUE(calls().empty()) << "within 3000 ms of the last allowed press";
  advance(2.5);
  VHUtils::showChartboostOnPlayButton(false, false, false, 1);
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].text, "1");
}

TEST_F(Services, CrossPromotionChecksItsArguments) {
  VHUtils::showMoreGameButtonNew(20, 130, 0, 1, false);
  VHUtils::showMoreGameButtonNew(20, 130, 1, 3, false);
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(platform::log::contains("VHUtils", "Wrong Alignment Parameter for showMoreGameButtonNew."));

  VHUtils::updateMoreGameData("/f", false, nullptr);
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0], (java::FakeJavaSide::Call{CALLBACK, 7, -1, "ERROR|please set APPID"}));
  EXPECT_EQ(calls()[1], (java::FakeJavaSide::Call{VOID, 21, 0, "/f,0,"}));
}

TEST_F(Services, FirstTimeRatingElsewhereIsAPlainRating) {
  javaSide().settings().channel = "XIAOMI";
  VHUtils::firstTimeRating("a", "b", "c");
  EXPECT_EQ(javaSide().callsWithCode(22).at(0).text, "a,b,c,0");
  EXPECT_TRUE(javaSide().callsWithCode(124).empty());
  VHUtils::resetServicesForTests();
  javaSide().settings().channel = "CAFE_BAZAAR";
  VHUtils::firstTimeRating("a", "b", "c");
  EXPECT_EQ(javaSide().callsWithCode(124).size(), 1u);
}

TEST_F(Services, PackageNameTakesTheSuffixOfTheChannelOnce) {
  struct Case {
    const char* channel;
    const char* base;
    const char* expected;
  } cases[] = {
      {"XIAOMI", "com.tovra.carnival", "com.tovra.carnival.mi"},
      {"XIAOMI", "com.tovra.carnival.mi", "com.tovra.carnival.mi"},
      {"HUAWEI_GAME", "com.tovra.carnival", "com.tovra.carnival.game.huawei"},
      {"HUAWEI", "com.tovra.carnival", "com.tovra.carnival.huawei"},
      {"OPPO", "com.tovra.carnival", "com.tovra.carnival.nearme.gamecenter"},
      {"CHUANYIN", "com.tovra.carnival", "com.tovra.carnival.aha"},
      {"MMY", "com.tovra.carnival", "com.tovra.carnival.mmy"},
      {"GOOGLE_PLAY", "com.tovra.carnival", "com.tovra.carnival"},
      {"SOMEWHERE", "com.tovra.carnival.mi", "com.tovra.carnival.mi"},
  };
  for (const Case& c : cases) {
    VHUtils::resetServicesForTests();
    javaSide().settings().channel = c.channel;
    EXPECT_EQ(VHUtils::getFullPackageName(c.base), c.expected) << c.channel << " " << c.base;
  }
}

TEST_F(Services, PermissionListsAsText) {
  struct Case {
    const char* text;
    std::vector<AndroidPermission> list;
  } cases[] = {
      {"", {}}, {"7", {7}}, {"1,2,3", {1, 2, 3}}, {"1,2,", {1, 2}}, {"4,x,5", {4, 0, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(VHUtils::str2Permission(c.text), c.list) << c.text;
  EXPECT_EQ(VHUtils::permission2Str({10, 20}), "10,20");
}

TEST_F(Services, PermissionRequestIsCachedLoggedAndAnsweredAsAnEvent) {
  listen("qbAndroidPermissionNotif");
  VHUtils::requestAndroidPermission(std::vector<AndroidPermission>());
  EXPECT_TRUE(VHUtils::permissionListCache.empty());
  EXPECT_TRUE(platform::log::contains("VHUtils", "VHUtils Request Android Permission : ."));
  advance(0.2);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].data, "");

  VHUtils::requestAndroidPermission(8);
  EXPECT_EQ(VHUtils::permissionListCache, std::vector<AndroidPermission>{8});
  advance(0.2);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[1].data, "8");
}

TEST_F(Services, StoredFlags) {
  engine::UserSettings* settings = engine::UserSettings::getInstance();
  EXPECT_FALSE(VHUtils::isInstallRun()) << "start() advanced it";
  EXPECT_TRUE(VHUtils::isFirstRunAfterInstall());
  EXPECT_FALSE(VHUtils::isUseNewAndroidAdRule());
  javaSide().setReply(136, "N");
  VHUtils::setTovraNativeAndroidVersion(2);
  EXPECT_FALSE(VHUtils::isUseNewAndroidAdRule());
  javaSide().setReply(136, "Y");
  VHUtils::setTovraNativeAndroidVersion(2);
  EXPECT_TRUE(VHUtils::isUseNewAndroidAdRule());
  EXPECT_EQ(settings->getIntegerForKey("IsNewTovraAndroidNativeVersion", 0), 1);
}

TEST_F(Services, PublisherPageWithoutAUrl) {
  VHUtils::openAlbumPage(nullptr);
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].code, 1);
  EXPECT_EQ(calls()[0].text.rfind("https://", 0), 0u) << calls()[0].text;
}

// Design rectangles become screen pixels through the view: scale and, by
// alignment, the viewport's origin (bars left and right on a wide frame,
// above and below on a narrow one).
TEST_F(Services, RectanglesFollowWideAndNarrowFrames) {
  struct Frame {
    const char* name;
    Size frame;
    const char* adsOffset;
    const char* adsNoOffset;
    const char* adsDoubleOffset;
    const char* video;
    const char* moreGameNew;
    const char* moreGame;
    Size adsSize;
  } frames[] = {
      // 3000 x 1536 over 1024 x 768: scale 2, bars of 476 px left and right.
      {"wide", Size(3000, 1536), "1,496,40,60,80,unit,10,12", "1,20,40,60,80,unit,10,12", "1,972,40,60,80,unit,10,12",
       "v.mp4|skip.png|20,40,60,80|0,0,2048,1536", "40,260,1,1,0", "496,40,60,80,c,a,b", Size(320, 50)},
      // 1536 x 2304 over 1024 x 768: scale 1.5, bars of 576 px above and below.
      {"narrow", Size(1536, 2304), "1,15,606,45,60,unit,7,9", "1,15,30,45,60,unit,7,9", "1,15,1182,45,60,unit,7,9",
       "v.mp4|skip.png|15,30,45,60|0,0,1536,1152", "30,195,1,1,0", "15,606,45,60,c,a,b", Size(640 / 1.5f, 100 / 1.5f)},
  };
  auto cb = ignore();
  for (const Frame& f : frames) {
    useView(f.frame, Size(1024, 768));
    javaSide().clearCalls();
    VHUtils::showAds("unit", '1', 10, 20, 30, 40, VHAlignmentOffset, Vec2(5, 6));
    VHUtils::showAds("unit", '1', 10, 20, 30, 40, VHAlignmentNoOffset, Vec2(5, 6));
    VHUtils::showAds("unit", '1', 10, 20, 30, 40, VHAlignmentDoubleOffset, Vec2(5, 6));
    VHUtils::playVideo("v.mp4", cb, "skip.png", Rect(10, 20, 30, 40), Rect(0, 0, 1024, 768));
    VHUtils::showMoreGameButtonNew(20, 130, 1, 1, false);
    VHUtils::showMoreGameButton(10, 20, 30, 40, "a", "b", VHAlignmentOffset, 'c');
    std::vector<std::string> texts;
    for (const auto& call : calls()) texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<std::string>{f.adsOffset, f.adsNoOffset, f.adsDoubleOffset, f.video, f.moreGameNew,
                                               f.moreGame}))
        << f.name;
    javaSide().setReply(102, "{640,100}");
    Size size = VHUtils::getAdsSize('1');
    EXPECT_NEAR(size.width, f.adsSize.width, 1e-3) << f.name;
    EXPECT_NEAR(size.height, f.adsSize.height, 1e-3) << f.name;
    // Placement codes and empty sizes go unconverted.
    javaSide().clearCalls();
    VHUtils::showAds("unit", '5', -2, -1, 0, -3, VHAlignmentOffset, Vec2());
    EXPECT_EQ(calls().at(0).text, "5,-2,-1,0,-3,unit,0,0") << f.name;
  }
}

}  // namespace
