/*
 * Tints a picture through uniforms looked up once the program is attached and set again at each
 * shader draw.
 */
#include "framework/core/VHSpriteShaderColorHSL.h"

#include "framework/core/VHSpriteShaderSources.h"

VHSpriteShaderColorHSL* VHSpriteShaderColorHSL::create(const char* file) {
  return createWithFile<VHSpriteShaderColorHSL>(file);
}

const char* VHSpriteShaderColorHSL::getShaderFrag() { return vhshader_sprite_color_hsl_frag; }

void VHSpriteShaderColorHSL::onInitShaderEnded() {
  // Not null here: attachShader stores the program before it calls this.
  engine::GLProgram* program = getShaderProgram();
  m_saturationLocation = program->getUniformLocation("s_scale");
  m_luminosityLocation = program->getUniformLocation("l_scale");
  m_maskColorLocation = program->getUniformLocation("c_mask");
}

void VHSpriteShaderColorHSL::setMaskColor(const engine::Color3B& colour) {
  // For example (255, 51, 0) becomes (1, 0.2, 0).
  m_maskColor = engine::Vec3(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f);
}

void VHSpriteShaderColorHSL::onDrawBindParameters(engine::GLProgramState* state) {
  // A location of -1 means the linked program has no such active uniform, so it is skipped.
  if (m_saturationLocation >= 0) state->setUniformFloat("s_scale", m_saturationScale);
  if (m_luminosityLocation >= 0) state->setUniformFloat("l_scale", m_luminosityScale);
  if (m_maskColorLocation >= 0) state->setUniformVec3("c_mask", m_maskColor);
}
