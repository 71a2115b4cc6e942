#include "support/EngineFixture.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/ProcessState.h"

namespace carnival::test {

void EngineFixture::SetUp() {
  EngineFixtureBase::SetUp();
  engine::Director::resetInstance();
  // Every static above the engine back to its start value, after the
  // director so that the resets see the fresh one.
  engine::ProcessState::reset();
  m_frames = 0;
  m_actionStart = 0;
}

void EngineFixture::TearDown() {
  // Scenes leave while files, settings and the clock still stand.
  engine::Director::resetInstance();
  EngineFixtureBase::TearDown();
}

void EngineFixture::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    ++m_frames;
    engine::Clock::advanceSeconds(kFrameSeconds);
    director()->mainLoop(static_cast<float>(kFrameSeconds));
  }
}

void EngineFixture::advance(double seconds) {
  if (!(seconds > 0)) return;
  step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6 * 60)));
}

void EngineFixture::runActionsTo(double seconds) {
  const uint64_t target = m_actionStart + 1 + static_cast<uint64_t>(std::llround(seconds / kFrameSeconds));
  if (target > m_frames) step(static_cast<int>(target - m_frames));
}

engine::Scene* EngineFixture::runScene(engine::Scene* scene) {
  if (!scene) return nullptr;
  if (director()->getRunningScene())
    director()->replaceScene(scene);
  else
    director()->runWithScene(scene);
  step();
  return scene;
}

}  // namespace carnival::test
