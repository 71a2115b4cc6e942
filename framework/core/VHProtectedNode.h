#pragma once
// The protected node of a framework sprite or layer: a private container
// drawn with its owner, above the owner's own picture and its children of
// negative z-order and below the rest, but kept out of the owner's child
// list, so child searches, child counts and copies of the children do not
// see it. Backgrounds and inner pictures live there.
//
// Ownership: the holder retains the node from its first request until the
// holder (the owner) is destroyed. The owner is the node's parent without
// listing it (Node::setUnlistedParent), so world conversions and the
// dispatcher's scene-graph order of touch listeners inside it go through the
// owner as through any child; the owner passes it the stage, transition,
// clean-up and camera-mask calls after handling them itself, and its
// displayed opacity and colour while it cascades them. Engine thread only.
#include <cstdint>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

class VHProtectedNode {
 public:
  VHProtectedNode() = default;
  VHProtectedNode(const VHProtectedNode&) = delete;
  VHProtectedNode& operator=(const VHProtectedNode&) = delete;
  // Detaches the node from its owner: someone else may still hold it.
  ~VHProtectedNode();

  // The node, made on the first call: a plain engine node with colour and
  // opacity cascade on. A new node takes the owner's displayed colour and
  // opacity (when the owner cascades them) and camera mask, and enters the
  // stage at once when the owner is running.
  engine::Node* get(engine::Node* owner);
  engine::Node* peek() const { return m_node.get(); }
  bool has() const { return m_node.get() != nullptr; }

  // The owner's drawing walk with the protected node in it: the owner's
  // children below z 0, its own picture (draw), the protected node in the
  // owner's space, the remaining children. A hidden owner draws nothing.
  static void visit(engine::Node* owner, engine::Node* protectedNode, engine::Renderer* renderer,
                    const engine::Mat4& parentTransform, uint32_t parentFlags);

  // Passed on by the owner after its own handling; nothing without a node.
  void onEnter();
  void onExit();
  void onEnterTransitionDidFinish();
  void onExitTransitionDidStart();
  void cleanup();
  void setCameraMask(unsigned short mask, bool applyChildren);
  // The owner's displayed values, passed on while the owner cascades them;
  // a switched-off cascade gives the node white or 255.
  void updateDisplayedOpacity(const engine::Node* owner);
  void updateDisplayedColor(const engine::Node* owner);

 private:
  engine::RefPtr<engine::Node> m_node;
};
