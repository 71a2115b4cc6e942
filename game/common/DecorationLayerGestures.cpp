// What a sticker does under the fingers, and deleting stickers: thrown away
// with a parabola or removed at once.
#include <algorithm>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/KXTipHelper.h"

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

// The user tag as the touch handling reads it: 0 stays put, 1 moves, any
// other value is tracked but never moves.
int tagOf(VHBase* base) { return base ? static_cast<int>(base->getUserTag()) : 0; }

}  // namespace

std::string DecorationLayer::fileOf(Node* node) {
  if (auto* sprite = dynamic_cast<VHSprite*>(node)) return sprite->getSpriteFileName();
  if (auto* skeleton = dynamic_cast<VHSkeletonAnimation*>(node)) return skeleton->getSkeletonDataFile();
  return std::string();
}

void DecorationLayer::addDecoEvent(Node* node) {
  VHBase* base = VHBase::convertToVHBase(node);
  if (!base) return;
  base->noClickMoveEffect();
  // Both pivot about the sticker's own anchor.
  if (m_rotateAble) base->setRotateAble(true, false);
  if (m_zoomAble) base->setZoomAble(true, false);
  base->setZoomMinScale(kZoomMin);
  base->setZoomMaxScale(kZoomMax);
  base->setOnTouchAble([this](Node* n, VHTouchEvent* e) { return decoTouchBegan(n, e); });
  base->setOnWillMoveTo([this](Node* n, VHTouchEvent* e) { return decoWillMoveTo(n, e); });
  base->setOnTouchEnded([this](Node* n, VHTouchEvent* e) { decoTouchEnded(n, e); });
}

void DecorationLayer::clearCallbacks(Node* node) {
  VHBase* base = VHBase::convertToVHBase(node);
  if (!base) return;
  base->setOnTouchAble(nullptr);
  base->setOnWillMoveTo(nullptr);
  base->setOnTouchEnded(nullptr);
}

bool DecorationLayer::decoTouchBegan(Node* node, VHTouchEvent*) {
  // One sticker at a time; the held one's second finger goes through the
  // mixin's two-finger handling, not through here.
  if (m_touchingDeco) return false;
  VHBase* base = VHBase::convertToVHBase(node);
  if (tagOf(base) == 0) return true;
  m_touchingDeco = node;
  base->setSavedGlobalZOrder(static_cast<int>(node->getGlobalZOrder()));
  node->setGlobalZOrder(static_cast<float>(m_touchGlobalZOrder));
  KXTipHelper::stopFingerDragTip(node);
  if (Node* tips = getChildByName(kFingerTipsName)) tips->removeFromParentAndCleanup(true);
  return true;
}

bool DecorationLayer::decoWillMoveTo(Node* node, VHTouchEvent*) { return tagOf(VHBase::convertToVHBase(node)) == 1; }

void DecorationLayer::decoTouchEnded(Node* node, VHTouchEvent*) {
  VHBase* base = VHBase::convertToVHBase(node);
  if (tagOf(base) == 0) return;
  RefPtr<Node> keep(node);
  const Vec2 world = base->getPositionWorld();
  const bool stays = addEnableCallback ? addEnableCallback(world, fileOf(node)) : isAddDecorationEnable(world);
  if (stays) {
    // A fresh start for the next gesture: no second finger left over.
    base->touchesEnded({}, nullptr);
    base->removeTouchEventListener();
    base->autoAddTouchEventListener();
    base->setSavedRotation(node->getRotation());
    if (dynamic_cast<VHSprite*>(node)) KXActionHelper::playClockSwingAction(node, swingPeriod, 1);
    node->setGlobalZOrder(static_cast<float>(base->getSavedGlobalZOrder()));
    // Re-applying the z-order puts it after the other stickers.
    if (Node* parent = node->getParent()) parent->reorderChild(node, kDecorationZOrder);
  } else {
    const std::string& category = base->getUserString();
    NodeList& list = m_decosMap[category];
    auto it = std::find(list.begin(), list.end(), node);
    if (it != list.end()) deleteDecoration(category.c_str(), static_cast<int>(it - list.begin()), true);
  }
  m_touchingDeco = nullptr;
}

void DecorationLayer::releaseTouchingDeco(Node* node) {
  if (!node || node != m_touchingDeco) return;
  // Its lift may never come (a sticker removed at once loses its listener),
  // and a flying sticker must not be dragged on: the touch ends here.
  if (VHBase* base = VHBase::convertToVHBase(node)) base->cancelThisTouch(nullptr);
  m_touchingDeco = nullptr;
}

void DecorationLayer::deleteDecoration(const char* categoryName, int index, bool animated) {
  NodeList& list = m_decosMap[categoryOr(categoryName)];
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  RefPtr<Node> node = list[index];
  list.erase(list.begin() + index);
  releaseTouchingDeco(node.get());

  if (VHBase* base = VHBase::convertToVHBase(node.get())) {
    base->noClickMoveEffect();
    base->setEnabled(false, true);
    base->setIsSelected(true);
  }
  node->setGlobalZOrder(static_cast<float>(m_touchGlobalZOrder));
  if (Node* pinch = node->getChildByName(kPinchTipName)) pinch->setVisible(false);

  if (!animated) {
    node->removeFromParentAndCleanup(true);
    return;
  }
  KXUtils::setNodeNewAnchorPoint(node.get(), Vec2(0.5f, 0.5f));
  if (KXUtils::canClick(kThrowSoundKey, kThrowSoundInterval)) Common::sound.play(kThrowSound);
  const engine::Size& size = getContentSize();
  const Vec2 velocity = node->getPosition() - Vec2(size.width / 2, size.height / 2);
  KXActionHelper::playThrowAction(node.get(), velocity, kThrowSeconds);
}

void DecorationLayer::deleteLatestDecoration(const char* category) {
  const NodeList& list = m_decosMap[categoryOr(category)];
  if (!list.empty()) deleteDecoration(category, static_cast<int>(list.size()) - 1, true);
}

void DecorationLayer::delteFirstDecoration(const char* category, bool animated) {
  if (!m_decosMap[categoryOr(category)].empty()) deleteDecoration(category, 0, animated);
}

void DecorationLayer::setDecorationsDeletingIsVisible(bool visible) {
  const std::vector<Node*>& children = m_decosLayer->getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    VHBase* base = VHBase::convertToVHBase(*it);
    if (base && base->isSelected()) (*it)->setVisible(visible);
  }
}
