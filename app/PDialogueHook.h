#pragma once
// The pre-game dialogue lives with the shared game layers, which the app
// shell cannot name: the game library installs its two entry points here
// from a static object at start-up (as scenes register with PLoader), and
// PBase::showNpcTalking and PBase::preloadNPCTalkingSkeletonResource call
// through them.
//
// Both pointers are null until installed (constant-initialised, so a static
// registration in any translation unit finds them ready). A second
// installation replaces the first; a null entry is ignored (one log line).
// Engine thread only once the engine runs.
#include <functional>
#include <string>

#include "app/GameNumber.h"

class VHLayerJson;

class PDialogueHook {
 public:
  // Shows the dialogue of `game` over the scene layout (it joins the
  // layout's parent); `onEnd` runs once when it has ended or was skipped,
  // never when the scene is left through its home button. False when no
  // dialogue could be made (nothing added; `onEnd` not run).
  using Show = bool (*)(VHLayerJson* sceneLayout, GameNumber game, const std::function<void()>& onEnd);
  // The content key of the dialogue `game` shows next ("P004_2"); the first
  // call for a game in a run draws its talk index.
  using ConfigKey = std::string (*)(GameNumber game);

  PDialogueHook(Show show, ConfigKey configKey);

  static Show s_show;
  static ConfigKey s_configKey;
};
