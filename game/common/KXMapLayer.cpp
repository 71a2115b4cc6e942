#include "game/common/KXMapLayer.h"

#include <algorithm>
#include <cmath>

#include "bridge/VHLog.h"
#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "framework/core/VHTouchEvent.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {
// A correction larger than this springs back; smaller ones are added at once.
constexpr float kSpringLeast = 1.0f;
// Flicks: 1 to 299 ms and more than 5 px; carried 200 / t times the distance.
constexpr int64_t kFlickShortestMs = 1;
constexpr int64_t kFlickLongestMs = 299;
constexpr float kFlickLeast = 5.0f;
constexpr float kFlickCarry = 200.0f;
// The slow-down near an edge: a step shrinks by kDamp / (distance + kDamp).
constexpr float kDamp = 2.0f;
// Below this base margin the margins stay at the base margin.
constexpr float kMarginFloor = 0.1f;

bool positive(const Size& size) {
  return size.width > 0 && size.height > 0 && std::isfinite(size.width) && std::isfinite(size.height);
}

// The slow-down and hard edges of one axis: lo and hi are the holder's
// edges, extent the view's, margin the slow-down zone.
float limitStep(float step, float lo, float hi, float extent, float margin) {
  if (step < 0 && hi + step <= extent + margin)
    step = step * kDamp / (std::fabs(hi - (extent + margin)) + kDamp);
  else if (step >= 0 && lo + step >= -margin)
    step = step * kDamp / (std::fabs(lo + margin) + kDamp);
  if (hi + step <= extent) step = extent - hi;
  if (lo + step >= 0) step = -lo;
  return step;
}

// How far the holder must move to leave the margin zone it ended in.
float correction(float lo, float hi, float extent, float margin) {
  if (lo >= -margin) return -margin - lo;
  if (hi <= extent + margin) return extent + margin - hi;
  return 0;
}

// A flick's carry, stopped at the margin line.
float flingStep(float carry, float lo, float hi, float extent, float margin) {
  if (carry < 0 && hi + carry <= extent) carry = extent + margin - hi;
  if (carry > 0 && lo + carry >= 0) carry = -margin - lo;
  return carry;
}
}  // namespace

KXMapLayer* KXMapLayer::create(const Size& viewSize, Node* map) {
  return engine::createObject<KXMapLayer>(viewSize, map);
}

KXMapLayer::KXMapLayer() = default;

KXMapLayer::~KXMapLayer() {
  // The holder may be held elsewhere and outlive this layer: its handlers
  // and settle moves call back into it.
  if (m_holder) {
    m_holder->stopAllActions();
    m_holder->setOnTouchAble(nullptr);
    m_holder->setOnWillMoveTo(nullptr);
    m_holder->setOnTouchEnded(nullptr);
  }
}

bool KXMapLayer::init(const Size& viewSize, Node* map) {
  if (!VHLayer::init()) return false;
  if (!map || !positive(viewSize) || !positive(map->getContentSize())) {
    const Size mapSize = map ? map->getContentSize() : Size();
    vhlog::warn("%s: %s (view %g x %g, map %g x %g)", "KXMapLayer::init", map ? "view or map has no size" : "no map",
                static_cast<double>(viewSize.width), static_cast<double>(viewSize.height),
                static_cast<double>(mapSize.width), static_cast<double>(mapSize.height));
    return false;
  }
  m_viewSize = viewSize;
  setContentSize(viewSize);
  setClipArea(Rect(0, 0, viewSize.width, viewSize.height), false);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setIgnoreAnchorPointForPosition(false);

  m_holder = VHLayer::create();
  if (!m_holder) {
    vhlog::warn("%s: %s", "KXMapLayer::init", "the map holder could not be made");
    return false;
  }
  const Size mapSize = map->getContentSize();
  m_holder->setContentSize(mapSize);
  m_holder->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_holder->setIgnoreAnchorPointForPosition(false);
  m_holder->setTouchSwallowsTouches(false);
  m_holder->setPosition(Vec2(viewSize.width / 2, viewSize.height / 2));
  addChild(m_holder);

  // The map keeps its actions and timers through the move.
  engine::RefPtr<Node> keep(map);
  if (map->getParent()) map->removeFromParentAndCleanup(false);
  m_holder->addChild(map, -1);
  map->setScale(1);
  map->setAnchorPoint(Vec2(0.5f, 0.5f));
  // Layers ignore their anchor for position by default; the map must be
  // placed by its centre whatever its kind, or it would sit half off the
  // holder.
  map->setIgnoreAnchorPointForPosition(false);
  map->setPosition(Vec2(mapSize.width / 2, mapSize.height / 2));
  m_map = map;

  m_holder->noClickMoveEffect();
  m_baseMargin = kBaseMargin;

  m_coverZoom = std::max(viewSize.width / mapSize.width, viewSize.height / mapSize.height);
  setZoomInfo(true, m_coverZoom, m_coverZoom * kDefaultMaxZoomFactor, m_coverZoom);

  m_holder->setMoveAble(true);
  m_holder->setZoomAble(true, false);
  m_holder->setOnTouchAble([this](Node* node, VHTouchEvent* event) { return layerTouchAble(node, event); });
  m_holder->setOnWillMoveTo([this](Node* node, VHTouchEvent* event) { return layerWillMoveTo(node, event); });
  m_holder->setOnTouchEnded([this](Node* node, VHTouchEvent* event) { layerTouchEnded(node, event); });

  scheduleUpdate();
  return true;
}

void KXMapLayer::setZoomInfo(bool flag, float smallest, float largest, float current) {
  m_zoomFlag = flag;
  m_minZoom = smallest;
  m_maxZoom = largest;
  m_curZoom = std::min(std::max(current, smallest), largest);
  setCurZoom(m_curZoom, false);
  if (m_holder) {
    m_holder->setZoomMinScale(smallest);
    m_holder->setZoomMaxScale(largest);
  }
}

void KXMapLayer::setCurZoom(float zoom, bool) {
  m_curZoom = zoom;
  if (!m_holder) return;
  m_holder->setScale(zoom);
  m_marginX = m_marginY = m_baseMargin;
  if (m_baseMargin > kMarginFloor) {
    const Size& size = m_holder->getContentSize();
    const float excessX = (size.width * zoom - m_viewSize.width) / 2;
    m_marginX = excessX > 0 ? std::min(excessX, m_baseMargin) : 0;
    const float excessY = (size.height * zoom - m_viewSize.height) / 2;
    m_marginY = excessY > 0 ? std::min(excessY, m_baseMargin) : 0;
  }
}

bool KXMapLayer::isInView(const Vec2& world) const {
  return Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(convertToNodeSpace(world));
}

bool KXMapLayer::layerTouchAble(Node*, VHTouchEvent* event) {
  m_touching = event && event->touch && isInView(event->touch->getLocation());
  return m_touching;
}

bool KXMapLayer::layerWillMoveTo(Node*, VHTouchEvent* event) {
  if (event) m_pending = event->worldDeltaFromLast;
  return false;
}

void KXMapLayer::update(float) {
  if (!m_touching || !m_holder) return;
  const Rect box = m_holder->getBoundingBox();
  const float dx = limitStep(m_pending.x, box.getMinX(), box.getMaxX(), m_viewSize.width, m_marginX);
  const float dy = limitStep(m_pending.y, box.getMinY(), box.getMaxY(), m_viewSize.height, m_marginY);
  m_pending = Vec2();
  m_holder->setPosition(m_holder->getPosition() + Vec2(dx, dy));
}

void KXMapLayer::settle(engine::FiniteTimeAction* move) {
  m_holder->setEnabled(false, true);
  VHLayer* holder = m_holder;
  m_holder->runAction(
      engine::Sequence::create(move, engine::CallFunc::create([holder] { holder->setEnabled(true, true); })));
}

void KXMapLayer::layerTouchEnded(Node*, VHTouchEvent* event) {
  m_touching = false;
  if (!m_holder) return;
  const Rect box = m_holder->getBoundingBox();
  const float a = box.getMinX(), b = box.getMaxX(), d = box.getMinY(), c = box.getMaxY();
  const float W = m_viewSize.width, H = m_viewSize.height;
  const float cx = correction(a, b, W, m_marginX);
  const float cy = correction(d, c, H, m_marginY);
  if (std::fabs(cx) > kSpringLeast || std::fabs(cy) > kSpringLeast) {
    settle(engine::MoveBy::create(kSettleSeconds, Vec2(cx, cy)));
    return;
  }
  if (event) {
    const int64_t t = event->elapsedMs;
    const Vec2 D = event->worldDeltaFromBegin;
    if (t >= kFlickShortestMs && t <= kFlickLongestMs &&
        (std::fabs(D.x) > kFlickLeast || std::fabs(D.y) > kFlickLeast)) {
      const float scale = kFlickCarry / static_cast<float>(t);
      const float fx = flingStep(D.x * scale, a, b, W, m_marginX);
      const float fy = flingStep(D.y * scale, d, c, H, m_marginY);
      settle(engine::MoveTo::create(kSettleSeconds, m_holder->getPosition() + Vec2(fx, fy)));
      return;
    }
  }
  m_holder->setPosition(m_holder->getPosition() + Vec2(cx, cy));
}
