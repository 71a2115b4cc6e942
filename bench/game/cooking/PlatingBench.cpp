// The barbecue's plating on the bundled resources, its 700 x 500 plate with
// the three grilled skewers.
//
// BM_PlatingSaveFrame: the frame in which the dish is saved: the plate with
// 50 stickers and a jam drawn into the half-size render texture, read back
// and written as "p007_food.png", then that frame rendered. The peer in the
// same process is an ordinary frame of the same scene. Reported:
// milliseconds of each and their ratio.
//
// BM_PlatingPlateChange: a plate change (the new picture and the drop mask
// rendered from it and read back). The peer is again an ordinary frame of
// the scene, so the ratio says how many frames a change costs. Reported:
// milliseconds of each and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench/support/GameScenes.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/cooking/P007Barbecue003.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kPeerRounds = 60;
constexpr int kStickers = 50;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void frame() { engine::Director::getInstance()->mainLoop(kFrameSeconds); }

// The peer: milliseconds of an ordinary frame of the scene on stage.
double plainFrameMs() {
  double plain = 0;
  for (int i = 0; i < kPeerRounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    plain += secondsSince(start);
  }
  return plain / kPeerRounds * 1e3;
}

// The measured milliseconds under `name`, the peer's and their ratio; then
// the scene goes.
void reportBesideFrame(benchmark::State& state, const char* name, double totalSeconds) {
  const double ms = totalSeconds / static_cast<double>(state.iterations()) * 1e3;
  const double frameMs = plainFrameMs();
  state.counters[name] = ms;
  state.counters["plain_frame_ms"] = frameMs;
  state.counters["ratio"] = frameMs > 0 ? ms / frameMs : 0;
  engine::Director::resetInstance();
}

// The scene on stage, with 50 stickers in a grid over the plate and one
// jam when `decorated`; null when it cannot be built.
P007Barbecue003* plating(bool decorated) {
  static const bool ready = bench_support::setUpGameScenes("carnival-bench-plating");
  if (!ready) return nullptr;
  bench_support::freshDirector();
  auto* scene = dynamic_cast<P007Barbecue003*>(P007Barbecue003::createSceneNode(nullptr));
  if (!scene || !scene->getPlate() || !scene->getDecoLayer()) return nullptr;
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(scene);
  engine::Director::getInstance()->runWithScene(holder);
  frame();
  if (!decorated) return scene;
  VHSprite* plate = scene->getPlate();
  DecorationLayer* layer = scene->getDecoLayer();
  char file[64];
  for (int i = 0; i < kStickers; ++i) {
    std::snprintf(file, sizeof file, "game/03_minigame/p007/deco/%03d.png", i % 13 + 1);
    const engine::Vec2 local(130 + (i % 10) * 50.0f, 120 + (i / 10) * 60.0f);
    if (!layer->addDecoration(file, plate->convertToWorldSpace(local), true, nullptr, false)) return nullptr;
  }
  engine::Node* jam = scene->getJamSpot();
  const engine::Vec2 jamAt = jam->getParent()->convertToWorldSpace(jam->getPosition());
  if (!layer->addDecoration("game/03_minigame/p007/jam/001.png", jamAt, true, P007Barbecue003::kJamDecorations, false))
    return nullptr;
  for (int i = 0; i < 60; ++i) frame();  // the stickers' swings end
  return scene;
}

void BM_PlatingSaveFrame(benchmark::State& state) {
  P007Barbecue003* scene = plating(true);
  if (!scene) {
    state.SkipWithError("no GL context, or the plating cannot be built");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene->saveStickRender();
    frame();
    const double seconds = secondsSince(start);
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (state.iterations() == 0) return;
  if (!scene->getDishRender()) state.SkipWithError("the dish was not drawn");
  reportBesideFrame(state, "save_frame_ms", total);
}
BENCHMARK(BM_PlatingSaveFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

// A picker item of the plate category, clicked (no dragged copy).
engine::RefPtr<VHSprite> plateItem(int n) {
  engine::RefPtr<VHSprite> item = VHSprite::create("game/03_minigame/p007/icon/plate/001.png", true);
  if (!item) return nullptr;
  item->setUserString(P007Barbecue003::kPlateCategory);
  item->setUserTag(static_cast<float>(n));
  return item;
}

void BM_PlatingPlateChange(benchmark::State& state) {
  P007Barbecue003* scene = plating(false);
  engine::RefPtr<VHSprite> items[2] = {plateItem(1), plateItem(2)};
  if (!scene || !items[0] || !items[1]) {
    state.SkipWithError("no GL context, or the plating cannot be built");
    return;
  }
  double total = 0;
  int turn = 0;
  for (auto _ : state) {
    VHSprite* item = items[turn++ % 2].get();
    const auto start = std::chrono::steady_clock::now();
    scene->changePlate(item);
    const double seconds = secondsSince(start);
    state.SetIterationTime(seconds);
    total += seconds;
    frame();  // the bubbles move on and leave
  }
  if (state.iterations() == 0) return;
  if (scene->getPlate()->getContentSize().width != 700 || !scene->getDecoLayer()->getEnableAreaImage())
    state.SkipWithError("the plate or its mask is missing");
  reportBesideFrame(state, "change_ms", total);
}
BENCHMARK(BM_PlatingPlateChange)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
