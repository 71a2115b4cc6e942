// The hub map on the bundled resources.
//
// BM_HubFrameWhileTheStreetScrolls: one frame of the hub after its car has
// arrived (scheduler, actions and the visit that queues the drawing; the
// queue is dropped, not drawn, so the software rasteriser does not count)
// while the street scrolls 3 points a frame and the wheels follow. The peer
// in the same process is the same frame with the street standing still.
// Reported: milliseconds per frame, its share of a 16.7-ms frame
// ("of_frame", goal 0.02 or less) and the ratio to the still street.
//
// BM_WelcomeSceneInitialiser: the welcome scene's factory, which builds the
// title screen, the story layer and the hub inside it, with the layouts and
// skeleton data cached as after the loading scene's preload. The peer is
// the hub's own factory. Reported: milliseconds per scene, beside the
// loading scene's 500-ms minimum ("of_500ms"), and the ratio to the hub.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/GameScenes.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserSettings.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXScrollLayer.h"
#include "game/hub/P013.h"
#include "game/hub/P014.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr double kLoadingMinimumMs = 500;
constexpr float kScrollPerFrame = 3;
constexpr int kPeerFrames = 600;
constexpr int kPeerScenes = 5;

bool setUp() {
  static const bool ready = [] {
    if (!bench_support::setUpGameScenes("carnival-bench-hub")) return false;
    // Today's gift was taken: the entry chain goes straight to the drive.
    engine::UserSettings::getInstance()->setStringForKey("gift_last_date", "99991231");
    return true;
  }();
  return ready;
}

using bench_support::freshDirector;

// Logic and visit of one frame; the queued drawing is dropped.
void frame(engine::Scene* scene) { bench_support::logicAndVisit(scene, kFrameSeconds); }

// A hub on stage whose car has arrived; null when it cannot be built.
P014* arrivedHub(engine::Scene*& scene) {
  freshDirector();
  P014::resetForTests();
  engine::Node* node = P014::createSceneNode(nullptr);
  P014* hub = dynamic_cast<P014*>(node);
  if (!hub) return nullptr;
  scene = engine::Scene::create();
  scene->addChild(hub);
  engine::Director::getInstance()->runWithScene(scene);
  for (int i = 0; i < 60 * 20 && hub->isFirstArrival(); ++i) engine::Director::getInstance()->mainLoop(kFrameSeconds);
  return hub->isFirstArrival() ? nullptr : hub;
}

// Moves the street back and forth within its range.
void scrollStep(KXScrollLayer* strip, float& direction) {
  const float offset = strip->getScrollOffset();
  if (offset - kScrollPerFrame < strip->getMinX()) direction = 1;
  if (offset + kScrollPerFrame > strip->getMaxX()) direction = -1;
  strip->scrollWithOffset(direction * kScrollPerFrame, 0, false);
}

void BM_HubFrameWhileTheStreetScrolls(benchmark::State& state) {
  engine::Scene* scene = nullptr;
  P014* hub = setUp() ? arrivedHub(scene) : nullptr;
  if (!hub || !hub->getStrip()) {
    state.SkipWithError("no GL context, or the hub's car never arrived");
    return;
  }
  KXScrollLayer* strip = hub->getStrip();
  float direction = -1;
  const float wheelBefore = hub->getWheel(0)->getRotation();
  double total = 0;
  for (auto _ : state) {
    scrollStep(strip, direction);
    const auto start = std::chrono::steady_clock::now();
    frame(scene);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (state.iterations() == 0) return;
  if (hub->getWheel(0)->getRotation() == wheelBefore) state.SkipWithError("the wheels did not follow the street");

  const auto still = std::chrono::steady_clock::now();
  for (int i = 0; i < kPeerFrames; ++i) frame(scene);
  const double stillMs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - still).count() * 1e3 / kPeerFrames;
  const double frameMs = total / static_cast<double>(state.iterations()) * 1e3;
  state.counters["frame_ms"] = frameMs;
  state.counters["still_street_ms"] = stillMs;
  state.counters["of_frame"] = frameMs / kFrameBudgetMs;
  state.counters["ratio"] = stillMs > 0 ? frameMs / stillMs : 0;
  engine::Director::resetInstance();
}
BENCHMARK(BM_HubFrameWhileTheStreetScrolls)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Builds one scene with its factory and lets it go; seconds taken to build.
template <engine::Node* (*Factory)(void*)>
double buildSeconds() {
  P014::resetForTests();
  const auto start = std::chrono::steady_clock::now();
  engine::RefPtr<engine::Node> scene(Factory(nullptr));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  benchmark::DoNotOptimize(scene.get());
  scene.reset();
  engine::AutoreleasePool::current().clear();
  return seconds;
}

void BM_WelcomeSceneInitialiser(benchmark::State& state) {
  if (!setUp()) {
    state.SkipWithError("no GL context");
    return;
  }
  freshDirector();
  // The first build reads the files, as the loading scene's preload would.
  engine::RefPtr<engine::Node> first(P013::createSceneNode(nullptr));
  if (!first) {
    state.SkipWithError("the welcome scene cannot be built");
    return;
  }
  first.reset();
  engine::AutoreleasePool::current().clear();
  double total = 0;
  for (auto _ : state) {
    const double seconds = buildSeconds<&P013::createSceneNode>();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (state.iterations() == 0) return;
  double hub = 0;
  for (int i = 0; i < kPeerScenes; ++i) hub += buildSeconds<&P014::createSceneNode>();
  const double welcomeMs = total / static_cast<double>(state.iterations()) * 1e3;
  const double hubMs = hub / kPeerScenes * 1e3;
  state.counters["welcome_ms"] = welcomeMs;
  state.counters["hub_ms"] = hubMs;
  state.counters["of_500ms"] = welcomeMs / kLoadingMinimumMs;
  state.counters["ratio"] = hubMs > 0 ? welcomeMs / hubMs : 0;
  P014::resetForTests();
  engine::Director::resetInstance();
}
BENCHMARK(BM_WelcomeSceneInitialiser)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
