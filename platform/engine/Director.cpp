/*
 * Runs one frame at a time: timers and actions step first, then a requested scene change is
 * carried out, then the scene is drawn and the release pool drained. Scene requests edit the stack
 * and set a flag; setNextScene later compares the top of the stack with the scene on stage and
 * runs the hooks. The stack and the stage each hold their own reference, so one scene can be
 * counted twice.
 */
#include "engine/Director.h"

#include <algorithm>

#include "android/log.h"
#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TransitionScene.h"

namespace engine {
namespace {
Director* g_director = nullptr;
constexpr const char* kTag = "engine";
}  // namespace

Director* Director::getInstance() {
  if (!g_director) g_director = new Director();
  return g_director;
}

Director* Director::getExistingInstance() { return g_director; }

void Director::resetInstance() {
  // The pointer is cleared only after the delete, so a destructor that asks for the instance gets
  // the dying director and does not make a second one.
  delete g_director;
  g_director = nullptr;
  AutoreleasePool::current().clear();
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() {
  // A fade in progress hands over first, so every scene gets balanced hooks.
  finishRunningTransition();
  if (m_runningScene) {
    Scene* s = m_runningScene;
    // Cleared before the exit hooks, so they see no running scene. The release below drops the
    // stage's reference; the stack's own goes in the later loop.
    m_runningScene = nullptr;
    if (s->isRunning()) {
      s->onExitTransitionDidStart();
      s->onExit();
    }
    s->cleanup();
    s->release();
  }
  std::vector<Scene*> stack;
  stack.swap(m_sceneStack);
  for (Scene* s : stack) s->release();
  AutoreleasePool::current().clear();
  // Actions and timers may own nodes whose destructors call back into the
  // services: empty them while all services still exist, then drop them.
  m_actionManager->removeAllActions();
  m_scheduler->unscheduleAll();
  AutoreleasePool::current().clear();
  if (m_glView) m_glView->release();
  m_glView = nullptr;
  m_actionManager.reset();
  m_scheduler.reset();
  m_eventDispatcher.reset();
}

// ---- view ----

void Director::setOpenGLView(GLView* view) {
  if (view == m_glView) return;
  if (view) view->retain();
  if (m_glView) m_glView->release();
  m_glView = view;
}

Size Director::getWinSize() const {
  if (m_glView) return m_glView->getDesignResolutionSize();
  return Size(GLView::kDefaultFrameWidth, GLView::kDefaultFrameHeight);
}

Size Director::getVisibleSize() const { return m_glView ? m_glView->getVisibleSize() : getWinSize(); }
Vec2 Director::getVisibleOrigin() const { return m_glView ? m_glView->getVisibleOrigin() : Vec2::ZERO; }

// ---- scenes ----

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "runWithScene: null scene ignored");
    return;
  }
  if (!m_sceneStack.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "runWithScene: a scene already runs; replacing it");
    replaceScene(scene);
  } else {
    pushScene(scene);
  }
  startAnimation();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "replaceScene: null scene ignored");
    return;
  }
  if (m_sceneStack.empty()) {
    pushScene(scene);
    return;
  }
  if (m_sceneStack.back() == scene) return;
  // Gives up only the stack's reference to the old top: a shown scene stays alive through the
  // stage's until the switch. A second replace before the switch drops the first replacement
  // without entering it.
  scene->retain();
  m_sceneStack.back()->release();
  m_sceneStack.back() = scene;
  m_switchPending = true;
}

void Director::pushScene(Scene* scene) {
  if (!scene) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "pushScene: null scene ignored");
    return;
  }
  scene->retain();
  m_sceneStack.push_back(scene);
  m_switchPending = true;
}

void Director::popScene() {
  if (m_sceneStack.size() <= 1) {
    end();
    return;
  }
  m_sceneStack.back()->release();
  m_sceneStack.pop_back();
  m_switchPending = true;
}

bool Director::isInSceneStack(const Scene* scene) const {
  return std::find(m_sceneStack.begin(), m_sceneStack.end(), scene) != m_sceneStack.end();
}

bool Director::isSendCleanupToScene() const { return m_runningScene && !isInSceneStack(m_runningScene); }

void Director::finishRunningTransition() {
  auto* transition = dynamic_cast<TransitionScene*>(m_runningScene);
  if (transition && !transition->isFinished()) transition->finish();
}

void Director::setNextScene() {
  if (!m_switchPending) return;
  // Must come before the top is read, because finishing a transition puts its incoming scene in
  // its stack slot.
  finishRunningTransition();
  // The hooks of the finished transition may have asked again: one switch
  // serves every request so far.
  m_switchPending = false;
  if (m_sceneStack.empty()) return;
  Scene* target = m_sceneStack.back();
  if (target == m_runningScene) return;

  // Keeps the outgoing scene alive through its exit hooks, as the release below may drop the last
  // other reference.
  RefPtr<Scene> old(m_runningScene);
  if (m_runningScene) m_runningScene->release();
  target->retain();
  m_runningScene = target;

  if (auto* transition = dynamic_cast<TransitionScene*>(target)) {
    transition->takeOutgoing(old.get());
  } else if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    if (!isInSceneStack(old.get())) old->cleanup();
  }
  target->onEnter();
  // onEnter may itself lead to another scene on stage, through transitionDidFinish; the second
  // hook is then not sent to the target.
  if (m_runningScene == target) target->onEnterTransitionDidFinish();
}

void Director::transitionDidFinish(TransitionScene* transition, Scene* incoming) {
  if (m_runningScene != transition || !incoming) return;
  // With the stack [A, T] and T handing over to B, this leaves [A, B]. B is retained before T is
  // released, so it cannot die with T.
  for (Scene*& s : m_sceneStack) {
    if (s == transition) {
      incoming->retain();
      s->release();
      s = incoming;
    }
  }
  incoming->retain();
  m_runningScene = incoming;
  // The director's reference to the transition: kept until the frame ends.
  transition->autorelease();
  transition->onExitTransitionDidStart();
  transition->onExit();
  transition->cleanup();
}

// ---- frame loop ----

void Director::mainLoop() { mainLoop(static_cast<float>(m_animationInterval)); }

void Director::mainLoop(float dt) {
  // Tested once per frame, so a callback that stops the animation still lets this frame switch and
  // draw.
  if (m_animating) {
    m_deltaTime = dt;
    m_scheduler->update(dt);
    m_actionManager->update(dt);
    setNextScene();
    drawScene();
    ++m_totalFrames;
  } else {
    m_deltaTime = 0;
  }
  AutoreleasePool::current().clear();
}

void Director::end() {
  if (!m_ended) __android_log_print(ANDROID_LOG_INFO, kTag, "director: end");
  m_ended = true;
  if (m_glView) m_glView->end();
}

void Director::purgeCachedData() {
  std::vector<int> ids;
  // Hooks may add or remove hooks, which would upset a live iterator. The ids are copied and each
  // is looked up again: if hook 1 of 1, 2, 3 removes 2, then 3 runs next.
  for (auto& hook : m_purgeHooks) ids.push_back(hook.first);
  for (int id : ids) {
    auto it = std::find_if(m_purgeHooks.begin(), m_purgeHooks.end(), [id](const auto& h) { return h.first == id; });
    if (it == m_purgeHooks.end()) continue;
    auto hook = it->second;  // the hook may remove itself
    hook();
  }
}

int Director::addPurgeHook(std::function<void()> hook) {
  int id = m_nextPurgeHookId++;
  // An empty hook uses up an id but stores nothing, so removing that id later changes nothing.
  if (hook) m_purgeHooks.emplace_back(id, std::move(hook));
  return id;
}

void Director::removePurgeHook(int id) {
  m_purgeHooks.erase(
      std::remove_if(m_purgeHooks.begin(), m_purgeHooks.end(), [id](const auto& h) { return h.first == id; }),
      m_purgeHooks.end());
}

}  // namespace engine
