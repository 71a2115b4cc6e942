#pragma once
// A mask blend: 1 - (1 - picture)(1 - mask) on the colour; the picture's alpha.
// Without a mask texture the picture shows unchanged (see VHSpriteShader).
#include "framework/core/VHSpriteShader.h"

class VHSpriteShaderMultiply : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderMultiply* create(const char* file);

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "multiply"; }
};
