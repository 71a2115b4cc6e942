/*
 * Drives a second pen alongside the inherited one by running each forwarded call on the base class
 * first and then on m_second. Each pen keeps its own stroke state and sprite pool, so starts, ends
 * and batch resets have to reach both.
 */
#include "framework/widgets/VHPenDouble.h"

#include "engine/InitCreate.h"

VHPenDouble* VHPenDouble::create(const std::string& file, uint8_t opacity, const std::string& secondFile) {
  return engine::createInitialised<VHPenDouble>(
      [&](VHPenDouble* pen) { return pen->initDouble(file, opacity, secondFile); });
}

bool VHPenDouble::initDouble(const std::string& file, uint8_t opacity, const std::string& secondFile) {
  if (!init(file)) return false;
  setPenOpacity(opacity);
  // m_second is null until here, and the forwarding methods use it unchecked, so VHPen::init must
  // not call any of them.
  m_second = VHPen::create(secondFile);
  if (!m_second) return false;
  addChild(m_second, 1);
  return true;
}

void VHPenDouble::setPenRender(engine::RenderTexture* first, engine::RenderTexture* second) {
  // Each render is opened by its own pen's beginDraw, and only during a continuous line.
  setDrawContinuousLineRender(first);
  m_second->setDrawContinuousLineRender(second);
}

void VHPenDouble::beginDrawContinuousLine() {
  VHPen::beginDrawContinuousLine();
  m_second->beginDrawContinuousLine();
}

void VHPenDouble::endDrawContinuousLine() {
  VHPen::endDrawContinuousLine();
  m_second->endDrawContinuousLine();
}

void VHPenDouble::drawLine(const engine::Vec2& from, const engine::Vec2& to) {
  VHPen::drawLine(from, to);
  m_second->drawLine(from, to);
}

void VHPenDouble::drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                             const engine::Vec2& p3) {
  VHPen::drawBezier(p0, c1, c2, p3);
  m_second->drawBezier(p0, c1, c2, p3);
}

void VHPenDouble::drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c, const engine::Vec2& p2) {
  // The base version works through the non-virtual _drawBezier, so it does not come back through
  // the drawBezier override and paint the second brush twice.
  VHPen::drawQuadraticBezier(p0, c, p2);
  m_second->drawQuadraticBezier(p0, c, p2);
}

void VHPenDouble::setPenSize(float scale) {
  VHPen::setPenSize(scale);
  m_second->setPenSize(scale);
}

float VHPenDouble::getPenSize() const { return VHPen::getPenSize(); }

void VHPenDouble::setDrawStep(int step) {
  VHPen::setDrawStep(step);
  m_second->setDrawStep(step);
}

void VHPenDouble::resetBatchIndex() {
  VHPen::resetBatchIndex();
  m_second->resetBatchIndex();
}
