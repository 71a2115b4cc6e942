#pragma once
// An entry of a Menu: a node with a tap callback. The menu hit-tests its
// items by their bounding boxes and calls activate() when a tap lifts on the
// item it began on.
//
// The callback gets the item; it may remove the item or the whole menu (both
// stay alive until the callback returns).
#include <functional>

#include "engine/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref*)>;

  static MenuItem* create(const Callback& callback = {});
  bool init() override { return initWithCallback({}); }
  virtual bool initWithCallback(const Callback& callback);

  // Runs the callback when enabled.
  virtual void activate();
  // The finger is on the item / left it.
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return m_selected; }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  void setCallback(const Callback& callback) { m_callback = callback; }

  // The area that takes taps, in the parent's (the menu's) space.
  virtual Rect rect() const;

 protected:
  Callback m_callback;
  bool m_selected = false;
  bool m_enabled = true;
};

}  // namespace engine
