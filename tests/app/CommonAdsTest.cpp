// The ad and interstitial wrappers of Common over the bridge's services:
// what reaches the Java side for the banner, its size and the interstitials.
#include <gtest/gtest.h>

#include "app/Common.h"
#include "bridge/VHUtils.h"
#include "engine/UserSettings.h"
#include "support/JavaSideFixture.h"

namespace {

class CommonAds : public carnival::test::JavaSideFixture {
 protected:
  void SetUp() override {
    JavaSideFixture::SetUp();
    VHUtils::resetForTests();
    VHUtils::resetServicesForTests();
    VHUtils::start();
    javaSide().clearCalls();
  }
};

TEST_F(CommonAds, TheBannerGoesTopOrBottomCentredWithTheUnitIdOfThePlatformTable) {
  struct Case {
    bool top;
    const char* text;
  };
  const Case cases[] = {
      {true, "5,-2,-1,0,0,ca-app-pub-5091473628305517/2083941562,0,0"},
      {false, "5,-2,-2,0,0,ca-app-pub-5091473628305517/2083941562,0,0"},
  };
  files->setSearchPaths({"resources/"});
  for (const Case& c : cases) {
    javaSide().clearCalls();
    Common::showAds(c.top);
    const auto calls = javaSide().callsWithCode(12);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, c.text);
    EXPECT_EQ(VHUtils::getAdsLastPosY(), c.top ? -1 : -2);
    // Without an argument the banner goes where it was last placed.
    javaSide().clearCalls();
    Common::showAds();
    ASSERT_EQ(javaSide().callsWithCode(12).size(), 1u);
    EXPECT_EQ(javaSide().callsWithCode(12)[0].text, c.text);
  }
}

TEST_F(CommonAds, TheBannerSizeComesInDesignUnitsForSizeCodeFive) {
  javaSide().setReply(102, "{320,50}");
  const engine::Size size = Common::getAdsSize();
  EXPECT_FLOAT_EQ(size.width, 320);
  EXPECT_FLOAT_EQ(size.height, 50);
  ASSERT_EQ(javaSide().callsWithCode(102).size(), 1u);
  EXPECT_EQ(javaSide().callsWithCode(102)[0].text, "5");
}

TEST_F(CommonAds, InterstitialsAtALocationShowOnlyWhenForcedOrDueAndNeverWithAdsOff) {
  Common::showChartBoost(VHChartboostLocationHub, true, false);
  ASSERT_EQ(javaSide().callsWithCode(31).size(), 1u);
  EXPECT_EQ(javaSide().callsWithCode(31)[0].text, "3");
  VHUtils::setAdsDisabled(true);
  Common::showChartBoost(VHChartboostLocationHub, true, false);
  EXPECT_EQ(javaSide().callsWithCode(31).size(), 1u);
}

TEST_F(CommonAds, TheNewAdRuleNeedsTheNewNativeVersionAndANonHuaweiChannel) {
  struct Case {
    int version;
    const char* channel;
    bool applies;
  };
  const Case cases[] = {{1, "GOOGLE_PLAY", true}, {1, "HUAWEI", false}, {0, "GOOGLE_PLAY", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    VHUtils::resetServicesForTests();
    engine::UserSettings::getInstance()->setIntegerForKey("IsNewTovraAndroidNativeVersion", c.version);
    javaSide().settings().channel = c.channel;
    EXPECT_EQ(Common::IsNewAndroidAdRule(), c.applies);
  }
}

}  // namespace
