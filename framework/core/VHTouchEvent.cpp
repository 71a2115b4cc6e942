/*
 * Passes click questions on to the owning node and decides whether a touch has been dragged far
 * and straight enough in a direction. The direction tests differ only in the sign and axes they
 * give to one shared check.
 */
#include "framework/core/VHTouchEvent.h"

#include <cmath>

#include "framework/core/VHBase.h"

// Without an owner the answer is false, and setIsClick does nothing.
bool VHTouchEvent::isClick() const { return owner && owner->isClick(); }

void VHTouchEvent::setIsClick(bool click) {
  if (owner) owner->setIsClick(click);
}

namespace {
// `main` is the signed distance along the tested direction (already
// oriented), `along` and `cross` the absolute values for the ratio.
bool dragOut(float main, float along, float cross, float maxCross, float r, float m, float d) {
  // With (20, 50, 10) the ratio must exceed 0.4: 30 along and 40 across passes with 0.75. The
  // cross limit uses the peak, so a finger that strayed 60 across stays refused after coming back.
  return main > d && maxCross < m && along / cross > r / m;
}
}  // namespace

bool VHTouchEvent::isDragOutLeft(float r, float m, float d) const {
  const engine::Vec2& v = worldDeltaFromBegin;
  return dragOut(-v.x, std::fabs(v.x), std::fabs(v.y), maxWorldDelta.y, r, m, d);
}

bool VHTouchEvent::isDragOutRight(float r, float m, float d) const {
  const engine::Vec2& v = worldDeltaFromBegin;
  return dragOut(v.x, std::fabs(v.x), std::fabs(v.y), maxWorldDelta.y, r, m, d);
}

bool VHTouchEvent::isDragOutLeftRight(float r, float m, float d) const {
  const engine::Vec2& v = worldDeltaFromBegin;
  return dragOut(std::fabs(v.x), std::fabs(v.x), std::fabs(v.y), maxWorldDelta.y, r, m, d);
}

bool VHTouchEvent::isDragOutUp(float r, float m, float d) const {
  const engine::Vec2& v = worldDeltaFromBegin;
  // World y grows upward, so up is the positive side.
  return dragOut(v.y, std::fabs(v.y), std::fabs(v.x), maxWorldDelta.x, r, m, d);
}

bool VHTouchEvent::isDragOutDown(float r, float m, float d) const {
  const engine::Vec2& v = worldDeltaFromBegin;
  return dragOut(-v.y, std::fabs(v.y), std::fabs(v.x), maxWorldDelta.x, r, m, d);
}

bool VHTouchEvent::isDragOutUpDown(float r, float m, float d) const {
  const engine::Vec2& v = worldDeltaFromBegin;
  return dragOut(std::fabs(v.y), std::fabs(v.y), std::fabs(v.x), maxWorldDelta.x, r, m, d);
}

bool VHTouchEvent::isDragOut(float r, float m, float d) const {
  return isDragOutLeftRight(r, m, d) || isDragOutUpDown(r, m, d);
}
