// The ad and interstitial wrappers of Common over the bridge's services
// (the banner's placement is tested beside the other bridge helpers): the
// banner's size, the interstitials and the new ad rule.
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
    VHUtils::start();
    javaSide().clearCalls();
  }
};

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
