/*
 * Gives the defaults of an action that is done at once, and turns seconds into the fraction that
 * update takes.
 */
#include "engine/Action.h"

namespace engine {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
  m_originalTarget = target;
  m_target = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

void FiniteTimeAction::updateTo(double seconds, bool end) {
  // Without a duration there is nothing to divide by, so it counts as finished.
  if (end || m_duration <= 0) {
    update(1.0f);
    return;
  }
  update(static_cast<float>(seconds / m_duration));
}

}  // namespace engine
