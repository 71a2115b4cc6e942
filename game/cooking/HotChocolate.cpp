// The hot-chocolate stall's shared kind table and node helpers.
#include "game/cooking/HotChocolate.h"

#include <algorithm>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/UserSettings.h"

namespace hotchoc {

int storedKind() {
  const int kind = engine::UserSettings::getInstance()->getIntegerForKey(kKindKey, 1);
  return kind >= 1 && kind <= 3 ? kind : 1;
}

const char* kindLetter(int kind) {
  static const char* const kLetters[3] = {"A", "B", "C"};
  return kLetters[kind >= 1 && kind <= 3 ? kind - 1 : 0];
}

std::string piecePicture(int kind) { return std::string(kFolder) + "choco" + kindLetter(kind) + "001.png"; }

const char* bowlSkin(int kind) {
  static const char* const kSkins[3] = {"fense", "lanse", "chengse"};
  return kSkins[kind >= 1 && kind <= 3 ? kind - 1 : 0];
}

engine::Vec2 worldPositionOf(engine::Node* node) {
  if (!node) return engine::Vec2();
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Rect worldRectOf(engine::Node* node) {
  if (!node) return engine::Rect();
  const engine::Size size = node->getContentSize();
  return engine::Rect(0, 0, size.width, size.height).applyTransform(node->getNodeToWorldAffineTransform());
}

engine::Vec2 toParentSpace(engine::Node* node, const engine::Vec2& world) {
  engine::Node* parent = node ? node->getParent() : nullptr;
  return parent ? parent->convertToNodeSpace(world) : world;
}

void runTagged(engine::Node* owner, int tag, float delay, const std::function<void()>& callback) {
  if (!owner) return;
  owner->stopActionByTag(tag);
  engine::Action* action =
      engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(callback));
  action->setTag(tag);
  owner->runAction(action);
}

int zAboveLastChild(engine::Node* parent) {
  // The last child in drawing order is the one with the highest z-order.
  if (!parent || parent->getChildren().empty()) return 0;
  int top = parent->getChildren().front()->getLocalZOrder();
  for (engine::Node* child : parent->getChildren()) top = std::max(top, child->getLocalZOrder());
  return top + 1;
}

}  // namespace hotchoc
