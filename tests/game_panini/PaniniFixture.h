#pragma once
// The panini kitchen in tests: its steps built through the scene registry
// over the bundled resources (the placeholder layouts, whose skeletons have
// round lengths: "aniOil" 1.1 s, "aniEgg" 1 s, "aniClose" 1 s, "aniWork"
// 2 s), the scene flow's statics fresh and the virtual clock running.
#include <functional>
#include <string>

#include "app/GameNumber.h"
#include "engine/Geometry.h"
#include "support/GameLayerFixture.h"

class PBase;

namespace engine {
class Node;
}

namespace carnival::test {

class PaniniFixture : public GameLayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the step of `game` through its registration and puts it on
  // stage; null when the registry has none.
  PBase* open(GameNumber game);
  // The scene layer on stage as `T`, or null.
  template <class T>
  T* shown() const {
    return dynamic_cast<T*>(current());
  }
  PBase* current() const;
  // Runs frames until `done` answers true (at most `seconds`).
  bool until(const std::function<bool()>& done, double seconds);
  // Runs frames until the home button starts its flight in (the pre-game
  // dialogue, where there is one, comes first).
  bool untilButtonsCome(double seconds = 30);
  // Waits in real time for the loading scene's preload workers, as a
  // device's frames would.
  void finishPreloads();
  // The number the loading scene on stage is switching to; -1 without one.
  int loadingTo() const;
  // Presses finger 1 at `from`, waits 0.2 s, drags to `to` in `steps`
  // moves one frame apart and lifts it (after `hold` frames at the end).
  void dragAlong(const engine::Vec2& from, const engine::Vec2& to, int steps = 10, int hold = 0);

  static engine::Vec2 worldOf(engine::Node* node);
  static engine::Vec2 centreOf(engine::Node* node);
  // Plays of a sound file ("P010_024.mp3") since the audio log was cleared.
  static int plays(const std::string& file);
};

}  // namespace carnival::test
