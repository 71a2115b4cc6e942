// The helpers of Common that talk to the Java side through the bridge core.
#include "app/Common.h"
#include "bridge/VHUtils.h"

namespace {

// The Java side's rating settings: a JSON text (empty without a Java side).
constexpr int kActionRateSettings = 148;
constexpr int kActionShowSignIn = 115;
constexpr int kActionHideSignIn = 116;

}  // namespace

bool Common::isShow5RateButton() { return parseShow5RateButton(VHUtils::callaction_retstr(kActionRateSettings, "")); }

int Common::get5StarsRateCloseButtonTime() {
  return parse5StarsRateCloseButtonTime(VHUtils::callaction_retstr(kActionRateSettings, ""));
}

bool Common::isShowRateSkeleton() { return isRate5() ? false : isShow5RateButton(); }

void Common::showHuaweiSignInButton() { VHUtils::callaction_void(kActionShowSignIn, ""); }

void Common::hideHuaweiSignInButton() { VHUtils::callaction_void(kActionHideSignIn, ""); }
