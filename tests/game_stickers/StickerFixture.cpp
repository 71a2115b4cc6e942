/*
 * Builds the stage for the sticker tests and takes it down again. StickerFixture::SetUp clears
 * state that outlives a single test, opens the window, writes sounds and pictures into the scratch
 * folder and starts an empty scene; OnMaskLayer::SetUp then puts a layer over the mask picture.
 * The order counts: the pictures must be on disk and the scene running before addArea loads a
 * sprite and adds it to the scene. The remaining helpers write further pictures and save files and
 * convert points to world space.
 */
#include "StickerFixture.h"

#include <cmath>
#include <cstdlib>

#include "LogCapture.h"
#include "app/CommonSound.h"
#include "app/KXUtils.h"
#include "bridge/VHUtils.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "engine/Value.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "support/SoundFiles.h"

namespace carnival::test {

::testing::AssertionResult nearly(const engine::Vec2& a, const engine::Vec2& e, float tolerance) {
  // Each axis is judged alone, so a point off by the full tolerance on both still passes. A NaN
  // coordinate fails, since its comparison is false.
  if (std::fabs(a.x - e.x) <= tolerance && std::fabs(a.y - e.y) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << a.x << "," << a.y << ") expected (" << e.x << "," << e.y << ")";
}

void StickerFixture::SetUp() {
  JavaSideFixture::SetUp();
  // The skip returns from this function alone; a derived SetUp goes on and has to ask IsSkipped
  // itself.
  if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
  VHUtils::resetForTests();
  KXUtils::resetForTests();
  engine::AudioEngine::end();
  VHUtils::resetAudioForTests();
  VHBase::globalMovingTouchId = -1;
  VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
  // Tests write different pixels under the same names, so a texture kept from an earlier test
  // could show the wrong picture.
  engine::TextureCache::getInstance()->removeAllTextures();
  openWindow(engine::Size(1363, 768));
  files->setSearchPaths({scratch() + "pics/", scratch(), "tests/fixtures/kxutils/"});
  writeWav(scratch() + kAddSoundFile, 0.2);
  writeWav(scratch() + kThrowSoundFile, 0.2);
  writePixels(kSticker, 20, 20, std::vector<engine::Color4B>(400, engine::Color4B(255, 200, 0, 255)));
  writePixels("mask.png", kMaskWidth, kMaskHeight, maskPixels());
  std::srand(27);
  m_scene = runScene(engine::Scene::create());
  // Last, so that lines logged during the set-up do not count in a test's checks.
  platform::log::clearCapture();
}

void OnMaskLayer::SetUp() {
  StickerFixture::SetUp();
  if (IsSkipped()) return;
  layer = maskLayer();
  ASSERT_NE(layer, nullptr);
}

// GoogleTest calls this after a skipped or failed SetUp as well, so it must not rely on the window
// or the scene.
void StickerFixture::TearDown() {
  CommonSound::sound.clearAllExcept(nullptr);
  VHUtils::resetAudioForTests();
  engine::AudioEngine::end();
  VHBase::globalMovingTouchId = -1;
  JavaSideFixture::TearDown();
  VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
}

void StickerFixture::openWindow(const engine::Size& frame) {
  engine::GLView* view = engine::GLView::createWithRect("stickers", engine::Rect(engine::Vec2::ZERO, frame));
  director()->setOpenGLView(view);
  // With the height fixed, the visible width follows the frame: 1024 x 768 pixels show 1024 units
  // across, not 1363.
  view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
}

void StickerFixture::writePixels(const std::string& name, int w, int h,
                                 const std::vector<engine::Color4B>& pixels) const {
  engine::RefPtr<engine::Image> image = engine::adopt(engine::Image::create());
  // Four bytes per pixel are read straight from the vector, which must hold w * h colours, as 400
  // for 20 x 20.
  ASSERT_TRUE(
      image->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4, w, h, true, false));
  const std::string path = scratch() + "pics/" + name;
  files->createDirectory(path.substr(0, path.rfind('/')));
  ASSERT_TRUE(image->saveToFile(path, false)) << path;
  // Drops cached lookups, so that a name searched for earlier is found at its new file.
  files->purgeCachedEntries();
}

std::vector<engine::Color4B> StickerFixture::maskPixels() {
  std::vector<engine::Color4B> pixels(kMaskWidth * kMaskHeight, engine::Color4B(0, 0, 0, 0));
  for (int row = 10; row < 50; ++row)
    for (int column = 80; column < 120; ++column) pixels[row * kMaskWidth + column] = engine::Color4B(0, 90, 255, 255);
  // Pixels are indexed row * width + column from the top: 90 * 200 + 20 = 18020.
  pixels[90 * kMaskWidth + 20] = engine::Color4B(255, 255, 255, 4);
  pixels[90 * kMaskWidth + 180] = engine::Color4B(255, 255, 255, 5);
  return pixels;
}

VHSprite* StickerFixture::addArea(const std::string& name, float x, float y) {
  VHSprite* area = VHSprite::create(name.c_str(), true);
  // ASSERT needs a void function, so the failure is recorded here and null handed on; maskLayer
  // passes it to its caller.
  EXPECT_NE(area, nullptr) << name;
  if (!area) return nullptr;
  area->setPosition(x, y);
  m_scene->addChild(area, 3);
  return area;
}

DecorationLayer* StickerFixture::maskLayer(bool rotateAble, bool zoomAble) {
  VHSprite* area = addArea("mask.png", kAreaX, kAreaY);
  return area ? DecorationLayer::create(area, rotateAble, zoomAble) : nullptr;
}

engine::Vec2 StickerFixture::world(DecorationLayer* layer, const engine::Vec2& local) {
  return layer->convertToWorldSpace(local);
}

engine::Vec2 StickerFixture::worldOf(engine::Node* sticker) {
  return VHBase::convertToVHBase(sticker)->getPositionWorld();
}

std::string StickerFixture::saved(const std::string& fileName) const { return slurp(writable() + fileName); }

void StickerFixture::writeSave(const std::string& fileName, const std::vector<std::string>& entries) const {
  engine::ValueVector list;
  // Entries go in word for word, so malformed ones reach the loader.
  for (const std::string& entry : entries) list.emplace_back(entry);
  engine::ValueMap root;
  root["decos"] = engine::Value(std::move(list));
  ASSERT_TRUE(files->writeValueMapToFile(root, writable() + fileName));
}

}  // namespace carnival::test
