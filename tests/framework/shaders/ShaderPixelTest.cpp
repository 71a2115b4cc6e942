// The shader sprites drawn on real GL against the formulas worked out on
// the CPU, pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Reference.h"
#include "ShaderFixture.h"
#include "framework/core/VHSpriteShaderBlur.h"
#include "framework/core/VHSpriteShaderBlurQuick.h"
#include "framework/core/VHSpriteShaderColor.h"
#include "framework/core/VHSpriteShaderColorHSL.h"
#include "framework/core/VHSpriteShaderHue.h"
#include "framework/core/VHSpriteShaderLuminosity.h"
#include "framework/core/VHSpriteShaderMosaic.h"
#include "framework/core/VHSpriteShaderMultiply.h"
#include "framework/core/VHSpriteShaderOverlay.h"
#include "framework/core/VHSpriteShaderSaturation.h"
#include "framework/core/VHSpriteShaderScreen.h"

namespace carnival::test {
namespace {

using reference::Hsl;
using reference::Rgba;
using reference::Sampler;

using ShaderPixels = ShaderFixture;

// Where mask or texel is fully transparent the texel shows as it is.
Rgba hslMix(const Rgba& t, const Rgba& m, const std::function<Hsl(const Hsl&, const Hsl&)>& pick) {
  // The clear mask texel is (0, 0, 0, 0), whose HSL is all zeros. Mixed in, it would turn the
  // texel black under luminosity and grey under saturation.
  if (m.a == 0 || t.a == 0) return t;
  // Only colour comes from the mix; the alpha stays the texel's, whatever the mask's is.
  return reference::fromHsl(pick(reference::toHsl(t), reference::toHsl(m)), t.a);
}

// The two halves meet at t = 0.5, where both give m. A mask of 0.5 changes nothing: t = 0.25 gives
// 0.25 and t = 0.75 gives 0.75.
double overlayChannel(double t, double m) { return t < 0.5 ? 2 * t * m : 1 - 2 * (1 - t) * (1 - m); }

// One row of the table: how to make the sprite, and the colour it should give for texel t under
// mask m, before the vertex colour. The name labels failures.
struct MaskBlend {
  const char* name;
  std::function<VHSpriteShader*(const char*)> make;
  std::function<Rgba(const Rgba& t, const Rgba& m)> formula;
};

TEST_F(ShaderPixels, MaskBlendsFollowTheirFormulas) {
  const MaskBlend blends[] = {
      {"hue", [](const char* f) { return VHSpriteShaderHue::create(f); },
       [](const Rgba& t, const Rgba& m) {
         // Hue alone comes from the mask (b); saturation and lightness stay the texel's (a). The
         // next three rows differ only in which parts they take from b.
         return hslMix(t, m, [](const Hsl& a, const Hsl& b) { return Hsl{b.h, a.s, a.l}; });
       }},
      {"saturation", [](const char* f) { return VHSpriteShaderSaturation::create(f); },
       [](const Rgba& t, const Rgba& m) {
         return hslMix(t, m, [](const Hsl& a, const Hsl& b) { return Hsl{a.h, b.s, a.l}; });
       }},
      {"color", [](const char* f) { return VHSpriteShaderColor::create(f); },
       [](const Rgba& t, const Rgba& m) {
         return hslMix(t, m, [](const Hsl& a, const Hsl& b) { return Hsl{b.h, b.s, a.l}; });
       }},
      {"luminosity", [](const char* f) { return VHSpriteShaderLuminosity::create(f); },
       [](const Rgba& t, const Rgba& m) {
         return hslMix(t, m, [](const Hsl& a, const Hsl& b) { return Hsl{a.h, a.s, b.l}; });
       }},
      // The program named "multiply" draws 1 - (1 - T)(1 - M), the one
      // named "screen" the product.
      {"multiply", [](const char* f) { return VHSpriteShaderMultiply::create(f); },
       [](const Rgba& t, const Rgba& m) {
         // Brightens: 0.5 with 0.5 gives 0.75. Alpha is left alone.
         return Rgba{1 - (1 - t.r) * (1 - m.r), 1 - (1 - t.g) * (1 - m.g), 1 - (1 - t.b) * (1 - m.b), t.a};
       }},
      {"screen", [](const char* f) { return VHSpriteShaderScreen::create(f); },
       [](const Rgba& t, const Rgba& m) {
         // Darkens: 0.5 with 0.5 gives 0.25. This is the one formula here that multiplies alpha
         // too, so the mask's clear texel makes the result fully transparent.
         return Rgba{t.r * m.r, t.g * m.g, t.b * m.b, t.a * m.a};
       }},
      {"overlay", [](const char* f) { return VHSpriteShaderOverlay::create(f); },
       [](const Rgba& t, const Rgba& m) {
         return Rgba{overlayChannel(t.r, m.r), overlayChannel(t.g, m.g), overlayChannel(t.b, m.b), t.a};
       }},
  };
  std::string file = pictureFile();
  // Both lists have the same size and order, so texel i lies under mask texel i in the loop below.
  const auto texels = picturePixels();
  const auto mask = maskPixels();
  for (const MaskBlend& blend : blends) {
    VHSpriteShader* sprite = blend.make(file.c_str());
    // The assertion leaves the whole test, so a sprite that cannot be made also ends the blends
    // after it.
    ASSERT_NE(sprite, nullptr) << blend.name;
    sprite->setMaskTexture(maskTexture());
    // The vertex colour multiplies every result.
    sprite->setColor(engine::Color3B(200, 255, 128));
    // Green 255 and alpha 255 become factors of 1, while red and blue are scaled by about 0.78 and
    // 0.5. Three different factors would show up swapped channels.
    const Rgba v = reference::of(engine::Color4B(200, 255, 128, 255));
    std::vector<engine::Color4B> expected;
    for (size_t i = 0; i < texels.size(); ++i) {
      Rgba c = blend.formula(reference::of(texels[i]), reference::of(mask[i]));
      // The vertex colour is multiplied in before rounding, so the expected byte is rounded only
      // once.
      expected.push_back(reference::toBytes(Rgba{c.r * v.r, c.g * v.g, c.b * v.b, c.a * v.a}));
    }
    expectPixels(drawn(sprite), expected, blend.name);
  }
}

TEST_F(ShaderPixels, AMaskBlendWithoutItsMaskShowsThePicture) {
  VHSpriteShaderOverlay* sprite = VHSpriteShaderOverlay::create(pictureFile().c_str());
  ASSERT_NE(sprite, nullptr);
  expectPixels(drawn(sprite), picturePixels(), "overlay without mask");
  sprite->setMaskTexture(maskTexture());
  // Shows that the sprite does react to a mask once it has one. The first texel's red is 30 under
  // a mask red of 200, so overlay gives 2 * 30 * 200 / 255, about 47.
  EXPECT_NE(drawn(sprite)[0].r, picturePixels()[0].r);
}

TEST_F(ShaderPixels, ColorHslTintsEveryFragmentWithTheScaledMaskColour) {
  VHSpriteShaderColorHSL* sprite = VHSpriteShaderColorHSL::create(pictureFile().c_str());
  ASSERT_NE(sprite, nullptr);
  sprite->setMaskColor(engine::Color3B(255, 128, 0));
  sprite->setSaturationScale(0.8f);
  sprite->setLuminosityScale(1.2f);
  // The orange has a hue of about 0.084, saturation 1 and lightness 0.5.
  Hsl c = reference::toHsl(reference::of(engine::Color4B(255, 128, 0, 255)));
  std::vector<engine::Color4B> expected;
  for (const auto& texel : picturePixels()) {
    Rgba t = reference::of(texel);
    Hsl h = reference::toHsl(t);
    // The hue is the mask colour's alone, while saturation and lightness are products. Here they
    // come to 0.8 times the texel's saturation and 0.6 times its lightness. No mask texture takes
    // part.
    expected.push_back(reference::toBytes(reference::fromHsl(Hsl{c.h, c.s * h.s * 0.8, h.l * c.l * 1.2}, t.a)));
  }
  expectPixels(drawn(sprite), expected, "colorhsl");
}

// The second argument divides the radius into steps; it is not the total number of samples. 5 and
// 3 give steps of 1.67 and a 5 x 5 grid, 2 and 2 give steps of 1 and a 3 x 3 grid.
std::vector<engine::Color4B> blurred(double radius, double samples) {
  Sampler picture(kSide, kSide, ShaderFixture::picturePixels());
  std::vector<engine::Color4B> expected;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x)
      expected.push_back(reference::toBytes(reference::tentBlur(picture, x, y, radius, radius / samples)));
  }
  return expected;
}

TEST_F(ShaderPixels, BlursAreTentFiltersAndTheQuickOneMatchesRadiusFiveWithThreeSamples) {
  std::string file = pictureFile();
  VHSpriteShaderBlur* blur = VHSpriteShaderBlur::create(file.c_str());
  ASSERT_NE(blur, nullptr);
  // Drawn before any setter is called, so this also pins the defaults of radius 5 and 3 samples.
  expectPixels(drawn(blur), blurred(5, 3), "blur 5 / 3");
  blur->setBlurRadius(2);
  blur->setBlurSampleNum(2);
  // The same sprite is drawn again, so new values must reach the program after a first draw.
  expectPixels(drawn(blur), blurred(2, 2), "blur 2 / 2");

  VHSpriteShaderBlurQuick* quick = VHSpriteShaderBlurQuick::create(file.c_str());
  ASSERT_NE(quick, nullptr);
  expectPixels(drawn(quick), blurred(5, 3), "blurQuick");
}

TEST_F(ShaderPixels, MosaicAveragesTheCellBehindEachFragmentWithoutVertexColour) {
  VHSpriteShaderMosaic* mosaic = VHSpriteShaderMosaic::create(pictureFile().c_str());
  ASSERT_NE(mosaic, nullptr);
  mosaic->setMosaic(2);
  // Left out of the expected colours on purpose: if the program used it, every opaque pixel would
  // come out far too dark.
  mosaic->setColor(engine::Color3B(100, 100, 100));
  Sampler picture(kSide, kSide, picturePixels());
  const double m = 2;
  std::vector<engine::Color4B> expected;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Window rows count from the bottom, texture rows from the top.
      double offX = std::fmod(x + 0.5, m), offY = std::fmod(kSide - 1 - y + 0.5, m);
      // For x = 2 and x = 3 the offsets are 0.5 and 1.5, so both read columns 1.5 and 0.5 and
      // share one colour. Because rows are counted from the bottom, output rows 1 and 2 share rows
      // 0.5 and -0.5, while row 0 reads only above the picture and is clamped to its top row.
      Rgba sum;
      for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
          // Samples fall halfway between texels, so each one already averages up to four of them.
          Rgba c = picture.bilinear(x - offX - i, y - offY - j);
          sum.r += c.r / (m * m);
          sum.g += c.g / (m * m);
          sum.b += c.b / (m * m);
          sum.a += c.a / (m * m);
        }
      }
      expected.push_back(reference::toBytes(sum));
    }
  }
  expectPixels(drawn(mosaic), expected, "mosaic 2");
}

}  // namespace
}  // namespace carnival::test
