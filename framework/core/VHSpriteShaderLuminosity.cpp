/*
 * Creates the lightness-blend sprite through the base's loader and supplies the fragment source it
 * draws with.
 */
#include "framework/core/VHSpriteShaderLuminosity.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderLuminosity* VHSpriteShaderLuminosity::create(const char* file) {
  return createWithFile<VHSpriteShaderLuminosity>(file);
}

const char* VHSpriteShaderLuminosity::getShaderFrag() { return vhshader_sprite_luminosity_frag; }
