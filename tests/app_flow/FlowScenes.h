#pragma once
// The scenes this test binary registers, each from its own static PLoader as
// a real scene class does: a counted mini-game with a preload (1), the
// hammer game without one (8), the welcome scene (13) whose build takes a
// settable time, the hub (14), and a scene whose initialiser fails (25).
// Numbers 2 to 7 stay unregistered.
#include <map>
#include <string>
#include <vector>

#include "app/GameNumber.h"
#include "framework/core/VHLayer.h"

namespace flow {

struct Probe {
  // Layers built per number (successful initialisers only).
  std::map<GameNumber, int> built;
  // Calls of the preload of scene 1.
  int loads = 0;
  // Start events that preload posts by hand, and whether it completes them
  // at once (before it queues the real preloads below).
  int starts = 2;
  bool completeAtOnce = false;
  // Layouts it then queues on the real layout preloader, and how many of
  // those have called back.
  std::vector<std::string> layouts{"preloader/empty.json"};
  int layoutsDone = 0;
  // Virtual milliseconds the welcome scene's build takes.
  int64_t welcomeBuildMs = 10;
  // The user pointer the last built scene got.
  void* lastUserData = nullptr;
};

Probe& probe();
void resetProbe();

// A registered test scene: a full-window layer that knows its number.
class FlowScene : public VHLayer {
 public:
  using VHLayer::init;
  bool init(GameNumber game, void* userData);
  GameNumber game = GameNumber::P014;
  void* userData = nullptr;
};

// The flow scene `node` is, or null.
FlowScene* asFlowScene(engine::Node* node);

void postStart();
void postComplete();

}  // namespace flow
