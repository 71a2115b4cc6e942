/*
 * Runs the hand-over between two scenes: onEnter starts it, update turns summed frame time into
 * progress for onProgress, and finish makes the incoming scene the running one. The flags
 * m_started and m_finished let each end of the hand-over happen once, while m_showIncoming picks
 * which scene visit draws.
 */
#include "engine/TransitionScene.h"

#include <algorithm>

#include "android/log.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace engine {
namespace {
// Sums of float frame steps fall a hair short of round durations.
constexpr double kEndTolerance = 1e-6;
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
  return createObject<TransitionScene>(duration, incoming);
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
  if (!incoming) {
    __android_log_print(ANDROID_LOG_ERROR, "engine", "transition: no incoming scene");
    return false;
  }
  if (!Scene::init()) return false;
  m_duration = std::max(0.0f, duration);
  m_inScene = incoming;
  return true;
}

void TransitionScene::takeOutgoing(Scene* outgoing) {
  // A scene can't fade into itself: it stays on stage as the incoming one.
  m_outScene = outgoing == m_inScene.get() ? nullptr : outgoing;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  // Entering again must not repeat the scene hooks or restart the progress.
  if (m_started) return;
  m_started = true;
  m_showIncoming = false;
  getEventDispatcher()->setEnabled(false);
  if (m_outScene) m_outScene->onExitTransitionDidStart();
  // An incoming scene that is already running, such as one replaced by itself, gets no second
  // onEnter.
  if (!m_inScene->isRunning()) m_inScene->onEnter();
  onProgress(0);
  scheduleUpdate();
}

void TransitionScene::update(float dt) {
  if (m_finished) return;
  m_elapsed += dt;
  // A zero duration skips the division and ends at the first update.
  float progress = m_duration > 0 ? static_cast<float>(std::min(1.0, m_elapsed / m_duration)) : 1.0f;
  if (m_elapsed + kEndTolerance >= m_duration) progress = 1.0f;
  onProgress(progress);
  if (progress >= 1.0f) finish();
}

void TransitionScene::finish() {
  if (!m_started || m_finished) return;
  // Set before any hook runs, so a nested finish call returns at once.
  m_finished = true;
  m_showIncoming = true;
  // The director may drop its reference in transitionDidFinish; these local references keep the
  // transition and both scenes alive to the end of the method.
  RefPtr<TransitionScene> self(this);
  RefPtr<Scene> in = m_inScene;
  RefPtr<Scene> out = std::move(m_outScene);
  Director* director = Director::getInstance();
  director->transitionDidFinish(this, in.get());
  if (out) {
    out->onExit();
    // A scene still on the stack will be shown again, so it keeps its actions and timers.
    if (!director->isInSceneStack(out.get())) out->cleanup();
  }
  director->getEventDispatcher()->setEnabled(true);
  in->onEnterTransitionDidFinish();
}

void TransitionScene::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!m_visible) return;
  Scene* shown = m_showIncoming ? m_inScene.get() : m_outScene.get();
  if (shown) shown->visit(renderer, parentTransform, parentFlags);
  Scene::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine
