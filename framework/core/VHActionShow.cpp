/*
 * Mirrors VHActionHide: update makes the node given at creation visible, whatever the action's
 * target is, and reverse builds the hiding action for that node.
 */
#include "framework/core/VHActionShow.h"

#include "engine/Node.h"
#include "framework/core/VHActionHide.h"

VHActionShow* VHActionShow::create(engine::Node* node) { return engine::createObject<VHActionShow>(node); }

bool VHActionShow::init(engine::Node* node) {
  m_node = node;
  return true;
}

void VHActionShow::update(float) {
  if (m_node) m_node->setVisible(true);
}

VHActionShow* VHActionShow::clone() const { return create(m_node.get()); }

engine::ActionInstant* VHActionShow::reverse() const { return VHActionHide::create(m_node.get()); }
