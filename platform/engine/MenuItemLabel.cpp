/*
 * Shows a node as a menu entry and marks its state by scale and colour. selected() stores the
 * current scale in m_originalScale, from which unselected() restores it and rect() computes the
 * tap area.
 */
#include "engine/MenuItemLabel.h"

#include "engine/InitCreate.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
  return createInitialised<MenuItemLabel>([&](MenuItemLabel* i) { return i->initWithLabel(label, callback); });
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
  if (!label || !initWithCallback(callback)) return false;
  m_originalScale = 1;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  setLabel(label);
  return true;
}

void MenuItemLabel::setLabel(Node* label) {
  // Removing the same node first could release its last reference before it is added again.
  if (label == m_label) return;
  if (m_label) removeChild(m_label, true);
  m_label = label;
  if (m_label) {
    m_label->setAnchorPoint(Vec2::ZERO);
    m_label->setPosition(Vec2::ZERO);
    addChild(m_label);
  }
  updateSize();
}

void MenuItemLabel::updateSize() { setContentSize(m_label ? m_label->getContentSize() : Size()); }

// The tap area stays the unscaled one while the item is blown up.
Rect MenuItemLabel::rect() const {
  if (!m_selected) return getBoundingBox();
  Size size = getContentSize();
  float s = m_originalScale;
  // With size 100 x 40, scale 1 and a middle anchor at (0, 0), this stays (-50, -20, 100, 40)
  // although the item is drawn at 120 x 48.
  return Rect(m_position.x - size.width * m_anchorPoint.x * s, m_position.y - size.height * m_anchorPoint.y * s,
              size.width * s, size.height * s);
}

void MenuItemLabel::selected() {
  if (!m_enabled) return;
  // A repeated call must not save the enlarged scale, or the item would grow to 1.44.
  if (!m_selected) m_originalScale = getScale();
  MenuItem::selected();
  setScale(m_originalScale * kSelectedScale);
}

void MenuItemLabel::unselected() {
  if (!m_enabled) return;
  if (m_selected) setScale(m_originalScale);
  MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  if (!enabled) {
    // Must run while the item is still enabled, since unselected() returns early on a disabled
    // one.
    if (m_selected) unselected();
    m_colorBackup = getColor();
    setColor(m_disabledColor);
  } else {
    setColor(m_colorBackup);
  }
  MenuItem::setEnabled(enabled);
}

}  // namespace engine
