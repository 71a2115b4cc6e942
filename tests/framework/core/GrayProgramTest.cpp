// The grey program on real GL: what it draws, and which nodes the grey
// switch reaches.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TouchNode.h"
#include "engine/GLProgramState.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSpriteShader.h"
#include "framework/core/VHSpriteShaderGray.h"
#include "support/GLFixture.h"

namespace carnival::test {
namespace {

using engine::Color4B;
using engine::Sprite;
using engine::Vec2;

using GrayProgramTest = GLFixture;

// A zero anchor puts the sprite's lower left corner on its position, so a 1 x 1 picture fills
// pixel (0, 0), the one the tests read back. The key names the texture in the cache, so pictures
// that differ need different keys.
Sprite* spriteOf(const engine::RefPtr<engine::Image>& image, const char* key) {
  Sprite* s = Sprite::createWithTexture(engine::TextureCache::getInstance()->addImage(image.get(), key));
  s->setAnchorPoint(Vec2::ZERO);
  return s;
}

// Red at 255 comes out as 76 and green as 150, so the channels do not weigh the same. The
// half-transparent red is that same 76 scaled by 128/255, which gives 38.
TEST_F(GrayProgramTest, PureRedBecomesGreyAndAlphaIsKept) {
  struct Case {
    Color4B texel;
    int grey;  // as drawn over transparent black
  };
  // A half-transparent texel is blended at half strength, as in colour.
  const Case cases[] = {{{255, 0, 0, 255}, 76}, {{255, 0, 0, 128}, 38}, {{0, 255, 0, 255}, 150}};
  int n = 0;
  for (const Case& c : cases) {
    // The counter gives each texel its own cache key, so no case is drawn with an earlier case's
    // texture.
    Sprite* sprite = spriteOf(picture(1, 1, {c.texel}), ("gray-test-" + std::to_string(n++)).c_str());
    // Drawn before the switch, because the same sprite is reused: this pixel is the alpha that the
    // grey one must match.
    Color4B colour = pixelAt(drawInto(1, 1, engine::Color4F(0, 0, 0, 0), sprite).get(), 0, 0);
    ASSERT_TRUE(VHSpriteShaderGray::setNodeGray(sprite, true));
    Color4B p = pixelAt(drawInto(1, 1, engine::Color4F(0, 0, 0, 0), sprite).get(), 0, 0);
    EXPECT_NEAR(p.r, c.grey, 1);
    EXPECT_NEAR(p.g, c.grey, 1);
    EXPECT_NEAR(p.b, c.grey, 1);
    EXPECT_EQ(p.a, colour.a);
  }
  EXPECT_NE(VHSpriteShaderGray::getShader(), nullptr);
  // The name "gray" was taken when the grey program was first fetched, so the existing program
  // comes back and the bogus source is never built.
  EXPECT_EQ(VHSpriteShader::addShader("gray", "not compiled"), VHSpriteShaderGray::getShader());
}

TEST_F(GrayProgramTest, PlainSpriteChildrenAreSwitchedEveryTimeMixinNodesOncePerChange) {
  engine::RefPtr<TouchNode> node(TouchNode::create());
  Sprite* child = spriteOf(picture(1, 1, {Color4B(255, 0, 0, 255)}), "gray-child");
  node->addChild(child);
  node->setGrayEnabled(true, true);
  // Kept only to compare addresses after the second, identical call. That call gives the plain
  // child a new state, while the mixin node's own switch count stays at 1.
  engine::GLProgramState* first = child->getGLProgramState();
  node->setGrayEnabled(true, true);
  EXPECT_NE(child->getGLProgramState(), first);
  EXPECT_EQ(child->getGLProgram(), VHSpriteShaderGray::getShader());
  EXPECT_EQ(node->grayProgramSwitches, 1);
  node->setGrayEnabled(false, true);
  EXPECT_NE(child->getGLProgram(), VHSpriteShaderGray::getShader());
  // The program pointer alone would not show that colour is back, so the child is drawn again and
  // must be pure red.
  Color4B p = pixelAt(drawInto(1, 1, engine::Color4F(0, 0, 0, 0), child).get(), 0, 0);
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
}

}  // namespace
}  // namespace carnival::test
