#pragma once
// A scene that moves the stage from the scene shown to an incoming one over a
// duration. The director runs it like any scene (replaceScene / pushScene).
//
// Hooks, in this order:
//   start (the frame the director switches to the transition):
//     outgoing onExitTransitionDidStart, then incoming onEnter;
//   end (the update at which the duration is reached):
//     the incoming scene becomes the director's running scene, then the
//     outgoing gets onExit and, when it has left the scene stack (replace,
//     not push), cleanup; then the incoming gets onEnterTransitionDidFinish.
// Between the two, both scenes are running: the outgoing scene's actions and
// timers keep running until its onExit, and the incoming's start at its
// onEnter. Touches and keys are off for the whole transition: the event
// dispatcher is disabled at the start and enabled again at the end, before
// the incoming scene's onEnterTransitionDidFinish.
//
// Timing: the transition's update runs from the frame after its start; it
// ends at the update where the summed dt reaches the duration (less 1 µs, so
// float steps don't cost an extra frame). Under 1/60-s steps a duration d
// therefore takes max(1, ceil(d × 60)) updates: 0.8 s ends 48 frames after
// the frame it started in. The scheduler's time scale applies.
//
// The transition retains both scenes; they are not its children (they are
// visited by it, not by the node tree). The outgoing one is released at the
// end, the incoming one with the transition.
#include "engine/Scene.h"

namespace engine {

class TransitionScene : public Scene {
 public:
  static TransitionScene* create(float duration, Scene* incoming);
  // A null incoming scene fails (one log line). Negative durations count as 0.
  virtual bool initWithDuration(float duration, Scene* incoming);
  using Scene::init;
  bool init(float duration, Scene* incoming) { return initWithDuration(duration, incoming); }

  float getDuration() const { return m_duration; }
  Scene* getInScene() const { return m_inScene.get(); }
  // Null until the transition starts, and again after its end.
  Scene* getOutScene() const { return m_outScene.get(); }
  bool isStarted() const { return m_started; }
  bool isFinished() const { return m_finished; }
  // Ends the transition now, with the hand-over of its normal end.
  void finish();

  void onEnter() override;
  void update(float dt) override;
  // Visits the scene shown (the outgoing one, or the incoming one once
  // `m_showIncoming` is set), then its own children on top.
  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

 protected:
  // The progress from 0 (start) to 1 (end); called at the start and at every
  // update. Subclasses animate here.
  virtual void onProgress(float progress) {}

  bool m_showIncoming = false;

 private:
  friend class Director;
  // The director hands over the scene it was showing, before onEnter.
  void takeOutgoing(Scene* outgoing);

  RefPtr<Scene> m_inScene;
  RefPtr<Scene> m_outScene;
  float m_duration = 0;
  double m_elapsed = 0;
  bool m_started = false;
  bool m_finished = false;
};

}  // namespace engine
