// The sticker layer itself: its two ways of being made, the drop mask and
// its test, the limits and queries, and adding a sticker.
#include "game/common/DecorationLayer.h"

#include <algorithm>
#include <cmath>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

void logLine(const char* function, const std::string& message) { vhlog::warn("%s: %s", function, message.c_str()); }

bool endsWith(const std::string& text, const char* tail) {
  const std::string t(tail);
  return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

DecorationLayer* DecorationLayer::create(Node* area, bool rotateAble, bool zoomAble) {
  return engine::createObject<DecorationLayer>(area, rotateAble, zoomAble);
}

DecorationLayer* DecorationLayer::create(const Size& size, bool rotateAble, bool zoomAble) {
  return engine::createObject<DecorationLayer>(size, rotateAble, zoomAble);
}

DecorationLayer::DecorationLayer() { m_maxDecosMap[kDefaultCategory] = kDefaultCategoryLimit; }

DecorationLayer::~DecorationLayer() {
  // A sticker someone else still holds must not call back into a layer
  // that is gone.
  if (m_decosLayer)
    for (Node* child : m_decosLayer->getChildren()) clearCallbacks(child);
  for (auto& entry : m_decosMap)
    for (auto& node : entry.second) clearCallbacks(node.get());
  m_touchingDeco = nullptr;
}

bool DecorationLayer::initBase(bool rotateAble, bool zoomAble) {
  if (!VHLayer::init()) return false;
  m_rotateAble = rotateAble;
  m_zoomAble = zoomAble;
  return true;
}

bool DecorationLayer::addContainer() {
  m_decosLayer = VHLayer::create();
  if (!m_decosLayer) return false;
  m_decosLayer->setContentSize(getContentSize());
  m_decosLayer->setPosition(Vec2::ZERO);
  addChild(m_decosLayer.get());
  return true;
}

bool DecorationLayer::init(Node* area, bool rotateAble, bool zoomAble) {
  if (!area) {
    logLine("DecorationLayer::create", "null area node: no sticker layer");
    return false;
  }
  if (!initBase(rotateAble, zoomAble)) return false;
  m_isSizeArea = false;
  setAddDecorationEnableArea(area);
  setContentSize(area->getContentSize());
  setIgnoreAnchorPointForPosition(area->isIgnoreAnchorPointForPosition());
  setAnchorPoint(area->getAnchorPoint());
  setPosition(area->getPosition());
  // Last: a layer that fails before this is destroyed, and must not be in
  // a parent then.
  if (!addContainer()) return false;
  if (Node* parent = area->getParent())
    parent->addChild(this, area->getLocalZOrder() + 1);
  else
    logLine("DecorationLayer::create", "the area node has no parent: the caller adds the layer");
  return true;
}

bool DecorationLayer::init(const Size& size, bool rotateAble, bool zoomAble) {
  if (!initBase(rotateAble, zoomAble)) return false;
  m_isSizeArea = true;
  setContentSize(size);
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return addContainer();
}

// ------------------------------------------------------------ the drop mask

void DecorationLayer::setAddDecorationEnableArea(Node* area) {
  if (!area) return logLine("setAddDecorationEnableArea", "null area node: the mask stays");
  const Size size = area->getContentSize();
  const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  // The area has changed: an old mask no longer says where stickers may lie.
  m_enableAreaImage = nullptr;
  RefPtr<engine::RenderTexture> texture =
      width > 0 && height > 0 ? engine::RenderTexture::create(width, height) : nullptr;
  if (!texture) return logLine("setAddDecorationEnableArea", "the area has no size to render: no drop mask");

  // The node fills the texture: centred on it, about its own centre.
  const Vec2 position = area->getPosition();
  const bool ignoreAnchor = area->isIgnoreAnchorPointForPosition();
  const Vec2 anchor = area->getAnchorPoint();
  area->setIgnoreAnchorPointForPosition(false);
  area->setPosition(Vec2(size.width / 2, size.height / 2));
  area->setAnchorPoint(Vec2(0.5f, 0.5f));
  texture->beginWithClear(0, 0, 0, 0);
  engine::Renderer::getInstance()->visit(area);
  texture->end();
  engine::RenderTexture::renderNow();
  area->setPosition(position);
  area->setIgnoreAnchorPointForPosition(ignoreAnchor);
  area->setAnchorPoint(anchor);

  m_enableAreaImage = engine::adopt(texture->newImage(true));
  if (!m_enableAreaImage) logLine("setAddDecorationEnableArea", "the area could not be read back: no drop mask");
}

bool DecorationLayer::isMaskOpaque(const Vec2& point) const {
  return m_enableAreaImage && !KXUtils::isPointTransparentInImage(point, m_enableAreaImage.get());
}

bool DecorationLayer::isAddDecorationEnable(const Vec2& worldPoint) {
  const Vec2 p = convertToNodeSpace(worldPoint);
  if (m_isSizeArea) {
    const Size& size = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
  }
  if (!m_enableAreaImage) return false;
  // Every probe lies within the tolerance of the point; beyond that (or for
  // a point that is no number) nothing can be opaque.
  const float reach = static_cast<float>(std::max(enableTolerance, 0) + 1);
  if (!(p.x > -reach && p.y > -reach && p.x < m_enableAreaImage->getWidth() + reach &&
        p.y < m_enableAreaImage->getHeight() + reach))
    return false;
  if (isMaskOpaque(p)) return true;
  for (int i = 1; i <= enableTolerance; ++i) {
    const float d = static_cast<float>(i);
    if (isMaskOpaque(Vec2(p.x - d, p.y)) || isMaskOpaque(Vec2(p.x + d, p.y)) || isMaskOpaque(Vec2(p.x, p.y + d)) ||
        isMaskOpaque(Vec2(p.x, p.y - d)))
      return true;
  }
  return false;
}

// -------------------------------------------------------- limits and queries

std::string DecorationLayer::categoryOr(const char* category) { return category ? category : kDefaultCategory; }

void DecorationLayer::setMaxDecorations(int max, const char* category) { m_maxDecosMap[categoryOr(category)] = max; }

int DecorationLayer::getMaxDecosCount(const char* category) { return m_maxDecosMap[categoryOr(category)]; }

int DecorationLayer::getDecorationsCount(const char* category) {
  if (!category) return static_cast<int>(m_decosLayer->getChildrenCount());
  return static_cast<int>(m_decosMap[category].size());
}

DecorationLayer::NodeList DecorationLayer::getDecorations(const char* category) {
  if (category) return m_decosMap[category];
  m_decosLayer->sortAllChildren();
  return NodeList(m_decosLayer->getChildren().begin(), m_decosLayer->getChildren().end());
}

bool DecorationLayer::hasRoom(const std::string& category) const {
  auto max = m_maxDecosMap.find(category);
  if (max == m_maxDecosMap.end()) return false;
  auto list = m_decosMap.find(category);
  const size_t count = list == m_decosMap.end() ? 0 : list->second.size();
  return static_cast<long long>(count) < max->second;
}

// ------------------------------------------------------------------ adding

bool DecorationLayer::findRandomSpot(const std::string& file, Vec2* spot) {
  if (addEnableCallback) {
    // The callback judges world points of the play frame.
    const Vec2 origin = Common::getVisibleOrigin();
    const Size visible = Common::getVisibleSize();
    for (int i = 0; i < kRandomSpotAttempts; ++i) {
      const Vec2 candidate(origin.x + VHUtils::randomInt(static_cast<int>(visible.width)),
                           origin.y + VHUtils::randomInt(static_cast<int>(visible.height)));
      if (addEnableCallback(candidate, file)) {
        *spot = m_decosLayer->convertToNodeSpace(candidate);
        return true;
      }
    }
    return false;
  }
  // Without a callback the candidates are points of the layer's own
  // rectangle, so a wide screen's frame offset cannot push them all off it.
  const Size& size = getContentSize();
  for (int i = 0; i < kRandomSpotAttempts; ++i) {
    const Vec2 candidate(static_cast<float>(VHUtils::randomInt(static_cast<int>(size.width))),
                         static_cast<float>(VHUtils::randomInt(static_cast<int>(size.height))));
    if (m_isSizeArea || isMaskOpaque(candidate)) {
      *spot = candidate;
      return true;
    }
  }
  return false;
}

Node* DecorationLayer::addDecoration(const std::string& file, const Vec2& worldPoint, bool movable,
                                     const char* categoryName, bool playSound) {
  const std::string category = categoryOr(categoryName);
  if (getDecorationsCount(category.c_str()) >= getMaxDecosCount(category.c_str())) return nullptr;

  Vec2 spot;
  if (worldPoint.x < kRandomSpotBelow && worldPoint.y < kRandomSpotBelow) {
    if (!findRandomSpot(file, &spot)) {
      logLine("addDecoration",
              "no spot found for " + file + " after " + std::to_string(kRandomSpotAttempts) + " tries: not added");
      return nullptr;
    }
  } else {
    spot = m_decosLayer->convertToNodeSpace(worldPoint);
  }

  Node* node = nullptr;
  if (endsWith(file, ".png")) {
    VHSprite* sprite = VHSprite::create(file.c_str(), true);
    if (sprite) {
      sprite->setUserString(category);
      sprite->noClickMoveEffect();
    }
    node = sprite;
  } else {
    VHSkeletonAnimation* skeleton = VHSkeletonAnimation::createWithFile(file, 1.0f);
    if (skeleton) {
      skeleton->setSkeletonDataFile(file);
      skeleton->noClickMoveEffect();
      skeleton->setUserString(category);
    }
    node = skeleton;
  }
  if (!node) {
    logLine("addDecoration", "cannot load the sticker " + file + ": not added");
    return nullptr;
  }

  KXActionHelper::playClockSwingAction(node, swingPeriod, 1);
  // The throttle is asked on every add, so a silent add also quiets the
  // next one for a while.
  if (KXUtils::canClick(kAddSound, kAddSoundInterval) && playSound) Common::sound.play(kAddSound);
  m_decosMap[category].push_back(node);
  node->setPosition(spot);
  m_decosLayer->addChild(node, kDecorationZOrder);
  addDecoEvent(node);
  VHBase::convertToVHBase(node)->setUserTag(movable ? 1.0f : 0.0f);
  return node;
}

void DecorationLayer::deleteAllDecorations() {
  releaseTouchingDeco(m_touchingDeco);
  m_decosLayer->removeAllChildrenWithCleanup(true);
  m_decosMap.clear();
}

void DecorationLayer::addDecorationsFromAnother(DecorationLayer* other) {
  if (!other || other == this) return logLine("addDecorationsFromAnother", "no other sticker layer: nothing copied");
  deleteAllDecorations();
  other->m_decosLayer->sortAllChildren();
  // Over a copy: cloning may touch the other container's children.
  const NodeList sources(other->m_decosLayer->getChildren().begin(), other->m_decosLayer->getChildren().end());
  for (const RefPtr<Node>& source : sources) {
    VHBase* base = VHBase::convertToVHBase(source.get());
    if (!base || base->isSelected()) continue;
    VHBase* copy = base->clone(true, false);
    if (!copy) continue;
    Node* node = copy->nodeInstance();
    copy->setUserString(base->getUserString());
    copy->setUserTag(base->getUserTag());
    m_decosMap[base->getUserString()].push_back(node);
    m_decosLayer->addChild(node, kDecorationZOrder);
    // The copied callbacks act on the other layer; these act on this one.
    addDecoEvent(node);
  }
}
