// "pirra" of the bundled resources made as the dress-up scene and the hub
// make her: her outfit restored from its file (hair, dress, shoes, socks and
// crown, so every dress slot is painted into the atlas page), then one hair
// change (a skin switch that puts everything else on again). Her skeleton
// data stays cached between models, as after the loading scene's preload.
// The peer, timed in the same process, is the bare skeleton node of the same
// data with the same skin. Reported: milliseconds per model, beside the
// loading scene's 500-ms minimum ("of_500ms"; the hub builds three models
// and two pets behind it), and the ratio to the bare node.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/Ref.h"
#include "engine/Value.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "game/common/Model.h"

namespace {

constexpr double kLoadingMinimumMs = 500;
constexpr int kPeerRounds = 20;

bool setUp() {
  static const bool ready = [] {
    platform::log::setStderrThreshold(ANDROID_LOG_ERROR);
    if (!engine::GLContext::ensure(1363, 768)) return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({std::string(CARNIVAL_SOURCE_DIR) + "/resources/"});
    const std::string writable = (std::filesystem::temp_directory_path() / "carnival-bench-model/").string();
    std::filesystem::create_directories(writable);
    files->setWritablePath(writable);
    engine::ValueMap outfit;
    for (const auto& [category, index] : {std::pair<const char*, int>{"pirra_hair", 3},
                                          {"pirra_dress", 5},
                                          {"pirra_shoes", 4},
                                          {"pirra_socks", 2},
                                          {"pirra_crown", 3}})
      outfit[category] = engine::Value(index);
    return files->writeValueMapToFile(outfit, writable + "dress_pirra.plist");
  }();
  return ready;
}

void drainPool() { engine::Director::getInstance()->mainLoop(0); }

double bareSkeletonSeconds() {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPeerRounds; ++i) {
    engine::RefPtr<VHSkeletonAnimation> node(VHSkeletonAnimation::createWithFile("game/skeleton/p001/pirra", 1));
    if (node) node->setSkin("pirra03");
    benchmark::DoNotOptimize(node.get());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  drainPool();
  return seconds / kPeerRounds;
}

void BM_ModelCreateRestoredWithHairChange(benchmark::State& state) {
  if (!setUp()) {
    state.SkipWithError("no GL context or writable folder");
    return;
  }
  int hair = 4;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::RefPtr<Model> model(Model::create(nullptr, "pirra", true));
    if (!model || model->dressRecord.size() < 5) {
      state.SkipWithError("pirra or her outfit not made");
      break;
    }
    model->changeDressUp("pirra_hair", hair, false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    hair = hair == 4 ? 5 : 4;
    model.reset();
    drainPool();
  }
  if (state.iterations() == 0) return;
  const double modelMs = total / static_cast<double>(state.iterations()) * 1e3;
  const double bareMs = bareSkeletonSeconds() * 1e3;
  state.counters["model_ms"] = modelMs;
  state.counters["bare_skeleton_ms"] = bareMs;
  state.counters["ratio"] = bareMs > 0 ? modelMs / bareMs : 0;
  state.counters["of_500ms"] = modelMs / kLoadingMinimumMs;
}
BENCHMARK(BM_ModelCreateRestoredWithHairChange)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
