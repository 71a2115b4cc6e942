#pragma once
// A tent blur of the picture: samples from -radius + step while below the
// radius, in steps of radius / sample count (pixels), on both axes,
// weighted by (radius - |x|)(radius - |y|). Radius 5 and 3 samples when
// made; at most 32 samples.
#include "framework/core/VHSpriteShader.h"

namespace engine {
class GLProgram;
}

class VHSpriteShaderBlur : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderBlur* create(const char* file);
  // The "blur" program of the cache (null without a context).
  static engine::GLProgram* getShader();

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "blur"; }
  void onDrawBindParameters(engine::GLProgramState* state) override;

  // Ignored when 0 or less.
  void setBlurRadius(float radius);
  float getBlurRadius() const { return m_blurRadius; }
  // Ignored when 1 or less.
  void setBlurSampleNum(float count);
  float getBlurSampleNum() const { return m_blurSampleNum; }

 protected:
  float m_blurRadius = 5.0f;
  float m_blurSampleNum = 3.0f;
};
