/*
 * Draws a picture through the cached "blur" program. The setters only store values, which
 * onDrawBindParameters hands to the program state at the next shader draw.
 */
#include "framework/core/VHSpriteShaderBlur.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderBlur* VHSpriteShaderBlur::create(const char* file) { return createWithFile<VHSpriteShaderBlur>(file); }

engine::GLProgram* VHSpriteShaderBlur::getShader() { return addShader("blur", vhshader_sprite_blur_frag); }

const char* VHSpriteShaderBlur::getShaderFrag() { return vhshader_sprite_blur_frag; }

void VHSpriteShaderBlur::setBlurRadius(float radius) {
  if (radius > 0) m_blurRadius = radius;
}

void VHSpriteShaderBlur::setBlurSampleNum(float count) {
  if (count > 1) m_blurSampleNum = count;
}

void VHSpriteShaderBlur::onDrawBindParameters(engine::GLProgramState* state) {
  engine::Vec2 pixels = texturePixels();
  // The size of one pixel in texture coordinates: a 200 x 100 texture gives (0.005, 0.01).
  state->setUniformVec2("resolution", engine::Vec2(1.0f / pixels.x, 1.0f / pixels.y));
  state->setUniformFloat("blurRadius", m_blurRadius);
  state->setUniformFloat("sampleNum", m_blurSampleNum);
  // Radius 5 with 3 samples steps about 1.67 pixels.
  state->setUniformFloat("sampleStep", m_blurRadius / m_blurSampleNum);
}
