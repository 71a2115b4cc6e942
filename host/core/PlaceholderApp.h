#pragma once
// The application object the host runs while no real one is linked: the
// game's design resolution and one placeholder scene, so the host, its
// scripts and its screenshots can be tried before the scene flow exists.
#include "engine/Application.h"

namespace carnival::host {

class PlaceholderApp : public engine::Application {
 public:
  // The game's design resolution (fixed height).
  static constexpr float kDesignWidth = 1363;
  static constexpr float kDesignHeight = 768;

  bool applicationDidFinishLaunching() override;
  // The frames stop in the background and start again, as the engine's own
  // application does by default.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace carnival::host
