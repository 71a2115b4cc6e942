#pragma once
// Work the game side wants done whenever a scene of the scene base leaves
// the stage (the pinch hints' record, for one), registered the way scenes
// register with PLoader: one static PSceneExitHook per hook in the game
// library, constructed with the program's static objects, so the app shell
// runs game code it cannot name.
//
// The list is created by the first registration and lives for the whole run.
// A hook registered twice runs once; a null hook is ignored (one log line).
// Hooks run on the engine thread, from PBase::onExit, in the order they were
// registered; they must not register further hooks.
#include <vector>

class PSceneExitHook {
 public:
  using Hook = void (*)();

  explicit PSceneExitHook(Hook hook);

  // Runs every registered hook. With none registered (the game library is
  // not linked, or linked without its registrations), one log line.
  static void runAll();
  static bool isRegistered(Hook hook);

  // Created by the first registration, never freed.
  static std::vector<Hook>* s_hooks;
};
