#pragma once
// A mask blend: Picture times mask, alpha included.
// Without a mask texture the picture shows unchanged (see VHSpriteShader).
#include "framework/core/VHSpriteShader.h"

class VHSpriteShaderScreen : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderScreen* create(const char* file);

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "screen"; }
};
