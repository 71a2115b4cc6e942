#pragma once
// The director: the running scene, the frame loop and the engine services.
//
// One instance per process, made on first use. Engine thread only.
//
// A frame (`mainLoop(dt)`), in this order:
//   1. the scheduler (updates, then timers, then work posted from other threads);
//   2. the actions;
//   3. the scene switch: a run, replace, push or pop asked for since the last
//      switch takes effect here (one asked for from a timer or an action of
//      this frame therefore switches in this frame, one asked for between
//      frames in the next);
//   4. drawing, when the view has a GL context;
//   5. the release pool is drained.
// While the animation is stopped a frame does nothing but drain the pool: no
// scheduler tick, no action step, no scene switch, no frame time (the delta
// time reads 0 and the frame count stands still).
//
// Scene changes. The first scene gets onEnter and at once
// onEnterTransitionDidFinish. A plain switch takes the shown scene off
// (onExitTransitionDidStart, onExit, and cleanup when it has left the scene
// stack, that is on replace and pop but not on push), then enters the new one
// the same way. A transition scene (TransitionScene) is itself the scene
// switched to: it takes over the exit of the shown scene and, at its end,
// hands the stage to its incoming scene, which becomes the running scene.
// A switch asked for while a transition runs first brings that transition to
// its end, then switches from its incoming scene.
// Hooks may ask for further changes; they take effect at the next switch.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

class Director {
 public:
  static Director* getInstance();
  // The director if one stands, else null; never makes one (for teardown at
  // process exit).
  static Director* getExistingInstance();
  // Ends the scenes and rebuilds every service: a fresh engine (tests only).
  static void resetInstance();

  Scheduler* getScheduler() const { return m_scheduler.get(); }
  ActionManager* getActionManager() const { return m_actionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }

  // ---- view ----
  GLView* getOpenGLView() const { return m_glView; }
  // Retains the view.
  void setOpenGLView(GLView* view);
  // The view's design size; 1363 x 768 without a view.
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  void setDisplayStats(bool show) { m_displayStats = show; }
  bool isDisplayStats() const { return m_displayStats; }
  void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
  double getAnimationInterval() const { return m_animationInterval; }
  void setProjection2D() {}
  // What the scene is drawn with: orthographic over the design size, z from
  // -1024 (far) to 1024 (near).
  Mat4 getProjectionMatrix() const;
  float getContentScaleFactor() const { return 1.0f; }

  // ---- scenes ----
  // The director retains the running scene and every scene of the stack.
  // Null scenes: one log line, nothing changes.
  // The first scene; with a scene already there it replaces it. Starts the
  // animation.
  void runWithScene(Scene* scene);
  // Replaces the top of the stack (the shown scene leaves with cleanup).
  void replaceScene(Scene* scene);
  // Shows `scene` above the current one, which waits below (no cleanup).
  void pushScene(Scene* scene);
  // Back to the scene below. Popping the only scene ends the director (the
  // scene stays shown until the host quits).
  void popScene();
  // The scene on stage (a transition while one runs); null before the first
  // switch.
  Scene* getRunningScene() const { return m_runningScene; }
  size_t getSceneStackSize() const { return m_sceneStack.size(); }
  // Whether the shown scene will be cleaned up when it leaves: it is no
  // longer in the scene stack.
  bool isSendCleanupToScene() const;

  // ---- frame loop ----
  void mainLoop(float dt);
  // One frame of the animation interval.
  void mainLoop();
  // The background and foreground of the app stop and start the frames.
  void stopAnimation() { m_animating = false; }
  void startAnimation() { m_animating = true; }
  bool isAnimating() const { return m_animating; }
  float getDeltaTime() const { return m_deltaTime; }
  uint64_t getTotalFrames() const { return m_totalFrames; }
  // Asks the host to quit; the current frame finishes.
  void end();
  bool isEnded() const { return m_ended; }
  // Whether a frame's picture is wanted on the screen. A runner that reads
  // the screen only now and then (the desktop host's pictures) answers false
  // for the other frames: the scene is still visited and its queue rendered,
  // so render textures drawn through the queue come out as ever, but the
  // screen pass shrinks to one pixel, which is most of a software-rendered
  // frame's cost. Asked after the frame's update and scene switch. Without a
  // filter every frame is drawn.
  void setScreenFrameFilter(std::function<bool()> wanted) { m_screenFrameFilter = std::move(wanted); }
  // Whether the last frame drawn reached the screen whole.
  bool isScreenFrameWhole() const { return m_screenFrameWhole; }
  // Draws the running scene onto the whole screen at once (a runner's last
  // picture after a frame the filter skipped).
  void drawScreenNow() { drawScene(true); }
  // Drops what the engine caches (textures, sprite frames, ...).
  void purgeCachedData();
  // Cache owners register what purgeCachedData drops, and remove the hook
  // (by the returned id) before they die. Hooks run in the order added; one
  // added during a purge first runs at the next, one removed does not run.
  int addPurgeHook(std::function<void()> hook);
  void removePurgeHook(int id);

 private:
  friend class TransitionScene;
  Director();
  ~Director();
  void setNextScene();
  void drawScene();
  void drawScene(bool wholeScreen);
  bool isInSceneStack(const Scene* scene) const;
  // A transition on stage has reached its end: `incoming` takes its place
  // as the running scene and in the stack. The transition is taken off the
  // stage and its reference deferred to the end of the frame, since it is
  // usually calling from its own update.
  void transitionDidFinish(TransitionScene* transition, Scene* incoming);
  // Brings a running transition to its end (before a switch or teardown).
  void finishRunningTransition();

  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<ActionManager> m_actionManager;
  std::unique_ptr<EventDispatcher> m_eventDispatcher;
  GLView* m_glView = nullptr;

  Scene* m_runningScene = nullptr;   // retained
  std::vector<Scene*> m_sceneStack;  // retained; the top is shown or switched to
  bool m_switchPending = false;

  bool m_animating = true;
  bool m_ended = false;
  std::function<bool()> m_screenFrameFilter;
  bool m_screenFrameWhole = false;
  bool m_displayStats = false;
  double m_animationInterval = 1.0 / 60;
  float m_deltaTime = 0;
  uint64_t m_totalFrames = 0;
  std::vector<std::pair<int, std::function<void()>>> m_purgeHooks;
  int m_nextPurgeHookId = 1;
};

}  // namespace engine
