#pragma once
// Small node helpers the three mask scenes share.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Node.h"

namespace masks {

// The node's position in the world (its own position without a parent).
inline engine::Vec2 worldOf(engine::Node* node) {
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The highest local z-order among the children (0 without children).
inline int topZOrder(engine::Node* parent) {
  int top = 0;
  for (engine::Node* child : parent->getChildren()) top = std::max(top, child->getLocalZOrder());
  return top;
}

// A printf format with one or two numbers.
inline std::string numbered(const char* format, int a, int b = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace masks
