#pragma once
// The cooking games in tests: scenes built through the scene registry over
// the bundled resources (a scratch folder searched first, for pictures a
// test brings), the scene flow's statics and the hand-overs fresh, the
// virtual clock running.
#include <functional>

#include "app/GameNumber.h"
#include "engine/Geometry.h"
#include "support/GameLayerFixture.h"

namespace engine {
class Node;
}
class PBase;

namespace carnival::test {

class CookingFixture : public GameLayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the game through its registration and puts it on stage; null
  // when the registry lacks it.
  PBase* openGame(GameNumber game);
  // Runs frames until `done` answers true (at most `seconds`).
  bool until(const std::function<bool()>& done, double seconds);
  // Skips the pre-game dialogue on the stage's scene once its skip button
  // takes taps; false when no dialogue came.
  bool skipDialogue();

  static engine::Vec2 worldOf(engine::Node* node);
  // Clears the hand-overs between the cooking scenes.
  static void resetHandOvers();
};

}  // namespace carnival::test
