#pragma once
// The store and channel names the Java side reports that change what the
// game offers: stores from VHUtils::getPlatformStoreName, channels from
// VHUtils::getTovraChannel. One definition each, for the callers and for the
// package-suffix table.
namespace stores {

inline constexpr const char kChinaTelecom[] = "China_Telecom";
inline constexpr const char kHuaweiInTouch[] = "Huawei_InTouch";
inline constexpr const char kOppo[] = "Oppo";
inline constexpr const char kYunOS[] = "YunOS";

}  // namespace stores

namespace channels {

inline constexpr const char kCafeBazaar[] = "CAFE_BAZAAR";
inline constexpr const char kGooglePlay[] = "GOOGLE_PLAY";
inline constexpr const char kHuaweiGame[] = "HUAWEI_GAME";
inline constexpr const char kOppo[] = "OPPO";
inline constexpr const char kVivo[] = "VIVO";

}  // namespace channels
