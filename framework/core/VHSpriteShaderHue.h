#pragma once
// A mask blend: The mask's hue with the picture's saturation and lightness.
// Without a mask texture the picture shows unchanged (see VHSpriteShader).
#include "framework/core/VHSpriteShader.h"

class VHSpriteShaderHue : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderHue* create(const char* file);

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "hue"; }
};
