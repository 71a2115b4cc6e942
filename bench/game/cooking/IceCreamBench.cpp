// The ice-cream shop on the bundled resources, at 1363 x 768.
//
// BM_TutorialFrame: one frame of the shop during the tutorial (scheduler,
// actions and the visit, which redraws the spotlight mask: the shade and the
// circle rendered into the mask's render texture and flushed at once; the
// rest of the queued drawing is dropped, so only the mask's rendering is
// drawn by the software rasteriser). The peer in the same process is the
// same frame of a shop after the tutorial, which draws no mask. Reported:
// milliseconds per frame, the peer's, and the ratio to the peer.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/GameScenes.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/cooking/P009.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kPeerFrames = 300;
// Past the move-in and the first customer's arrival.
constexpr int kSettleFrames = 60 * 8;

bool setUp() {
  static const bool ready = bench_support::setUpGameScenes("carnival-bench-icecream");
  return ready;
}

void frame(engine::Scene* scene) { bench_support::logicAndVisit(scene, kFrameSeconds); }

// A shop on stage, settled; the tutorial when `novice`. Null when it
// cannot be built.
engine::Scene* settledShop(bool novice) {
  bench_support::freshDirector();
  engine::Director* director = engine::Director::getInstance();
  P009::resetRunValues();
  P009::s_isNovice = novice;
  engine::Node* node = P009::createSceneNode(nullptr);
  if (!dynamic_cast<P009*>(node)) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(node);
  director->runWithScene(scene);
  for (int i = 0; i < kSettleFrames; ++i) frame(scene);
  return scene;
}

double framesMs(engine::Scene* scene, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame(scene);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3 / frames;
}

void BM_TutorialFrame(benchmark::State& state) {
  engine::Scene* shop = setUp() ? settledShop(true) : nullptr;
  if (!shop) {
    state.SkipWithError("no GL context, or the shop cannot be built");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame(shop);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (state.iterations() == 0) return;
  const double frameMs = total / static_cast<double>(state.iterations()) * 1e3;
  engine::Scene* after = settledShop(false);
  if (!after) {
    state.SkipWithError("the shop after the tutorial cannot be built");
    return;
  }
  const double afterMs = framesMs(after, kPeerFrames);
  state.counters["frame_ms"] = frameMs;
  state.counters["after_tutorial_ms"] = afterMs;
  state.counters["ratio"] = afterMs > 0 ? frameMs / afterMs : 0;
  P009::resetRunValues();
  engine::Director::resetInstance();
}
BENCHMARK(BM_TutorialFrame)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
