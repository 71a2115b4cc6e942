#pragma once
// The strip scroller: a horizontal row of nodes of any widths (the
// sub-nodes) inside a clipped view, as the hub's street of booths.
//
// Modes: free scrolling with a flick and an optional rubber band (end
// margin), paging by view width, and endless, where the row is a ring that
// wraps around. A transparent touch layer of the view's size lies over the
// row; it does not swallow touches, so the sub-nodes below still get their
// taps, and it never moves itself: each drag step scrolls the row instead.
//
// Geometry: the scroller is placed by its centre (anchor (0.5, 0.5), not
// ignored); content x 0 shows the start of the row at the view's left edge,
// scrolling towards the end makes it negative. Every sub-node gets the
// anchor (0, 0.5), so its x is its left edge, and y = view height / 2.
// A negative margin m starts the row at m and takes |m| off the end too, so
// |m| pixels of the first and the last sub-node lie beyond the bounds; the
// margin is then |m|, how far the rubber band may pull past a bound.
//
// Timing: settles and timed scrolls are eased moves of the content layer;
// in endless free mode a per-frame update moves the sub-nodes (a flick's
// velocity decays by 0.9 a frame; a timed scroll steps offset / (time × 60)
// a frame, counting 60 frames a second whatever the frame time). Page
// turns take 0.3 s (endless 0.2 s) with the touch layer disabled.
//
// Callbacks: the touch-able, will-move and touch-ended callbacks receive the
// touch layer and the step's touch record; their answers are ignored. The
// scroll-stopped callback comes when a settle or an endless motion ends by
// itself; never after an immediate scroll, a motion stopped by touch-down,
// or a page turn. Callbacks may scroll, turn pages or remove the scroller
// (it is kept alive for the call).
//
// Ownership: the content layer holds the sub-nodes as children; the
// scroller keeps its own reference to each one in the ring, so a sub-node
// taken away by someone else never dangles. Callbacks are held by value.
// Engine thread only.
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "framework/core/VHLayer.h"

class KXScrollLayer : public VHLayer {
 public:
  using TouchCallback = std::function<void(engine::Node*, VHTouchEvent*)>;
  using StopCallback = std::function<void()>;

  // Fraction of the view width a re-layout reaches past each side, and the
  // largest piece of an immediate endless move.
  static constexpr float kRingReach = 0.3f;
  static constexpr float kPageTurnSeconds = 0.3f;
  static constexpr float kEndlessPageTurnSeconds = 0.2f;

  // Null (one log line) when the layer cannot initialise or the view size is
  // not positive. The sub-nodes move under the content layer keeping their
  // look on screen; null entries and repeats are left out (one log line
  // each). The margin is ignored when endless.
  static KXScrollLayer* create(const engine::Size& viewSize, const std::vector<engine::Node*>& subNodes, bool endless,
                               int margin);

  KXScrollLayer();
  ~KXScrollLayer() override;

  using VHLayer::init;
  virtual bool init(const engine::Size& viewSize, const std::vector<engine::Node*>& subNodes, bool endless, int margin);

  // Lays the nodes out from the start of the row and appends them to the
  // ring; init calls it once (a second call would lay out from the start
  // again).
  void addSubnodes(const std::vector<engine::Node*>& subNodes);

  // Sets paging and recomputes the page count: trunc((content width + 10)
  // / view width).
  void setPagingEnable(bool paging);
  bool isPagingEnable() const { return m_paging; }
  int getCurrentPage() const { return m_currentPage; }
  int getPageCount() const { return m_pageCount; }
  bool isTurning() const { return m_turning; }

  // The first sub-node's x in the scroller's own space; 0 without sub-nodes.
  float getScrollOffset() const;
  float getMaxX() const { return 0; }
  float getMinX() const;
  // The content x a move by `delta` leads to: unbounded when endless,
  // clamped to the bounds without the rubber band; with it the part past a
  // bound shrinks by 20 / (distance past + 20), within the margin. For a
  // row narrower than the view the lower bound wins.
  float getContentOffset(float delta, bool rubber) const;
  // How far the last touch-up's flick carries the row.
  float getTouchEndScrollDistance() const;

  // Scrolls by `offset`. A time of 0.01 s or less moves at once (no
  // scroll-stopped call); otherwise over `time` when it is 0.5 s or more,
  // else over distance / 500 within [0.1, 0.4] s, eased, then the
  // scroll-stopped call. Endless free mode: a timed scroll steps offset /
  // (time × 60) a frame until the distance is used up; an immediate one
  // moves in pieces of at most 0.3 view width, re-laying the ring after
  // each. A non-finite offset or time is refused (one log line).
  void scrollWithOffset(float offset, float time, bool rubber);
  // Endless only in effect: re-lays the ring around the node under the
  // view's centre (paging off), or puts the current page at 0 with its two
  // neighbours beside it and hides the rest (paging on).
  void resetSubNodesPosition();

  // Animates to page `page` (from 1). Ignored while a turn runs. Not
  // endless: clamped to [1, page count]; endless: wraps.
  void turnToPage(int page);
  void turnToPrePage();
  void turnToNextPage();

  // The touch layer's handlers.
  bool scrollTouchAble(engine::Node* node, VHTouchEvent* event);
  bool scrollWillMove(engine::Node* node, VHTouchEvent* event);
  void scrollTouchEnd(engine::Node* node, VHTouchEvent* event);

  void setOnScrollTouchAble(const TouchCallback& callback) { m_onTouchAble = callback; }
  void setOnScrollWillMoveTo(const TouchCallback& callback) { m_onWillMove = callback; }
  void setOnScrollTouchEnd(const TouchCallback& callback) { m_onTouchEnded = callback; }
  void setOnScrollStop(const StopCallback& callback) { m_onScrollStop = callback; }

  // Multiplies each drag step (1 by default).
  void setDragFactor(float factor) { m_dragFactor = factor; }
  float getDragFactor() const { return m_dragFactor; }

  bool isEndless() const { return m_endless; }
  int getMargin() const { return m_margin; }
  float getContentWidth() const { return m_contentWidth; }
  VHLayer* getContentLayer() const { return m_contentLayer; }
  VHLayer* getTouchLayer() const { return m_touchLayer; }
  const std::vector<engine::RefPtr<engine::Node>>& getSubNodes() const { return m_ring; }

  void update(float dt) override;

 private:
  // The ring: entry i's neighbours are i - 1 and i + 1, wrapping.
  size_t previousEntry(size_t i) const { return (i + m_ring.size() - 1) % m_ring.size(); }
  size_t nextEntry(size_t i) const { return (i + 1) % m_ring.size(); }
  float viewWidth() const { return m_viewSize.width; }
  float contentX() const;
  void setContentX(float x);
  // Clamps to [low, high]; when low exceeds high, low wins.
  static float clampLowWins(float x, float low, float high);
  void moveSubNodesBy(float dx);
  void layoutRing();
  void layoutPages();
  void endMotion();
  void callScrollStopped();
  void finishTurn(bool relayout);
  // The page count used for clamping and wrapping: never below 1.
  int pageLimit() const;

  engine::Size m_viewSize;
  VHLayer* m_contentLayer = nullptr;
  VHLayer* m_touchLayer = nullptr;
  std::vector<engine::RefPtr<engine::Node>> m_ring;
  bool m_endless = false;
  int m_margin = 0;
  float m_contentWidth = 0;
  float m_dragFactor = 1.0f;
  bool m_paging = false;
  int m_currentPage = 1;
  int m_pageCount = 0;
  float m_remainingDistance = 0;
  float m_velocity = 0;
  float m_step = 0;
  bool m_turning = false;
  bool m_inertiaMode = true;
  TouchCallback m_onTouchAble;
  TouchCallback m_onWillMove;
  TouchCallback m_onTouchEnded;
  StopCallback m_onScrollStop;
};
