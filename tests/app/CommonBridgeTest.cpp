// The helpers of Common that ask the Java side: the rating settings are
// fetched afresh on every call, and the sign-in button is two void actions.
// Built once the bridge is part of the tree.
#include <gtest/gtest.h>

#include "app/Common.h"
#include "config/CommonTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "support/JavaSideFixture.h"

namespace {

class CommonBridge : public carnival::test::JavaSideFixture {};

TEST_F(CommonBridge, RatingSettingsAreAskedForOnEveryCall) {
  javaSide().setReply(148, R"({"ifButtShow":true,"buttCloseCountdown":3})");
  EXPECT_TRUE(Common::isShow5RateButton());
  EXPECT_EQ(Common::get5StarsRateCloseButtonTime(), 3);
  EXPECT_TRUE(Common::isShowRateSkeleton());

  javaSide().setReply(148, R"({"ifButtShow":1})");  // no cache: the new reply holds
  EXPECT_FALSE(Common::isShow5RateButton());
  EXPECT_EQ(Common::get5StarsRateCloseButtonTime(), 7);

  const auto calls = javaSide().callsWithCode(148);
  ASSERT_EQ(calls.size(), 5u);
  for (const auto& call : calls) {
    EXPECT_EQ(call.form, java::FakeJavaSide::Form::RETSTRING);
    EXPECT_EQ(call.text, "");
  }
}

TEST_F(CommonBridge, ARatedPlayerSeesNoRatingPromptAndTheJavaSideIsNotAsked) {
  javaSide().setReply(148, R"({"ifButtShow":true})");
  Common::setRate5(true);
  EXPECT_FALSE(Common::isShowRateSkeleton());
  EXPECT_TRUE(javaSide().callsWithCode(148).empty());
}

TEST_F(CommonBridge, WithoutAJavaSideTheButtonHidesAndTheCountdownIsSevenSeconds) {
  javaSide().setMethodMissing("cpp_action_retstring", true);
  EXPECT_FALSE(Common::isShow5RateButton());
  EXPECT_EQ(Common::get5StarsRateCloseButtonTime(), 7);
}

TEST_F(CommonBridge, SignInButtonShowsAndHides) {
  Common::showHuaweiSignInButton();
  Common::hideHuaweiSignInButton();
  const auto& calls = javaSide().calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].code, 115);
  EXPECT_EQ(calls[1].code, 116);
  for (const auto& call : calls) {
    EXPECT_EQ(call.form, java::FakeJavaSide::Form::VOID);
    EXPECT_EQ(call.text, "");
  }
}

}  // namespace

namespace {

class CommonAdsTest : public carnival::test::JavaSideFixture {
 protected:
  void SetUp() override {
    JavaSideFixture::SetUp();
    VHUtils::start();  // the banner refuses to show before the bridge has started
  }
  void TearDown() override { JavaSideFixture::TearDown(); }
};

TEST_F(CommonAdsTest, BannerGoesTopOrBottomWithTheTablesUnitAndRepeatsItsLastPlace) {
  const std::string unit = ConfigDataTemplate<CommonTemplate>::find("Google:GOOGLE_ADS_ID")->value;
  struct Step {
    const char* what;
    void (*run)();
    const char* y;
  } steps[] = {
      {"top", [] { Common::showAds(true); }, "-1"},
      {"again where it was", [] { Common::showAds(); }, "-1"},
      {"bottom", [] { Common::showAds(false); }, "-2"},
      {"again where it was", [] { Common::showAds(); }, "-2"},
  };
  for (const Step& s : steps) {
    javaSide().clearCalls();
    s.run();
    const auto calls = javaSide().callsWithCode(12);
    ASSERT_EQ(calls.size(), 1u) << s.what;
    EXPECT_EQ(calls[0].text, std::string("5,-2,") + s.y + ",0,0," + unit + ",0,0") << s.what;
  }
}

}  // namespace
