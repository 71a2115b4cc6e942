// Frame cost of the rendering stand-in on Mesa's software rasteriser.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Director.h"
#include "engine/GLContext.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

constexpr int kWidth = 1363, kHeight = 768;

bool haveContext(benchmark::State& state) {
  if (GLContext::ensure(kWidth, kHeight)) return true;
  state.SkipWithError("no EGL / OpenGL ES 2.0");
  return false;
}

// 500 sprites of a 32x32 picture spread over the screen.
Scene* spriteScene() {
  std::vector<uint8_t> pixels(32 * 32 * 4, 200);
  RefPtr<Image> image = adopt(Image::create());
  image->initWithRawData(pixels.data(), pixels.size(), 32, 32, true, true);
  Texture2D* texture = TextureCache::getInstance()->addImage(image.get(), "bench");
  Scene* scene = Scene::create();
  for (int i = 0; i < 500; ++i) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(static_cast<float>((i * 37) % kWidth), static_cast<float>((i * 53) % kHeight));
    s->setRotation(static_cast<float>(i % 360));
    scene->addChild(s);
  }
  return scene;
}

// One director frame: visit, queue and draw the 500 sprites. The software
// rasteriser works behind the calls, so each frame ends with a one-pixel
// read that waits for it.
void BM_Frame500Sprites(benchmark::State& state) {
  if (!haveContext(state)) return;
  Director::resetInstance();
  Director::getInstance()->runWithScene(spriteScene());
  for (auto _ : state) {
    Director::getInstance()->mainLoop(1 / 60.0f);
    GLContext::get()->bindScreen();
    benchmark::DoNotOptimize(GLContext::readPixels(0, 0, 1, 1));
  }
  Renderer* renderer = Renderer::getInstance();
  renderer->resetCounters();
  Director::getInstance()->mainLoop(1 / 60.0f);
  state.counters["draw_calls"] = static_cast<double>(renderer->getDrawCalls());
  Director::resetInstance();
}
BENCHMARK(BM_Frame500Sprites)->Unit(benchmark::kMillisecond);

// Reading a full-screen render texture back into an existing image.
void BM_ReadBackScreenSizedRenderTexture(benchmark::State& state) {
  if (!haveContext(state)) return;
  Director::resetInstance();
  RefPtr<RenderTexture> rt(RenderTexture::create(kWidth, kHeight));
  RefPtr<Scene> scene(spriteScene());
  rt->beginWithClear(0.2f, 0.4f, 0.6f, 1);
  Renderer::getInstance()->visit(scene.get());
  rt->end();
  Renderer::getInstance()->render();
  RefPtr<Image> image = adopt(rt->newImage(false));
  for (auto _ : state) {
    rt->readImage(image.get());
    benchmark::DoNotOptimize(image->getData());
  }
  rt = nullptr;
  Director::resetInstance();
}
BENCHMARK(BM_ReadBackScreenSizedRenderTexture)->Unit(benchmark::kMillisecond);

}  // namespace
