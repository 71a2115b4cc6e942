#pragma once
// A holder of menu items that turns taps into item callbacks: a one-by-one
// touch listener of the menu's node (it swallows the touches it claims)
// picks the enabled, visible item under the finger, selects it while the
// finger stays on it and activates it when the finger lifts there.
//
// The menu retains its items as children. A callback may remove or destroy
// the menu.
#include <vector>

#include "engine/MenuItem.h"
#include "engine/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

class Menu : public Node {
 public:
  static Menu* create();
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  bool init() override { return initWithArray({}); }
  bool initWithArray(const std::vector<MenuItem*>& items);

  void addChild(Node* child, int localZOrder, int tag) override;
  using Node::addChild;
  void onExit() override;

  // Stacks the items top to bottom (or left to right) around the menu's
  // origin, `padding` apart.
  void alignItemsVertically(float padding = 5);
  void alignItemsHorizontally(float padding = 5);

  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  // The item a finger is on now, or null.
  MenuItem* getSelectedItem() const { return m_selected.get(); }

 private:
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled(Touch* touch);
  MenuItem* itemForTouch(Touch* touch) const;
  bool isShownOnScreen() const;

  EventListenerTouchOneByOne* m_listener = nullptr;
  // Held: a callback may remove the item while the finger is on it.
  RefPtr<MenuItem> m_selected;
  bool m_tracking = false;
  bool m_enabled = true;
};

}  // namespace engine
