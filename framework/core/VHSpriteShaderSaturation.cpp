/*
 * Creates the saturation-blend sprite through the base's loader and supplies the fragment source
 * it draws with.
 */
#include "framework/core/VHSpriteShaderSaturation.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderSaturation* VHSpriteShaderSaturation::create(const char* file) {
  return createWithFile<VHSpriteShaderSaturation>(file);
}

const char* VHSpriteShaderSaturation::getShaderFrag() { return vhshader_sprite_saturation_frag; }
