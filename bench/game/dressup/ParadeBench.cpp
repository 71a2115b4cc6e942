// The parade float on the bundled resources, at 1363 x 768.
//
// BM_ParadePhotoFrame: saveCarmerPic, the photo alone drawn into a
// scene-size render texture and saved as "p005_bg.png" with alpha. The peer
// in the same process is the PNG save of an equal render texture alone (no
// drawing). Reported: milliseconds per save and the ratio to the save alone.
//
// BM_ParadeFloatChange: changeBasic, the float picture replaced, its shadow,
// particles and the drop mask rendered again from the base's pixels. The
// peer is the drop mask alone (DecorationLayer::setAddDecorationEnableArea
// on the same base). Reported: milliseconds per change and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "bench/support/GameScenes.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/dressup/P005.h"

namespace {

constexpr int kPeerRuns = 20;

P005* parade() {
  static const bool ready = bench_support::setUpGameScenes("carnival-bench-parade");
  if (!ready) return nullptr;
  bench_support::freshDirector();
  P005::resetForTests();
  P005* scene = dynamic_cast<P005*>(P005::createSceneNode(nullptr));
  if (!scene) return nullptr;
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(scene);
  engine::Director::getInstance()->runWithScene(holder);
  return scene;
}

double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, double totalMs, double peerMs, const char* peerName) {
  const double ms = totalMs / static_cast<double>(state.iterations());
  state.counters["ms"] = ms;
  state.counters[peerName] = peerMs;
  state.counters["ratio"] = peerMs > 0 ? ms / peerMs : 0;
}

void BM_ParadePhotoFrame(benchmark::State& state) {
  P005* scene = parade();
  const std::string picture = std::string(CARNIVAL_SOURCE_DIR) + "/resources/game/03_minigame/p005/bg/002.jpg";
  if (!scene || !scene->selectBgFromCamera(0, picture.c_str())) {
    state.SkipWithError("no GL context, or the parade float cannot show a photo");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const double ms = millisecondsOf([scene] { scene->saveCarmerPic(); });
    state.SetIterationTime(ms / 1e3);
    total += ms;
  }
  if (state.iterations() == 0) return;
  const engine::Size size = scene->getContentSize();
  engine::RefPtr<engine::RenderTexture> alone(
      engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height)));
  double peer = 0;
  for (int i = 0; i < kPeerRuns; ++i) peer += millisecondsOf([&alone] { alone->saveToFile("bench_alone.png", true); });
  report(state, total, peer / kPeerRuns, "save_alone_ms");
  engine::Director::resetInstance();
}
BENCHMARK(BM_ParadePhotoFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ParadeFloatChange(benchmark::State& state) {
  P005* scene = parade();
  engine::RefPtr<VHSprite> icons[2] = {VHSprite::create(), VHSprite::create()};
  if (!scene || !scene->basic || !scene->decoLayer || !icons[0] || !icons[1]) {
    state.SkipWithError("no GL context, or the parade float cannot be built");
    return;
  }
  icons[0]->setUserTag(1);
  icons[1]->setUserTag(2);
  double total = 0;
  int turn = 0;
  for (auto _ : state) {
    VHSprite* icon = icons[turn++ % 2].get();
    const double ms = millisecondsOf([scene, icon] { scene->changeBasic(icon); });
    state.SetIterationTime(ms / 1e3);
    total += ms;
  }
  if (state.iterations() == 0) return;
  double peer = 0;
  for (int i = 0; i < kPeerRuns; ++i)
    peer += millisecondsOf([scene] { scene->decoLayer->setAddDecorationEnableArea(scene->basic); });
  report(state, total, peer / kPeerRuns, "mask_alone_ms");
  engine::Director::resetInstance();
}
BENCHMARK(BM_ParadeFloatChange)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
