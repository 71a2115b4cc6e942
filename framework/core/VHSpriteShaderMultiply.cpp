/*
 * Creates the multiply-named blend sprite through the base's loader and supplies the fragment
 * source it uses.
 */
#include "framework/core/VHSpriteShaderMultiply.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderMultiply* VHSpriteShaderMultiply::create(const char* file) {
  return createWithFile<VHSpriteShaderMultiply>(file);
}

const char* VHSpriteShaderMultiply::getShaderFrag() { return vhshader_sprite_multiply_frag; }
