// The scratch-off coverage read-back: a full isEraseFinish on a 1363 x 768
// layer with 10 x 10 cells whose left half is erased (after the first test
// has dropped the erased cells, as in play), against glReadPixels of the
// same framebuffer into a buffer allocated beforehand, in the same run.
//
// Counter: C++ heap allocations per test (the canvas image is made once, at
// creation; a test should allocate nothing).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/PlainGL.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXEraserLayer.h"

namespace {

using bench_support::GLTarget;

constexpr int kWidth = 1363, kHeight = 768;
constexpr int kTests = 16;
const char* kPicture = "bench_cover.png";

bool haveContext(benchmark::State& state) {
  if (engine::GLContext::ensure(kWidth, kHeight)) return true;
  state.SkipWithError("no EGL / OpenGL ES 2.0");
  return false;
}

void freshEngine() {
  engine::Director::resetInstance();
  std::string folder = (std::filesystem::temp_directory_path() / "carnival_coverage_bench/").string();
  std::filesystem::create_directories(folder);
  std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4, 255);
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  image->initWithRawData(px.data(), px.size(), kWidth, kHeight, true, false);
  image->saveToFile(folder + kPicture, false);
  engine::FileUtils::getInstance()->setSearchPaths({folder, std::string(CARNIVAL_SOURCE_DIR) + "/resources/"});
}

// Clears the left half of the canvas at once.
void eraseLeftHalf(KXEraserLayer* layer) {
  const uint8_t white[4] = {255, 255, 255, 255};
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  image->initWithRawData(white, 4, 1, 1, true, true);
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image.get(), "bench_white");
  engine::RefPtr<engine::Sprite> cut(engine::Sprite::createWithTexture(texture));
  cut->setBlendFunc(engine::BlendFunc{engine::gl::ZERO, engine::gl::ONE_MINUS_SRC_ALPHA});
  cut->setScale(kWidth / 2.0f, kHeight);
  cut->setPosition(kWidth / 4.0f, kHeight / 2.0f);
  engine::RenderTexture* rt = layer->getCanvas()->getRender();
  rt->begin();
  engine::Renderer::getInstance()->visit(cut.get());
  rt->end();
  engine::Renderer::getInstance()->render();
}

struct Coverage {
  engine::RefPtr<KXEraserLayer> layer;
  bool setUp() {
    VHSprite* node = VHSprite::create(kPicture, true);
    if (!node) return false;
    node->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    layer = KXEraserLayer::create(node, engine::Size(10, 10));
    if (!layer) return false;
    eraseLeftHalf(layer.get());
    layer->isEraseFinish(true, 0, 0.5f);  // drops the erased cells
    return true;
  }
};

// A fresh engine and a layer ready to test; false (the benchmark skipped)
// without one.
bool prepare(benchmark::State& state, Coverage& coverage) {
  if (!haveContext(state)) return false;
  freshEngine();
  if (coverage.setUp()) return true;
  state.SkipWithError("no scratch-off layer");
  return false;
}

void BM_EraseFinishFullScan(benchmark::State& state) {
  {
    Coverage coverage;
    if (!prepare(state, coverage)) return;
    const long before = bench_support::allocations();
    for (int i = 0; i < kTests; ++i) coverage.layer->isEraseFinish(true, 0, 0.5f);
    state.counters["allocations_per_test"] = static_cast<double>(bench_support::allocations() - before) / kTests;
    state.counters["cells_walked"] = static_cast<double>(coverage.layer->getCheckCells().size());
    for (auto _ : state) benchmark::DoNotOptimize(coverage.layer->isEraseFinish(true, 0, 0.5f));
  }
  engine::Director::resetInstance();
}

void BM_PlainReadPixels(benchmark::State& state) {
  {
    Coverage coverage;
    if (!prepare(state, coverage)) return;
    engine::RenderTexture* rt = coverage.layer->getCanvas()->getRender();
    GLTarget target = bench_support::makeTarget(kWidth, kHeight, rt->getTexture()->getName());
    std::vector<uint8_t> buffer(static_cast<size_t>(kWidth) * kHeight * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    for (auto _ : state) {
      glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
      benchmark::DoNotOptimize(buffer.data());
    }
    bench_support::deleteTarget(target, false);
  }
  engine::Director::resetInstance();
}

BENCHMARK(BM_EraseFinishFullScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadPixels)->Unit(benchmark::kMillisecond);

}  // namespace
