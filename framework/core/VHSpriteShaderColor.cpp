/*
 * Supplies the fragment source and the factory; mask binding and drawing come from VHSpriteShader.
 */
#include "framework/core/VHSpriteShaderColor.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderColor* VHSpriteShaderColor::create(const char* file) { return createWithFile<VHSpriteShaderColor>(file); }

const char* VHSpriteShaderColor::getShaderFrag() { return vhshader_sprite_color_frag; }
