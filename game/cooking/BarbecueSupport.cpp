// The barbecue scenes' shared helpers.
#include "game/cooking/BarbecueSupport.h"

#include <cstdio>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Ref.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/cooking/P007.h"

std::string BarbecueSupport::numbered(const char* format, int n) {
  // A longer result is cut to 127 characters.
  char text[128];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

void BarbecueSupport::logMissing(const char* where, const std::string& key) {
  vhlog::warn("%s: %s %s", where, "the layout has no", key.c_str());
}

engine::Vec2 BarbecueSupport::worldPositionOf(engine::Node* node) {
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Node* BarbecueSupport::placeStick(VHLayerJson* layout, const std::string& key, int index, bool handedOn,
                                          const char* foodFormat) {
  engine::Node* place = layout ? layout->getSubNode(key) : nullptr;
  if (!place) {
    logMissing("placeStick", key);
    return nullptr;
  }
  // The index must be 0 or more. A list that is too short, or that holds null there, falls through
  // to the made-up skewer.
  if (handedOn && index < static_cast<int>(P007::m_staticStickV.size()) && P007::m_staticStickV[index]) {
    // This reference keeps the stick alive between leaving its old parent and entering the layout.
    engine::RefPtr<engine::Node> stick = P007::m_staticStickV[index];
    // Still a child of the scene that made it; leaving it takes that
    // scene's actions off it too.
    stick->removeFromParentAndCleanup(true);
    stick->setAnchorPoint(place->getAnchorPoint());
    layout->replaceSubNode(key, stick.get(), true);
    if (VHBase* mixin = VHBase::convertToVHBase(stick.get())) mixin->saveCurrentProperties();
    return stick.get();
  }
  float y = kLandingStart;
  for (int n = 0; n < kPiecesPerStick; ++n) {
    // Each piece is drawn on its own, so one skewer can carry the same food twice.
    const std::string file = numbered(foodFormat, VHUtils::randomInt(kFoodKinds) + 1);
    VHSprite* piece = VHSprite::create(file.c_str(), true);
    if (!piece) {
      vhlog::warn("%s: %s %s", "placeStick", "no picture", file.c_str());
      continue;
    }
    piece->setAnchorPoint(engine::Vec2(0.5f, 0));
    piece->setPosition(engine::Vec2(place->getContentSize().width * 0.5f, y));
    // The top of this piece is the foot of the next, as pieces are anchored at their bottom
    // centre. One 40 high standing at 70 puts the next at 110. A picture that fails to load leaves
    // y unchanged, so no gap appears in the stack.
    y = piece->getBoundingBox().getMaxY();
    place->addChild(piece);
  }
  if (VHBase* mixin = VHBase::convertToVHBase(place)) mixin->saveCurrentProperties();
  return place;
}
