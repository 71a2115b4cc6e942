#pragma once
// A game scene in tests: built through the scene registry, put on stage as
// the first scene (so its entry transition has finished at once), played
// with injected input on the virtual clock, and read back through what a
// player sees or what is stored: sounds started, Java calls, stored
// settings, files in the writable folder and the stars the star dialog
// awards.
//
// Every case starts with the process state fresh: each run-long value (the
// throttles, the scroll demonstrations and drag tips shown, the star award,
// the last game, the games' own counters, the loading scene's state, the
// audio call log) registers its reset beside it (engine::ProcessState), and
// the engine fixture runs them all. resetRunValues puts a binary's own games
// back mid-case, as a new run of the app would. The test binary links the
// game libraries it plays whole (carnival_link_whole), so their
// registrations are kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameNumber.h"
#include "engine/Geometry.h"
#include "engine/Value.h"
#include "support/GameLayerFixture.h"

namespace engine {
class Node;
}
class NpcTalking;
class PBase;

namespace carnival::test {

class SceneFixture : public GameLayerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The run-long values of the games under test back to their start, for a
  // case that plays a second run of the app.
  virtual void resetRunValues() {}

  // The process's GL context, made current (so the scene draws every frame
  // and pictures can be read back); before the scene is built. False
  // without EGL. Frames without it run much faster.
  bool ensureGL();
  bool hasGL() const { return m_gl; }

  // Search paths: the scratch folder first, then `folders` in order.
  void searchPaths(const std::vector<std::string>& folders);

  // Builds game `game` through its registration and puts it on stage. Null
  // (the test fails) when the number is unregistered or the initialiser
  // failed.
  PBase* openScene(GameNumber game, void* userData = nullptr);
  // The scene layer on stage (none during a transition), or null.
  PBase* scene() const;
  template <class Scene>
  Scene* sceneAs() const {
    return dynamic_cast<Scene*>(scene());
  }

  // Runs frames until `done` answers true, at most `seconds`; answers done().
  bool runUntil(const std::function<bool()>& done, double seconds);
  // The pre-game dialogue on stage (anywhere below the running scene), or
  // null.
  NpcTalking* dialogue() const;
  // Gets a scene past its pre-game dialogue as a player does: waits until
  // the skip button takes taps (1 s), taps it and lets the dialogue go.
  // True when no dialogue is left.
  bool skipDialogue();

  // The stars of the pending award the star dialog leaves for the hub; 0
  // while there is none.
  static int awardedStars();
  // Runs until the star dialog has awarded its stars (at most `seconds`);
  // answers them, 0 when none came.
  int untilStarsAwarded(double seconds = 15);

  // How often a sound key started (any of its row's files) since the last
  // clearSounds (or the start of the case).
  static int plays(const std::string& key);
  static void clearSounds();
  // The Java calls with that action code.
  size_t javaCalls(int code);

  // A file of the writable folder: whether it exists, its property list.
  bool hasWritableFile(const std::string& name) const;
  engine::ValueMap writablePlist(const std::string& name) const;

  // Input at nodes, through the dispatcher.
  static engine::Vec2 worldCentre(const engine::Node* node);
  static void tapNode(const engine::Node* node);
  // Press at the node's centre, `steps` moves to `to` (world) with a frame
  // after each, release there.
  void dragNodeTo(const engine::Node* node, const engine::Vec2& to, int steps = 12);

 private:
  bool m_gl = false;
};

}  // namespace carnival::test
