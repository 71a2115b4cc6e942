/*
 * Runs as a chain of one-shot callbacks: the end of the entering transition schedules the build,
 * and the build either swaps scenes at once or schedules the swap. The start time taken in init
 * links the two ends.
 */
#include "app/Splash.h"

#include "app/Loading.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/Scene.h"

engine::Scene* Splash::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (Splash* splash = create()) scene->addChild(splash);
  return scene;
}

Splash* Splash::create() { return engine::createObject<Splash>(); }

Splash::~Splash() = default;

bool Splash::init() {
  if (!engine::Layer::init()) return false;
  m_startTime = VHUtils::millisecond();
  return true;
}

void Splash::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  scheduleOnce([this](float dt) { onCreateNextScene(dt); }, 0, "onCreateNextScene");
}

void Splash::onCreateNextScene(float) {
  if (m_nextScene) return;
  // The welcome scene by its registration, as its factory makes it with a
  // null user pointer; the registry's fallbacks when it is missing.
  m_nextScene = Loading::createNextScene(Loading::resolveGameNumber(GameNumber::P013), nullptr);
  // Built 1200 ms after init, the scene waits 1800 ms (scheduled as 1.8 s); built after 3400 ms,
  // the wait is -400 and it is shown at once.
  const int64_t wait = m_startTime + kMinimumShowMs - VHUtils::millisecond();
  if (wait <= 0) {
    onGotoNextScene(0);
    return;
  }
  scheduleOnce([this](float dt) { onGotoNextScene(dt); }, static_cast<float>(wait) / 1000.0f, "onGotoNextScene");
}

void Splash::onGotoNextScene(float) {
  if (!m_nextScene) return;
  engine::Director::getInstance()->replaceScene(m_nextScene.get());
  VHUtils::callaction_void(kActionGameReady, "");
  // Released last, so the scene is held through the hand-over; a repeated call then stops at the
  // null check.
  m_nextScene = nullptr;
}
