/*
 * Interval actions that move a ProgressTimer's percentage linearly. ProgressTo reads its start
 * value from the target when it starts, while ProgressFromTo carries both ends from init. Both
 * write through one helper that ignores other kinds of node.
 */
#include "engine/ActionProgressTimer.h"

#include "engine/ProgressTimer.h"

namespace engine {

namespace {

void setPercentOf(Node* target, float percent) {
  // dynamic_cast gives null for a null target as well, so neither case needs its own check.
  if (auto* timer = dynamic_cast<ProgressTimer*>(target)) timer->setPercentage(percent);
}

}  // namespace

ProgressTo* ProgressTo::create(float duration, float percent) { return createObject<ProgressTo>(duration, percent); }

bool ProgressTo::init(float duration, float percent) {
  m_to = percent;
  return initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const { return create(getDuration(), m_to); }
ProgressTo* ProgressTo::reverse() const { return clone(); }

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* timer = dynamic_cast<ProgressTimer*>(target);
  // Read at each start, so a rerun begins from the percentage then shown.
  m_from = timer ? timer->getPercentage() : 0;
}

// From 20 to 80, t = 0.25 gives 20 + 60 * 0.25 = 35.
void ProgressTo::update(float t) { setPercentOf(m_target, m_from + (m_to - m_from) * t); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
  return createObject<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
  m_from = fromPercent;
  m_to = toPercent;
  return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(getDuration(), m_from, m_to); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(getDuration(), m_to, m_from); }

void ProgressFromTo::update(float t) { setPercentOf(m_target, m_from + (m_to - m_from) * t); }

}  // namespace engine
