/*
 * Turns one finger's touch sequence into selection and activation of menu items. m_tracking and
 * m_selected carry the state: onTouchBegan sets both, onTouchMoved swaps the selected item as the
 * finger travels, and onTouchEnded or onTouchCancelled clears them. Hit-testing goes through
 * itemForTouch, which works in the menu's own space. A menu that leaves the stage in the middle of
 * a tap drops that tap in onExit.
 */
#include "engine/Menu.h"

#include "android/log.h"
#include "engine/EventDispatcher.h"
#include "engine/InitCreate.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  return createInitialised<Menu>([&](Menu* m) { return m->initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Node::init()) return false;
  setIgnoreAnchorPointForPosition(true);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  // Later items get a higher z-order and so win where items overlap. A null entry is skipped
  // without using up a number: {a, null, b} gives a 0 and b 1.
  int z = 0;
  for (MenuItem* item : items)
    if (item) addChild(item, z++);
  m_listener = EventListenerTouchOneByOne::create();
  m_listener->setSwallowTouches(true);
  // The callbacks capture a bare this; the Node destructor removes the listeners registered for
  // the menu.
  m_listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
  m_listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
  m_listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
  m_listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
  return true;
}

void Menu::addChild(Node* child, int localZOrder, int tag) {
  if (child && !dynamic_cast<MenuItem*>(child)) {
    __android_log_print(ANDROID_LOG_WARN, "engine", "menu: only menu items can be added");
    return;
  }
  Node::addChild(child, localZOrder, tag);
}

// The finger may still be down here. Unselecting restores the item's look, and with m_tracking
// cleared the rest of that touch is ignored and a later one can be claimed.
void Menu::onExit() {
  if (m_selected) m_selected->unselected();
  m_selected.reset();
  m_tracking = false;
  Node::onExit();
}

// Hiding a node leaves its children's own flags untouched, so the whole parent chain has to be
// asked.
bool Menu::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  // The children's rect() is in the menu's space, so the touch point is brought there once for the
  // whole loop.
  Vec2 local = convertToNodeSpace(touch->getLocation());
  // Front-most first: the last child drawn wins.
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // One finger at a time: while m_tracking is set a second touch is refused. Returning false
  // leaves the touch unclaimed and unswallowed.
  if (m_tracking || !m_enabled || !isShownOnScreen()) return false;
  MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  m_selected = item;
  m_tracking = true;
  item->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  if (!m_tracking) return;
  MenuItem* item = itemForTouch(touch);
  // Nothing changed, which includes staying off the items (null on both sides). Otherwise
  // m_selected may become null while m_tracking stays true, so a finger that slides back onto an
  // item selects it again.
  if (item == m_selected.get()) return;
  if (m_selected) m_selected->unselected();
  m_selected = item;
  if (m_selected) m_selected->selected();
}

void Menu::onTouchEnded(Touch* touch) {
  if (!m_tracking) return;
  m_tracking = false;
  RefPtr<Menu> keep(this);
  // The item acted on is the one recorded by the last began or moved event; it may differ from the
  // one first touched, and is null if the finger had left the items. Member state is cleared
  // before activate(), because the callback may destroy the menu or start something new on it.
  RefPtr<MenuItem> item = m_selected;
  m_selected.reset();
  if (item) {
    item->unselected();
    item->activate();
  }
}

void Menu::onTouchCancelled(Touch*) {
  if (!m_tracking) return;
  m_tracking = false;
  if (m_selected) m_selected->unselected();
  m_selected.reset();
}

void Menu::alignItemsVertically(float padding) {
  // Starts at -padding to cancel the gap added after the last item. Heights 20 and 30 with padding
  // 5 give 55, so y starts at 27.5 and the items land at 17.5 and -12.5.
  float height = -padding;
  for (Node* child : m_children) height += child->getContentSize().height * child->getScaleY() + padding;
  float y = height / 2;
  for (Node* child : m_children) {
    float h = child->getContentSize().height * child->getScaleY();
    // y is the item's top edge; placing the centre at y - h / 2 relies on the middle anchor that
    // MenuItem sets.
    child->setPosition(0, y - h / 2);
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  // Same scheme from left to right: widths 40 and 60 with padding 10 give 110, x starts at -55 and
  // the items land at -35 and 25.
  float width = -padding;
  for (Node* child : m_children) width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2;
  for (Node* child : m_children) {
    float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

}  // namespace engine
