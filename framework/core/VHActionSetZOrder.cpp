/*
 * Holds a z-order from creation until update applies it to the target; with no target set, update
 * does nothing, and clones start with the same value.
 */
#include "framework/core/VHActionSetZOrder.h"

#include "engine/Node.h"

VHActionSetZOrder* VHActionSetZOrder::create(int zOrder) { return engine::createObject<VHActionSetZOrder>(zOrder); }

bool VHActionSetZOrder::init(int zOrder) {
  m_zOrder = zOrder;
  return true;
}

void VHActionSetZOrder::update(float) {
  if (m_target) m_target->setLocalZOrder(m_zOrder);
}

VHActionSetZOrder* VHActionSetZOrder::clone() const { return create(m_zOrder); }

VHActionSetZOrder* VHActionSetZOrder::reverse() const { return clone(); }
