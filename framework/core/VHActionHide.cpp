/*
 * Runs as an instant action whose update hides the node stored by init, not the action's target;
 * reverse hands that node to VHActionShow, whose own reverse leads back here.
 */
#include "framework/core/VHActionHide.h"

#include "engine/Node.h"
#include "framework/core/VHActionShow.h"

VHActionHide* VHActionHide::create(engine::Node* node) { return engine::createObject<VHActionHide>(node); }

bool VHActionHide::init(engine::Node* node) {
  m_node = node;
  return true;
}

void VHActionHide::update(float) {
  if (m_node) m_node->setVisible(false);
}

VHActionHide* VHActionHide::clone() const { return create(m_node.get()); }

engine::ActionInstant* VHActionHide::reverse() const { return VHActionShow::create(m_node.get()); }
