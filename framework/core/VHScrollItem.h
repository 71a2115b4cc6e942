#pragma once
// One entry of a scroll view: a mixin node and the slot it takes.
//
// Ownership: the item does not hold its content; once laid out the node is
// a child of the scroll view, which holds it. The view holds the item while
// it is listed. Engine thread only.
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Node;
}
class VHBase;

class VHScrollItem : public engine::Ref {
 public:
  using Items = std::vector<engine::RefPtr<VHScrollItem>>;

  // Autoreleased; null for null content.
  static VHScrollItem* create(VHBase* content, float width, float height);
  // One item per file: a framework sprite (premultiplied alpha) with tag =
  // its index, placed at (x, y) and scaled, whose slot is its scaled content
  // size. Files that fail to load are left out (with a log line).
  static Items create(const std::vector<std::string>& files, float x, float y, float scale);

  bool init(VHBase* content, float width, float height);
  VHBase* getContentBase() const { return m_content; }
  // The engine node that carries the mixin.
  engine::Node* getContentNode() const;
  // The slot's unscaled extents.
  float getWidth() const { return m_width; }
  float getHeight() const { return m_height; }
  void setWidth(float width) { m_width = width; }
  void setHeight(float height) { m_height = height; }

 private:
  VHBase* m_content = nullptr;
  float m_width = 0;
  float m_height = 0;
};
