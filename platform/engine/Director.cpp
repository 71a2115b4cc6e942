#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
  if (!g_director) g_director = new Director();
  return g_director;
}

void Director::resetInstance() {
  delete g_director;
  g_director = nullptr;
  AutoreleasePool::current().clear();
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() {
  if (m_runningScene) {
    Scene* s = m_runningScene;
    m_runningScene = nullptr;
    if (s->isRunning()) {
      s->onExitTransitionDidStart();
      s->onExit();
    }
    s->cleanup();
    s->release();
  }
  if (m_nextScene) m_nextScene->release();
  for (Scene* s : m_sceneStack) s->release();
  m_sceneStack.clear();
  AutoreleasePool::current().clear();
  // Actions and timers may own nodes whose destructors call back into the
  // services: empty them while all services still exist, then drop them.
  m_actionManager->removeAllActions();
  m_scheduler->unscheduleAll();
  AutoreleasePool::current().clear();
  m_actionManager.reset();
  m_scheduler.reset();
  m_eventDispatcher.reset();
}

void Director::setOpenGLView(GLView* view) { m_glView = view; }
Size Director::getWinSize() const { return Size(1363, 768); }
Size Director::getVisibleSize() const { return getWinSize(); }
Vec2 Director::getVisibleOrigin() const { return Vec2::ZERO; }

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  scene->retain();
  if (m_nextScene) m_nextScene->release();
  m_nextScene = scene;
}

void Director::pushScene(Scene* scene) { replaceScene(scene); }
void Director::popScene() {}

void Director::setNextScene() {
  if (!m_nextScene) return;
  Scene* old = m_runningScene;
  m_runningScene = m_nextScene;
  m_nextScene = nullptr;
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    old->release();
  }
  m_runningScene->onEnter();
  m_runningScene->onEnterTransitionDidFinish();
}

void Director::mainLoop() { mainLoop(static_cast<float>(m_animationInterval)); }

void Director::mainLoop(float dt) {
  if (m_animating) {
    m_deltaTime = dt;
    m_scheduler->update(dt);
    m_actionManager->update(dt);
    setNextScene();
    drawScene();
    ++m_totalFrames;
  }
  AutoreleasePool::current().clear();
}

void Director::end() { m_ended = true; }

void Director::purgeCachedData() {
  for (auto& hook : m_purgeHooks) hook();
}

void Director::addPurgeHook(std::function<void()> hook) { m_purgeHooks.push_back(std::move(hook)); }

}  // namespace engine
