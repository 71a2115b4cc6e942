// The Java bridge: the three call forms, the Java entry, the dispatcher and
// the reply path.
#include "bridge/VHUtils.h"

#include <memory>

#include "bridge/VHLog.h"
#include "bridge/VHUtilsTimer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ProcessState.h"
#include "engine/UserSettings.h"
#include "engine/Value.h"
#include "java/JniHelper.h"

namespace {
constexpr const char* kJavaClass = "vh/utils/VHUtils";

// Process-wide bridge state, touched only from the engine thread.
struct BridgeState {
  // Shared so that a callback that replaces or clears the slot while it runs
  // does not destroy itself mid-call.
  std::shared_ptr<VHUtils::ActionCallback> replySlot;
  bool hasPendingReply = false;
  int pendingType = 0;
  std::string pendingText;
  int currentCode = 0;
  std::string currentText;
  bool started = false;
  // The audio façade's game-sound switches; tests may replace them.
  VHUtils::GameSoundHooks sound{[] { VHUtils::pauseGameSound(); }, [] { VHUtils::resumeGameSound(); }};
};

BridgeState& state() {
  static BridgeState s;
  return s;
}

// Event names whose payload the native side defines (a plain C text, or the
// preloader's and the dialogs' own records). A Java event of such a name would
// reach listeners that read another kind of data.
const char* const kNativeEventNames[] = {
    "qbMoreGameEvent",    "AsyncPreloadStartNotification", "AsyncPreloadCompleteNotification",
    "star_change_notify", "qb5StarsRateClosedNotif",
};

bool isNativeEventName(const std::string& name) {
  for (const char* reserved : kNativeEventNames) {
    if (name == reserved) return true;
  }
  return false;
}

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

// Deletes a JNI local reference when it goes out of scope.
struct LocalRef {
  JNIEnv* env;
  jobject ref;
  ~LocalRef() {
    if (ref) env->DeleteLocalRef(ref);
  }
};

// A Java exception thrown by an action would poison every later JNI call of
// this thread: log it and clear it.
void clearJavaException(JNIEnv* env, int code) {
  if (java::JniHelper::clearException(env)) {
    vhlog::error("Java action %d threw; exception cleared", code);
  }
}

}  // namespace

bool VHUtils::s_isCaptureScreen = false;
bool VHUtils::s_isCaptureScreenFrameSize = false;
engine::Vec2 VHUtils::s_isCaptureScreenOffset;
std::vector<AndroidPermission> VHUtils::permissionListCache;

// ---- native to Java ----

void VHUtils::callaction_void(int code, const char* text) {
  java::JniMethodInfo info;
  if (!java::JniHelper::getStaticMethodInfo(info, kJavaClass, "cpp_actionvoid", "(ILjava/lang/String;)V")) return;
  LocalRef cls{info.env, info.classID};
  LocalRef parameter{info.env, info.env->NewStringUTF(text ? text : "")};
  info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(code), parameter.ref);
  clearJavaException(info.env, code);
}

void VHUtils::callaction_void_callback(int code, int arg, const char* text, ActionCallback callback) {
  state().replySlot = callback ? std::make_shared<ActionCallback>(std::move(callback)) : nullptr;
  java::JniMethodInfo info;
  if (!java::JniHelper::getStaticMethodInfo(info, kJavaClass, "cpp_actionvoid_callback", "(IILjava/lang/String;)V")) {
    return;
  }
  LocalRef cls{info.env, info.classID};
  LocalRef parameter{info.env, info.env->NewStringUTF(text ? text : "")};
  info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(code), static_cast<jint>(arg),
                                 parameter.ref);
  clearJavaException(info.env, code);
}

std::string VHUtils::callaction_retstr(int code, const char* text) {
  java::JniMethodInfo info;
  if (!java::JniHelper::getStaticMethodInfo(info, kJavaClass, "cpp_action_retstring",
                                            "(ILjava/lang/String;)Ljava/lang/String;")) {
    return std::string();
  }
  LocalRef cls{info.env, info.classID};
  LocalRef parameter{info.env, info.env->NewStringUTF(text ? text : "")};
  LocalRef reply{info.env,
                 info.env->CallStaticObjectMethod(info.classID, info.methodID, static_cast<jint>(code), parameter.ref)};
  clearJavaException(info.env, code);
  if (!reply.ref) return std::string();  // a null string reads as an empty reply
  jstring replyString = static_cast<jstring>(reply.ref);
  const char* chars = info.env->GetStringUTFChars(replyString, nullptr);
  if (!chars) return std::string();
  std::string result(chars);
  info.env->ReleaseStringUTFChars(replyString, chars);
  return result;
}

void VHUtils::clearActionCallback() { state().replySlot.reset(); }

// ---- Java to native ----

extern "C" JNIEXPORT void JNICALL Java_vh_utils_VHUtils_cppcallback(JNIEnv* env, jclass, jint type, jstring text,
                                                                    jint code) {
  if (type == 15) {
    VHUtils::onJavaCallback(type, "", code);
    return;
  }
  const char* chars = text ? env->GetStringUTFChars(text, nullptr) : nullptr;
  std::string copy = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(text, chars);
  VHUtils::onJavaCallback(type, copy.c_str(), code);
}

void VHUtils::onJavaCallback(int type, const char* text, int code) {
  if (type == 15) {
    // Nothing else: the text and the code are not read.
    engine::Director::getInstance()->purgeCachedData();
    return;
  }
  if (code == 56) {
    std::string event = text;
    size_t comma = event.find(',');
    if (comma == std::string::npos || comma == 0) return;
    std::string name = event.substr(0, comma);
    if (isNativeEventName(name)) {
      vhlog::warn("Java event \"%s\" is the native side's own; dropped", name.c_str());
      return;
    }
    engine::Value value(event.substr(comma + 1));
    dispatcher()->dispatchCustomEvent(name, &value);
    return;
  }
  BridgeState& s = state();
  s.currentCode = code;
  s.currentText = text;
  if (handleActionCallback()) return;
  if (!s.replySlot) return;  // nobody waits: dropped
  s.hasPendingReply = true;
  s.pendingType = type;
  s.pendingText = s.currentText;
  VHUtilsTimer::getInstance()->start();
}

void VHUtils::runPendingReply() {
  BridgeState& s = state();
  if (!s.hasPendingReply) return;
  s.hasPendingReply = false;
  int type = s.pendingType;
  std::string text = std::move(s.pendingText);
  s.pendingText.clear();
  // The callback stays in the slot; the local share keeps it alive even if
  // it replaces or clears the slot while it runs.
  std::shared_ptr<ActionCallback> callback = s.replySlot;
  if (callback && *callback) (*callback)(type, text.c_str());
}

void VHUtils::postLater(const char* name, const std::string& text) {
  std::string eventName = name;
  VHUtilsTimer::delayExecute(0.1f, [eventName, text](float) {
    engine::Value value(text);
    dispatcher()->dispatchCustomEvent(eventName, &value);
  });
}

bool VHUtils::handleActionCallback() {
  BridgeState& s = state();
  const std::string& text = s.currentText;
  switch (s.currentCode) {
    case 16: engine::Director::getInstance()->end(); return true;
    case 68:
    case 69:
    case 70: {
      // The more-games events carry a plain C text.
      const char* what = s.currentCode == 68 ? "show" : s.currentCode == 69 ? "close" : "selected";
      VHUtilsTimer::delayExecute(
          0.1f, [what](float) { dispatcher()->dispatchCustomEvent("qbMoreGameEvent", const_cast<char*>(what)); });
      return true;
    }
    case 76:
    case 95:
      if (s.sound.resume) s.sound.resume();
      return true;
    case 94:
      if (s.sound.pause) s.sound.pause();
      return true;
    case 119:
      if (s.sound.pause) s.sound.pause();
      postLater("qbInterstitialStartedNotif", text);
      engine::Director::getInstance()->stopAnimation();
      return true;
    case 120:
      engine::Director::getInstance()->startAnimation();
      if (s.sound.resume) s.sound.resume();
      postLater("qbInterstitialClosedNotif", text);
      return true;
    case 121: postLater("qbInterstitialFailNotif", text); return true;
    case 122: postLater("qbAdsClick", text); return true;
    case 141: postLater("qbFeedListShowNotif", text); return true;
    case 142: postLater("qbFeedListHideNotif", text); return true;
    case 6002: {
      // The closure keeps the list as it was when the result came.
      std::string granted = text == "Y" ? permission2Str(permissionListCache) : std::string();
      postLater("qbAndroidPermissionNotif", granted);
      return true;
    }
    default: return false;
  }
}

std::string VHUtils::permission2Str(const std::vector<AndroidPermission>& permissions) {
  std::string out;
  for (size_t i = 0; i < permissions.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(permissions[i]);
  }
  return out;
}

// ---- lifecycle ----

void VHUtils::start() {
  BridgeState& s = state();
  if (s.started) return;
  s.started = true;
  VHUtilsTimer::getInstance();
  engine::UserSettings* settings = engine::UserSettings::getInstance();
  if (settings->getBoolForKey("isFirstRunAfterInstall2", true)) {
    settings->setBoolForKey("isFirstRunAfterInstall2", false);
  } else {
    settings->setBoolForKey("isFirstRunAfterInstall", false);
  }
  settings->flush();
}

void VHUtils::onAppResume(bool) {}

bool VHUtils::requireStarted(const char* who) {
  if (state().started) return true;
  vhlog::debug("%s: %s", who, "please call ::start");
  engine::Director::getInstance()->end();
  return false;
}

void VHUtils::setGameSoundHooks(GameSoundHooks hooks) { state().sound = std::move(hooks); }

void VHUtils::resetForTests() {
  state() = BridgeState();
  permissionListCache.clear();
  s_canClickLastTimeMap.clear();
  s_isCaptureScreen = false;
  s_isCaptureScreenFrameSize = false;
  s_isCaptureScreenOffset = engine::Vec2();
  VHUtilsTimer::resetKeyCounter();
  setPrivateDataFolder("/data/data/");
}

namespace {
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("VHUtils", &VHUtils::resetForTests);
}  // namespace
