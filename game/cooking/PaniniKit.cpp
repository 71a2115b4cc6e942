/*
 * Converts node positions between parent and world space and wraps small effect, sound, hint and
 * timing tasks. worldOf and inParentOf are the two halves of each conversion: a place is taken to
 * world space, changed there if needed, and brought back into the space its user works in.
 * aboveTop uses both, while particleAt and fingerDrag convert straight into the holder or layout.
 * The functions keep no state of their own; stopKeySound alters the shared records of
 * Common::sound.
 */
#include "game/cooking/PaniniKit.h"

#include "app/Common.h"
#include "app/KXUtils.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXTipHelper.h"
#include "skeleton/Animation.h"

namespace panini {

engine::Vec2 worldOf(engine::Node* node) {
  if (!node) return engine::Vec2();
  engine::Node* parent = node->getParent();
  // A position is stored in the parent's space, so the parent does the conversion; a node without
  // a parent gives its position unchanged.
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Vec2 inParentOf(engine::Node* node, const engine::Vec2& world) {
  engine::Node* parent = node ? node->getParent() : nullptr;
  return parent ? parent->convertToNodeSpace(world) : world;
}

int aboveLastChild(engine::Node* node) {
  if (!node || node->getChildren().empty()) return 1;
  // Reads the last entry of the child list, not the highest order: if that entry has z-order 4,
  // the result is 5.
  return node->getChildren().back()->getLocalZOrder() + 1;
}

engine::ParticleSystemQuad* particleAt(const char* file, engine::Node* holder, int zOrder, const engine::Vec2& world) {
  engine::ParticleSystemQuad* effect = KXUtils::playParticle(file, holder, zOrder);
  if (effect) effect->setPosition(holder->convertToNodeSpace(world));
  return effect;
}

void stopKeySound(const std::string& key) {
  const auto& records = Common::sound.getConParams();
  auto found = records.find(key);
  // A key may be present with an empty pointer, so both cases leave before the record is used.
  if (found == records.end() || !found->second) return;
  ConParam* record = found->second.get();
  record->state = ConParam::kSettled;
  record->paused = false;
  VHUtils::stopEffect(record->audioId);
}

void fingerDrag(engine::Node* layout, engine::Node* from, const engine::Vec2& to) {
  if (!layout || !from) return;
  VHSprite* finger = KXTipHelper::playFingerDragTip(layout, layout->convertToNodeSpace(worldOf(from)),
                                                    layout->convertToNodeSpace(to), 0, 1, {}, 1.0f, 5.0f);
  if (finger) finger->setRotation(0);
}

void later(engine::Node* node, float delay, const std::function<void()>& call, int tag) {
  if (!node) return;
  engine::Action* action =
      engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(call), nullptr);
  if (tag != -1) action->setTag(tag);
  node->runAction(action);
}

float heightOf(engine::Node* node) { return node ? node->getBoundingBox().size.height : 0; }

engine::Vec2 aboveTop(engine::Node* node, float top) {
  engine::Vec2 world = worldOf(node);
  // Only y is replaced, so x stays the node's own: with top 1000 and a height of 100, y becomes
  // 1120.
  world.y = top + 1.2f * heightOf(node);
  return inParentOf(node, world);
}

void enableNode(engine::Node* node, bool enabled, bool recursive) {
  if (VHBase* base = VHBase::convertToVHBase(node)) base->setEnabled(enabled, recursive);
}

float animationSeconds(VHSkeletonAnimation* skeleton, const std::string& name) {
  const skeleton::Animation* animation = skeleton ? skeleton->getAnimation(name) : nullptr;
  return animation ? animation->duration() : 0;
}

}  // namespace panini
