/*
 * Turns on opacity and colour cascading, so that a fade or tint of the layer reaches its children,
 * and derives the mixin's size and rectangle answers from the engine's content size and the
 * layer's own scale and transform.
 */
#include "app/AppLayer.h"

AppLayer::AppLayer() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

bool AppLayer::init() { return engine::Layer::init(); }

void AppLayer::onEnter() {
  doOnEnter();
  engine::Layer::onEnter();
}

void AppLayer::onExit() {
  doOnExit();
  engine::Layer::onExit();
}

engine::Size AppLayer::getContentScaleSize() {
  const engine::Size& size = getContentSize();
  return engine::Size(size.width * getScaleX(), size.height * getScaleY());
}

engine::Rect AppLayer::getContentRectInWorld() {
  return getContentRectInNode().applyTransform(getNodeToWorldAffineTransform());
}

engine::Rect AppLayer::getContentRectInNode() {
  const engine::Size& size = getContentSize();
  return engine::Rect(0, 0, size.width, size.height);
}
