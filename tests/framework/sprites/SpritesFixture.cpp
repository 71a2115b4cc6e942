#include "SpritesFixture.h"

#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHSprite.h"

namespace carnival::test {

void SpritesFixture::SetUp() {
  EngineFixture::SetUp();
  VHBase::globalMovingTouchId = -1;
  files->addSearchPath(scratch());
  writePicture(VHSprite::kPlaceholderFile, 1, 1, engine::Color4B(0, 0, 0, 0));
  m_scene = runScene(engine::Scene::create());
}

void SpritesFixture::TearDown() {
  finishBackgroundLoads();
  EngineFixture::TearDown();
  VHBase::globalMovingTouchId = -1;
}

std::string SpritesFixture::writePicture(const std::string& name, int w, int h, const engine::Color4B& colour) const {
  std::vector<engine::Color4B> pixels(static_cast<size_t>(w) * h, colour);
  engine::RefPtr<engine::Image> image(engine::Image::create());
  image->release();
  image->initWithRawData(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4, w, h, true, false);
  putFile(name, "");  // makes the folders
  EXPECT_TRUE(image->saveToFile(scratch() + name, false)) << name;
  return name;
}

engine::Texture2D* SpritesFixture::textureOf(const std::string& name) {
  return engine::TextureCache::getInstance()->getTextureForKey(name);
}

void SpritesFixture::finishBackgroundLoads() {
  engine::TextureCache::getInstance()->waitForLoader();
  step();
}

}  // namespace carnival::test
