// The colouring layer's per-frame pass while a stroke runs, on a 1363 x 768
// layer: one or three active categories of 420 x 360, mode 1 with a shape
// or mode 2 with a picture, with either replace flag, in the system's queue
// mode. The pass is the layer's visit: its category renders drawn as usual,
// then the composition into the common render and each category render,
// with a flush after every pass. Each iteration ends with glFinish, which
// waits for the software rasteriser.
//
// The peer issues the same clears, quads and blend functions with plain GL
// into framebuffers of the same sizes, in the same run.
//
// Counter: C++ heap allocations per pass after the first.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <filesystem>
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
#include "engine/Scene.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXDrawLayer.h"

namespace {

using bench_support::GLTarget;
using engine::Vec2;

constexpr int kWidth = 1363, kHeight = 768;
constexpr int kCateWidth = 420, kCateHeight = 360;
const char* kPicture = "bench_picture.png";
const char* kShape = "bench_shape.png";

bool haveContext(benchmark::State& state) {
  if (engine::GLContext::ensure(kWidth, kHeight)) return true;
  state.SkipWithError("no EGL / OpenGL ES 2.0");
  return false;
}

Vec2 centreOf(int i) { return Vec2(250.0f + 430.0f * static_cast<float>(i), kHeight / 2.0f); }

// An opaque picture, and a shape: an opaque ellipse on transparent.
std::vector<uint8_t> picturePixels(bool shape) {
  std::vector<uint8_t> px(static_cast<size_t>(kCateWidth) * kCateHeight * 4);
  for (int y = 0; y < kCateHeight; ++y) {
    for (int x = 0; x < kCateWidth; ++x) {
      const float dx = (x + 0.5f) / kCateWidth - 0.5f, dy = (y + 0.5f) / kCateHeight - 0.5f;
      const bool inside = !shape || dx * dx + dy * dy < 0.25f;
      uint8_t* p = &px[(static_cast<size_t>(y) * kCateWidth + x) * 4];
      p[0] = static_cast<uint8_t>(inside ? 200 : 0);
      p[1] = static_cast<uint8_t>(inside ? (shape ? 255 : x % 256) : 0);
      p[2] = static_cast<uint8_t>(inside ? 80 : 0);
      p[3] = static_cast<uint8_t>(inside ? 255 : 0);
    }
  }
  return px;
}

// A fresh engine with the pictures in a folder of their own and the bundled
// brush behind it.
void freshEngine() {
  engine::Director::resetInstance();
  std::string folder = (std::filesystem::temp_directory_path() / "carnival_drawlayer_bench/").string();
  std::filesystem::create_directories(folder);
  for (bool shape : {false, true}) {
    std::vector<uint8_t> px = picturePixels(shape);
    engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
    image->initWithRawData(px.data(), px.size(), kCateWidth, kCateHeight, true, false);
    image->saveToFile(folder + (shape ? kShape : kPicture), false);
  }
  engine::FileUtils::getInstance()->setSearchPaths({folder, std::string(CARNIVAL_SOURCE_DIR) + "/resources/"});
}

// The stroke's points: a wave across the layer.
std::vector<Vec2> strokePoints() {
  std::vector<Vec2> out;
  for (int i = 0; i < 40; ++i) {
    const float t = static_cast<float>(i) / 39;
    out.emplace_back(40 + t * (kWidth - 80), kHeight / 2.0f + 200 * std::sin(t * 6.2831853f));
  }
  return out;
}

struct Painting {
  engine::RefPtr<engine::Scene> scene;
  KXDrawLayer* layer = nullptr;
  std::vector<std::string> categories;
  engine::Touch touch{1, Vec2()};
  VHTouchEvent event;

  bool setUp(int count, int mode, bool replace) {
    scene = engine::Scene::create();
    VHLayer* templ = VHLayer::create();
    templ->setContentSize(engine::Size(kWidth, kHeight));
    scene->addChild(templ);
    layer = KXDrawLayer::create(templ);
    if (!layer) return false;
    for (int i = 0; i < count; ++i) {
      const std::string name = "cate" + std::to_string(i);
      VHSprite* shape = nullptr;
      if (mode == kDrawModePen) {
        shape = VHSprite::create(kShape, true);
        if (!shape) return false;
        shape->setPosition(centreOf(i));
      }
      if (!layer->addCateRender(name, engine::Size(kCateWidth, kCateHeight), centreOf(i), 1, shape, replace))
        return false;
      if (mode == kDrawModePicture) layer->changeRenderFile(name, kPicture);
      categories.push_back(name);
    }
    layer->changeMode(static_cast<_eDrawMode>(mode), 1.0f);
    // A stroke under way across every category.
    std::vector<Vec2> points = strokePoints();
    touch = engine::Touch(1, points.front());
    event.touch = &touch;
    layer->drawTouchAble(&event, categories, Vec2());
    for (size_t i = 1; i < points.size(); ++i) {
      touch.moveTo(points[i]);
      layer->drawTouchMove(&event);
    }
    return true;
  }
  void pass() {
    engine::Renderer* renderer = engine::Renderer::getInstance();
    layer->visit(renderer, engine::Mat4::IDENTITY, 0);
    renderer->render();
  }
  void end() { layer->drawTouchEnd(&event); }
};

void BM_DrawLayerPass(benchmark::State& state) {
  if (!haveContext(state)) return;
  freshEngine();
  const int count = static_cast<int>(state.range(0)), mode = static_cast<int>(state.range(1));
  const bool replace = state.range(2) != 0;
  {
    Painting painting;
    if (!painting.setUp(count, mode, replace)) {
      state.SkipWithError("no colouring layer");
      return;
    }
    painting.pass();  // the first pass
    glFinish();
    const long before = bench_support::allocations();
    painting.pass();
    state.counters["allocations_per_pass"] = static_cast<double>(bench_support::allocations() - before);
    for (auto _ : state) {
      painting.pass();
      glFinish();
    }
    painting.end();
  }
  engine::Director::resetInstance();
}

// ---- the peer: the same passes with plain GL ----

void BM_PlainGLPass(benchmark::State& state) {
  if (!haveContext(state)) return;
  const int count = static_cast<int>(state.range(0)), mode = static_cast<int>(state.range(1));
  const bool replace = state.range(2) != 0;
  const auto w = static_cast<float>(kWidth), h = static_cast<float>(kHeight);
  const auto cw = static_cast<float>(kCateWidth), ch = static_cast<float>(kCateHeight);

  GLint previousFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  {
    bench_support::QuadProgram program;
    std::vector<uint8_t> canvasPixels(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    for (size_t i = 0; i < canvasPixels.size(); i += 4 * 3) canvasPixels[i + 3] = canvasPixels[i] = 255;
    GLTarget screen = bench_support::makeTarget(kWidth, kHeight);
    GLTarget common = bench_support::makeTarget(kWidth, kHeight);
    GLuint canvas = bench_support::makeTexture(kWidth, kHeight, &canvasPixels);
    std::vector<uint8_t> sourcePixels = picturePixels(mode == kDrawModePen);
    std::vector<GLTarget> cates, copies;
    std::vector<GLuint> sources;
    for (int i = 0; i < count; ++i) {
      cates.push_back(bench_support::makeTarget(kCateWidth, kCateHeight));
      copies.push_back(bench_support::makeTarget(kCateWidth, kCateHeight));
      sources.push_back(bench_support::makeTexture(kCateWidth, kCateHeight, &sourcePixels));
    }

    for (auto _ : state) {
      // The layer draws its category renders.
      program.bind(screen, false);
      for (int i = 0; i < count; ++i)
        program.quad(cates[i].texture, centreOf(i).x, centreOf(i).y, cw, ch, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // The common render.
      program.bind(common, true);
      for (int i = 0; i < count; ++i) {
        program.quad(sources[i], centreOf(i).x, centreOf(i).y, cw, ch, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (mode == kDrawModePicture)
          program.quad(canvas, w / 2, h / 2, w, h, GL_ZERO, GL_SRC_ALPHA);
        else
          program.quad(canvas, w / 2, h / 2, w, h, GL_DST_ALPHA, GL_ZERO);
      }
      // Each category keeps what falls on it.
      for (int i = 0; i < count; ++i) {
        const Vec2 at = Vec2(w / 2, h / 2) - (centreOf(i) - Vec2(cw / 2, ch / 2));
        program.bind(cates[i], !replace);
        if (replace) {
          program.quad(canvas, at.x, at.y, w, h, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        } else {
          program.quad(copies[i].texture, cw / 2, ch / 2, cw, ch, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        program.quad(common.texture, at.x, at.y, w, h, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      glFinish();
    }

    for (auto& t : cates) bench_support::deleteTarget(t);
    for (auto& t : copies) bench_support::deleteTarget(t);
    for (GLuint s : sources) glDeleteTextures(1, &s);
    glDeleteTextures(1, &canvas);
    bench_support::deleteTarget(screen);
    bench_support::deleteTarget(common);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
}

BENCHMARK(BM_DrawLayerPass)
    ->ArgsProduct({{1, 3}, {kDrawModePen, kDrawModePicture}, {0, 1}})
    ->ArgNames({"categories", "mode", "replace"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainGLPass)
    ->ArgsProduct({{1, 3}, {kDrawModePen, kDrawModePicture}, {0, 1}})
    ->ArgNames({"categories", "mode", "replace"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
