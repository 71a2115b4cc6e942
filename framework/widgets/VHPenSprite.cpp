/*
 * Draws a brush sprite either through the renderer's queue or straight through GL, choosing by the
 * canvas switch at each draw. The direct path applies the program and matrices, sets the GL state,
 * and sends the sprite's quad from client memory. It then tells the renderer to forget its cached
 * state.
 */
#include "framework/widgets/VHPenSprite.h"

#include <GLES2/gl2.h>

#include <cstddef>

#include "engine/GLContext.h"
#include "engine/GLProgramCache.h"
#include "engine/InitCreate.h"
#include "engine/Renderer.h"
#include "framework/widgets/VHCanvas.h"

using engine::GLProgram;
using engine::GLProgramCache;

GLProgram* VHPenSprite::mvpProgram() {
  // Looked up once: a stamp drawn at once allocates nothing.
  if (!m_mvpProgram)
    m_mvpProgram = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR);
  return m_mvpProgram.get();
}

VHPenSprite* VHPenSprite::create(const std::string& file) {
  return engine::createInitialised<VHPenSprite>([&](VHPenSprite* s) { return s->initWithFile(file); });
}

VHPenSprite* VHPenSprite::createWithTexture(engine::Texture2D* texture) {
  // The null check comes first, so a missing texture fails the init without reaching the sprite's
  // own.
  return engine::createInitialised<VHPenSprite>(
      [&](VHPenSprite* s) { return texture && s->engine::Sprite::initWithTexture(texture); });
}

bool VHPenSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
  if (!engine::Sprite::initWithTexture(texture, rect, rotated)) return false;
  if (!VHCanvas::isUseRenderQueueMode()) {
    // A missing program does not fail the init; drawAtOnce looks it up again.
    if (GLProgram* program = mvpProgram()) setGLProgram(program);
  }
  return true;
}

void VHPenSprite::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
  if (VHCanvas::isUseRenderQueueMode()) {
    engine::Sprite::draw(renderer, transform, flags);
    return;
  }
  drawAtOnce(renderer, transform);
}

void VHPenSprite::drawAtOnce(engine::Renderer* renderer, const engine::Mat4& transform) {
  // All checks come before the first GL call, so a skipped draw leaves the GL state untouched.
  if (!renderer || !engine::GLContext::isCurrent() || !m_texture) return;
  if (m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
  GLProgram* program = mvpProgram();
  if (!program) return;
  // A sprite made in queue mode may still carry another program, which would not suit the matrices
  // applied below.
  if (getGLProgram() != program) setGLProgram(program);
  engine::GLProgramState* state = getGLProgramState();
  if (!state) return;
  state->apply(renderer->getMatrix(engine::Renderer::MatrixStack::PROJECTION), transform);

  glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
  glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
  glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_texture->getName());
  glEnable(GL_BLEND);
  glBlendFunc(m_blendFunc.src, m_blendFunc.dst);
  // With no buffer bound, the pointers below are read as client memory addresses; with one bound
  // they would count as offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  // tl, bl, tr, br: a triangle strip as they lie.
  const auto* base = reinterpret_cast<const uint8_t*>(&m_quad);
  const GLsizei stride = sizeof(engine::V3F_C4B_T2F);
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(engine::V3F_C4B_T2F, vertices));
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        base + offsetof(engine::V3F_C4B_T2F, colors));
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(engine::V3F_C4B_T2F, texCoords));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // The renderer's idea of bound program, texture and blend is stale now.
  renderer->invalidateStateCache();
}
