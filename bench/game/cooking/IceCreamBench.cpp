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
#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/GLView.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "game/cooking/P009.h"
#include "java/FakeJavaSide.h"
#include "java/JniHelper.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kPeerFrames = 300;
// Past the move-in and the first customer's arrival.
constexpr int kSettleFrames = 60 * 8;

bool setUp() {
  static const bool ready = [] {
    platform::log::setStderrThreshold(ANDROID_LOG_FATAL);
    if (!engine::GLContext::ensure(1363, 768)) return false;
    java::JniHelper::setJavaVM(nullptr);
    java::FakeJavaSide::instance().reset();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({std::string(CARNIVAL_SOURCE_DIR) + "/resources/"});
    const std::string writable = (std::filesystem::temp_directory_path() / "carnival-bench-icecream/").string();
    std::filesystem::create_directories(writable);
    files->setWritablePath(writable);
    return true;
  }();
  return ready;
}

void frame(engine::Scene* scene) {
  engine::Director* director = engine::Director::getInstance();
  director->getScheduler()->update(kFrameSeconds);
  director->getActionManager()->update(kFrameSeconds);
  engine::Renderer* renderer = engine::Renderer::getInstance();
  scene->visit(renderer, engine::Mat4::IDENTITY, 0);
  renderer->clearQueues();
  engine::AutoreleasePool::current().clear();
}

// A shop on stage, settled; the tutorial when `novice`. Null when it
// cannot be built.
engine::Scene* settledShop(bool novice) {
  engine::Director::resetInstance();
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 1363, 768));
  director->setOpenGLView(view);
  view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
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
