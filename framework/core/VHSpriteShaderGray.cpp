/*
 * Shows sprites in grey in two separate ways. A created sprite loads its picture and then turns on
 * the grey mode it inherits, while setNodeGray swaps the program state of a sprite that already
 * exists, using the cached "gray" program.
 */
#include "framework/core/VHSpriteShaderGray.h"

#include "engine/GLProgramCache.h"
#include "engine/GLProgramState.h"
#include "engine/InitCreate.h"
#include "engine/Sprite.h"
#include "framework/core/VHSpriteShader.h"

// The weights add up to 1, so white stays white; pure red becomes 0.299 in all three channels.
// Alpha is kept.
const char* const vhshader_sprite_gray_frag = R"(
varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;
void main() {
  vec4 c = v_colour * texture2D(u_texture, v_texCoord);
  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(g, g, g, c.a);
}
)";

VHSpriteShaderGray* VHSpriteShaderGray::create(const char* file) {
  return engine::createInitialised<VHSpriteShaderGray>([&](VHSpriteShaderGray* s) {
    if (!s->initWithFile(file, true)) return false;
    s->onInit();
    return true;
  });
}

void VHSpriteShaderGray::onInit() { setGrayEnabled(true, true); }

engine::GLProgram* VHSpriteShaderGray::getShader() {
  return VHSpriteShader::addShader("gray", vhshader_sprite_gray_frag);
}

bool VHSpriteShaderGray::setNodeGray(engine::Node* node, bool grey) {
  // A null node or one that is not a sprite answers false and is left unchanged; children are not
  // visited.
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (!sprite) return false;
  // Without a context neither program exists: a null state draws the
  // sprite's standard program once there is one.
  engine::GLProgram* program = grey ? getShader()
                                    : engine::GLProgramCache::getInstance()->getGLProgram(
                                          engine::GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
  sprite->setGLProgramState(program ? engine::GLProgramState::create(program) : nullptr);
  return true;
}
