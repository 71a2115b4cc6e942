// Every shader sprite builds its program in the framework's cache and draws
// with it; failures give null sprites; the grey look comes and goes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "LogCapture.h"
#include "ShaderFixture.h"
#include "engine/GLProgram.h"
#include "framework/core/VHSpriteBlendEquation.h"
#include "framework/core/VHSpriteShaderBlur.h"
#include "framework/core/VHSpriteShaderBlurQuick.h"
#include "framework/core/VHSpriteShaderColor.h"
#include "framework/core/VHSpriteShaderColorHSL.h"
#include "framework/core/VHSpriteShaderGray.h"
#include "framework/core/VHSpriteShaderHue.h"
#include "framework/core/VHSpriteShaderLuminosity.h"
#include "framework/core/VHSpriteShaderMosaic.h"
#include "framework/core/VHSpriteShaderMultiply.h"
#include "framework/core/VHSpriteShaderOverlay.h"
#include "framework/core/VHSpriteShaderSaturation.h"
#include "framework/core/VHSpriteShaderScreen.h"
#include "framework/core/VHSpriteShaderSources.h"

namespace carnival::test {
namespace {

using ShaderPrograms = ShaderFixture;

// One row of the table. The name must match the sprite's cache key exactly, capitals included,
// since getShader() and getShaderSource() are asked with it.
struct Program {
  const char* name;
  const char* source;
  std::function<VHSprite*(const char*)> make;
};

TEST_F(ShaderPrograms, EachSpriteCompilesItsProgramIntoTheCacheAndDrawsWithIt) {
  const Program programs[] = {
      {"hue", vhshader_sprite_hue_frag, [](const char* f) { return VHSpriteShaderHue::create(f); }},
      {"saturation", vhshader_sprite_saturation_frag,
       [](const char* f) { return VHSpriteShaderSaturation::create(f); }},
      {"luminosity", vhshader_sprite_luminosity_frag,
       [](const char* f) { return VHSpriteShaderLuminosity::create(f); }},
      {"color", vhshader_sprite_color_frag, [](const char* f) { return VHSpriteShaderColor::create(f); }},
      {"screen", vhshader_sprite_screen_frag, [](const char* f) { return VHSpriteShaderScreen::create(f); }},
      {"multiply", vhshader_sprite_multiply_frag, [](const char* f) { return VHSpriteShaderMultiply::create(f); }},
      {"overlay", vhshader_sprite_overlay_frag, [](const char* f) { return VHSpriteShaderOverlay::create(f); }},
      {"colorhsl", vhshader_sprite_color_hsl_frag, [](const char* f) { return VHSpriteShaderColorHSL::create(f); }},
      {"blur", vhshader_sprite_blur_frag, [](const char* f) { return VHSpriteShaderBlur::create(f); }},
      {"blurQuick", vhshader_sprite_blurquick_frag, [](const char* f) { return VHSpriteShaderBlurQuick::create(f); }},
      {"mosaic", vhshader_sprite_mosaic_frag, [](const char* f) { return VHSpriteShaderMosaic::create(f); }},
      {"gray", vhshader_sprite_gray_frag, [](const char* f) { return VHSpriteShaderGray::create(f); }},
  };
  std::string file = pictureFile();
  for (const Program& p : programs) {
    VHSprite* sprite = p.make(file.c_str());
    ASSERT_NE(sprite, nullptr) << p.name;
    // Asked for after make(), because creating the sprite is what puts the program into the cache.
    engine::GLProgram* program = VHSpriteShader::getShader(p.name);
    ASSERT_NE(program, nullptr) << p.name;
    EXPECT_STREQ(VHSpriteShader::getShaderSource(p.name), p.source) << p.name;
    // Compares pointers: the sprite must draw with the cached program itself, not with a second
    // copy.
    EXPECT_EQ(sprite->getGLProgram(), program) << p.name;
    // The table holds plain VHSprite pointers, so a sprite of another base class skips the two
    // checks that need VHSpriteShader.
    if (auto* shader = dynamic_cast<VHSpriteShader*>(sprite)) {
      EXPECT_STREQ(shader->getShaderName(), p.name);
      EXPECT_EQ(shader->getShaderProgram(), program) << p.name;
    }
  }
  // The getShader() without arguments on these classes must answer the same cached program as the
  // lookup by name.
  EXPECT_EQ(VHSpriteShaderBlur::getShader(), VHSpriteShader::getShader("blur"));
  EXPECT_EQ(VHSpriteShaderBlurQuick::getShader(), VHSpriteShader::getShader("blurQuick"));
  EXPECT_EQ(VHSpriteShaderMosaic::getShader(), VHSpriteShader::getShader("mosaic"));
  EXPECT_EQ(VHSpriteShaderGray::getShader(), VHSpriteShader::getShader("gray"));
  // The mask blends find their mask uniform; the others have none.
  EXPECT_GE(VHSpriteShader::getShader("hue")->getUniformLocation("u_mask"), 0);
  // GL answers -1 for a uniform the linked program does not have.
  EXPECT_LT(VHSpriteShader::getShader("colorhsl")->getUniformLocation("u_mask"), 0);
}

// A sprite whose source is not GLSL.
class BrokenShader : public VHSpriteShader {
 public:
  // Goes through the shared createWithFile() path, so the failure is met where real sprites would
  // meet it. The picture is valid, which leaves the source as the only cause.
  static BrokenShader* create(const char* file) { return createWithFile<BrokenShader>(file); }
  const char* getShaderFrag() override { return "this is not a shader"; }
  // A name no other sprite uses, so the failed entry cannot disturb the programs other tests need.
  const char* getShaderName() override { return "broken-test"; }
};

TEST_F(ShaderPrograms, FailuresGiveNullSpritesWithALogLine) {
  std::string file = pictureFile();
  // Drops earlier log lines, so that the check below can only match what this create() wrote.
  platform::log::clearCapture();
  EXPECT_EQ(BrokenShader::create(file.c_str()), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "shader 'broken-test' cannot be built"));
  // A failed build must not leave a program to be found under its name.
  EXPECT_EQ(VHSpriteShader::getShader("broken-test"), nullptr);
  // A source that failed is not compiled again.
  platform::log::clearCapture();
  EXPECT_EQ(BrokenShader::create(file.c_str()), nullptr);
  // The second try still gives null, but without a compile error in the freshly cleared log, which
  // shows the failure was remembered.
  EXPECT_FALSE(platform::log::contains("engine", "does not compile"));

  // Here the picture is at fault, not the program. One class of each kind is tried: blend
  // equation, mask blend and grey.
  EXPECT_EQ(VHSpriteBlendEquation::create("no/such/picture.png"), nullptr);
  EXPECT_EQ(VHSpriteShaderHue::create("no/such/picture.png"), nullptr);
  EXPECT_EQ(VHSpriteShaderGray::create("no/such/picture.png"), nullptr);
  // The counterpart to the nulls above: the same class works with a good file.
  EXPECT_NE(VHSpriteBlendEquation::create(file.c_str()), nullptr);
}

TEST_F(ShaderPrograms, ParametersOutOfRangeKeepTheOldValue) {
  std::string file = pictureFile();
  VHSpriteShaderBlur* blur = VHSpriteShaderBlur::create(file.c_str());
  VHSpriteShaderMosaic* mosaic = VHSpriteShaderMosaic::create(file.c_str());
  ASSERT_TRUE(blur && mosaic);
  // The starting values matter below, since the first two cases expect them to survive.
  EXPECT_EQ(blur->getBlurRadius(), 5.0f);
  EXPECT_EQ(blur->getBlurSampleNum(), 3.0f);
  EXPECT_EQ(mosaic->getMosaic(), 12.0f);
  struct Case {
    float value;
    bool radiusTaken, samplesTaken, mosaicTaken;
  };
  // The cases run in order on the same two sprites, so values carry over. -1 and 0 leave 5, 3 and
  // 12 as they were; 1 is taken as radius and mosaic size but refused as sample number, which
  // stays 3; 4 is taken by all three.
  const Case cases[] = {
      {-1, false, false, false}, {0, false, false, false}, {1, true, false, true}, {4, true, true, true}};
  for (const Case& c : cases) {
    // Read before the setters, as these are the values a refused call must leave in place.
    float radius = blur->getBlurRadius(), samples = blur->getBlurSampleNum(), size = mosaic->getMosaic();
    blur->setBlurRadius(c.value);
    blur->setBlurSampleNum(c.value);
    mosaic->setMosaic(c.value);
    EXPECT_EQ(blur->getBlurRadius(), c.radiusTaken ? c.value : radius) << c.value;
    EXPECT_EQ(blur->getBlurSampleNum(), c.samplesTaken ? c.value : samples) << c.value;
    EXPECT_EQ(mosaic->getMosaic(), c.mosaicTaken ? c.value : size) << c.value;
  }
}

TEST_F(ShaderPrograms, GreyModeTakesOverAShaderSpriteAndGivesItsProgramBack) {
  std::string file = pictureFile();
  VHSpriteShaderGray* grey = VHSpriteShaderGray::create(file.c_str());
  ASSERT_NE(grey, nullptr);
  const auto texels = picturePixels();
  auto greyOf = [](const engine::Color4B& c) {
    // The weights add up to 1, so greys keep their value. The first texel (30, 220, 40) gives
    // 142.67, rounded to 143. Alpha passes through unchanged.
    int g = static_cast<int>(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
    return engine::Color4B(static_cast<uint8_t>(g), static_cast<uint8_t>(g), static_cast<uint8_t>(g), c.a);
  };
  std::vector<engine::Color4B> greyed;
  for (const auto& c : texels) greyed.push_back(greyOf(c));
  // No call switches the grey on: this sprite has it from create().
  expectPixels(drawn(grey), greyed, "grey sprite");
  grey->setGrayEnabled(false);
  expectPixels(drawn(grey), texels, "grey sprite switched off");

  VHSpriteShaderScreen* screen = VHSpriteShaderScreen::create(file.c_str());
  ASSERT_NE(screen, nullptr);
  screen->setMaskTexture(maskTexture());
  // Kept from real drawing instead of a formula, since the point is that the same picture comes
  // back later.
  auto screened = drawn(screen);
  screen->setGrayEnabled(true);
  EXPECT_EQ(screen->getGLProgram(), VHSpriteShaderGray::getShader());
  // Compared with the grey of the plain picture, so the mask must have no effect while grey is on.
  expectPixels(drawn(screen), greyed, "screen sprite in grey");
  screen->setGrayEnabled(false);
  EXPECT_EQ(screen->getGLProgram(), screen->getShaderProgram());
  // Matching the earlier pixels needs the mask as well as the program, so the mask must outlast
  // the grey spell without being set again.
  expectPixels(drawn(screen), screened, "screen sprite back from grey");
}

}  // namespace
}  // namespace carnival::test
