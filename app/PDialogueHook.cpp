/*
 * Installs the two dialogue entry points as a pair: if either one is null, neither stored pointer
 * changes.
 */
#include "app/PDialogueHook.h"
#include "bridge/VHLog.h"

PDialogueHook::Show PDialogueHook::s_show = nullptr;
PDialogueHook::ConfigKey PDialogueHook::s_configKey = nullptr;

PDialogueHook::PDialogueHook(Show show, ConfigKey configKey) {
  if (!show || !configKey) {
    vhlog::warn("%s: %s", "PDialogueHook", "null entry ignored");
    return;
  }
  s_show = show;
  s_configKey = configKey;
}
