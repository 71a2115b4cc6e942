#include "game/common/KXPen.h"

#include "android/log.h"

KXPen* KXPen::create(const char* file) { return engine::createObject<KXPen>(file); }

bool KXPen::init(const char* file) {
  if (!file) {
    __android_log_print(ANDROID_LOG_WARN, "VHUtils", "%s: %s", "KXPen::init", "no brush image named");
    return false;
  }
  return VHPen::init(std::string(file));
}
