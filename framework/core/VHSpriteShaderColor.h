#pragma once
// A mask blend: The mask's hue and saturation with the picture's lightness.
// Without a mask texture the picture shows unchanged (see VHSpriteShader).
#include "framework/core/VHSpriteShader.h"

class VHSpriteShaderColor : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderColor* create(const char* file);

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "color"; }
};
