/*
 * Carries out actions that change a node in a single stroke. step() marks the action done and
 * calls update(1); each subclass puts its whole effect in update(), which ignores the time it
 * gets. Updates that touch the node do nothing without a target. clone() builds a fresh action
 * from the stored settings, while reverse() builds the opposite or another copy, since no action
 * here records the node's earlier state.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Cleared so that one object can be started and run again.
  m_done = false;
}

void ActionInstant::step(float) {
  // Set before the work, because update() may drop the last reference to this action; no member is
  // touched after it returns.
  m_done = true;
  update(1);
}

Show* Show::create() { return createObject<Show>(); }
void Show::update(float) {
  if (m_target) m_target->setVisible(true);
}
Show* Show::clone() const { return create(); }
// The opposite rather than an undo: reversing a Show that ran on an already visible node still
// hides it.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createObject<Hide>(); }
void Hide::update(float) {
  if (m_target) m_target->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createObject<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
  if (m_target) m_target->setVisible(!m_target->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

Place* Place::create(const Vec2& position) { return createObject<Place>(position); }
bool Place::init(const Vec2& position) {
  m_position = position;
  return true;
}
void Place::update(float) {
  if (m_target) m_target->setPosition(m_position);
}
Place* Place::clone() const { return create(m_position); }
// The position before the move is not recorded, so there is nothing to go back to.
Place* Place::reverse() const { return clone(); }

FlipX* FlipX::create(bool flipped) { return createObject<FlipX>(flipped); }
bool FlipX::init(bool flipped) {
  m_flipped = flipped;
  return true;
}
void FlipX::update(float) {
  if (m_target) m_target->setFlippedX(m_flipped);
}
FlipX* FlipX::clone() const { return create(m_flipped); }
FlipX* FlipX::reverse() const { return create(!m_flipped); }

FlipY* FlipY::create(bool flipped) { return createObject<FlipY>(flipped); }
bool FlipY::init(bool flipped) {
  m_flipped = flipped;
  return true;
}
void FlipY::update(float) {
  if (m_target) m_target->setFlippedY(m_flipped);
}
FlipY* FlipY::clone() const { return create(m_flipped); }
FlipY* FlipY::reverse() const { return create(!m_flipped); }

CallFunc* CallFunc::create(const std::function<void()>& func) { return createObject<CallFunc>(func); }
bool CallFunc::init(const std::function<void()>& func) {
  m_function = func;
  return true;
}
void CallFunc::update(float) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (!m_function) return;
  // The closure may drop the last reference to this action (stopping it or
  // removing its node); both stay alive until it returns.
  RefPtr<CallFunc> keep(this);
  std::function<void()> f = m_function;
  f();
}
CallFunc* CallFunc::clone() const { return create(m_function); }
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) { return createObject<CallFuncN>(func); }
bool CallFuncN::init(const std::function<void(Node*)>& func) {
  m_function = func;
  return true;
}
void CallFuncN::update(float) {
  if (!m_function) return;
  // Same guard as in CallFunc::update(): the closure may release this action while it runs.
  RefPtr<CallFuncN> keep(this);
  std::function<void(Node*)> f = m_function;
  f(m_target);
}
CallFuncN* CallFuncN::clone() const { return create(m_function); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return createObject<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
  m_cleanup = cleanup;
  return true;
}
void RemoveSelf::update(float) {
  // The node may be destroyed here; it clears our target as it goes.
  if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}
RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }
// A removed node is not put back; the reverse removes too, with the same cleanup flag.
RemoveSelf* RemoveSelf::reverse() const { return clone(); }

}  // namespace engine
