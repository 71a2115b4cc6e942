// One finger stroke on a 1363 x 768 canvas: 200 touch points along a curve,
// a 32-pixel soft brush with draw step 2, through doTouchBegan, 199
// doTouchMoved and doTouchEnded; queued (the system's mode) and at once.
// The peer draws the same stamps (positions recorded from the pen) with
// plain GL, one batch of textured quads per move, into a framebuffer of the
// same size. Every stroke ends with glFinish, which waits for the software
// rasteriser.
//
// Counters: stamps per stroke, and C++ heap allocations per stroke after
// the first (operator new; the driver's own mallocs are not counted) with
// the growth of the pen's sprite pool.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/PlainGL.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "framework/widgets/VHCanvas.h"

namespace {

using engine::Vec2;

constexpr int kWidth = 1363, kHeight = 768;
constexpr int kPoints = 200;
const char* kBrush = "bench_brush.png";

bool haveContext(benchmark::State& state) {
  if (engine::GLContext::ensure(kWidth, kHeight)) return true;
  state.SkipWithError("no EGL / OpenGL ES 2.0");
  return false;
}

// A 32 x 32 round white brush with a soft edge, as the bundled one.
std::vector<uint8_t> brushPixels() {
  std::vector<uint8_t> px(32 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      float r = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
      float a = r <= 10 ? 1.0f : std::fmax(0.0f, (16 - r) / 6);
      a = a * a * (3 - 2 * a);
      uint8_t* p = &px[(y * 32 + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
  return px;
}

// A fresh engine with the brush file in a folder of its own.
void freshEngine() {
  engine::Director::resetInstance();
  std::string folder = (std::filesystem::temp_directory_path() / "carnival_stroke_bench/").string();
  std::filesystem::create_directories(folder);
  std::vector<uint8_t> px = brushPixels();
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  image->initWithRawData(px.data(), px.size(), 32, 32, true, false);
  image->saveToFile(folder + kBrush, false);
  engine::FileUtils::getInstance()->setSearchPaths({folder});
}

// The touch points: a wave across the canvas.
std::vector<Vec2> strokePoints() {
  std::vector<Vec2> out;
  for (int i = 0; i < kPoints; ++i) {
    float t = static_cast<float>(i) / (kPoints - 1);
    out.emplace_back(40 + t * (kWidth - 80), kHeight / 2.0f + 280 * std::sin(t * 6.2831853f * 1.5f));
  }
  return out;
}

// Counts the stamps and, when asked, records them per drawing step.
class CountingPen : public VHPen {
 public:
  static CountingPen* create() { return engine::createObject<CountingPen>(std::string(kBrush)); }
  long stamps = 0;
  std::vector<std::vector<Vec2>>* record = nullptr;

 protected:
  void _visitSprite(const Vec2& position, const Vec2& from, const Vec2& to) override {
    VHPen::_visitSprite(position, from, to);
    ++stamps;
    if (record) record->back().push_back(position);
  }
};

struct Stroke {
  engine::RefPtr<VHCanvas> canvas;
  CountingPen* pen = nullptr;
  std::vector<Vec2> points = strokePoints();
  engine::Touch touch{1, Vec2()};

  bool setUp() {
    canvas = VHCanvas::create(kWidth, kHeight);
    pen = CountingPen::create();
    if (!canvas || !pen) return false;
    canvas->setPen(pen);
    canvas->setTouchDrawEnabled(true, false, false, false);
    pen->setDrawStep(2);
    return true;
  }
  void run(std::vector<std::vector<Vec2>>* perMove = nullptr) {
    pen->record = perMove;
    touch = engine::Touch(1, points[0]);
    if (perMove) perMove->emplace_back();
    canvas->doTouchBegan(&touch);
    for (int i = 1; i < kPoints; ++i) {
      touch.moveTo(points[static_cast<size_t>(i)]);
      if (perMove) perMove->emplace_back();
      canvas->doTouchMoved(&touch);
    }
    canvas->doTouchEnded(&touch);
    pen->record = nullptr;
  }
};

void BM_CanvasStroke(benchmark::State& state, bool queued) {
  if (!haveContext(state)) return;
  freshEngine();
  VHCanvas::setUseRenderQueueMode(queued);
  {
    Stroke stroke;
    if (!stroke.setUp()) {
      state.SkipWithError("no canvas");
      return;
    }
    stroke.run();  // the first stroke grows the pool
    stroke.pen->stamps = 0;
    size_t pool = stroke.pen->getPoolSize();
    long before = bench_support::allocations();
    stroke.run();
    long allocations = bench_support::allocations() - before;
    state.counters["stamps_per_stroke"] = static_cast<double>(stroke.pen->stamps);
    state.counters["allocations_per_stroke"] = static_cast<double>(allocations);
    state.counters["pool_growth"] = static_cast<double>(stroke.pen->getPoolSize() - pool);
    for (auto _ : state) {
      stroke.run();
      glFinish();
    }
  }
  VHCanvas::setUseRenderQueueMode(true);
  engine::Director::resetInstance();
}

// ---- the peer: plain GL quads into a framebuffer of the same size ----

void BM_PlainGLQuads(benchmark::State& state) {
  if (!haveContext(state)) return;
  freshEngine();
  std::vector<std::vector<Vec2>> perMove;
  long stamps = 0;
  {
    Stroke stroke;
    if (!stroke.setUp()) {
      state.SkipWithError("no canvas");
      return;
    }
    stroke.run(&perMove);
    stamps = stroke.pen->stamps;
  }
  engine::Director::resetInstance();

  std::vector<uint8_t> brush = brushPixels();
  for (size_t i = 0; i < brush.size(); i += 4) {  // premultiplied, as the engine loads it
    for (int c = 0; c < 3; ++c) brush[i + c] = static_cast<uint8_t>(brush[i + c] * brush[i + 3] / 255);
  }
  GLint previousFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  bench_support::QuadProgram program;
  GLuint brushTexture = bench_support::makeTexture(32, 32, &brush);
  bench_support::GLTarget target = bench_support::makeTarget(kWidth, kHeight);
  program.bind(target, true);
  glBindTexture(GL_TEXTURE_2D, brushTexture);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  size_t largest = 0;
  for (const auto& move : perMove) largest = std::max(largest, move.size());
  std::vector<float> vertices(largest * 6 * 4);
  for (auto _ : state) {
    for (const auto& move : perMove) {
      if (move.empty()) continue;
      float* v = vertices.data();
      for (const Vec2& p : move) {
        const float l = p.x - 16, r = p.x + 16, b = p.y - 16, t = p.y + 16;
        const float quad[6][4] = {{l, b, 0, 0}, {r, b, 1, 0}, {l, t, 0, 1}, {l, t, 0, 1}, {r, b, 1, 0}, {r, t, 1, 1}};
        for (const auto& corner : quad)
          for (float f : corner) *v++ = f;
      }
      glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, vertices.data());
      glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, vertices.data() + 2);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(move.size() * 6));
    }
    glFinish();
  }
  state.counters["stamps_per_stroke"] = static_cast<double>(stamps);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
  bench_support::deleteTarget(target);
  glDeleteTextures(1, &brushTexture);
  engine::Director::resetInstance();
}

BENCHMARK_CAPTURE(BM_CanvasStroke, queued, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CanvasStroke, at_once, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainGLQuads)->Unit(benchmark::kMillisecond);

}  // namespace
