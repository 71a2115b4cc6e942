#pragma once
// A mask blend: Per channel 2 T M below picture value 0.5, else 1 - 2 (1 - T)(1 - M); the picture's alpha.
// Without a mask texture the picture shows unchanged (see VHSpriteShader).
#include "framework/core/VHSpriteShader.h"

class VHSpriteShaderOverlay : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderOverlay* create(const char* file);

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "overlay"; }
};
