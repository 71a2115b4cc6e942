// Drawing nodes with no GL context at all, as every logic test does: the
// pictures stay in memory, draws are skipped, nothing crashes.
#include <gtest/gtest.h>

#include "engine/ClippingRectangleNode.h"
#include "engine/Director.h"
#include "engine/GLContext.h"
#include "engine/GLProgramCache.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include "support/FilesFixture.h"

using namespace engine;

namespace carnival::test {
namespace {

// Takes textures, nodes and a render texture through the director's main loop without a GL
// context, and checks that memory-based work succeeds while calls that need a context give null.
// The fixture resets the Director after the base set-up and again before the base tear-down, so a
// test neither inherits a running scene nor hands its own to the base class.
class NoContext : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    Director::resetInstance();
  }
  void TearDown() override {
    Director::resetInstance();
    FilesFixture::TearDown();
  }
};

TEST_F(NoContext, NodesDrawNothingAndKeepTheirPixels) {
  // The checks below hold just without a context, so the test stops here if one is current.
  ASSERT_FALSE(GLContext::isCurrent());
  const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  RefPtr<Image> image = adopt(Image::create());
  ASSERT_TRUE(image->initWithRawData(red, sizeof red, 2, 2, true, true));
  Texture2D* texture = TextureCache::getInstance()->addImage(image.get(), "red");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getName(), 0u);
  // 2 x 2 pixels of 4 bytes make 16 bytes, kept in memory because there is no GL texture to hold
  // them.
  EXPECT_EQ(texture->getKeptPixels().size(), 16u);

  Scene* scene = Scene::create();
  Sprite* sprite = Sprite::createWithTexture(texture);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getGLProgramState(), nullptr);
  auto* clip = ClippingRectangleNode::create(Rect(0, 0, 10, 10));
  clip->addChild(sprite);
  scene->addChild(clip);
  scene->addChild(Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 2, 2))));
  RenderTexture* rt = RenderTexture::create(2, 2);
  ASSERT_NE(rt, nullptr);
  rt->setAutoDraw(true);
  scene->addChild(rt);
  Director::getInstance()->runWithScene(scene);
  Director::getInstance()->mainLoop(1 / 60.0f);
  Director::getInstance()->mainLoop(1 / 60.0f);

  // Clearing fills the kept pixels; read-backs return them.
  rt->clear(0, 0, 1, 1);
  Renderer::getInstance()->render();
  RefPtr<Image> back = adopt(rt->newImage(true));
  ASSERT_TRUE(back);
  // In RGBA order byte 2 is blue and byte 0 is red, matching the clear colour (0, 0, 1, 1).
  EXPECT_EQ(back->getData()[2], 255);
  EXPECT_EQ(back->getData()[0], 0);
  EXPECT_EQ(ScreenCapture::captureNode(sprite, Rect(0, 0, 2, 2)), nullptr);
  EXPECT_EQ(ScreenCapture::captureScreen(), nullptr);
  EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR), nullptr);
}

}  // namespace
}  // namespace carnival::test
