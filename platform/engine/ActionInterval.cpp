/*
 * Turns elapsed seconds into node positions along lines, hops and curves. step() keeps the clock
 * and hands it to updateTo(); the position then follows from update(t), with t the fraction of the
 * duration. startWithTarget() has to run first, as it records the start position the path is built
 * on. MoveBy, JumpBy, BezierBy and MoveTo also remember the position they last wrote, so that
 * movement from elsewhere shifts their path; JumpTo and BezierTo overwrite such movement.
 */
#include "engine/ActionInterval.h"

#include <cmath>

#include "engine/TweenFunction.h"

namespace engine {

// ---- ActionInterval ----

bool ActionInterval::initWithDuration(float duration) {
  m_duration = (duration > 0) ? duration : 0;  // also catches NaN
  m_elapsed = 0;
  m_firstTick = true;
  m_reachedEnd = false;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_elapsed = 0;
  m_firstTick = true;
  m_reachedEnd = false;
}

void ActionInterval::step(float dt) {
  if (m_firstTick) {
    m_firstTick = false;
    m_elapsed = 0;
  } else {
    m_elapsed += dt;
  }
  // With a duration of 0.05 and steps of 0.02 the clock reads 0, 0.02, 0.04, 0.06: the fourth step
  // ends the action and passes on 0.05, not 0.06.
  m_reachedEnd = m_elapsed >= m_duration - kTimeEpsilon;
  updateTo(m_reachedEnd ? m_duration : m_elapsed, m_reachedEnd);
}

// ---- DelayTime ----

DelayTime* DelayTime::create(float duration) { return createObject<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(getDuration()); }
DelayTime* DelayTime::reverse() const { return clone(); }

// ---- MoveBy / MoveTo ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createObject<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
  m_positionDelta = delta;
  return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), m_positionDelta); }
MoveBy* MoveBy::reverse() const { return create(getDuration(), -m_positionDelta); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both start out equal, so the first update sees only movement made after this point.
  if (target) m_previousPosition = m_startPosition = target->getPosition();
}

// Example in x with a delta of 10 from 0: t = 0.5 writes 5, something else moves the node to 7, so
// the start becomes 2 and t = 0.6 writes 8.
void MoveBy::update(float t) {
  if (!m_target) return;
  // Whatever moved the node since our last update is kept.
  m_startPosition += m_target->getPosition() - m_previousPosition;
  Vec2 p = m_startPosition + m_positionDelta * t;
  m_target->setPosition(p);
  // Has to be the position just written, or the next update would take this action's own movement
  // for someone else's.
  m_previousPosition = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createObject<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
  m_endPosition = position;
  // The delta depends on where the node stands, so it stays zero until startWithTarget().
  return MoveBy::init(duration, Vec2::ZERO);
}

MoveTo* MoveTo::clone() const { return create(getDuration(), m_endPosition); }
MoveTo* MoveTo::reverse() const { return clone(); }

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Needs the start position recorded by the call above. MoveTo::update() blends the two end
  // points instead of reading this delta.
  m_positionDelta = m_endPosition - m_startPosition;
  // A shift gathered in an earlier run must not carry over into this one.
  m_drift = Vec2::ZERO;
}

// From 0 to 10 in x: t = 0.5 writes 5, a drag to 8 makes the drift 3, and t = 1 writes 13. The
// node lands on m_endPosition itself only if the drift is zero.
void MoveTo::update(float t) {
  if (!m_target) return;
  // Like a move-by, whatever moved the node meanwhile (a finger's drag) is
  // kept: the whole path shifts by it. Weighted form: exact at both ends.
  m_drift += m_target->getPosition() - m_previousPosition;
  Vec2 p = m_startPosition * (1 - t) + m_endPosition * t + m_drift;
  m_target->setPosition(p);
  m_previousPosition = p;
}

// ---- JumpBy / JumpTo ----

namespace {
// Each hop is a parabola, zero at both ends and `height` in the middle. With 2 jumps of 40, t =
// 0.125 gives 30, t = 0.25 gives 40, and t = 0.5 and t = 1 give 0.
float hopHeight(float t, float height, int jumps) {
  if (jumps <= 0) return 0;
  float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
  // fmod keeps the sign of t, which an overshooting ease can make negative; -0.25 becomes 0.75, so
  // the hop does not turn into a dip.
  if (frac < 0) frac += 1;
  return height * 4 * frac * (1 - frac);
}
}  // namespace

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return createObject<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
  m_delta = delta;
  m_height = height;
  m_jumps = jumps;
  return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(getDuration(), m_delta, m_height, m_jumps); }
// Only the travel is negated; the hops keep their height and direction.
JumpBy* JumpBy::reverse() const { return create(getDuration(), -m_delta, m_height, m_jumps); }

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) m_previousPosition = m_startPosition = target->getPosition();
}

void JumpBy::update(float t) {
  if (!m_target) return;
  m_startPosition += m_target->getPosition() - m_previousPosition;
  Vec2 p = m_startPosition + Vec2(m_delta.x * t, m_delta.y * t + hopHeight(t, m_height, m_jumps));
  m_target->setPosition(p);
  m_previousPosition = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return createObject<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
  m_endPosition = position;
  return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

JumpTo* JumpTo::clone() const { return create(getDuration(), m_endPosition, m_height, m_jumps); }
JumpTo* JumpTo::reverse() const { return clone(); }

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  m_delta = m_endPosition - m_startPosition;
}

// Written from the fixed start without looking at the node's current position. The hop is 0 at t =
// 1, which leaves exactly the end position.
void JumpTo::update(float t) {
  if (!m_target) return;
  Vec2 p = m_startPosition * (1 - t) + m_endPosition * t;
  p.y += hopHeight(t, m_height, m_jumps);
  m_target->setPosition(p);
}

// ---- BezierBy / BezierTo ----

namespace {
Vec2 bezierPoint(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, float t) {
  return {tweenfunc::bezierAt(a.x, b.x, c.x, d.x, t), tweenfunc::bezierAt(a.y, b.y, c.y, d.y, t)};
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  return createObject<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
  m_config = config;
  return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(getDuration(), m_config); }

// Points are relative to the start, and the reversed curve starts at the old end, so the control
// points swap and the old end is subtracted from each. End (10, 0) with controls (2, 5) and (8, 5)
// becomes end (-10, 0) with controls (-2, 5) and (-8, 5).
BezierBy* BezierBy::reverse() const {
  BezierConfig r;
  r.endPosition = -m_config.endPosition;
  r.controlPoint_1 = m_config.controlPoint_2 - m_config.endPosition;
  r.controlPoint_2 = m_config.controlPoint_1 - m_config.endPosition;
  return create(getDuration(), r);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) m_previousPosition = m_startPosition = target->getPosition();
}

void BezierBy::update(float t) {
  if (!m_target) return;
  m_startPosition += m_target->getPosition() - m_previousPosition;
  Vec2 p = m_startPosition +
           bezierPoint(Vec2::ZERO, m_config.controlPoint_1, m_config.controlPoint_2, m_config.endPosition, t);
  m_target->setPosition(p);
  m_previousPosition = p;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return createObject<BezierTo>(duration, config);
}

BezierTo* BezierTo::clone() const { return create(getDuration(), m_config); }
// The subtraction in BezierBy::reverse() suits relative points only; these are absolute.
BezierTo* BezierTo::reverse() const { return clone(); }

// Uses the start position recorded by the inherited startWithTarget() as the first point of the
// curve.
void BezierTo::update(float t) {
  if (!m_target) return;
  m_target->setPosition(
      bezierPoint(m_startPosition, m_config.controlPoint_1, m_config.controlPoint_2, m_config.endPosition, t));
}

}  // namespace engine
