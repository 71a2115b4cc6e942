// With the GL context: the album photo written upright with its alpha and
// handed to the Java side only once written, and the grey look.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "LogCapture.h"
#include "app/KXUtils.h"
#include "bridge/VHUtils.h"
#include "engine/GLProgramCache.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "java/FakeJavaSide.h"
#include "java/JniHelper.h"
#include "support/GLFixture.h"

using engine::Color4B;
using java::FakeJavaSide;

namespace {

// The tests draw sprites into render textures and read pixels back, while calls meant for Java
// land in one shared fake that records them in order. That record outlives a test, so it is
// emptied both before and after each one.
class KXPictures : public carnival::test::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to look for it and
    // stop as well.
    if (IsSkipped()) return;
    java::JniHelper::setJavaVM(nullptr);
    FakeJavaSide::instance().reset();
  }
  void TearDown() override {
    FakeJavaSide::instance().reset();
    GLFixture::TearDown();
  }
  // A sprite of `image` with its lower left corner at the origin; the
  // holder keeps the texture.
  engine::Sprite* spriteOf(const engine::RefPtr<engine::Image>& image) {
    // The member holds one texture at a time, so a second call in the same test gives up the
    // fixture's hold on the first.
    m_texture = engine::adopt(new engine::Texture2D());
    // The fatal ASSERT macros need a function returning void, so a helper that returns a sprite
    // can only use EXPECT.
    EXPECT_TRUE(m_texture->initWithImage(image.get()));
    engine::Sprite* sprite = engine::Sprite::createWithTexture(m_texture.get());
    sprite->setAnchorPoint(engine::Vec2());
    return sprite;
  }
  std::vector<int> javaCodes() const {
    std::vector<int> codes;
    for (const auto& call : FakeJavaSide::instance().calls()) codes.push_back(call.code);
    return codes;
  }

 private:
  engine::RefPtr<engine::Texture2D> m_texture;
};

TEST_F(KXPictures, TheAlbumPhotoIsAnUprightPngWithAlphaThenPathThenDone) {
  const Color4B r(255, 0, 0, 255), g(0, 255, 0, 255), b(0, 0, 255, 255), clear(0, 0, 0, 0);
  // The pixels run row by row from the top left: red and green in the upper two rows, blue and
  // clear in the lower two. Each quarter differs, so a flip shows at once; upside down, blue would
  // be at the top left.
  engine::Sprite* sprite = spriteOf(picture(4, 4, {r, r, g, g, r, r, g, g, b, b, clear, clear, b, b, clear, clear}));
  engine::RefPtr<engine::RenderTexture> rt = drawInto(4, 4, engine::Color4F(0, 0, 0, 0), sprite);

  ASSERT_TRUE(KXUtils::saveRenderPhotoToAlbum(rt.get()));
  const std::string path = writable() + "temp_photo.png";
  engine::RefPtr<engine::Image> saved = engine::adopt(engine::Image::create());
  ASSERT_TRUE(saved->initWithImageFile(path));
  ASSERT_TRUE(saved->hasAlpha());
  EXPECT_TRUE(carnival::test::near(pixelOf(saved.get(), 0, 0), r)) << "top left";
  EXPECT_TRUE(carnival::test::near(pixelOf(saved.get(), 3, 0), g)) << "top right";
  EXPECT_TRUE(carnival::test::near(pixelOf(saved.get(), 0, 3), b)) << "bottom left";
  EXPECT_EQ(pixelOf(saved.get(), 3, 3).a, 0) << "bottom right stays transparent";

  const auto calls = FakeJavaSide::instance().calls();
  // Code 17 carries the path and 34 follows with empty text. The exact list also rules out a
  // repeated or extra call.
  ASSERT_EQ(javaCodes(), (std::vector<int>{17, 34}));
  EXPECT_EQ(calls[0].text, path);
  EXPECT_EQ(calls[1].text, "");
}

TEST_F(KXPictures, AFailedWriteCallsNeitherActionAndSaysSo) {
  engine::RefPtr<engine::RenderTexture> rt = drawInto(4, 4, engine::Color4F(1, 1, 1, 1), nullptr);
  // A folder where the photo should go: the rename over it fails.
  ASSERT_EQ(::mkdir((writable() + "temp_photo.png").c_str(), 0755), 0);
  platform::log::startCapture();
  EXPECT_FALSE(KXUtils::saveRenderPhotoToAlbum(rt.get()));
  EXPECT_TRUE(platform::log::contains("VHUtils", "saveRenderPhotoToAlbum"));
  EXPECT_FALSE(KXUtils::saveRenderPhotoToAlbum(nullptr));
  platform::log::stopCapture();
  // Neither the failed write nor the null texture may reach the Java side, so one check at the end
  // covers both.
  EXPECT_TRUE(javaCodes().empty());
}

TEST_F(KXPictures, TheGreyLookDrawsLuminanceAndTurnsBackToTheStandardProgram) {
  files->setSearchPaths({"resources/"});
  const Color4B red(255, 0, 0, 255);
  engine::Sprite* sprite = spriteOf(picture(2, 2, {red, red, red, red}));
  engine::GLProgram* standard =
      engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
  // The starting program is pinned down first; without it, the later check for a return to the
  // standard program would prove little.
  ASSERT_EQ(sprite->getGLProgram(), standard);

  KXUtils::setNodeGrayEffect(sprite, true);
  EXPECT_NE(sprite->getGLProgram(), standard);
  // Pure red weighs 0.299 in the usual luminance sum, and 0.299 * 255 is about 76, the same in all
  // three channels. Alpha stays at 255.
  EXPECT_TRUE(carnival::test::near(pixelAt(drawInto(2, 2, engine::Color4F(0, 0, 0, 0), sprite).get(), 1, 1),
                                   Color4B(76, 76, 76, 255)));

  KXUtils::setNodeGrayEffect(sprite, false);
  EXPECT_EQ(sprite->getGLProgram(), standard);
  // Drawing again shows that the restored program really gives the old colours, beyond the pointer
  // being the same.
  EXPECT_TRUE(carnival::test::near(pixelAt(drawInto(2, 2, engine::Color4F(0, 0, 0, 0), sprite).get(), 1, 1), red));
}

// Two ways to fail are tried in turn: first there are no shader sources to load, then there are
// sources but the vertex one is not valid GLSL. Both must leave the sprite on the program it had.
TEST_F(KXPictures, AGreyProgramThatDoesNotBuildLeavesTheLookAsItWas) {
  files->setSearchPaths({scratch()});  // no shader files here
  const Color4B red(255, 0, 0, 255);
  engine::Sprite* sprite = spriteOf(picture(2, 2, {red, red, red, red}));
  engine::GLProgram* before = sprite->getGLProgram();
  platform::log::startCapture();
  KXUtils::setNodeGrayEffect(sprite, true);
  EXPECT_TRUE(platform::log::contains("VHUtils", "setNodeGrayEffect"));
  platform::log::stopCapture();
  EXPECT_EQ(sprite->getGLProgram(), before);

  // The fragment source is valid on purpose, so the broken vertex source alone makes the build
  // fail.
  putFile("shader/gray.vsh", "void main() { this does not compile }");
  putFile("shader/gray.fsh", "void main() { gl_FragColor = vec4(1.0); }");
  KXUtils::setNodeGrayEffect(sprite, true);
  EXPECT_EQ(sprite->getGLProgram(), before);
}

}  // namespace
