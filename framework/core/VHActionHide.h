#pragma once
// Hides a given node when its sequence reaches it, whatever node runs the
// sequence. The action retains the node, so a node that goes away before
// the sequence reaches the action cannot be touched after its end.
#include "engine/ActionInstant.h"
#include "engine/Node.h"

class VHActionHide : public engine::ActionInstant {
 public:
  // Autoreleased. A null node makes an action that does nothing.
  static VHActionHide* create(engine::Node* node);
  bool init(engine::Node* node);
  void update(float t) override;
  VHActionHide* clone() const override;
  // Shows the same node.
  engine::ActionInstant* reverse() const override;

 private:
  engine::RefPtr<engine::Node> m_node;
};
