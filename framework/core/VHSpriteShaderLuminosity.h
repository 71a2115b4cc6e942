#pragma once
// A mask blend: The mask's lightness with the picture's hue and saturation.
// Without a mask texture the picture shows unchanged (see VHSpriteShader).
#include "framework/core/VHSpriteShader.h"

class VHSpriteShaderLuminosity : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderLuminosity* create(const char* file);

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "luminosity"; }
};
