/*
 * Creates the mosaic sprite and feeds its shader the texture size and the stored cell size.
 */
#include "framework/core/VHSpriteShaderMosaic.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderMosaic* VHSpriteShaderMosaic::create(const char* file) {
  return createWithFile<VHSpriteShaderMosaic>(file);
}

engine::GLProgram* VHSpriteShaderMosaic::getShader() { return addShader("mosaic", vhshader_sprite_mosaic_frag); }

const char* VHSpriteShaderMosaic::getShaderFrag() { return vhshader_sprite_mosaic_frag; }

void VHSpriteShaderMosaic::setMosaic(float size) {
  // The shader takes mod by this size, so 0 must not get through; NaN fails the test too.
  if (size > 0) m_mosaic = size;
}

void VHSpriteShaderMosaic::onDrawBindParameters(engine::GLProgramState* state) {
  // Texture pixels, not inverted: the shader divides by them.
  state->setUniformVec2("resolution", texturePixels());
  state->setUniformFloat("mosaic", m_mosaic);
}
