/*
 * Gives photo tests a GL context, a 1363 x 768 window and a fresh scene, plus a pictures folder
 * searched ahead of the bundled resources. Tests then tap nodes by their screen position and read
 * back the results from the logs of the Java side and the audio engine.
 */
#include "PhotoFixture.h"

#include <filesystem>
#include <fstream>

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/KXUtils.h"
#include "bridge/VHUtils.h"
#include "engine/AudioEngine.h"
#include "engine/GLContext.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/StbCodec.h"
#include "engine/TextureCache.h"
#include "support/Input.h"

namespace carnival::test {

void PhotoFixture::SetUp() {
  GameLayerFixture::SetUp();
  // The skip leaves SetUp() at this point, so a derived SetUp() must ask IsSkipped() before it
  // uses the scene.
  if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
  VHUtils::resetServicesForTests();
  engine::TextureCache::getInstance()->removeAllTextures();
  TO_SCALE_WIDTH = 1;
  TO_SCALE_HEIGHT = 1;
  pictures = scratch() + "pictures/";
  std::filesystem::create_directories(pictures);
  files->setSearchPaths({pictures, "resources/"});
  window(1363, 768);
}

void PhotoFixture::TearDown() {
  VHUtils::releaseLastScreenShot();
  engine::TextureCache::getInstance()->removeAllTextures();
  GameLayerFixture::TearDown();
}

void PhotoFixture::window(int w, int h) {
  engine::GLView* view = engine::GLView::create("test");
  view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
  // The design height stays 768 and the width follows the window's shape: 2000 x 1000 gives 1536 x
  // 768.
  view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
  director()->setOpenGLView(view);
  scene = runScene(engine::Scene::create());
}

// Paints vertical stripes: widths {2, 3} with h = 4 make 5 x 4 pixels, each row two of the first
// colour and three of the second. `colours` needs an entry for each width.
void PhotoFixture::keepScreenshot(const std::vector<int>& widths, const std::vector<engine::Color4B>& colours, int h) {
  int w = 0;
  for (int width : widths) w += width;
  std::vector<engine::Color4B> pixels;
  for (int y = 0; y < h; ++y)
    for (size_t i = 0; i < widths.size(); ++i) pixels.insert(pixels.end(), static_cast<size_t>(widths[i]), colours[i]);
  std::vector<uint8_t> png;
  ASSERT_TRUE(engine::stb::encodePng(png, reinterpret_cast<const uint8_t*>(pixels.data()), w, h, 4));
  const std::string path = pictures + "shot.png";
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // read below.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  ASSERT_NE(VHUtils::captureScreenFromFile(path.c_str()), nullptr);
}

engine::Vec2 PhotoFixture::onScreen(engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void PhotoFixture::tapOn(engine::Node* node) {
  ASSERT_NE(node, nullptr);
  tap(onScreen(node));
  step();
}

std::vector<std::string> PhotoFixture::sent(int code) const {
  std::vector<std::string> texts;
  for (const auto& call : java::FakeJavaSide::instance().callsWithCode(code)) texts.push_back(call.text);
  return texts;
}

int PhotoFixture::plays(const std::string& path) {
  int n = 0;
  for (const auto& call : engine::AudioEngine::callLog()) {
    const std::string& p = call.path;
    // Compares the end of the logged path, so a folder in front doesn't matter; the size test
    // comes first because the unsigned subtraction would wrap on a shorter path.
    n += call.op == "play" && p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0;
  }
  return n;
}

}  // namespace carnival::test
