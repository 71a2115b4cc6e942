// The hot-chocolate stall's last step on the bundled resources: the save
// frame (the drink layer with 60 stickers drawn at half size and written
// as "chocolate.png") and the sticker stage's set-up (the drop mask drawn
// and read back from the drink layer's pixels). Each is timed beside a
// peer in the same process: for the save, writing a blank picture of the
// same size; for the mask, drawing the layer into a texture of its size
// without the read-back. Reported: milliseconds per round and the ratio to
// the peer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/support/GameScenes.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "game/common/DecorationLayer.h"
#include "game/cooking/P011_003.h"

namespace {

constexpr int kStickers = 60;
constexpr int kPeerRounds = 10;

bool setUp() {
  static const bool ready = [] {
    if (!bench_support::setUpGameScenes("carnival-bench-hotchoc")) return false;
    bench_support::freshDirector();
    return true;
  }();
  return ready;
}

void drainPool() { engine::Director::getInstance()->mainLoop(0); }

// The step's layout with the sticker layer in the drink layer, as the
// sticker stage makes it, and `stickers` stickers on the drink.
struct Drink {
  engine::RefPtr<VHLayerJson> layout;
  VHLayer* layer = nullptr;
  explicit Drink(int stickers) {
    layout = VHLayerJson::create(P011_003::kLayoutFile);
    layer = layout ? layout->getSubLayer("chocolayer") : nullptr;
    if (!layer) return;
    DecorationLayer* decos = DecorationLayer::create(layer, false, false);
    if (!decos) return;
    decos->setMaxDecorations(200, nullptr);
    decos->removeFromParent();
    layer->addChild(decos, 100);
    for (int i = 0; i < stickers; ++i) {
      char file[64];
      std::snprintf(file, sizeof file, P011_003::kStickerFormat, i % 11 + 1);
      decos->addDecoration(file, engine::Vec2(-1000, -1000), true, nullptr, false);
    }
  }
};

template <class Round>
double secondsOf(int rounds, const Round& round) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) round();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_SaveFrame(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no GL context");
  Drink drink(kStickers);
  if (!drink.layer) return state.SkipWithError("no drink layer");
  const engine::Size size = drink.layer->getContentSize();
  const double peer = secondsOf(kPeerRounds, [&] {
    engine::RefPtr<engine::RenderTexture> blank(
        engine::RenderTexture::create(static_cast<int>(size.width * 0.5f), static_cast<int>(size.height * 0.6f)));
    blank->clear(0, 0, 0, 0);
    blank->saveToFile("blank.png", true);
    drainPool();
  });
  double total = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::RenderTexture* texture = P011_003::saveLayerPicture(drink.layer, P011_003::kSavedPicture);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++rounds;
    if (texture) texture->removeFromParent();
    drainPool();
  }
  const double each = rounds ? total / static_cast<double>(rounds) : 0;
  state.counters["ms"] = each * 1000;
  state.counters["of_blank_save"] = peer > 0 ? each / peer : 0;
}
BENCHMARK(BM_SaveFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StickerMask(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no GL context");
  Drink drink(0);
  if (!drink.layer) return state.SkipWithError("no drink layer");
  const engine::Size size = drink.layer->getContentSize();
  const double peer = secondsOf(kPeerRounds, [&] {
    engine::RefPtr<engine::RenderTexture> texture(
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height)));
    texture->beginWithClear(0, 0, 0, 0);
    engine::Renderer::getInstance()->visit(drink.layer);
    texture->end();
    engine::RenderTexture::renderNow();
    drainPool();
  });
  double total = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    DecorationLayer* decos = DecorationLayer::create(drink.layer, false, false);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++rounds;
    if (decos) decos->removeFromParent();
    drainPool();
  }
  const double each = rounds ? total / static_cast<double>(rounds) : 0;
  state.counters["ms"] = each * 1000;
  state.counters["of_plain_draw"] = peer > 0 ? each / peer : 0;
}
BENCHMARK(BM_StickerMask)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
