/*
 * Implements the hooks the mixin calls on its node, with results that tests can read back instead
 * of real textures and shaders. Entering and leaving the stage run the mixin's part before the
 * engine's. Texture changes only rewrite a file name, and a grey switch is counted and remembered.
 * A clone takes over size and kind before the mixin's helpers copy properties and children.
 */
#include "TouchNode.h"

namespace carnival::test {

using engine::Rect;
using engine::Size;

TouchNode* TouchNode::create(const Size& size) { return engine::createObject<TouchNode>(size); }

bool TouchNode::init(const Size& size) {
  setContentSize(size);
  return true;
}

void TouchNode::onEnter() {
  doOnEnter();
  Node::onEnter();
}

void TouchNode::onExit() {
  doOnExit();
  Node::onExit();
}

Size TouchNode::getContentScaleSize() {
  return Size(getContentSize().width * getScaleX(), getContentSize().height * getScaleY());
}

Rect TouchNode::getContentRectInWorld() {
  return getContentRectInNode().applyTransform(getNodeToWorldAffineTransform());
}

Rect TouchNode::getContentRectInNode() { return Rect(engine::Vec2(), getContentSize()); }

VHBase* TouchNode::clone(bool withBehaviour, bool withPlainChildren) {
  TouchNode* copy = create(getContentSize());
  copy->m_kind = m_kind;
  copyProperties(this, copy, withBehaviour);
  copy->setOpacity(getOpacity());
  cloneSubNodes(this, copy, withBehaviour, withPlainChildren);
  return copy;
}

void TouchNode::loadSpriteTextureAddSuffix(const char* marker, const char* suffix, bool) {
  // A null marker counts as empty, so a suffix of "_on" gives "doll_on.png".
  std::string m = marker ? marker : "";
  picture = m == "|" ? std::string(suffix) : "doll" + m + suffix + ".png";
}

void TouchNode::loadSpriteTextureRemoveSuffix(const char*, bool) { picture = kPicture; }

void TouchNode::applyGrayProgram(bool grey) {
  ++grayProgramSwitches;
  grayProgram = grey;
}

}  // namespace carnival::test
