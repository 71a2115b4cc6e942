// The panini's last step on the bundled resources (a 600 x 400 panini).
//
// BM_PaniniSaveFrame: the next button's save frame, saveCookieRender: a new
// render texture three quarters of the panini, the panini drawn into it at
// half size with 60 decorations, the read-back and "panini.png" written
// with alpha. The peer in the same process is the same save of the bare
// panini (no decorations). Reported: milliseconds per save ("save_ms"), the
// bare save's ("bare_ms") and their ratio ("ratio").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "bench/support/GameScenes.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "framework/core/VHLayer.h"
#include "game/common/DecorationLayer.h"
#include "game/cooking/P010_004.h"

namespace {

constexpr int kDecorations = 60;
constexpr int kMaxPeerSaves = 50;
// Below -999: the sticker layer picks a random allowed spot.
const engine::Vec2 kRandomSpot(-1000, -1000);

// The step on stage with `decorations` on its panini; null when it cannot
// be built.
P010_004* decoratingStep(int decorations) {
  static const bool ready = bench_support::setUpGameScenes("carnival-bench-panini");
  if (!ready) return nullptr;
  bench_support::freshDirector();
  P010_004::resetRunValues();
  auto* scene = dynamic_cast<P010_004*>(P010_004::createSceneNode(nullptr));
  if (!scene || !scene->getDecorationLayer() || !scene->getPanini()) return nullptr;
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(scene);
  engine::Director::getInstance()->runWithScene(holder);
  engine::Director::getInstance()->mainLoop(0);
  DecorationLayer* decos = scene->getDecorationLayer();
  for (int i = 0; i < decorations; ++i)
    decos->addDecoration(P010_004::decorationPicture(1 + i % 12), kRandomSpot, true, nullptr, true);
  return scene;
}

// One save, timed; the render texture it leaves under the panini's parent
// is taken away after, so the saves do not pile up.
double timedSave(P010_004* scene) {
  const auto start = std::chrono::steady_clock::now();
  scene->saveCookieRender();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (engine::RenderTexture* render = scene->getRender()) render->removeFromParentAndCleanup(true);
  return seconds;
}

void BM_PaniniSaveFrame(benchmark::State& state) {
  P010_004* scene = decoratingStep(kDecorations);
  if (!scene) {
    state.SkipWithError("no GL context, or the decorating step cannot be built");
    return;
  }
  const size_t placed = scene->getDecorationLayer()->getDecosLayer()->getChildren().size();
  if (placed != static_cast<size_t>(kDecorations)) {
    state.SkipWithError("not every decoration found a place on the panini");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const double seconds = timedSave(scene);
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (state.iterations() == 0) return;

  P010_004* bare = decoratingStep(0);
  if (!bare) {
    state.SkipWithError("the bare step cannot be built");
    return;
  }
  const int peerSaves = static_cast<int>(std::min<int64_t>(state.iterations(), kMaxPeerSaves));
  double peer = 0;
  for (int i = 0; i < peerSaves; ++i) peer += timedSave(bare);
  const double saveMs = total / static_cast<double>(state.iterations()) * 1e3;
  const double bareMs = peer / peerSaves * 1e3;
  state.counters["save_ms"] = saveMs;
  state.counters["bare_ms"] = bareMs;
  state.counters["ratio"] = bareMs > 0 ? saveMs / bareMs : 0;
  engine::Director::resetInstance();
}
BENCHMARK(BM_PaniniSaveFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
