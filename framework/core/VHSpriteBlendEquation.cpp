/*
 * Draws a sprite between two queued commands, so the blend equation changes when the renderer
 * executes its queue and not while visit runs. The first command saves the equation in force and
 * sets the sprite's own; the second puts the saved one back if the first made a switch. The saved
 * equation and the switched flag link the two, so they have to run in that order.
 */
#include "framework/core/VHSpriteBlendEquation.h"

#include "engine/InitCreate.h"
#include "engine/Renderer.h"

VHSpriteBlendEquation* VHSpriteBlendEquation::create(const char* file) {
  return engine::createInitialised<VHSpriteBlendEquation>(
      [&](VHSpriteBlendEquation* s) { return s->initWithFile(file, true); });
}

VHSpriteBlendEquation::VHSpriteBlendEquation() : m_previousEquation(engine::gl::FUNC_ADD) {
  m_beforeVisitCommand.func = [this](const engine::Mat4&, uint32_t) { onBeforeVisitScissor(); };
  m_afterVisitCommand.func = [this](const engine::Mat4&, uint32_t) { onAfterVisitScissor(); };
}

// Like the other two setters, returns the sprite itself so that calls can be chained.
VHSpriteBlendEquation* VHSpriteBlendEquation::setBlendGlFuncAdd() {
  m_blendMode = kBlendAdd;
  return this;
}

VHSpriteBlendEquation* VHSpriteBlendEquation::setBlendGlFuncSubtract() {
  m_blendMode = kBlendSubtract;
  return this;
}

VHSpriteBlendEquation* VHSpriteBlendEquation::setBlendGlFuncReverseSutract() {
  m_blendMode = kBlendReverseSubtract;
  return this;
}

void VHSpriteBlendEquation::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                                  uint32_t parentFlags) {
  // Nothing to switch when nothing draws or the equation is the engine's.
  if (!renderer || !isVisible() || m_blendMode == kBlendAdd) {
    VHSprite::visit(renderer, parentTransform, parentFlags);
    return;
  }
  m_beforeVisitCommand.init(getGlobalZOrder());
  m_beforeVisitCommand.setOwner(this);
  renderer->addCommand(&m_beforeVisitCommand);
  VHSprite::visit(renderer, parentTransform, parentFlags);
  m_afterVisitCommand.init(getGlobalZOrder());
  m_afterVisitCommand.setOwner(this);
  renderer->addCommand(&m_afterVisitCommand);
}

void VHSpriteBlendEquation::onBeforeVisitScissor() {
  engine::Renderer* renderer = engine::Renderer::getInstance();
  // Read when the command runs, not at the visit. With an outer sprite in subtract and an inner
  // one in reverse subtract, the inner one saves FUNC_SUBTRACT and later restores it.
  m_previousEquation = renderer->getBlendEquation();
  // The mode is checked again because it may have become add since the visit; then no equation is
  // set and the command after has nothing to undo.
  m_switched = m_blendMode == kBlendSubtract || m_blendMode == kBlendReverseSubtract;
  if (m_blendMode == kBlendSubtract) renderer->setBlendEquation(engine::gl::FUNC_SUBTRACT);
  if (m_blendMode == kBlendReverseSubtract) renderer->setBlendEquation(engine::gl::FUNC_REVERSE_SUBTRACT);
}

void VHSpriteBlendEquation::onAfterVisitScissor() {
  // Keyed on what the command before did, not on the mode now: the mode may
  // have changed since the visit.
  if (!m_switched) return;
  m_switched = false;
  engine::Renderer::getInstance()->setBlendEquation(m_previousEquation);
}
