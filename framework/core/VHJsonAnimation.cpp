#include "framework/core/VHJsonAnimation.h"

void VHJsonAnimation::addNodeAction(engine::Node* node, engine::Action* action) {
  if (!node || !action) return;
  m_nodes.emplace_back(node);
  m_actions.emplace_back(action);
}

void VHJsonAnimation::playAnimation(bool stopAll) {
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    engine::Node* node = m_nodes[i].get();
    engine::Action* action = m_actions[i].get();
    if (stopAll)
      node->stopAllActions();
    else
      node->stopActionByTag(action->getTag());
    // The tag stop may have hit another action of the same tag; one action
    // object running twice at once would step twice per frame.
    node->stopAction(action);
    node->runAction(action);
  }
}

void VHJsonAnimation::stopAnimation() {
  for (size_t i = 0; i < m_nodes.size(); ++i) m_nodes[i]->stopActionByTag(m_actions[i]->getTag());
}

bool VHJsonAnimation::isAnimationPlaying() const {
  for (size_t i = 0; i < m_nodes.size(); ++i)
    if (m_nodes[i]->getActionByTag(m_actions[i]->getTag())) return true;
  return false;
}
