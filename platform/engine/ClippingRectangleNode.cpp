/*
 * Brackets the drawing of a node and its children with a scissor push and pop, so that they are
 * clipped to the region.
 */
#include "engine/ClippingRectangleNode.h"

#include "engine/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create() { return createObject<ClippingRectangleNode>(); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
  auto* node = create();
  if (node) node->setClippingRegion(clippingRegion);
  return node;
}

void ClippingRectangleNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!m_visible || !renderer) return;
  if (!m_enabled) {
    Node::visit(renderer, parentTransform, parentFlags);
    return;
  }
  // Only the scissor needs this combined transform; Node::visit is given the parent's.
  Mat4 transform = parentTransform * getNodeToParentTransform();
  renderer->addScissorPush(m_globalZOrder, m_region, transform);
  Node::visit(renderer, parentTransform, parentFlags);
  // Must pair with the push above, at the same global z order.
  renderer->addScissorPop(m_globalZOrder);
}

}  // namespace engine
