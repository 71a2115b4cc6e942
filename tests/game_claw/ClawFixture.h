#pragma once
// The claw machine and the doll room in tests: built through the scene
// registry over the bundled resources (the placeholder case is 880 x 560 at
// (40, 140) of the play frame, the chute 200 x 180 in its bottom left
// corner, the carriage at case x 300), with the virtual clock (its date
// 2026-03-14) and fresh statics of the scenes and the scene flow.
#include <gtest/gtest.h>

#include <string>

#include "app/GameNumber.h"
#include "engine/Geometry.h"
#include "support/GameLayerFixture.h"

class NpcTalking;
class P004;
class P004Show;
class VHSprite;

namespace carnival::test {

class ClawFixture : public GameLayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the scene of `game` through its registration and puts it on
  // stage (its entry runs at once). Null when it could not be built.
  engine::Node* openScene(GameNumber game);
  P004* openMachine();
  P004Show* openRoom();
  // The claw machine or doll room on stage (once no transition runs), or null.
  P004* machine() const;
  P004Show* room() const;
  // Runs frames until the machine's play has begun: the dialogue is skipped
  // with its button once that takes taps (1 s), then the opening runs 3.6 s.
  bool untilPlaying(double seconds = 10);
  // openMachine, then untilPlaying; null when either fails.
  P004* playing();
  // The pre-game dialogue over the scene, or null.
  NpcTalking* talking() const;
  // Runs frames until `done` holds, at most `seconds`; true when it did.
  bool until(const std::function<bool()>& done, double seconds);

  // The named node of the scene's layout.
  engine::Node* layoutNode(const std::string& name) const;
  // Starts of a sound file (by its file name) since the call log was cleared.
  static int plays(const std::string& file);
  static bool isSoundPlaying(const std::string& key);
};

}  // namespace carnival::test
