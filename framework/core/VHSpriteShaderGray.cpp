#include "framework/core/VHSpriteShaderGray.h"

#include "framework/core/VHSpriteShader.h"

const char* const vhshader_sprite_gray_frag = R"(
varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;
void main() {
  vec4 c = v_colour * texture2D(u_texture, v_texCoord);
  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(g, g, g, c.a);
}
)";

engine::GLProgram* VHSpriteShaderGray::getShader() { return VHSpriteShader::addShader("gray", vhshader_sprite_gray_frag); }

// No engine node takes a program until the engine draws pictures; the grey
// switch of sprites goes here then.
bool VHSpriteShaderGray::setNodeGray(engine::Node*, bool) { return false; }
