// The claw machine on the bundled resources.
//
// BM_ClawFrameUpdate: the machine's frame update (the world step, the copy
// of awake bodies to their nodes, the chute test and the step machine) with
// the six toys kept awake and the carriage driving back and forth with the
// claw hanging. The peer in the same process is Box2D's Step alone on the
// same world, as awake. Reported: milliseconds per frame, its share of a
// 16.7-ms frame ("of_frame", goal 0.03 or less: 0.5 ms), and the ratio to
// the step alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/GameScenes.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "framework/core/VHSprite.h"
#include "game/hub/P004.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr int kPeerFrames = 600;
constexpr int kSwingFrames = 120;

// The machine on stage with its toys in the case; null when it cannot be built.
P004* machine() {
  static const bool ready = bench_support::setUpGameScenes("carnival-bench-claw");
  if (!ready) return nullptr;
  bench_support::freshDirector();
  P004::resetForTests();
  P004* scene = dynamic_cast<P004*>(P004::createSceneNode(nullptr));
  if (!scene) return nullptr;
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(scene);
  engine::Director::getInstance()->runWithScene(holder);
  // Play begins at once (the dialogue would only wait for it).
  scene->readyGame();
  return scene->getWorld() && scene->getCarriageBody() ? scene : nullptr;
}

// Wakes every toy and turns the carriage every `kSwingFrames` frames.
void keepMoving(P004* scene, int frame) {
  for (const auto& doll : scene->getMachineDolls())
    if (b2Body* body = P004::bodyOfNode(doll.get())) body->SetAwake(true);
  if (b2Body* prop = P004::bodyOfNode(scene->getPropSprite())) prop->SetAwake(true);
  b2Body* carriage = scene->getCarriageBody();
  carriage->SetAwake(true);
  if (frame % kSwingFrames == 0) carriage->SetLinearVelocity(b2Vec2((frame / kSwingFrames) % 2 ? -2.0f : 2.0f, 0));
}

void BM_ClawFrameUpdate(benchmark::State& state) {
  P004* scene = machine();
  if (!scene) {
    state.SkipWithError("no GL context, or the claw machine cannot be built");
    return;
  }
  int frame = 0;
  double total = 0;
  for (auto _ : state) {
    keepMoving(scene, frame++);
    const auto start = std::chrono::steady_clock::now();
    scene->update(kFrameSeconds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (state.iterations() == 0) return;
  if (scene->getToysLeft() != P004::kToyCount) state.SkipWithError("a toy left the case");

  double step = 0;
  for (int i = 0; i < kPeerFrames; ++i) {
    keepMoving(scene, frame++);
    const auto start = std::chrono::steady_clock::now();
    scene->getWorld()->Step(kFrameSeconds, P004::kVelocityIterations, P004::kPositionIterations);
    step += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double frameMs = total / static_cast<double>(state.iterations()) * 1e3;
  const double stepMs = step / kPeerFrames * 1e3;
  state.counters["frame_ms"] = frameMs;
  state.counters["step_alone_ms"] = stepMs;
  state.counters["of_frame"] = frameMs / kFrameBudgetMs;
  state.counters["ratio"] = stepMs > 0 ? frameMs / stepMs : 0;
  engine::Director::resetInstance();
}
BENCHMARK(BM_ClawFrameUpdate)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
