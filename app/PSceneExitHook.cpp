#include "app/PSceneExitHook.h"
#include "bridge/VHLog.h"

#include <algorithm>

// Zero-initialised before any dynamic initialiser runs, so a registration in
// any translation unit finds it null or already made.
std::vector<PSceneExitHook::Hook>* PSceneExitHook::s_hooks = nullptr;

PSceneExitHook::PSceneExitHook(Hook hook) {
  if (!hook) {
    vhlog::warn("%s: %s", "PSceneExitHook", "null hook ignored");
    return;
  }
  if (!s_hooks) s_hooks = new std::vector<Hook>();
  if (!isRegistered(hook)) s_hooks->push_back(hook);
}

bool PSceneExitHook::isRegistered(Hook hook) {
  return s_hooks && std::find(s_hooks->begin(), s_hooks->end(), hook) != s_hooks->end();
}

void PSceneExitHook::runAll() {
  if (!s_hooks || s_hooks->empty()) {
    vhlog::info("%s: %s", "PSceneExitHook", "no scene-exit hook registered");
    return;
  }
  for (Hook hook : *s_hooks) hook();
}
