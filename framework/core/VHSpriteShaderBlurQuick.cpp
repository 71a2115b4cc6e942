/*
 * Draws a picture through the cached "blurQuick" program, whose only uniform set here is the pixel
 * size.
 */
#include "framework/core/VHSpriteShaderBlurQuick.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderBlurQuick* VHSpriteShaderBlurQuick::create(const char* file) {
  return createWithFile<VHSpriteShaderBlurQuick>(file);
}

engine::GLProgram* VHSpriteShaderBlurQuick::getShader() {
  return addShader("blurQuick", vhshader_sprite_blurquick_frag);
}

const char* VHSpriteShaderBlurQuick::getShaderFrag() { return vhshader_sprite_blurquick_frag; }

void VHSpriteShaderBlurQuick::onDrawBindParameters(engine::GLProgramState* state) {
  // Without a texture this is 1 x 1, so the divisions below never meet a zero.
  engine::Vec2 pixels = texturePixels();
  state->setUniformVec2("resolution", engine::Vec2(1.0f / pixels.x, 1.0f / pixels.y));
}
