#pragma once
// Fragment sources of the shader sprites, compiled into the programs of the
// framework's program cache (VHSpriteShader::addShader) under the names the
// sprite classes give. Each is paired with the engine's
// position-texture-colour vertex stage: it reads `v_colour` (vertex colour),
// `v_texCoord` and the sprite's texture `u_texture`. The grey source is
// VHSpriteShaderGray's.
//
// Loops have constant bounds (GLSL ES 1.0) and stop early: the blur takes at
// most 63 samples per axis (a sample count up to 32), the mosaic cells at
// most 64 pixels.

// Mask blends in HSL: "u_mask" is the mask picture.
extern const char* const vhshader_sprite_hue_frag;
extern const char* const vhshader_sprite_saturation_frag;
extern const char* const vhshader_sprite_color_frag;
extern const char* const vhshader_sprite_luminosity_frag;
// Mask blends per channel.
extern const char* const vhshader_sprite_screen_frag;
extern const char* const vhshader_sprite_multiply_frag;
extern const char* const vhshader_sprite_overlay_frag;
// Tint in HSL: "s_scale", "l_scale", "c_mask" (colour, 0 to 1).
extern const char* const vhshader_sprite_color_hsl_frag;
// Tent blur: "resolution" (1 / texture pixels), "blurRadius", "sampleNum",
// "sampleStep" (radius / sample count; pixels).
extern const char* const vhshader_sprite_blur_frag;
// The tent blur unrolled for radius 5 and 3 samples: "resolution" only.
extern const char* const vhshader_sprite_blurquick_frag;
// "resolution" (texture pixels, not inverted), "mosaic" (cell size).
extern const char* const vhshader_sprite_mosaic_frag;
