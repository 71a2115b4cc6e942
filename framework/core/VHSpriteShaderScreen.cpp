/*
 * Creates the screen-named blend sprite through the base's loader and supplies its fragment
 * source.
 */
#include "framework/core/VHSpriteShaderScreen.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderScreen* VHSpriteShaderScreen::create(const char* file) {
  return createWithFile<VHSpriteShaderScreen>(file);
}

const char* VHSpriteShaderScreen::getShaderFrag() { return vhshader_sprite_screen_frag; }
