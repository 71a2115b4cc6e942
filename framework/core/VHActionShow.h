#pragma once
// Shows a given node when its sequence reaches it, whatever node runs the
// sequence. The node is not retained: it must outlive the action's run.
#include "engine/ActionInstant.h"

class VHActionShow : public engine::ActionInstant {
 public:
  // Autoreleased. A null node makes an action that does nothing.
  static VHActionShow* create(engine::Node* node);
  bool init(engine::Node* node);
  void update(float t) override;
  VHActionShow* clone() const override;
  // Hides the same node.
  engine::ActionInstant* reverse() const override;

 private:
  engine::Node* m_node = nullptr;
};
