/*
 * Creates the overlay-blend sprite through the base's loader and supplies the fragment source it
 * draws with.
 */
#include "framework/core/VHSpriteShaderOverlay.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderOverlay* VHSpriteShaderOverlay::create(const char* file) {
  return createWithFile<VHSpriteShaderOverlay>(file);
}

const char* VHSpriteShaderOverlay::getShaderFrag() { return vhshader_sprite_overlay_frag; }
