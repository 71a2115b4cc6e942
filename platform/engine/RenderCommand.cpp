/*
 * Fills commands with the state they need at execution, so that matrix stack changes after queuing
 * do not affect them. Each init goes through initBase, which reads the projection from the
 * renderer; the model-view is either passed in or taken from the stack.
 */
#include "engine/RenderCommand.h"

#include "engine/Renderer.h"

namespace engine {

void RenderCommand::initBase(float globalZOrder, const Mat4& modelView, uint32_t flags) {
  m_globalZOrder = globalZOrder;
  m_modelView = modelView;
  m_projection = Renderer::getInstance()->getMatrix(Renderer::MatrixStack::PROJECTION);
  m_flags = flags;
}

void QuadCommand::init(float globalZOrder, Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quads, size_t quadCount, const Mat4& modelView, uint32_t flags) {
  initBase(globalZOrder, modelView, flags);
  m_texture = texture;
  m_state = state;
  m_blend = blend;
  // Only the address is stored, so changes made to the quads before execution are still seen.
  m_quads = quads;
  m_quadCount = quadCount;
}

void CustomCommand::init(float globalZOrder, const Mat4& modelView, uint32_t flags) {
  initBase(globalZOrder, modelView, flags);
}

void CustomCommand::init(float globalZOrder) {
  init(globalZOrder, Renderer::getInstance()->getMatrix(Renderer::MatrixStack::MODELVIEW), 0);
}

void GroupCommand::init(float globalZOrder) {
  initBase(globalZOrder, Renderer::getInstance()->getMatrix(Renderer::MatrixStack::MODELVIEW), 0);
}

void ScissorCommand::initPush(float globalZOrder, const Rect& rect, const Mat4& modelView) {
  // One class serves both ends of a clip, so the type is set on each init; a pop leaves m_rect
  // untouched.
  m_type = Type::SCISSOR_PUSH;
  initBase(globalZOrder, modelView, 0);
  m_rect = rect;
}

void ScissorCommand::initPop(float globalZOrder) {
  m_type = Type::SCISSOR_POP;
  initBase(globalZOrder, Renderer::getInstance()->getMatrix(Renderer::MatrixStack::MODELVIEW), 0);
}

}  // namespace engine
