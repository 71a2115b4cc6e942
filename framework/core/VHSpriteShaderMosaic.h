#pragma once
// A mosaic: cells of the window's pixel grid, each fragment the average of
// the cell-sized block of samples that its offset in the cell points back
// to. Assumes one texture pixel per window pixel; the vertex colour is not
// applied. Cell size 12 when made; at most 64.
#include "framework/core/VHSpriteShader.h"

namespace engine {
class GLProgram;
}

class VHSpriteShaderMosaic : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderMosaic* create(const char* file);
  // The "mosaic" program of the cache (null without a context).
  static engine::GLProgram* getShader();

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "mosaic"; }
  void onDrawBindParameters(engine::GLProgramState* state) override;

  // Ignored when 0 or less.
  void setMosaic(float size);
  float getMosaic() const { return m_mosaic; }

 protected:
  float m_mosaic = 12.0f;
};
