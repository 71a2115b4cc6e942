#pragma once
// Static helpers shared by the app shell, the scene base and the game
// scenes: the play frame and the wide-screen test, the names of the scenes,
// the rating prompt's settings, and thin wrappers of the bridge's ad,
// interstitial and sign-in calls.
//
// The sound controller `Common::sound` and `Common::loadCommonEffect` come
// from the audio side's base class (app/CommonSound.h).
//
// Engine thread only; nothing here takes a lock.
#include <map>
#include <string>

#include "app/CommonSound.h"
#include "app/GameNumber.h"
#include "engine/Geometry.h"

#include "bridge/VHUtils.h"

class Common : public CommonSound {
 public:
  Common() = delete;

  // ---- play frame ----
  // The play frame is 1363 x 768 on a wide-screen device.
  static constexpr float kPlayFrameWidth = 1363;
  static constexpr float kPlayFrameHeight = 768;
  // Long side over short side above this (single precision, strict) is wide.
  static constexpr float kWideScreenRatio = 1.8277777f;

  // Whether the engine's window, in design units, is wide-screen.
  static bool isWideScreenDevice();
  // The same test on any size.
  static bool isWideScreenSize(const engine::Size& size);
  // 1363 x 768 on a wide-screen device, else the engine's visible size.
  static engine::Size getVisibleSize();
  // The frame centred horizontally on a wide-screen device, else the
  // engine's visible origin.
  static engine::Vec2 getVisibleOrigin();

  // ---- scene names ----
  // "P001PirraDress" ... "CommonEat"; a number without a name gives "P" and
  // the number with at least three digits ("P026").
  static std::string getGameName(GameNumber game);
  // The number of the scene named exactly `name`; else the number written
  // after the first character, read as atoi reads (0 without digits).
  static GameNumber getGameNumber(const std::string& name);

  // ---- rating prompt ----
  // The player has rated the app ("Is_Reviewed_Store").
  static bool isRate5();
  // Stores "Is_Reviewed_Store" without flushing the store.
  static void setRate5(bool rated);
  // Whether the rating button shows, asked afresh of the Java side.
  static bool isShow5RateButton();
  // Seconds before the rating prompt shows its close button, asked afresh.
  static int get5StarsRateCloseButtonTime();
  // False once rated, else isShow5RateButton().
  static bool isShowRateSkeleton();
  // The rating settings out of the Java side's JSON text: "ifButtShow" must
  // be the literal true; "buttCloseCountdown" an integer, else 7. A text that
  // does not parse or is not an object gives false and 7 (one log line).
  static bool parseShow5RateButton(const std::string& json);
  static int parse5StarsRateCloseButtonTime(const std::string& json);
  static constexpr int kDefaultRateCloseButtonTime = 7;

  // ---- sign-in ----
  static void showHuaweiSignInButton();
  static void hideHuaweiSignInButton();

  // ---- ads and interstitials ----
  // The banner's size in design units.
  static engine::Size getAdsSize();
  // The banner at the top (true) or the bottom (false).
  static void showAds(bool top);
  // The banner where it was last placed.
  static void showAds();
  static void showChartBoost(VHChartboostLocation location, bool force, bool force2);
  static void showChartBoostOnPlayButton(bool flag);
  // Whether the new Android ad rule applies (never on the "HUAWEI" channel).
  static bool IsNewAndroidAdRule();

  // Filled on the first name look-up, never changed afterwards.
  static std::map<GameNumber, std::string> s_gameNamesMap;
};
