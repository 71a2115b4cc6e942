// Texts of the Java side under arbitrary bytes: a callback of every code the
// native entry takes (texture purge, named events, the dispatcher's events,
// the reply path), then every reply the native side reads (sizes, numbers,
// file lists, flags, the rating settings' JSON) and the text readers they
// go through. Never a crash, no JNI reference left behind, and what is read
// stays in its range.
//
// Input: byte 0 picks the callback code, byte 1 its type, the rest is the
// text (cut at its first NUL, as a Java string reaches native code).
#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "app/Common.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Value.h"
#include "java/FakeJavaSide.h"
#include "java/JniHelper.h"

namespace {

// The codes the entry handles itself or hands to the dispatcher, and two it
// hands to the reply slot.
const int kCallbackCodes[] = {15, 16, 56, 68, 69, 70, 76, 94, 95, 119, 120, 121, 122, 141, 142, 6002, 3, 30};
// The events the bridge posts with a text payload.
const char* const kTextEvents[] = {
    "qbInterstitialStartedNotif", "qbInterstitialClosedNotif", "qbInterstitialFailNotif",  "qbAdsClick",
    "qbFeedListShowNotif",        "qbFeedListHideNotif",       "qbAndroidPermissionNotif", "fuzz"};

void readEvents() {
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  for (const char* name : kTextEvents) {
    events->addCustomEventListener(name, [](engine::EventCustom* event) {
      auto* value = static_cast<engine::Value*>(event->getUserData());
      if (!value) std::abort();
      (void)value->asString().size();
    });
  }
  events->addCustomEventListener("qbMoreGameEvent", [](engine::EventCustom* event) {
    const std::string what = static_cast<const char*>(event->getUserData());
    if (what != "show" && what != "close" && what != "selected") std::abort();
  });
}

void callback(int type, const std::string& text, int code) {
  java::FakeJavaSide& java = java::FakeJavaSide::instance();
  JNIEnv* env = java.env();
  jstring jtext = env->NewStringUTF(text.c_str());
  Java_vh_utils_VHUtils_cppcallback(env, nullptr, type, jtext, code);
  env->DeleteLocalRef(jtext);
}

void readReplies(const std::string& text) {
  java::FakeJavaSide& java = java::FakeJavaSide::instance();
  for (int code : {28, 32, 36, 64, 79, 80, 102, 118, 126, 136}) java.setReply(code, text);
  const engine::Size banner = VHUtils::getAdsSize('5');
  (void)banner;
  (void)VHUtils::getSystemUptime();
  (void)VHUtils::isMoreGameEnabled();
  (void)VHUtils::backPressed();
  (void)VHUtils::isAdsVisible();
  (void)VHUtils::isInterstitialReady(VHChartboostLocationHub);
  (void)VHUtils::getFullPackageName("com.tovra.carnival");
  VHUtils::setTovraNativeAndroidVersion(2);
  std::vector<std::string> files;
  VHUtils::getFolderFiles("/sdcard/Pictures", files, ".png", 1);
  for (const std::string& file : files)
    if (file.rfind("/sdcard/Pictures/", 0) != 0) std::abort();

  // The text readers replies and callback texts go through.
  (void)VHUtils::str2Permission(text);
  float x = 0, y = 0;
  VHUtils::parsePositionString(text, x, y);
  std::vector<int> numbers;
  VHUtils::parseIntString(text.c_str(), numbers);
  (void)VHUtils::parseColorString(text);
  std::vector<std::string> pieces;
  VHUtils::split(text, "|,", pieces);
  (void)Common::parseShow5RateButton(text);
  const int closeTime = Common::parse5StarsRateCloseButtonTime(text);
  (void)closeTime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  if (size < 2 || size > 65536) return 0;
  const int code = kCallbackCodes[data[0] % (sizeof kCallbackCodes / sizeof kCallbackCodes[0])];
  const int type = code == 15 || data[1] % 8 == 0 ? 15 : data[1] % 8;
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string text = bytes.substr(0, bytes.find('\0'));

  java::JniHelper::setJavaVM(nullptr);
  java::FakeJavaSide& java = java::FakeJavaSide::instance();
  java.reset();
  engine::Director::resetInstance();
  VHUtils::resetForTests();
  VHUtils::resetServicesForTests();
  readEvents();

  // A question waits in the reply slot, so a callback the dispatcher does not
  // take reaches it at the next tick.
  VHUtils::showMessageYesNo("?", 1, [](int, const char* answer) {
    if (!answer) std::abort();
  });
  callback(type, text, code);
  for (int frame = 0; frame < 10 && !engine::Director::getInstance()->isEnded(); ++frame) {
    java.pump();
    engine::Director::getInstance()->mainLoop(1.0f / 60);
  }
  readReplies(text);
  if (java.liveLocalRefs() != 0 || java.unreleasedChars() != 0) std::abort();

  VHUtils::resetForTests();
  engine::Director::resetInstance();
  java.reset();
  return 0;
}
