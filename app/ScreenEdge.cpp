/*
 * Moves a node up by the distance from its box's bottom to the visible top edge, measured in the
 * parent's space.
 */
#include "app/ScreenEdge.h"

#include "engine/Director.h"
#include "engine/Node.h"

void parkAboveTop(engine::Node* node) {
  if (!node) return;
  node->setVisible(true);
  node->setOpacity(255);
  engine::Director* director = engine::Director::getInstance();
  const float top = director->getVisibleOrigin().y + director->getVisibleSize().height;
  engine::Node* parent = node->getParent();
  const float topInParent = parent ? parent->convertToNodeSpace(engine::Vec2(0, top)).y : top;
  // With the edge at 768, y 300 and box bottom 250, y becomes 818.
  node->setPositionY(node->getPositionY() + topInParent - node->getBoundingBox().getMinY());
}
