/*
 * Moves a named layer out of a loaded layout into an owner node and converts world points for
 * placing that owner. Failed lookups are logged with the caller's name and returned as null.
 */
#include "game/common/StarLayers.h"

#include "bridge/VHLog.h"
#include "engine/Node.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"

namespace starlayers {

VHLayer* adoptLayer(VHLayerJson* layout, const char* key, engine::Node* owner, const char* who) {
  if (!layout) return nullptr;  // the reader said why
  VHLayer* layer = layout->getSubLayer(key);
  if (!layer) {
    vhlog::warn("%s: %s lacks the layer %s; left empty", who, kLayoutFile, key);
    return nullptr;
  }
  owner->setContentSize(layer->getContentSize());
  // Removal drops the old parent's reference, which may be the last, so this one keeps the layer
  // alive until addChild takes its own.
  engine::RefPtr<engine::Node> keep(layer);
  layer->removeFromParentAndCleanup(false);
  layer->setAnchorPoint(engine::Vec2(0, 0));
  layer->setPosition(engine::Vec2(0, 0));
  owner->addChild(layer);
  return layer;
}

VHSprite* findSprite(VHLayerJson* layout, const std::string& key, const char* who) {
  VHSprite* sprite = layout ? layout->getSubSprite(key) : nullptr;
  // Silent without a layout, whose reader has already logged the failure.
  if (!sprite && layout) vhlog::warn("%s: %s lacks the sprite %s", who, kLayoutFile, key.c_str());
  return sprite;
}

engine::Vec2 worldToParent(const engine::Node* node, const engine::Vec2& world) {
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToNodeSpace(world) : world;
}

}  // namespace starlayers
