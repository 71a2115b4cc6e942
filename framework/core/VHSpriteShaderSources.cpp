/*
 * Holds fragment shader texts as string constants, many assembled from shared macros by the
 * joining of adjacent literals. The mask blends read picture and mask at the same texture
 * coordinate, so the two line up by coordinate and not by pixel. The HSL ones convert both
 * colours, mix the parts and convert back; the others work per channel. The blurs divide by the
 * sum of their weights, so a flat area keeps its value. The header must stay included: its extern
 * declarations give these const pointers external linkage, which they would otherwise lack.
 */
#include "framework/core/VHSpriteShaderSources.h"

// Hue-saturation-lightness with hue in 0 to 1: lightness (max + min) / 2;
// saturation 0 for grey, else delta / (max + min) below lightness 0.5 and
// delta / (2 - max - min) from there; hue from the largest channel.
#define VH_SHADER_HSL                                                                  \
  "vec3 vh_rgb2hsl(vec3 c) {\n"                                                        \
  "  float hi = max(max(c.r, c.g), c.b);\n"                                            \
  "  float lo = min(min(c.r, c.g), c.b);\n"                                            \
  "  float l = (hi + lo) * 0.5;\n"                                                     \
  "  float d = hi - lo;\n"                                                             \
  "  if (d <= 0.0) return vec3(0.0, 0.0, l);\n"                                        \
  "  float s = l < 0.5 ? d / (hi + lo) : d / (2.0 - hi - lo);\n"                       \
  "  float h;\n"                                                                       \
  "  if (hi == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6.0 : 0.0);\n"                  \
  "  else if (hi == c.g) h = (c.b - c.r) / d + 2.0;\n"                                 \
  "  else h = (c.r - c.g) / d + 4.0;\n"                                                \
  "  return vec3(h / 6.0, s, l);\n"                                                    \
  "}\n"                                                                                \
  "float vh_hue2rgb(float p, float q, float t) {\n"                                    \
  "  if (t < 0.0) t += 1.0;\n"                                                         \
  "  if (t > 1.0) t -= 1.0;\n"                                                         \
  "  if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;\n"                               \
  "  if (t < 0.5) return q;\n"                                                         \
  "  if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;\n"                 \
  "  return p;\n"                                                                      \
  "}\n"                                                                                \
  "vec3 vh_hsl2rgb(vec3 hsl) {\n"                                                      \
  "  if (hsl.y <= 0.0) return vec3(hsl.z);\n"                                          \
  "  float q = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : hsl.z + hsl.y - hsl.z * hsl.y;\n" \
  "  float p = 2.0 * hsl.z - q;\n"                                                     \
  "  return vec3(vh_hue2rgb(p, q, hsl.x + 1.0 / 3.0), vh_hue2rgb(p, q, hsl.x),\n"      \
  "              vh_hue2rgb(p, q, hsl.x - 1.0 / 3.0));\n"                              \
  "}\n"

// A mask blend in HSL: `PICK` builds the result's (hue, saturation,
// lightness) from `t` (the texel's) and `m` (the mask's). Where mask or
// texel is fully transparent the texel shows as it is.
#define VH_SHADER_HSL_MASK(PICK)                                               \
  "varying lowp vec4 v_colour;\n"                                              \
  "varying mediump vec2 v_texCoord;\n"                                         \
  "uniform sampler2D u_mask;\n" VH_SHADER_HSL                                  \
  "void main() {\n"                                                            \
  "  vec4 T = texture2D(u_texture, v_texCoord);\n"                             \
  "  vec4 M = texture2D(u_mask, v_texCoord);\n"                                \
  "  if (M.a == 0.0 || T.a == 0.0) { gl_FragColor = v_colour * T; return; }\n" \
  "  vec3 t = vh_rgb2hsl(T.rgb);\n"                                            \
  "  vec3 m = vh_rgb2hsl(M.rgb);\n"                                            \
  "  gl_FragColor = v_colour * vec4(vh_hsl2rgb(" PICK                          \
  "), T.a);\n"                                                                 \
  "}\n"

// Texel (0.8, 0.2, 0.2) is HSL (0, 0.6, 0.5) and a blue mask (0, 0, 1) has hue 4/6, so the result
// is (0.2, 0.2, 0.8). A grey mask has hue 0, which turns a coloured texel red; a grey texel has
// saturation 0 and stays grey. Mask alpha is only compared with 0, so a half-transparent mask
// still blends in full.
const char* const vhshader_sprite_hue_frag = VH_SHADER_HSL_MASK("vec3(m.x, t.y, t.z)");
// A grey mask takes all colour out of the texel. A grey texel counts as hue 0, so a saturated mask
// tints it red: (0.5, 0.5, 0.5) under a mask of saturation 1 becomes (1, 0, 0).
const char* const vhshader_sprite_saturation_frag = VH_SHADER_HSL_MASK("vec3(t.x, m.y, t.z)");
// Only the texel's lightness survives. Under a grey mask the texel (0.8, 0.2, 0.2) turns into
// plain grey 0.5, because saturation 0 makes the conversion back return the lightness on all three
// channels.
const char* const vhshader_sprite_color_frag = VH_SHADER_HSL_MASK("vec3(m.x, m.y, t.z)");
// Texel (0.8, 0.2, 0.2) under a mask of grey 0.25 keeps hue 0 and saturation 0.6 and becomes (0.4,
// 0.1, 0.1). A white mask gives white and a black one black, whatever the texel's hue.
const char* const vhshader_sprite_luminosity_frag = VH_SHADER_HSL_MASK("vec3(t.x, t.y, m.z)");

// Opens main and leaves it open: text that follows must write gl_FragColor from T and M and close
// the brace. There is no early exit for a transparent mask as in the HSL blends. A mask texel of 0
// in all channels therefore makes the plain product 0, while 1 - (1 - T)(1 - M) gives back the
// texel. The text uses u_texture without declaring it and sets no default float precision, so both
// have to stand in front of it when it is compiled.
#define VH_SHADER_MASK_HEAD                        \
  "varying lowp vec4 v_colour;\n"                  \
  "varying mediump vec2 v_texCoord;\n"             \
  "uniform sampler2D u_mask;\n"                    \
  "void main() {\n"                                \
  "  vec4 T = texture2D(u_texture, v_texCoord);\n" \
  "  vec4 M = texture2D(u_mask, v_texCoord);\n"

// The product of texel and mask, alpha included.
const char* const vhshader_sprite_screen_frag = VH_SHADER_MASK_HEAD
    "  gl_FragColor = v_colour * T * M;\n"
    "}\n";

// 1 - (1 - T)(1 - M) on the colour, the texel's alpha.
const char* const vhshader_sprite_multiply_frag = VH_SHADER_MASK_HEAD
    "  gl_FragColor = v_colour * vec4(vec3(1.0) - (vec3(1.0) - T.rgb) * (vec3(1.0) - M.rgb), T.a);\n"
    "}\n";

// Both formulas are worked out for all channels, then lessThan, turned into 0 or 1, makes mix pick
// one of them per channel. With M = 0.6, T = 0.25 gives 2 * 0.25 * 0.6 = 0.3 and T = 0.75 gives 1
// - 2 * 0.25 * 0.4 = 0.8. At T = 0.5 both formulas equal M, so there is no jump where they meet.
const char* const vhshader_sprite_overlay_frag = VH_SHADER_MASK_HEAD
    "  vec3 lowPart = 2.0 * T.rgb * M.rgb;\n"
    "  vec3 highPart = vec3(1.0) - 2.0 * (vec3(1.0) - T.rgb) * (vec3(1.0) - M.rgb);\n"
    "  gl_FragColor = v_colour * vec4(mix(highPart, lowPart, vec3(lessThan(T.rgb, vec3(0.5)))), T.a);\n"
    "}\n";

// The hue comes from c_mask alone, while saturation and lightness are products of texel, c_mask
// and scale. A pure colour has lightness 0.5, so it halves the texel's lightness at l_scale 1:
// blue over (0.8, 0.2, 0.2) gives (0.1, 0.1, 0.4), and l_scale 2 gives (0.2, 0.2, 0.8). Grey
// texels stay grey, since their saturation of 0 wipes out the product; a white c_mask likewise
// leaves only the texel's grey lightness. The scales are not clamped here.
const char* const vhshader_sprite_color_hsl_frag =
    "varying lowp vec4 v_colour;\n"
    "varying mediump vec2 v_texCoord;\n"
    "uniform float s_scale;\n"
    "uniform float l_scale;\n"
    "uniform vec3 c_mask;\n" VH_SHADER_HSL
    "void main() {\n"
    "  vec4 T = texture2D(u_texture, v_texCoord);\n"
    "  vec3 t = vh_rgb2hsl(T.rgb);\n"
    "  vec3 c = vh_rgb2hsl(c_mask);\n"
    "  vec3 hsl = vec3(c.x, c.y * t.y * s_scale, t.z * c.z * l_scale);\n"
    "  gl_FragColor = v_colour * vec4(vh_hsl2rgb(hsl), T.a);\n"
    "}\n";

// Samples from -R + s while below R, in steps of s, on both axes, weighted
// (R - |x|)(R - |y|).
const char* const vhshader_sprite_blur_frag =
    "varying lowp vec4 v_colour;\n"
    "varying mediump vec2 v_texCoord;\n"
    "uniform vec2 resolution;\n"
    "uniform float blurRadius;\n"
    "uniform float sampleNum;\n"
    "uniform float sampleStep;\n"
    "void main() {\n"
    "  vec4 sum = vec4(0.0);\n"
    "  float total = 0.0;\n"
    "  for (int i = 1; i < 64; ++i) {\n"
    "    float x = -blurRadius + sampleStep * float(i);\n"
    "    if (x >= blurRadius) break;\n"
    "    for (int j = 1; j < 64; ++j) {\n"
    "      float y = -blurRadius + sampleStep * float(j);\n"
    "      if (y >= blurRadius) break;\n"
    "      float w = (blurRadius - abs(x)) * (blurRadius - abs(y));\n"
    "      sum += w * texture2D(u_texture, v_texCoord + vec2(x * resolution.x, y * resolution.y));\n"
    "      total += w;\n"
    "    }\n"
    "  }\n"
    "  vec4 c = total > 0.0 ? sum / total : texture2D(u_texture, v_texCoord);\n"
    "  gl_FragColor = v_colour * c;\n"
    "}\n";

// Offsets -10/3 .. 10/3 pixels in steps of 5/3; weights (1, 2, 3, 2, 1) on
// each axis times 25/9, 225 in all.
const char* const vhshader_sprite_blurquick_frag =
    "varying lowp vec4 v_colour;\n"
    "varying mediump vec2 v_texCoord;\n"
    "uniform vec2 resolution;\n"
    "void main() {\n"
    "  vec4 sum = vec4(0.0);\n"
    "  for (int i = 0; i < 5; ++i) {\n"
    "    float x = (float(i) - 2.0) * (5.0 / 3.0);\n"
    "    float wx = 3.0 - abs(float(i) - 2.0);\n"
    "    for (int j = 0; j < 5; ++j) {\n"
    "      float y = (float(j) - 2.0) * (5.0 / 3.0);\n"
    "      float w = wx * (3.0 - abs(float(j) - 2.0)) * (25.0 / 9.0);\n"
    "      sum += w * texture2D(u_texture, v_texCoord + vec2(x * resolution.x, y * resolution.y));\n"
    "    }\n"
    "  }\n"
    "  gl_FragColor = v_colour * (sum / 225.0);\n"
    "}\n";

// Cells on the window's pixel grid; the vertex colour is not applied.
const char* const vhshader_sprite_mosaic_frag =
    "varying lowp vec4 v_colour;\n"
    "varying mediump vec2 v_texCoord;\n"
    "uniform vec2 resolution;\n"
    "uniform float mosaic;\n"
    "void main() {\n"
    "  vec2 offset = mod(gl_FragCoord.xy, mosaic);\n"
    "  vec4 sum = vec4(0.0);\n"
    "  float count = 0.0;\n"
    "  for (int i = 0; i < 64; ++i) {\n"
    "    if (float(i) >= mosaic) break;\n"
    "    for (int j = 0; j < 64; ++j) {\n"
    "      if (float(j) >= mosaic) break;\n"
    "      sum += texture2D(u_texture, v_texCoord - (offset + vec2(float(i), float(j))) / resolution);\n"
    "      count += 1.0;\n"
    "    }\n"
    "  }\n"
    "  gl_FragColor = count > 0.0 ? sum / count : texture2D(u_texture, v_texCoord);\n"
    "}\n";
