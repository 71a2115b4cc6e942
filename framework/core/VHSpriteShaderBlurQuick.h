#pragma once
// The blur of VHSpriteShaderBlur at radius 5 and 3 samples, unrolled. The
// NPC dialogue puts this program on a render texture itself and sets
// "resolution" (1 / pixels) there.
#include "framework/core/VHSpriteShader.h"

namespace engine {
class GLProgram;
}

class VHSpriteShaderBlurQuick : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderBlurQuick* create(const char* file);
  // The "blurQuick" program of the cache (null without a context).
  static engine::GLProgram* getShader();

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "blurQuick"; }
  void onDrawBindParameters(engine::GLProgramState* state) override;
};
