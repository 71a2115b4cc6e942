// Platform services: every service only the Java side provides, as one
// action code with one parameter text (and, for replies, the reading of the
// answer), plus the few process-wide values they keep.
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "bridge/StoreNames.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ProcessState.h"
#include "engine/UserSettings.h"

// The page `openAlbumPage` opens without a URL of its own.
#ifndef VH_PUBLISHER_PAGE_URL
#define VH_PUBLISHER_PAGE_URL "https://play.google.com/store/apps/developer?id=Tovra"
#endif

namespace {
// Process-wide values of the services, at their load-time values.
struct ServicesState {
  // While set, showAds, showChartboost, prepareAdsFullScreen and showAdsFullScreen send nothing
  // and isInterstitialReady answers false. The flag is tested on this side, before any action goes
  // out; hideAds and showTovraCrossInterstitial do not look at it.
  bool adsDisabled = false;
  // The y last given to showAds, in the caller's design units; -1 until the first call.
  int lastBannerY = -1;
  // Interstitial requests counted since the last one that was due, whatever location they named.
  int interstitialCounter = 0;
  std::string storeName;   // action 78
  std::string channel;     // action 126
  std::string deviceType;  // action 33
  // Empty means not tested yet, which a plain bool could not tell apart from a tested false.
  std::optional<bool> iPhone5, lowPerformance, iosLowPerformance;
};

// Built at the first call, so it is ready even for code that runs during static initialisation. It
// returns a reference: callers change the one shared state, not a copy.
ServicesState& services() {
  static ServicesState s;
  return s;
}

// Building a std::string from a null pointer is undefined, so optional texts pass through here and
// a null one becomes an empty field.
std::string str(const char* text) { return text ? std::string(text) : std::string(); }
const char* bit(bool value) { return value ? "1" : "0"; }

// printf into a text of the printed length.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Prints twice: once into nothing to learn the length, then into a buffer of that size. A printing
// error (negative length) or an empty result gives an empty string.
std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // The measuring call uses up the list it is given, so it gets a copy and the real print still
  // has its arguments.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (length > 0) {
    // vsnprintf also writes a terminating zero and cuts the text to make room for it, hence one
    // character more here, dropped again after the print.
    out.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(length));
  }
  va_end(args);
  return out;
}

// One free-text field of a message whose fields are joined by `separator`:
// every character of the separator is removed from it, so the Java side
// still finds each later field where it belongs.
std::string field(int code, const std::string& text, const char* separator) {
  // The separator is taken as a set of characters, not as a word: with "|" a text "a|b" becomes
  // "ab". Most texts hold none and return here without a warning.
  if (text.find_first_of(separator) == std::string::npos) return text;
  std::string out;
  for (char ch : text) {
    if (!std::strchr(separator, ch)) out += ch;
  }
  vhlog::warn("action %d: \"%s\" removed from a field", code, separator);
  return out;
}

// The fields, each cleaned, joined by the separator.
std::string join(int code, const char* separator, std::initializer_list<std::string> parts) {
  // Empty parts still get their separator, so positions never shift: "a", "" and "c" joined by ","
  // give "a,,c".
  std::string out;
  bool first = true;
  for (const std::string& part : parts) {
    if (!first) out += separator;
    out += field(code, part, separator);
    first = false;
  }
  return out;
}

bool isYes(const std::string& reply) { return reply == "Y"; }

// A number from a reply, truncated toward zero into an int: one beyond the
// int range stops at its end, one that is no number at all reads 0.
int truncated(float value) {
  // NaN is the one value that differs from itself. It must be caught first, since both range tests
  // are false for it and casting it to int is undefined.
  if (!(value == value)) return 0;
  // As a float, 2147483647 rounds up to 2147483648, so this test has to include equality: that
  // value no longer fits an int.
  if (value >= 2147483647.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

// A reply kept for the run once it is not empty.
const std::string& cachedReply(std::string& slot, int code) {
  // An empty reply is not remembered, so the next call asks again. Once a text has arrived, no
  // further action is sent until the state is reset.
  if (slot.empty()) slot = VHUtils::callaction_retstr(code, "");
  return slot;
}

// Runs the test on the device type once and keeps the result, false included. The test is a plain
// function pointer, so the lambdas passed in cannot capture anything.
bool cachedTest(std::optional<bool>& slot, bool (*test)(const std::string&)) {
  if (!slot) slot = test(VHUtils::getDeviceType());
  return *slot;
}

// Compares whole texts, not prefixes: "iPad12" does not match "iPad1".
bool isOneOf(const std::string& text, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (text == name) return true;
  }
  return false;
}

// The package suffix of each distribution channel; other channels have none.
struct ChannelSuffix {
  const char* channel;
  const char* suffix;
};
// Read only by getFullPackageName, which compares the channel exactly and stops at the first
// match, so of two rows for one channel the later would have no effect.
const ChannelSuffix kChannelSuffixes[] = {
    {"MEIZU", ".mz"},
    {"HUAWEI", ".huawei"},
    {channels::kHuaweiGame, ".game.huawei"},
    {"HIAPP", ".huawei.hiapp"},
    {"M4399", ".m4399"},
    {"XIAOMI", ".mi"},
    {"ALI", ".uc"},
    {"WANDOUJIA", ".wdj"},
    {channels::kOppo, ".nearme.gamecenter"},
    {channels::kVivo, ".vivo"},
    {"TOUTIAO", ".toutiao"},
    {channels::kCafeBazaar, ".ir"},
    {"XYX233", ".xyx233"},
    {"SHUNWAN", ".sw"},
    {"ZHUOYI", ".zy"},
    {"MEITU", ".meitu"},
    {"ZS2345", ".zs2345"},
    {"CHONGCHONG", ".cc"},
    {"XQ2345", ".xq2345"},
    {"CHUANYIN", ".aha"},
    {"MMY", ".mmy"},
};

// "x,y,w,h" in screen pixels: origin scaled without viewport offset.
std::string screenRect(const engine::Rect& rect) {
  // The casts drop the fraction before scaling, so an origin x of 10.9 is scaled as 10. The commas
  // inside the result survive in playVideo because its fields are joined by "|".
  return format("%d,%d,%d,%d", VHUtils::design2RuntimeX(static_cast<int>(rect.origin.x), VHAlignmentNoOffset),
                VHUtils::design2RuntimeY(static_cast<int>(rect.origin.y), VHAlignmentNoOffset),
                VHUtils::design2RuntimeW(static_cast<int>(rect.size.width)),
                VHUtils::design2RuntimeH(static_cast<int>(rect.size.height)));
}

engine::UserSettings* settings() { return engine::UserSettings::getInstance(); }

}  // namespace

// ---- ads ----

void VHUtils::showAds(const char* unitId, char sizeCode, int x, int y, int w, int h, VHAlignment alignment,
                      const engine::Vec2& extra) {
  if (!requireStarted("showAds")) return;
  ServicesState& s = services();
  // Stored before the disabled test and before scaling, so getAdsLastPosY returns what the caller
  // passed, even when no banner was requested from the Java side.
  s.lastBannerY = y;
  if (s.adsDisabled) return;
  // Negative positions and sizes of zero or less skip the scaling and reach the Java side
  // unchanged: an x of -1 is sent as -1, while an x of 0 is still converted.
  if (x >= 0) x = design2RuntimeX(x, alignment);
  if (y >= 0) y = design2RuntimeY(y, alignment);
  if (w > 0) w = design2RuntimeW(w);
  if (h > 0) h = design2RuntimeH(h);
  int extraW = design2RuntimeW(static_cast<int>(extra.x));
  int extraH = design2RuntimeH(static_cast<int>(extra.y));
  // Eight fields: size code, x, y, width, height, unit id and the two extra sizes. Only the unit
  // id is free text, so it alone is cleaned of commas.
  std::string text =
      format("%c,%d,%d,%d,%d,", sizeCode, x, y, w, h) + field(12, str(unitId), ",") + format(",%d,%d", extraW, extraH);
  callaction_void(12, text.c_str());
}

void VHUtils::hideAds() { callaction_void(13, ""); }
bool VHUtils::isAdsVisible() { return isYes(callaction_retstr(36, "")); }
bool VHUtils::isAdsReallyVisible() { return isYes(callaction_retstr(57, "")); }
int VHUtils::getAdsLastPosY() { return services().lastBannerY; }
void VHUtils::setAdsDisabled(bool disabled) { services().adsDisabled = disabled; }
bool VHUtils::isAdsDisabled() { return services().adsDisabled; }

engine::Size VHUtils::getAdsSize(char sizeCode) {
  // The action takes a text, so the single character gets its own terminator.
  const char code[2] = {sizeCode, '\0'};
  std::string reply = callaction_retstr(102, code);
  // Start at zero so that a reply which fills in neither number gives a size made from 0 and 0.
  float w = 0, h = 0;
  parsePositionCString(reply.c_str(), w, h);
  // The reply is in screen pixels; callers get design units, the reverse of the scaling in
  // showAds.
  return engine::Size(runtime2DesignW(truncated(w)), runtime2DesignH(truncated(h)));
}

void VHUtils::showChartboost(VHChartboostLocation location) {
  if (services().adsDisabled) return;
  callaction_void(31, std::to_string(static_cast<int>(location)).c_str());
}

// Lets one request in `every` through. With every = 3 and no force flag, the first two calls only
// count, and the third shows and starts again from 0. Either force flag shows at once and also
// restarts the count.
void VHUtils::showChartboost(int every, bool force, bool force2, VHChartboostLocation location) {
  ServicesState& s = services();
  ++s.interstitialCounter;
  // The counter is at least 1 here, so an `every` of 0 or less never matches and only the force
  // flags can show anything.
  if (s.interstitialCounter == every || force || force2) {
    showChartboost(location);
    // Reset even when ads are disabled and the call above sent nothing, so the rhythm does not
    // depend on that flag.
    s.interstitialCounter = 0;
  }
}

void VHUtils::showChartboostOnAppStartup(bool skip, bool force, bool force2, int every) {
  // On the first run after install, or with `skip`, the request is not even counted, so it does
  // not bring the next interstitial closer.
  if (!isFirstRunAfterInstall() && !skip) showChartboost(every, force, force2, VHChartboostLocationPlayButton);
}

void VHUtils::showChartboostOnAppResume(bool force, bool force2, int every) {
  showChartboost(every, force, force2, VHChartboostLocationResume);
}

// The very first accepted click shows no ad and only records that play has begun; later clicks go
// through the counter. The first parameter is ignored.
void VHUtils::showChartboostOnPlayButton(bool, bool force, bool force2, int every) {
  // A refused click returns before anything changes: neither the counter nor "isFirstPlay" is
  // touched.
  if (!canClick("playClick", 3000)) return;
  if (!settings()->getBoolForKey("isFirstPlay", true)) {
    showChartboost(every, force, force2, VHChartboostLocationPlayButton);
  }
  // Must come after the test above. Clearing the flag first would make the first click count as a
  // later one and could show an ad.
  if (settings()->getBoolForKey("isFirstPlay", true)) {
    settings()->setBoolForKey("isFirstPlay", false);
    settings()->flush();
  }
}

// The location is ignored: action 118 is asked without one, and only the exact reply "1" means
// ready.
bool VHUtils::isInterstitialReady(VHChartboostLocation) {
  if (services().adsDisabled) return false;
  return callaction_retstr(118, "") == "1";
}

void VHUtils::showTovraCrossInterstitial() {
  vhlog::debug("%s: %s", "showTovraCrossInterstitial", "VHUtils::showTovraCrossInterstitial Play Ads");
  callaction_void(135, "");
}

void VHUtils::prepareAdsFullScreen(const char* text) {
  if (!services().adsDisabled) callaction_void(41, text);
}

void VHUtils::showAdsFullScreen() {
  if (!services().adsDisabled) callaction_void(42, "");
}

void VHUtils::setChartboostParentControlEnabled() { callaction_void(97, ""); }

void VHUtils::showFeedList(float x, float y, float w, float h) {
  // Sent as given, without design-to-screen scaling, with two decimals: 1, 2, 3.5 and 4 become
  // "1.00|||2.00|||3.50|||4.00".
  callaction_void(139, format("%.2f|||%.2f|||%.2f|||%.2f", x, y, w, h).c_str());
}

void VHUtils::hideFeedList() { callaction_void(140, ""); }

// ---- cross-promotion ----

void VHUtils::updateMoreGameData(const char* folder, bool flag, const char* appId) {
  std::string id = str(appId);
  // Shows an error box but does not stop the call: the action is still sent with this id if the
  // bridge has started.
  if (id.empty() || id == "debug_appid") showMessage("ERROR", "please set APPID");
  if (!requireStarted("updateMoreGameData")) return;
  callaction_void(21, join(21, ",", {str(folder), bit(flag), id}).c_str());
}

void VHUtils::showMoreGameButton(int x, int y, int w, int h, const char* a, const char* b, VHAlignment alignment,
                                 char c) {
  if (x >= 0) x = design2RuntimeX(x, alignment);
  if (y >= 0) y = design2RuntimeY(y, alignment);
  // Seven fields for action 19: four numbers, one character and two texts. showMoreGameButtonNew
  // uses the same action with five numeric fields, so a change to either shape concerns both.
  std::string text =
      format("%d,%d,%d,%d,%c,", x, y, design2RuntimeW(w), design2RuntimeH(h), c) + join(19, ",", {str(a), str(b)});
  callaction_void(19, text.c_str());
}

void VHUtils::showMoreGameButtonNew(int x, int y, int hAlign, int vAlign, bool flag) {
  // Only 1 and 2 are accepted. Any other value drops the request with a debug line, before
  // anything is sent.
  auto valid = [](int alignment) { return alignment == 1 || alignment == 2; };
  if (!valid(hAlign) || !valid(vAlign)) {
    vhlog::debug("%s: %s", "showMoreGameButtonNew", "Wrong Alignment Parameter for showMoreGameButtonNew.");
    return;
  }
  callaction_void(
      19, format("%d,%d,%d,%d,%d", design2RuntimeW(x), design2RuntimeH(y), hAlign, vAlign, flag ? 1 : 0).c_str());
}

void VHUtils::hideMoreGameButton() { callaction_void(20, ""); }
void VHUtils::setMoreGameFolder(const char* text) { callaction_void(24, text); }

void VHUtils::showMoreGameDialog(const char* a, const char* b) {
  callaction_void(25, join(25, ",", {str(a), str(b)}).c_str());
}

void VHUtils::setMoreGameDialogClickCallbackEnabled(bool enabled) { callaction_void(83, bit(enabled)); }
void VHUtils::setMoreGameEventCallbackEnabled() { callaction_void(89, ""); }
// Only the exact reply "0" means off, so an empty reply counts as enabled, unlike the "Y" tests
// elsewhere.
bool VHUtils::isMoreGameEnabled() { return callaction_retstr(79, "") != "0"; }

// ---- rating ----

void VHUtils::callRating(bool userInitiated, const char* a, const char* b, const char* c, bool flag) {
  // Both codes carry the same four fields; the code alone tells a rating the user asked for from
  // an automatic one.
  int code = userInitiated ? 23 : 22;
  callaction_void(code, join(code, ",", {str(a), str(b), str(c), bit(flag)}).c_str());
}

void VHUtils::checkRatingOnStartup(const char* a, const char* b, const char* c, bool flag) {
  callRating(false, a, b, c, flag);
}

void VHUtils::promptForRating(const char* a, const char* b, const char* c, bool flag) {
  callRating(true, a, b, c, flag);
  umengEvent0("initiativeRate");
}

// On the Google Play and CafeBazaar channels this sends action 124 with three fields. Elsewhere it
// becomes an automatic rating, action 22, whose fourth field is "0".
void VHUtils::firstTimeRating(const char* a, const char* b, const char* c) {
  std::string channel = getTovraChannel();
  if (channel == channels::kGooglePlay || channel == channels::kCafeBazaar) {
    callaction_void(124, join(124, ",", {str(a), str(b), str(c)}).c_str());
  } else {
    callRating(false, a, b, c, false);
  }
}

void VHUtils::setRateClickCallbackEnabled(bool enabled) { callaction_void(86, bit(enabled)); }

// ---- analytics ----

void VHUtils::umengEvent(const char* name, ...) {
  std::string text = field(43, str(name), ",");
  va_list values;
  va_start(values, name);
  while (const char* value = va_arg(values, const char*)) text += "," + field(43, value, ",");
  va_end(values);
  callaction_void(43, text.c_str());
}

// The cast matters: a variadic argument has no declared type, and the loop in umengEvent reads
// each one as a const char*.
void VHUtils::umengEvent0(const char* name) { umengEvent(name, static_cast<const char*>(nullptr)); }

void VHUtils::umengEvent1(const char* name, const char* value) {
  // A null value would end the list early: it is sent as an empty one.
  umengEvent(name, value ? value : "", static_cast<const char*>(nullptr));
}

// ---- sharing, e-mail, web and dialogs ----

void VHUtils::openURL(const char* url, bool flag) {
  // Bars are removed from the address, so the "|||1" added for the flag is the only place where
  // bars can occur.
  std::string text = field(1, str(url), "|");
  if (flag) text += "|||1";
  callaction_void(1, text.c_str());
}

// Only a null url selects the built-in page; an empty one is passed on as it is.
void VHUtils::openAlbumPage(const char* url) { openURL(url ? url : VH_PUBLISHER_PAGE_URL, false); }

void VHUtils::sendEMail(const char* recipient, const char* subject, const char* body, const char* attachment) {
  callaction_void(2, join(2, "|", {str(recipient), str(subject), str(body), str(attachment)}).c_str());
}

void VHUtils::facebookUploadPhoto(const char* photoPath, const char* text, const char* appId) {
  // The app id moves to the front of the message although it is the last parameter.
  callaction_void(8, join(8, "|", {str(appId), str(photoPath), str(text)}).c_str());
}

void VHUtils::sharePhoto(const char* photoPath, const char* text, const char* appId) {
  facebookUploadPhoto(photoPath, text, appId);
}

void VHUtils::richSharePhoto(const char* photoPath, const char* text, const char*, const char*) {
  // The last two parameters are dropped and no app id is given, so the message starts with an
  // empty field: "|photo|text".
  sharePhoto(photoPath, text, nullptr);
}

void VHUtils::showAwardDialog(const char* a, const char* b) {
  callaction_void(29, join(29, "|", {str(a), str(b)}).c_str());
}

void VHUtils::showForParentDialog(const char* a, const char* b) {
  callaction_void(63, join(63, "|", {str(a), str(b)}).c_str());
}

void VHUtils::showVerificationDialog(int n) { callaction_void(108, std::to_string(n).c_str()); }

// The text-alone forms send the text as it is: it is the whole message, so
// no later field can shift, and the app's own tables join a title and a
// message with "|" for the Java side to split.
void VHUtils::showMessage(const char* text) { callaction_void_callback(7, -1, str(text).c_str(), nullptr); }

void VHUtils::showMessage(const char* title, const char* text) {
  // A null title falls back to the text-alone form, so the message has no leading empty field. It
  // also keeps the null from becoming a std::string below.
  if (!title) return showMessage(text);
  callaction_void_callback(7, -1, join(7, "|", {title, str(text)}).c_str(), nullptr);
}

void VHUtils::showMessageYesNo(const char* text, int tag, ActionCallback callback) {
  callaction_void_callback(3, tag, str(text).c_str(), std::move(callback));
}

void VHUtils::showMessageYesNo(const char* title, const char* text, int tag, ActionCallback callback) {
  // The callback is moved on in exactly one of the two paths, since this one returns.
  if (!title) return showMessageYesNo(text, tag, std::move(callback));
  callaction_void_callback(3, tag, join(3, "|", {title, str(text)}).c_str(), std::move(callback));
}

void VHUtils::showMessage3Button(const char* text, int tag, ActionCallback callback) {
  callaction_void_callback(27, tag, str(text).c_str(), std::move(callback));
}

void VHUtils::showMessage3Button(const char* title, const char* text, const char* button1, const char* button2,
                                 const char* button3, int tag, ActionCallback callback) {
  std::string message = join(27, "|", {str(title), str(text), str(button1)});
  // The first button is always a field, empty if null. A null second or third adds no field at
  // all, so title "T", text "M" and buttons "A" and "B" give "T|M|A|B".
  if (button2) message += "|" + field(27, button2, "|");
  if (button3) message += "|" + field(27, button3, "|");
  callaction_void_callback(27, tag, message.c_str(), std::move(callback));
}

// ---- photos, camera and video ----

void VHUtils::showARCamera(int arg, const char* text, bool f1, bool f2, bool f3, bool f4, ActionCallback callback,
                           bool f5, const char* mode) {
  // Seven fields, with f5 placed right after f4 although the callback stands between them in the
  // parameter list. `arg` is not part of the text; it goes along as the tag.
  std::string message = join(30, "|", {str(text), bit(f1), bit(f2), bit(f3), bit(f4), bit(f5), str(mode)});
  callaction_void_callback(30, arg, message.c_str(), std::move(callback));
}

void VHUtils::selectPhotoFromDeviceAlbum(int arg, ActionCallback callback, bool flag) {
  // Album and camera selection reuse action 30 and differ only in the mode. Its comma is kept
  // because the fields are joined by "|": with the flag set, the message is
  // "|0|0|0|0|0|OPEN_ALBUM,1".
  std::string mode = std::string("OPEN_ALBUM,") + bit(flag);
  showARCamera(arg, "", false, false, false, false, std::move(callback), false, mode.c_str());
}

void VHUtils::selectPhotoFromDeviceCamera(int arg, ActionCallback callback, bool flag) {
  std::string mode = std::string("OPEN_CAMERA,") + bit(flag);
  showARCamera(arg, "", false, false, false, false, std::move(callback), false, mode.c_str());
}

void VHUtils::playVideo(const char* path, ActionCallback callback, const char* skipImage, const engine::Rect& skipRect,
                        const engine::Rect& videoRect) {
  // Four fields, the last two being rectangles of the form "x,y,w,h" in screen pixels. A null skip
  // image leaves its field empty, so the rectangles keep their places.
  std::string text = join(90, "|", {str(path), str(skipImage), screenRect(skipRect), screenRect(videoRect)});
  callaction_void_callback(90, 0, text.c_str(), std::move(callback));
}

// ---- notifications, voice, haptics ----

void VHUtils::talkingStartRecord(float a, float b, float c, bool flag, float d, int arg, ActionCallback callback) {
  // %f prints six decimals, so 1.5 is sent as "1.500000"; the flag goes as the character 1 or 0.
  callaction_void_callback(45, arg, format("%f,%f,%f,%c,%f", a, b, c, flag ? '1' : '0', d).c_str(),
                           std::move(callback));
}

void VHUtils::talkingStopRecord() { callaction_void(46, ""); }

void VHUtils::talkingStartPlayLast(float value, int arg, ActionCallback callback) {
  callaction_void_callback(47, arg, format("%f", value).c_str(), std::move(callback));
}

void VHUtils::talkingStopPlaying(bool flag) { callaction_void(48, bit(flag)); }
void VHUtils::clearAllLocalNotifications() { callaction_void(49, ""); }

void VHUtils::addLocalNotification(const char* text, float seconds, bool flag, const char* text2) {
  // Text "Hi", 60 seconds, flag set and a null second text give "Hi|60.000000|1|".
  callaction_void(50, join(50, "|", {str(text), format("%f", seconds), bit(flag), str(text2)}).c_str());
}

void VHUtils::playVibrateEffect() { callaction_void(117, ""); }
void VHUtils::playUIImpactFeedback(int n) { callaction_void(133, std::to_string(n).c_str()); }

// ---- device facts ----

std::string VHUtils::getDeviceType() { return cachedReply(services().deviceType, 33); }

bool VHUtils::isIPhone5() {
  return cachedTest(services().iPhone5, [](const std::string& type) { return type == "iPhone5"; });
}

// A prefix test, so "iPhone" and "iPhone5" both count as small.
bool VHUtils::isSmallScreen() { return startWith(getDeviceType(), "iPhone"); }

// Covers exactly "iPhone" and every type that starts with "Android"; "iPhone5" is not included.
bool VHUtils::isLowPerformanceDevice() {
  return cachedTest(services().lowPerformance,
                    [](const std::string& type) { return type == "iPhone" || startWith(type, "Android"); });
}

bool VHUtils::isIosLowPerformanceDevice() {
  return cachedTest(services().iosLowPerformance, [](const std::string& type) {
    return isOneOf(type, {"iPad1", "iPhone"});
  });
}

// Not kept like the tests above, but cheap: getDeviceType already holds its reply, so only a few
// texts are compared.
bool VHUtils::isIosLowPerformanceDeviceIPad2() { return isOneOf(getDeviceType(), {"iPhone", "iPad1", "iPad2"}); }

bool VHUtils::isIosLowPerformanceDeviceIPad2Mini1() {
  return isOneOf(getDeviceType(), {"iPhone", "iPad1", "iPad2", "iPadMini1"});
}

// This and the five functions after it return constants and send no action, so their answers are
// the same on every device.
int VHUtils::getDeviceOSVersion() { return 0; }
std::string VHUtils::getDeviceOrientation() { return "0"; }
std::string VHUtils::getStatusBarOrientation() { return "0"; }
bool VHUtils::isIosRetina() { return true; }
int VHUtils::getIOSDisplayScaleTimes() { return 1; }
std::string VHUtils::getSystemLanguage() { return "EN"; }
std::string VHUtils::getDeviceOSFullname() { return callaction_retstr(106, ""); }
std::string VHUtils::getAnalyticsDeviceType() { return callaction_retstr(107, ""); }
std::string VHUtils::getLocalizedString(const char* key) { return callaction_retstr(114, key); }

int64_t VHUtils::getSystemUptime() {
  std::string reply = callaction_retstr(80, "");
  // Read as 64 bits, which an int could not hold for large counts; a reply that does not start
  // with a number gives 0.
  return std::strtoll(reply.c_str(), nullptr, 10);
}

// Looks only at the first character, so anything after the "1" is ignored.
bool VHUtils::backPressed() { return startWith(callaction_retstr(32, ""), "1"); }
bool VHUtils::isNetworkAvailable() { return isYes(callaction_retstr(64, "")); }
bool VHUtils::isWifiNetworkAvailable() { return isYes(callaction_retstr(104, "")); }
std::string VHUtils::getTemporaryFolderPath() { return callaction_retstr(40, ""); }
std::string VHUtils::getPlatformStoreName() { return cachedReply(services().storeName, 78); }
std::string VHUtils::getTovraChannel() { return cachedReply(services().channel, 126); }

// Adds the suffix of the current channel unless the name already ends in it, so a second pass
// changes nothing: on MEIZU, "com.a.b" becomes "com.a.b.mz" and stays that way. A channel outside
// the table returns the base as given.
std::string VHUtils::getFullPackageName(const char* basePackage) {
  std::string base = str(basePackage);
  std::string channel = getTovraChannel();
  for (const ChannelSuffix& entry : kChannelSuffixes) {
    if (channel != entry.channel) continue;
    if (!endWith(base, entry.suffix)) base += entry.suffix;
    break;
  }
  return base;
}

// ---- permissions ----

std::vector<AndroidPermission> VHUtils::str2Permission(const std::string& text) {
  std::vector<AndroidPermission> out;
  parseIntString(text.c_str(), out);
  return out;
}

bool VHUtils::hasAndroidPermission(const std::vector<AndroidPermission>& permissions) {
  return isYes(callaction_retstr(6000, permission2Str(permissions).c_str()));
}

bool VHUtils::hasAndroidPermission(AndroidPermission permission) {
  return hasAndroidPermission(std::vector<AndroidPermission>{permission});
}

void VHUtils::requestAndroidPermission(const std::vector<AndroidPermission>& permissions) {
  // Stored before the action goes out, so the list is in place when an answer arrives. Each
  // request replaces the list of the one before.
  permissionListCache = permissions;
  std::string text = permission2Str(permissions);
  callaction_void(6001, text.c_str());
  vhlog::debug("VHUtils Request Android Permission : %s.", text.c_str());
}

void VHUtils::requestAndroidPermission(AndroidPermission permission) {
  requestAndroidPermission(std::vector<AndroidPermission>{permission});
}

// ---- first-run and version flags ----

bool VHUtils::isFirstRunAfterInstall() { return settings()->getBoolForKey("isFirstRunAfterInstall", true); }
bool VHUtils::isInstallRun() { return settings()->getBoolForKey("isFirstRunAfterInstall2", true); }
bool VHUtils::isUseNewAndroidAdRule() { return settings()->getIntegerForKey("IsNewTovraAndroidNativeVersion", 0) == 1; }

void VHUtils::setTovraNativeAndroidVersion(int version) {
  // Only a "Y" writes the setting. Any other reply leaves the stored value alone, so
  // isUseNewAndroidAdRule stays true once it has become true.
  if (isYes(callaction_retstr(136, std::to_string(version).c_str()))) {
    settings()->setIntegerForKey("IsNewTovraAndroidNativeVersion", 1);
  }
}

void VHUtils::resetServicesForTests() {
  // Assigning a fresh state also empties the kept replies and device tests, so the next getter
  // asks the Java side again.
  services() = ServicesState();
  releaseLastScreenShot();
}

namespace {
// The constant exists only for its initialiser, which registers the reset while the program loads;
// nothing reads its value.
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("VHUtils services", &VHUtils::resetServicesForTests);
}  // namespace
