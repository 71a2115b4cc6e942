#pragma once
// The director: the running scene, the frame loop and the engine services.
//
// One instance per process, made on first use. Engine thread only.
// A frame (`mainLoop(dt)`): scheduler (updates, then timers, then work posted
// from other threads), actions, drawing when a GL context is current, then
// the release pool is drained. While the animation is stopped a frame does
// nothing but drain the pool: no scheduler tick, no action step, no time.
#include <cstdint>
#include <functional>
#include <memory>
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

class Director {
 public:
  static Director* getInstance();
  // Ends the scenes and rebuilds every service: a fresh engine (tests only).
  static void resetInstance();

  Scheduler* getScheduler() const { return m_scheduler.get(); }
  ActionManager* getActionManager() const { return m_actionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }

  // ---- view ----
  GLView* getOpenGLView() const { return m_glView; }
  // Retains the view.
  void setOpenGLView(GLView* view);
  // The design size (frame size until a view with a design resolution is set).
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  void setDisplayStats(bool show) { m_displayStats = show; }
  bool isDisplayStats() const { return m_displayStats; }
  void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
  double getAnimationInterval() const { return m_animationInterval; }
  void setProjection2D() {}
  float getContentScaleFactor() const { return 1.0f; }

  // ---- scenes ----
  // The director retains the running scene and the pushed ones.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();
  Scene* getRunningScene() const { return m_runningScene; }
  bool isSendCleanupToScene() const { return m_sendCleanupToScene; }

  // ---- frame loop ----
  void mainLoop(float dt);
  // One frame of the animation interval.
  void mainLoop();
  void stopAnimation() { m_animating = false; }
  void startAnimation() { m_animating = true; }
  bool isAnimating() const { return m_animating; }
  float getDeltaTime() const { return m_deltaTime; }
  uint64_t getTotalFrames() const { return m_totalFrames; }
  // Asks the host to quit; the current frame finishes.
  void end();
  bool isEnded() const { return m_ended; }
  // Drops what the engine caches (textures, sprite frames, ...).
  void purgeCachedData();
  // Cache owners register what purgeCachedData drops.
  void addPurgeHook(std::function<void()> hook);

 private:
  Director();
  ~Director();
  void setNextScene();
  void drawScene();

  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<ActionManager> m_actionManager;
  std::unique_ptr<EventDispatcher> m_eventDispatcher;
  GLView* m_glView = nullptr;

  Scene* m_runningScene = nullptr;
  Scene* m_nextScene = nullptr;
  std::vector<Scene*> m_sceneStack;
  bool m_sendCleanupToScene = false;

  bool m_animating = true;
  bool m_ended = false;
  bool m_displayStats = false;
  double m_animationInterval = 1.0 / 60;
  float m_deltaTime = 0;
  uint64_t m_totalFrames = 0;
  std::vector<std::function<void()>> m_purgeHooks;
};

}  // namespace engine
