#pragma once
// A fresh engine per test: a new director (scheduler, actions, dispatcher),
// the process state of every linked subsystem reset (engine::ProcessState),
// fresh file utilities and settings store over scratch folders, the virtual
// clock and log capture of TestEnvironment, and a frame loop driven at
// 1/60 s. Touch and back-key injection come from support/Input.h.
//
// Frames go through Director::mainLoop, exactly as the host runs them. Each
// frame first moves the virtual clock by 1/60 s (sixty frames make exactly
// one second of Clock time), then runs the director with that dt as a float.
// The clock moves even while the director's animation is stopped: time
// passes for the app while the engine rests.
#include <cstdint>

#include "engine/Director.h"
#include "engine/Scene.h"

#include "support/FilesFixture.h"

namespace carnival::test {

using EngineFixtureBase = FilesFixture;

class EngineFixture : public EngineFixtureBase {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Director* director() const { return engine::Director::getInstance(); }

  // Runs `frames` frames.
  void step(int frames = 1);
  // Runs the whole frames that cover `seconds`: ceil(seconds × 60), with a
  // microsecond of slack so that 0.5 is 30 frames, not 31.
  void advance(double seconds);
  // Frames this fixture has run since SetUp, the current one included: the
  // first frame of a test is frame 1.
  uint64_t frame() const { return m_frames; }

  // The clock of an action started now: markActionStart() notes this frame;
  // runActionsTo(s) then runs frames until such an action has run s seconds
  // of its own time (its first step, at 0 s, is the next frame).
  void markActionStart() { m_actionStart = m_frames; }
  void runActionsTo(double seconds);

  // Puts `scene` on stage without a transition (the first scene, or a plain
  // replace of the running one) and runs the one frame that switches to it.
  // Returns the scene.
  engine::Scene* runScene(engine::Scene* scene);

 private:
  uint64_t m_frames = 0;
  uint64_t m_actionStart = 0;
};

}  // namespace carnival::test
