/*
 * Gives each test a running scene and a folder of pictures made by code, and takes them down once
 * the loader is idle. Textures are looked up by file name in the shared cache, so a null answer
 * means that the picture was not loaded.
 */
#include "SpritesFixture.h"

#include "support/PictureFiles.h"

#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHSprite.h"

namespace carnival::test {

void SpritesFixture::SetUp() {
  EngineFixture::SetUp();
  files->addSearchPath(scratch());
  writePicture(VHSprite::kPlaceholderFile, 1, 1, engine::Color4B(0, 0, 0, 0));
  m_scene = runScene(engine::Scene::create());
}

void SpritesFixture::TearDown() {
  // Pending loads hold sprites and report on a frame, so they must finish while the engine still
  // runs.
  finishBackgroundLoads();
  EngineFixture::TearDown();
  // This is global state, which would otherwise carry over into the next test.
  VHBase::globalMovingTouchId = -1;
}

std::string SpritesFixture::writePicture(const std::string& name, int w, int h, const engine::Color4B& colour) const {
  EXPECT_TRUE(carnival::test::writePicture(scratch(), name, w, h, colour)) << name;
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
