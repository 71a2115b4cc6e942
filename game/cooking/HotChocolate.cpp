// The hot-chocolate stall's shared kind table and node helpers.
#include "game/cooking/HotChocolate.h"

#include <algorithm>

#include "app/Common.h"
#include "app/KXUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/UserSettings.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"

namespace hotchoc {

// A stored value outside 1 to 3 is read as 1, so a setting of 7 gives kind 1.
int storedKind() {
  const int kind = engine::UserSettings::getInstance()->getIntegerForKey(kKindKey, 1);
  return kind >= 1 && kind <= 3 ? kind : 1;
}

const char* kindLetter(int kind) {
  static const char* const kLetters[3] = {"A", "B", "C"};
  // Kinds count from 1 and the table from 0; a kind out of range takes the first entry.
  return kLetters[kind >= 1 && kind <= 3 ? kind - 1 : 0];
}

// Kind 2 gives "chocoB001.png" in the folder.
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
  // A null node gives an empty rectangle at the origin.
  if (!node) return engine::Rect();
  const engine::Size size = node->getContentSize();
  return engine::Rect(0, 0, size.width, size.height).applyTransform(node->getNodeToWorldAffineTransform());
}

// With a null node or one without a parent the world point comes back unchanged.
engine::Vec2 toParentSpace(engine::Node* node, const engine::Vec2& world) {
  engine::Node* parent = node ? node->getParent() : nullptr;
  return parent ? parent->convertToNodeSpace(world) : world;
}

void runTagged(engine::Node* owner, int tag, float delay, const std::function<void()>& callback) {
  if (!owner) return;
  // A new call replaces the one still pending under the same tag, which restarts the wait: calls
  // at 0 s and 0.5 s with a delay of 1 s run the callback once, at 1.5 s. The tag must therefore
  // not serve another action of this owner.
  owner->stopActionByTag(tag);
  engine::Action* action =
      engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(callback));
  action->setTag(tag);
  owner->runAction(action);
}

int zAboveLastChild(engine::Node* parent) {
  // The last child in drawing order is the one with the highest z-order.
  if (!parent || parent->getChildren().empty()) return 0;
  // Starting from a real child rather than 0 keeps negative orders right: children at -4 and -2
  // give -1.
  int top = parent->getChildren().front()->getLocalZOrder();
  for (engine::Node* child : parent->getChildren()) top = std::max(top, child->getLocalZOrder());
  return top + 1;
}

// A node without the mixin is left as it is.
void enable(engine::Node* node, bool enabled, bool recursive) {
  if (VHBase* base = mixin(node)) base->setEnabled(enabled, recursive);
}

// Falls back to the current position when there is no mixin to have saved one, so the node must
// not be null.
engine::Vec2 savedPositionOf(engine::Node* node) {
  VHBase* base = mixin(node);
  return base ? base->getSavedPosition() : node->getPosition();
}

float savedRotationOf(engine::Node* node) {
  VHBase* base = mixin(node);
  return base ? base->getSavedRotation() : node->getRotation();
}

float savedScaleOf(engine::Node* node) {
  VHBase* base = mixin(node);
  return base ? base->getSavedScale() : node->getScale();
}

void cancelTouch(engine::Node* node, VHTouchEvent* event) {
  VHBase* base = mixin(node);
  if (base && event && event->touch) base->cancelThisTouch(event->touch);
}

void playDragTip(engine::Node* layout, engine::Node* from, engine::Node* to) {
  if (!layout || !from || !to) return;
  // Both ends may have different parents, so they go through world space into the layout's own.
  const engine::Vec2 a = layout->convertToNodeSpace(worldPositionOf(from));
  const engine::Vec2 b = layout->convertToNodeSpace(worldPositionOf(to));
  if (VHSprite* finger = KXTipHelper::playFingerDragTip(layout, a, b, 0, 1, nullptr, 1.0f, 5.0f))
    finger->setRotation(0);
}

void playParticleAt(const char* file, engine::Node* parent, int z, engine::Node* where) {
  if (engine::ParticleSystemQuad* particle = KXUtils::playParticle(file, parent, z))
    particle->setPosition(parent->convertToNodeSpace(worldPositionOf(where)));
}

void liftFood(engine::Node* food, engine::Node* layout, VHTouchEvent* event) {
  // The order is counted among the layout's children. A food already on top at 7 counts itself and
  // moves to 8.
  food->setLocalZOrder(zAboveLastChild(layout));
  food->stopAllActions();
  // Without a touch the target is the food's own position, so it stays where it is.
  engine::Vec2 target = food->getPosition();
  if (event && event->touch) target = toParentSpace(food, event->touch->getLocation());
  food->runAction(engine::MoveTo::create(0.15f, target));
  Common::sound.play("Common:005");
}

}  // namespace hotchoc
