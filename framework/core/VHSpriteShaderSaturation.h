#pragma once
// A mask blend: The mask's saturation with the picture's hue and lightness.
// Without a mask texture the picture shows unchanged (see VHSpriteShader).
#include "framework/core/VHSpriteShader.h"

class VHSpriteShaderSaturation : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderSaturation* create(const char* file);

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "saturation"; }
};
