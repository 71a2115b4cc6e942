// The sticker layer's two costs, each beside a baseline timed in the same
// iteration and reported as a ratio:
// - the drop test at its worst (no opaque pixel in reach: 1 + 4 x 20 = 81
//   pixel reads) against a plain loop reading the alpha of the same 81
//   pixels straight from the mask's memory ("drop_test_vs_plain_reads"; the
//   goal is a few microseconds per call, "us_per_drop_test");
// - the mask render of a 600 x 600 area (a new render texture, the draw,
//   the read-back top row first) against plain GL doing the same: a new
//   framebuffer and texture, one textured quad, glReadPixels and the row
//   flip ("mask_render_vs_plain_gl").
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "android/log.h"
#include "bench/support/PlainGL.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"

namespace {

using engine::Vec2;

constexpr int kSide = 600;
constexpr int kCallsPerBatch = 1000;
const char* const kArea = "bench_area.png";

double secondsOf(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool haveContext(benchmark::State& state) {
  if (engine::GLContext::ensure(1363, 768)) return true;
  state.SkipWithError("no EGL / OpenGL ES 2.0");
  return false;
}

// A 600 x 600 area: transparent, with an opaque disc in the middle, so the
// drop test far from it finds nothing in reach.
std::vector<uint8_t> areaPixels() {
  std::vector<uint8_t> px(static_cast<size_t>(kSide) * kSide * 4, 0);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int dx = x - kSide / 2, dy = y - kSide / 2;
      if (dx * dx + dy * dy > 150 * 150) continue;
      uint8_t* p = &px[(static_cast<size_t>(y) * kSide + x) * 4];
      p[0] = 200, p[1] = 60, p[2] = 30, p[3] = 255;
    }
  return px;
}

// A fresh engine, a running scene and the area sprite on it.
VHSprite* freshArea() {
  platform::log::setStderrThreshold(ANDROID_LOG_ERROR);
  engine::Director::resetInstance();
  const std::string folder = (std::filesystem::temp_directory_path() / "carnival_sticker_bench/").string();
  std::filesystem::create_directories(folder);
  const std::vector<uint8_t> px = areaPixels();
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  image->initWithRawData(px.data(), px.size(), kSide, kSide, true, false);
  image->saveToFile(folder + kArea, false);
  engine::FileUtils::getInstance()->setSearchPaths({folder});
  engine::Scene* scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(scene);
  VHSprite* area = VHSprite::create(kArea, true);
  if (!area) return nullptr;
  area->setPosition(680, 384);
  scene->addChild(area);
  return area;
}

void BM_DropTest(benchmark::State& state) {
  if (!haveContext(state)) return;
  VHSprite* area = freshArea();
  DecorationLayer* layer = area ? DecorationLayer::create(area, false, false) : nullptr;
  engine::Image* mask = layer ? layer->getEnableAreaImage() : nullptr;
  if (!mask) {
    state.SkipWithError("no mask");
    return;
  }
  // Far from the disc, inside the picture: every probe is read.
  const Vec2 local(40.5f, 40.5f);
  const Vec2 world = layer->convertToWorldSpace(local);
  if (layer->isAddDecorationEnable(world)) {
    state.SkipWithError("the point is accepted: not the worst case");
    return;
  }
  const int tolerance = layer->enableTolerance;
  const uint8_t* data = mask->getData();
  const int width = mask->getWidth(), height = mask->getHeight();
  auto alphaAt = [&](float x, float y) {
    const int column = static_cast<int>(x), row = static_cast<int>(height - y);
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    return static_cast<int>(data[(static_cast<size_t>(row) * width + column) * 4 + 3]);
  };

  double layerSeconds = 0, plainSeconds = 0;
  long accepted = 0;
  for (auto _ : state) {
    const double spent = secondsOf([&] {
      for (int i = 0; i < kCallsPerBatch; ++i) accepted += layer->isAddDecorationEnable(world);
    });
    plainSeconds += secondsOf([&] {
      for (int i = 0; i < kCallsPerBatch; ++i) {
        bool opaque = alphaAt(local.x, local.y) > 4;
        for (int d = 1; d <= tolerance && !opaque; ++d)
          opaque = alphaAt(local.x - d, local.y) > 4 || alphaAt(local.x + d, local.y) > 4 ||
                   alphaAt(local.x, local.y + d) > 4 || alphaAt(local.x, local.y - d) > 4;
        accepted += opaque;
        benchmark::ClobberMemory();
      }
    });
    layerSeconds += spent;
    state.SetIterationTime(spent);
  }
  benchmark::DoNotOptimize(accepted);
  state.counters["drop_test_vs_plain_reads"] = layerSeconds / plainSeconds;
  state.counters["us_per_drop_test"] = layerSeconds * 1e6 / (static_cast<double>(state.iterations()) * kCallsPerBatch);
  engine::Director::resetInstance();
}
BENCHMARK(BM_DropTest)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same area drawn with plain GL into a new framebuffer and read back
// top row first.
struct PlainRender {
  bench_support::QuadProgram program{true};
  GLuint texture = 0;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kSide) * kSide * 4);
  std::vector<uint8_t> upright = std::vector<uint8_t>(static_cast<size_t>(kSide) * kSide * 4);

  explicit PlainRender(GLuint areaTexture) : texture(areaTexture) {}

  void run() {
    GLint previousFbo = 0, viewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    bench_support::GLTarget target = bench_support::makeTarget(kSide, kSide);
    program.bind(target, true);
    // The picture's first row on top, as a sprite shows it.
    program.quad(texture, kSide / 2.0f, kSide / 2.0f, kSide, -kSide, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const size_t row = static_cast<size_t>(kSide) * 4;
    for (int y = 0; y < kSide; ++y) std::memcpy(&upright[y * row], &pixels[(kSide - 1 - y) * row], row);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    bench_support::deleteTarget(target);
    engine::Renderer::getInstance()->invalidateStateCache();
  }
};

void BM_MaskRender(benchmark::State& state) {
  if (!haveContext(state)) return;
  VHSprite* area = freshArea();
  DecorationLayer* layer = area ? DecorationLayer::create(area, false, false) : nullptr;
  if (!layer || !layer->getEnableAreaImage()) {
    state.SkipWithError("no mask");
    return;
  }
  PlainRender plain(area->getTexture()->getName());
  double layerSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    const double spent = secondsOf([&] { layer->setAddDecorationEnableArea(area); });
    plainSeconds += secondsOf([&] { plain.run(); });
    layerSeconds += spent;
    state.SetIterationTime(spent);
  }
  // Both must have drawn the same area.
  const engine::Image* mask = layer->getEnableAreaImage();
  int differ = 0;
  for (size_t i = 3; mask && i < plain.upright.size(); i += 4) differ += mask->getData()[i] != plain.upright[i];
  if (!mask || differ > 0) state.SkipWithError("the two renders differ");
  state.counters["mask_render_vs_plain_gl"] = layerSeconds / plainSeconds;
  engine::Director::resetInstance();
}
BENCHMARK(BM_MaskRender)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
