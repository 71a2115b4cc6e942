/*
 * Keeps one container node for an owner whose child list does not contain it, so the engine's
 * walks over that list miss it and have to be repeated here by hand. get makes the node and brings
 * it up to the owner's present state; later calls from the owner keep it in step and do nothing
 * until it exists. visit stands in for the engine's own drawing walk instead of adding to it.
 */
#include "framework/core/VHProtectedNode.h"

#include <vector>

#include "engine/Node.h"

using engine::Node;
using engine::RefPtr;

VHProtectedNode::~VHProtectedNode() {
  if (m_node) m_node->setUnlistedParent(nullptr);
}

Node* VHProtectedNode::get(Node* owner) {
  if (m_node) return m_node.get();
  m_node = Node::create();
  m_node->setUnlistedParent(owner);
  m_node->setCascadeColorEnabled(true);
  m_node->setCascadeOpacityEnabled(true);
  if (owner) {
    updateDisplayedOpacity(owner);
    updateDisplayedColor(owner);
    m_node->setCameraMask(owner->getCameraMask(), true);
    if (owner->isRunning()) m_node->onEnter();
  }
  return m_node.get();
}

void VHProtectedNode::visit(Node* owner, Node* protectedNode, engine::Renderer* renderer,
                            const engine::Mat4& parentTransform, uint32_t parentFlags) {
  if (!owner || !owner->isVisible()) return;
  engine::Mat4 transform = parentTransform * owner->getNodeToParentTransform();
  owner->sortAllChildren();
  // A snapshot: drawing hooks may change the tree.
  std::vector<RefPtr<Node>> children(owner->getChildren().begin(), owner->getChildren().end());
  // The raw pointer gets a reference of its own, so a hook that destroys the holder mid-walk
  // cannot free the node before its turn.
  RefPtr<Node> keep(protectedNode);
  size_t i = 0;
  // Relies on the sort above. With z-orders -2, -1, 0 and 3, two children draw here and the later
  // loop resumes at the third.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    children[i]->visit(renderer, transform, parentFlags);
  owner->draw(renderer, transform, parentFlags);
  if (protectedNode) protectedNode->visit(renderer, transform, parentFlags);
  for (; i < children.size(); ++i) children[i]->visit(renderer, transform, parentFlags);
}

void VHProtectedNode::onEnter() {
  // get may already have entered a node made while the owner was entering; the test prevents a
  // second enter.
  if (m_node && !m_node->isRunning()) m_node->onEnter();
}

void VHProtectedNode::onExit() {
  if (m_node && m_node->isRunning()) m_node->onExit();
}

void VHProtectedNode::onEnterTransitionDidFinish() {
  if (m_node) m_node->onEnterTransitionDidFinish();
}

void VHProtectedNode::onExitTransitionDidStart() {
  if (m_node) m_node->onExitTransitionDidStart();
}

void VHProtectedNode::cleanup() {
  if (m_node) m_node->cleanup();
}

void VHProtectedNode::setCameraMask(unsigned short mask, bool applyChildren) {
  if (m_node) m_node->setCameraMask(mask, applyChildren);
}

void VHProtectedNode::updateDisplayedOpacity(const Node* owner) {
  if (!m_node || !owner) return;
  m_node->updateDisplayedOpacity(owner->isCascadeOpacityEnabled() ? owner->getDisplayedOpacity() : 255);
}

void VHProtectedNode::updateDisplayedColor(const Node* owner) {
  if (!m_node || !owner) return;
  m_node->updateDisplayedColor(owner->isCascadeColorEnabled() ? owner->getDisplayedColor() : engine::Color3B::WHITE);
}
