#include "app/PDialogueHook.h"

#include "android/log.h"

PDialogueHook::Show PDialogueHook::s_show = nullptr;
PDialogueHook::ConfigKey PDialogueHook::s_configKey = nullptr;

PDialogueHook::PDialogueHook(Show show, ConfigKey configKey) {
  if (!show || !configKey) {
    __android_log_print(ANDROID_LOG_WARN, "VHUtils", "%s: %s", "PDialogueHook", "null entry ignored");
    return;
  }
  s_show = show;
  s_configKey = configKey;
}
