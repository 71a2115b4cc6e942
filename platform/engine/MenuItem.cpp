/*
 * Keeps the callback and the enabled and selected flags of a menu entry; a subclass overrides the
 * virtual hooks to add a look.
 */
#include "engine/MenuItem.h"

#include "engine/InitCreate.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) {
  return createInitialised<MenuItem>([&](MenuItem* i) { return i->initWithCallback(callback); });
}

bool MenuItem::initWithCallback(const Callback& callback) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  m_callback = callback;
  m_enabled = true;
  m_selected = false;
  return true;
}

void MenuItem::activate() {
  // An empty std::function would throw when called, so an item without a callback does nothing.
  if (!m_enabled || !m_callback) return;
  // Holds the item in case the callback drops the last other reference to it.
  RefPtr<MenuItem> keep(this);
  Callback callback = m_callback;  // the callback may replace itself
  callback(this);
}

void MenuItem::selected() { m_selected = true; }
void MenuItem::unselected() { m_selected = false; }
void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

Rect MenuItem::rect() const { return getBoundingBox(); }

}  // namespace engine
