// The spa's make-up strokes on the bundled resources: the customer shown in
// full on the play frame, the colouring layer with its five slot renders
// ("meimaol", "meimaor", "yanyingl", "yanyingr", "saihong") given item 1's
// pictures.
//
// BM_SpaMakeupStroke: a stroke of 120 move steps in picture mode, pen 1.0,
// over the five renders; one frame is one move step and a frame of the
// director (the scene updated and drawn). BM_SpaRemoverStroke: the same in erase mode, pen 2.0, after a
// make-up stroke has painted the renders. The baseline in the same process
// is the same scene's frame with no stroke. Reported: mean and worst
// milliseconds per frame ("frame_ms", "worst_ms"), the idle frame
// ("idle_ms"), and the ratio of the mean to the idle frame. Each frame ends
// with glFinish, which waits for the software rasteriser.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/GameScenes.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXDrawLayer.h"
#include "game/common/Model.h"
#include "game/dressup/P003.h"

namespace {

using engine::Vec2;

constexpr int kSteps = 120;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kIdleFrames = 60;
const std::vector<std::string> kRenders = {"meimaol", "meimaor", "yanyingl", "yanyingr", "saihong"};
const char* const kPictures[] = {
    "game/03_minigame/p003/eyebrow/meimaol/001_meimaol.png", "game/03_minigame/p003/eyebrow/meimaor/001_meimaor.png",
    "game/03_minigame/p003/eyeshadow/yanyingl/001_yanyingl.png",
    "game/03_minigame/p003/eyeshadow/yanyingr/001_yanyingr.png", "game/03_minigame/p003/saihong/001_saihong.png"};

// The spa on stage with its customer shown; null when it cannot be built.
P003* spa() {
  static const bool ready = bench_support::setUpGameScenes("carnival-bench-spa");
  if (!ready) return nullptr;
  bench_support::freshDirector();
  P003::resetForTests();
  auto* scene = dynamic_cast<P003*>(P003::createSceneNode(nullptr));
  if (!scene || !scene->getDrawLayer() || !scene->getDuduModel()) return nullptr;
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(scene);
  engine::Director::getInstance()->runWithScene(holder);
  scene->getDuduModel()->setVisible(true);
  for (size_t i = 0; i < kRenders.size(); ++i) scene->getDrawLayer()->changeRenderFile(kRenders[i], kPictures[i]);
  return scene;
}

// The stroke's points: a zigzag over the face, across every slot.
Vec2 strokePoint(int i) {
  const float t = static_cast<float>(i) / (kSteps - 1);
  return Vec2(400 + 320 * t, 420 + 140 * std::sin(t * 18.849556f));
}

double drawFrame() {
  const auto start = std::chrono::steady_clock::now();
  engine::Director::getInstance()->mainLoop(kFrameSeconds);
  glFinish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double idleFrameMs() {
  double total = 0;
  for (int i = 0; i < kIdleFrames; ++i) total += drawFrame();
  return total / kIdleFrames * 1e3;
}

// One stroke of kSteps move steps, a frame drawn after each; answers the
// frame times in seconds.
std::vector<double> stroke(KXDrawLayer* layer, _eDrawMode mode, float pen) {
  engine::Touch touch(1, strokePoint(0));
  VHTouchEvent event;
  event.touch = &touch;
  layer->changeMode(mode, pen);
  layer->drawTouchAble(&event, kRenders, Vec2());
  std::vector<double> frames;
  frames.reserve(kSteps);
  for (int i = 1; i <= kSteps; ++i) {
    const auto start = std::chrono::steady_clock::now();
    touch.moveTo(strokePoint(i % kSteps));
    layer->drawTouchMove(&event);
    engine::Director::getInstance()->mainLoop(kFrameSeconds);
    glFinish();
    frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  layer->drawTouchEnd(&event);
  return frames;
}

void runStrokes(benchmark::State& state, bool remover) {
  P003* scene = spa();
  if (!scene) {
    state.SkipWithError("no GL context, or the spa cannot be built");
    return;
  }
  KXDrawLayer* layer = scene->getDrawLayer();
  drawFrame();  // the first frame loads what the scene shows
  double total = 0, worst = 0;
  long frames = 0;
  for (auto _ : state) {
    if (remover) {
      state.PauseTiming();
      stroke(layer, kDrawModePicture, 1.0f);
      state.ResumeTiming();
    }
    const std::vector<double> times =
        remover ? stroke(layer, kDrawModeErase, 2.0f) : stroke(layer, kDrawModePicture, 1.0f);
    for (double t : times) {
      total += t;
      worst = std::max(worst, t);
    }
    frames += static_cast<long>(times.size());
  }
  if (frames == 0) return;
  const double idle = idleFrameMs();
  const double mean = total / static_cast<double>(frames) * 1e3;
  state.counters["frame_ms"] = mean;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["idle_ms"] = idle;
  state.counters["ratio"] = idle > 0 ? mean / idle : 0;
  engine::Director::resetInstance();
}

void BM_SpaMakeupStroke(benchmark::State& state) { runStrokes(state, false); }
void BM_SpaRemoverStroke(benchmark::State& state) { runStrokes(state, true); }

BENCHMARK(BM_SpaMakeupStroke)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SpaRemoverStroke)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
