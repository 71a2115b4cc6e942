// Mask making on the bundled resources (a 500 x 360 mask): the tracing
// frame (one pen move stamped into the tracing layer, then the frame's
// visit and render) beside a frame without a stroke; the coverage check of
// the line picture beside glReadPixels of a framebuffer of the mask's size;
// the save frame of "mask.png" (render and PNG file) beside writing a PNG
// of the same size alone. Each pair runs in one process, so the ratio of
// its two times is the figure to read.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

#include "bench/support/GameScenes.h"
#include "bench/support/PlainGL.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/UserSettings.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXDrawLayer.h"
#include "game/dressup/P006.h"

namespace {

using engine::Vec2;

constexpr int kMaskWidth = 500, kMaskHeight = 360;

struct Making {
  engine::Scene* scene = nullptr;
  P006* making = nullptr;
  engine::Touch touch{1, Vec2()};
  VHTouchEvent event;
  int step = 0;

  bool setUp() {
    if (!bench_support::setUpGameScenes("carnival_mask_bench")) return false;
    bench_support::freshDirector();
    engine::UserSettings::getInstance()->setIntegerForKey(P006::kMaskNumKey, 1);
    making = dynamic_cast<P006*>(P006::createSceneNode(nullptr));
    if (!making || !making->drawLayer) return false;
    scene = engine::Scene::create();
    scene->addChild(making);
    engine::Director::getInstance()->runWithScene(scene);
    touch = engine::Touch(1, point(0));
    event.touch = &touch;
    making->drawLayer->drawTouchAble(&event, "line", Vec2(-38, 96));
    return true;
  }
  // A wave over the mask, back and forth.
  Vec2 point(int i) const {
    const float t = static_cast<float>(i % 200) / 200;
    const float x = t < 0.5f ? t * 2 : 2 - t * 2;
    return Vec2(258 + x * kMaskWidth, 304 + 120 * std::sin(t * 12.566f));
  }
  void frame() {
    engine::Renderer* renderer = engine::Renderer::getInstance();
    scene->visit(renderer, engine::Mat4::IDENTITY, 0);
    renderer->render();
    engine::AutoreleasePool::current().clear();
  }
};

void BM_TracingMoveFrame(benchmark::State& state) {
  {
    Making m;
    if (!m.setUp()) {
      state.SkipWithError("no GL context, or mask making could not be built");
      return;
    }
    for (auto _ : state) {
      m.touch.moveTo(m.point(++m.step));
      m.making->drawLayer->drawTouchMove(&m.event);
      m.frame();
    }
  }
  engine::Director::resetInstance();
}

void BM_PlainFrame(benchmark::State& state) {
  {
    Making m;
    if (!m.setUp()) {
      state.SkipWithError("no GL context, or mask making could not be built");
      return;
    }
    m.making->drawLayer->drawTouchEnd(&m.event);
    for (auto _ : state) m.frame();
  }
  engine::Director::resetInstance();
}

void BM_TracingCoverageCheck(benchmark::State& state) {
  {
    Making m;
    if (!m.setUp()) {
      state.SkipWithError("no GL context, or mask making could not be built");
      return;
    }
    for (int i = 0; i < 100; ++i) {
      m.touch.moveTo(m.point(++m.step));
      m.making->drawLayer->drawTouchMove(&m.event);
    }
    m.frame();
    // An interval of 0: every call checks, as the 0.3-s throttle lets one through.
    for (auto _ : state) benchmark::DoNotOptimize(m.making->drawLayer->isDrawFinish(engine::Size(10, 10), 0.97f, 0));
  }
  engine::Director::resetInstance();
}

void BM_PlainReadPixelsOfTheMask(benchmark::State& state) {
  if (!bench_support::setUpGameScenes("carnival_mask_bench")) {
    state.SkipWithError("no GL context");
    return;
  }
  bench_support::GLTarget target = bench_support::makeTarget(kMaskWidth, kMaskHeight, 0);
  std::vector<uint8_t> buffer(static_cast<size_t>(kMaskWidth) * kMaskHeight * 4);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kMaskWidth, kMaskHeight, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    benchmark::DoNotOptimize(buffer.data());
  }
  bench_support::deleteTarget(target, true);
}

void BM_SaveMaskFrame(benchmark::State& state) {
  {
    Making m;
    if (!m.setUp()) {
      state.SkipWithError("no GL context, or mask making could not be built");
      return;
    }
    m.making->drawLayer->drawTouchEnd(&m.event);
    m.making->maskPicture->setVisible(true);
    for (auto _ : state) {
      m.making->saveMaskRender();
      // Each save keeps its render texture for the scene; drop it here.
      m.making->saveRender->removeFromParent();
      m.frame();
    }
  }
  engine::Director::resetInstance();
}

void BM_PlainPngOfTheSavedSize(benchmark::State& state) {
  if (!bench_support::setUpGameScenes("carnival_mask_bench")) {
    state.SkipWithError("no GL context");
    return;
  }
  const int w = static_cast<int>(kMaskWidth * 0.65f * 0.8f), h = static_cast<int>(kMaskHeight * 0.65f * 0.8f);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i % 251);
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  image->initWithRawData(px.data(), px.size(), w, h, true, false);
  const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "plain.png";
  for (auto _ : state) benchmark::DoNotOptimize(image->saveToFile(path, false));
}

BENCHMARK(BM_TracingMoveFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TracingCoverageCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadPixelsOfTheMask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMaskFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPngOfTheSavedSize)->Unit(benchmark::kMillisecond);

}  // namespace
