// The ad and interstitial wrappers of Common over the bridge's platform
// services.
#include <string>

#include "app/Common.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "config/CommonTemplate.h"

namespace {

// The banner's size code, the character 5.
constexpr char kBannerSizeCode = '5';
// The bridge's placement codes: centred horizontally; top or bottom.
constexpr int kBannerCentreX = -2;
constexpr int kBannerTopY = -1;
constexpr int kBannerBottomY = -2;

}  // namespace

engine::Size Common::getAdsSize() { return VHUtils::getAdsSize(kBannerSizeCode); }

void Common::showAds(bool top) {
  const auto row = ConfigDataTemplate<CommonTemplate>::find("Google:GOOGLE_ADS_ID");
  const std::string unitId = row ? row->value : std::string();
  VHUtils::showAds(unitId.c_str(), kBannerSizeCode, kBannerCentreX, top ? kBannerTopY : kBannerBottomY, 0, 0,
                   VHAlignmentOffset, engine::Vec2(0, 0));
}

void Common::showAds() { showAds(VHUtils::getAdsLastPosY() == kBannerTopY); }

void Common::showChartBoost(VHChartboostLocation location, bool force, bool force2) {
  VHUtils::showChartboost(1, force, force2, location);
}

void Common::showChartBoostOnPlayButton(bool flag) { VHUtils::showChartboostOnPlayButton(flag, true, true, 1); }

bool Common::IsNewAndroidAdRule() {
  const bool applies = VHUtils::isUseNewAndroidAdRule() && std::string(VHUtils::getTovraChannel()) != "HUAWEI";
  vhlog::debug("%s: %s", "IsNewAndroidAdRule", applies ? "true" : "false");
  return applies;
}
