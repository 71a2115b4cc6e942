#pragma once
// Clips what it and its children draw to a rectangle of its own space, by
// the GL scissor test. The rectangle is taken through the node's transform
// to the target's pixels (its bounding box when rotated); nested clips
// intersect, and a clip inside a render-texture pass clips that pass only.
#include "engine/Node.h"

namespace engine {

class ClippingRectangleNode : public Node {
 public:
  static ClippingRectangleNode* create();
  static ClippingRectangleNode* create(const Rect& clippingRegion);

  const Rect& getClippingRegion() const { return m_region; }
  void setClippingRegion(const Rect& region) { m_region = region; }
  bool isClippingEnabled() const { return m_enabled; }
  void setClippingEnabled(bool enabled) { m_enabled = enabled; }

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

 private:
  Rect m_region;
  bool m_enabled = true;
};

}  // namespace engine
