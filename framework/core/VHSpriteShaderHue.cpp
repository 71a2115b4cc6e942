/*
 * Creates the hue-blend sprite through the base's loader and supplies its fragment source.
 */
#include "framework/core/VHSpriteShaderHue.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderHue* VHSpriteShaderHue::create(const char* file) { return createWithFile<VHSpriteShaderHue>(file); }

const char* VHSpriteShaderHue::getShaderFrag() { return vhshader_sprite_hue_frag; }
