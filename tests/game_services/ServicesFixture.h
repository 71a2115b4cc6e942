#pragma once
// The scene base's services on stage: the GL context (the dialogue's still
// is rendered), the bundled placeholder resources, a test scene of a chosen
// game number registered with the scene registry over a small layout (a
// full-window background, a sprite "item" at (300, 300) with its shadow
// "item_shadow" at (300, 260)), and a stand-in hub (14) registered so the
// way back can be seen. The run's statics (talk indices, pet counter, the
// pending award, the loading flag) start fresh.
#include <gtest/gtest.h>

#include <string>

#include "app/GameNumber.h"
#include "app/PBase.h"
#include "support/GameLayerFixture.h"

namespace carnival::test {

class ServiceScene : public PBase {
 public:
  GameNumber getGameNumber() override { return s_game; }
  bool init() override;
  // The number the next scene built takes.
  static GameNumber s_game;
};

// The hub's stand-in: counts how often it was built.
int hubsBuilt();

class ServicesFixture : public GameLayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the scene of `game` through the registry and puts it on stage
  // (entered, transition finished). Null when it could not be built.
  ServiceScene* openScene(GameNumber game);
  // Whether a switch to another scene has started.
  static bool switching();
  // Runs frames (at most `seconds`) until the stand-in hub has been built;
  // true when it was.
  bool untilHub(double seconds = 8);
  // Plays of a sound file so far.
  static int plays(const std::string& file);
  // Java calls of the analytics event (code 43) with this text.
  int analytics(const std::string& text);
  // Runs frames until `seconds` after `since` (frame numbers).
  void runTo(uint64_t since, double seconds);
  double secondsSince(uint64_t since) const { return static_cast<double>(frame() - since) / 60.0; }
};

}  // namespace carnival::test
