#pragma once
// The zoom map: one large node (the map) inside a clipped view. One finger
// pans it, two zoom it about its centre; near each edge a drag slows down,
// the map never uncovers the view while the zoom is at least the cover zoom,
// and on release it springs back into place or is flung.
//
// Geometry: the view is this layer, placed by its centre (anchor (0.5, 0.5),
// not ignored) and clipped to (0, 0, view width, view height). The map sits
// at z-order -1 in the map holder, a layer of the map's size at the view's
// centre whose scale is the zoom; every edge test uses the holder's box in
// the view's space.
//
// Drags: the holder's mixin never moves it. Each drag step is kept and the
// next frame applies it, slowed within the margin of an edge (the step
// shrinks by 2 / (distance of the edge from the margin line + 2)) and cut
// at the hard edges. A step not applied before the next one is replaced.
//
// Release: a correction of more than 1 pixel springs back in 0.3 s with the
// holder and its children disabled; otherwise a flick (1 to 299 ms, more
// than 5 pixels) flings the holder 200 / t times the distance in 0.3 s,
// stopped at the margin; otherwise the correction is added at once.
//
// Ownership: the holder is a child and keeps the map. Engine thread only.
#include "engine/Geometry.h"
#include "framework/core/VHLayer.h"

namespace engine {
class FiniteTimeAction;
}

class KXMapLayer : public VHLayer {
 public:
  static constexpr float kBaseMargin = 50.0f;
  // Until a caller sets its own, the largest zoom is this times the cover
  // zoom.
  static constexpr float kDefaultMaxZoomFactor = 1.5f;
  static constexpr float kSettleSeconds = 0.3f;

  // Null (one log line) when init fails.
  static KXMapLayer* create(const engine::Size& viewSize, engine::Node* map);

  KXMapLayer();
  ~KXMapLayer() override;

  using VHLayer::init;
  // False (one log line) for a null map, a map or view with no size.
  virtual bool init(const engine::Size& viewSize, engine::Node* map);

  // Clamps `current` to [smallest, largest] (largest wins when they cross),
  // sets it and hands both bounds to the holder's pinch zoom.
  void setZoomInfo(bool flag, float smallest, float largest, float current);
  // Scales the holder and recomputes the margins; the zoom is not clamped
  // and `animated` has no effect.
  void setCurZoom(float zoom, bool animated);

  // The holder's touch handlers.
  bool layerTouchAble(engine::Node* node, VHTouchEvent* event);
  bool layerWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void layerTouchEnded(engine::Node* node, VHTouchEvent* event);

  void update(float dt) override;

  // max(view width / map width, view height / map height).
  float getCoverZoom() const { return m_coverZoom; }
  float getMinZoom() const { return m_minZoom; }
  float getMaxZoom() const { return m_maxZoom; }
  float getCurZoom() const { return m_curZoom; }
  bool getZoomFlag() const { return m_zoomFlag; }
  float getMarginX() const { return m_marginX; }
  float getMarginY() const { return m_marginY; }
  float getBaseMargin() const { return m_baseMargin; }
  bool isTouching() const { return m_touching; }
  VHLayer* getMapHolder() const { return m_holder; }
  engine::Node* getMap() const { return m_map; }

 private:
  // Whether a world point lies inside the view.
  bool isInView(const engine::Vec2& world) const;
  // Disables the holder and its children, runs the move, then enables them.
  void settle(engine::FiniteTimeAction* move);

  engine::Size m_viewSize;
  VHLayer* m_holder = nullptr;
  engine::Node* m_map = nullptr;
  bool m_touching = false;
  float m_marginX = 0, m_marginY = 0;
  float m_baseMargin = kBaseMargin;
  bool m_zoomFlag = false;
  float m_coverZoom = 1, m_minZoom = 1, m_curZoom = 1, m_maxZoom = 1;
  engine::Vec2 m_pending;
};
