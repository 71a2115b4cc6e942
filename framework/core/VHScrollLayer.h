#pragma once
// The scroll view: a framework layer whose own position moves under the
// finger along one axis, carrying its items with it. VHHScrollLayer
// scrolls horizontally, VHVScrollLayer vertically.
//
// Free mode rests anywhere between the minimum and the maximum position
// (a quick drag throws the content, past an end it overshoots and springs
// back, a drag past an end is damped); paged mode cuts the content into
// pages of the view's size and a drag of more than 100 px turns one page.
// Lazy-load mode keeps only the current page and its neighbours visible
// and loads their pictures as they come near.
//
// Ownership:
// - The view holds its items while they are listed; the items' nodes are
//   its children. A node being inserted is held until it is placed.
// - The track bar is not held: whoever sets it keeps it alive (usually as
//   a sibling) or clears it with setPageChangedTrackbar(nullptr).
// - The background node is held until it is replaced.
// - Callbacks are held by value and destroyed with the view. They may
//   change the view (show a page, insert, remove) but must not destroy it.
// - Texts given to setSpriteItemSelectedSuffix are copied.
//
// Settle, flick and page animations run under action tag 3101, at most one
// at a time. Engine thread only; s_scheduleNo is shared by all views.
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHScrollGeometry.h"
#include "framework/core/VHScrollItem.h"

namespace engine {
class FiniteTimeAction;
class Touch;
}  // namespace engine
class VHTrackBar;

class VHScrollLayer : public VHLayer {
 public:
  using Items = VHScrollItem::Items;
  using ItemClickCallback = std::function<void(engine::Node*, VHTouchEvent*)>;
  // (view, new page, old page)
  using PageChangeCallback = std::function<void(engine::Node*, int, int)>;
  using ScrollCallback = std::function<void(VHScrollLayer*)>;

  // The tag on the protected-node backgrounds that stay still.
  static constexpr int kFixedBackgroundTag = 32020;

  // Raised for every insert and remove, so their timer keys are unique.
  static int s_scheduleNo;

  ~VHScrollLayer() override;

  // ---- filling ----
  // Lays `items` out from the view rectangle's leading edge. A null touch
  // rectangle means the view rectangle. A negative spacing counts as 0;
  // opacity 255 with white means no pressed effect. Null items are left
  // out. Passing the view's own list again is safe.
  void initWithItems(const Items& items, const engine::Rect& viewRect, const engine::Rect* touchRect, bool lazyLoad,
                     uint8_t effectOpacity, const engine::Color3B& effectColor, bool itemsClickAble,
                     bool itemTouchRects, bool clip, float spacing, float leadingSpace);
  // Adopts the view's mixin children as items (the layout readers' form).
  void initWithSubNodes(bool clip);

  // ---- paging and position ----
  void showPage(float page, bool loadTextures, bool animated);
  void showCurrPage(bool animated) { showPage(m_currentPage, true, animated); }
  void showNextPage() { showPage(m_currentPage + 1, true, true); }
  void showPrevPage() { showPage(m_currentPage - 1, true, true); }
  void loadFirstPageOnce(bool loadTextures, bool animated);
  void showPageAndHideOther(float page);
  void showLast(bool loadTextures, bool animated);
  // Settles the content after a drag of `distance` (world units along the
  // axis) over `milliseconds`; with (0, 0) it only brings the content back
  // into range.
  void updateScrollPosition(float distance, long long milliseconds);
  float getCurrentPage();
  // Null when the current page has no first item.
  VHScrollItem* getCurrentPageFirstItem();
  float getPageCount() const { return m_pageCount; }
  float getPageFromPosition(float position);
  float getMinPosition();
  float getMaxPosition();
  const engine::Vec2& getFirstPagePosition() const { return m_firstPagePosition; }
  engine::Vec2 getLastPagePosition();
  void lazyLoadPage(float page, bool loadTextures);

  // ---- items ----
  const Items& getItems() const { return m_items; }
  // Null (with a log line) for an index outside the list.
  VHScrollItem* getItem(int index) const;
  // The item whose node is `node`, or null.
  VHScrollItem* getItem(engine::Node* node) const;
  // The node's tag (the index it was given).
  int getItemIndex(engine::Node* node) const;
  int getItemCount() const { return static_cast<int>(m_items.size()); }
  // Slides the following items back over `duration`; `done` runs after it,
  // once the content length is recomputed. An index outside the list does
  // nothing (the done callback is not called). Without `removeNode` the
  // node stays a child of the view for the caller to remove.
  void removeItem(int index, float duration, bool removeNode, const ScrollCallback& done);
  void removeItem(VHScrollItem* item, float duration, bool removeNode, const ScrollCallback& done);
  void removeItem(engine::Node* node, float duration, bool removeNode, const ScrollCallback& done);
  // Inserts at `index` (clamped into 0 … count): the following items slide
  // on after `delay` over `duration`, then the node is placed. Returns
  // where it is placed; a null item is refused (zero point).
  engine::Vec2 insertItem(int index, VHScrollItem* item, float duration, const ScrollCallback& done, float delay);
  engine::Vec2 addItem(VHScrollItem* item, float duration, const ScrollCallback& done, float delay) {
    return insertItem(getItemCount(), item, duration, done, delay);
  }
  void setSelectedItem(int index);
  int getSelectedItem() const { return m_selectedItem; }
  // The item selected before the current one; kNoEarlierSelection until a
  // selection has been replaced (-1 there means none was selected).
  int getPreSelectedItem() const { return m_preSelectedItem; }
  static constexpr int kNoEarlierSelection = -2;
  void refreshScrollContent();

  // ---- configuration ----
  // In the parent's space.
  void setScrollRect(const engine::Rect& rect);
  const engine::Rect& getScrollRect() const { return m_scrollRect; }
  const engine::Rect& getTouchRect() const { return m_touchRect; }
  void resetScrollRectWithBoundingBox();
  void setScrollFirstLastSpace(float first, float last);
  void setScrollContentLength(float length);
  float getContentWidth() const { return m_contentWidth; }
  float getContentHeight() const { return m_contentHeight; }
  // A limited view may be dragged from minimum − before to maximum + after,
  // undamped, and throws without overshoot.
  void setLimitScroll(bool limit, float after, float before);
  bool isLimitScroll() const { return m_limited; }
  // Scrolls with the content, at z-order −1000.
  void setBackground(VHBase* background, float x, float y);
  VHBase* getBackground() const;
  // Passed to every item laid out by initWithItems afterwards.
  void setSpriteItemSelectedSuffix(const char* marker, const char* suffix);
  // Also the view's move-able switch: without page animation the view
  // neither moves nor settles.
  void setIsPageScrollAni(bool on);
  bool getIsPageScrollAni() const { return m_pageScrollAni; }
  void setFirstPageLoaded(bool loaded) { m_firstPageLoaded = loaded; }
  bool isFirstPageLoaded() const { return m_firstPageLoaded; }
  // Paged mode (the layout readers set it for page views).
  void setPaged(bool paged) { m_paged = paged; }
  bool isPaged() const { return m_paged; }
  bool isLazyLoad() const { return m_lazyLoad; }
  float getSpacing() const { return m_spacing; }
  void setPageChangedTrackbar(VHTrackBar* bar);
  VHTrackBar* getPageChangedTrackbar() const { return m_trackBar; }
  void pauseScroll();
  // Takes effect 0.1 s later.
  void resumeScroll();
  bool isScrollPaused() const { return m_paused; }
  // Keeps the protected node's tagged backgrounds still while the content
  // moves; nothing without a protected node.
  void lockLayerJsonBackground();

  // ---- callbacks ----
  void setOnItemClick(const ItemClickCallback& callback) { m_onItemClick = callback; }
  void setOnPageChange(const PageChangeCallback& callback) { m_onPageChange = callback; }
  void setOnScrollStoped(const ScrollCallback& callback) { m_onScrollStoped = callback; }

  // ---- engine ----
  void onEnter() override;
  void update(float dt) override;

  // ---- hooks ----
  bool doEventTouchAble(engine::Node* node, VHTouchEvent* event) override;
  bool doEventWillMoveTo(engine::Node* node, VHTouchEvent* event) override;
  void doEventMoveEnded(engine::Node* node, VHTouchEvent* event) override;
  // The first and last item of `page`, and the position that shows it
  // (written only when the page has a first item).
  virtual void getPageItems(float page, int* first, int* last, float* pagePosition);
  virtual void doEventScrollStoped(engine::Node* node);
  virtual bool isHScrollbox() const = 0;
  // The scroll position that brings the item's end to the view's edge,
  // within the bounds.
  virtual float getItemScrollPosition(int index) = 0;
  bool containsTouchLocation(engine::Touch* touch) override;

 protected:
  VHScrollLayer();

  // The listed items, for subclasses that lay them out themselves.
  Items& mutableItems() { return m_items; }

  // The items' unscaled slot lengths along the axis.
  std::vector<float> itemExtents() const;
  // The scaled sum of (slot + spacing) over items 0 … index.
  float itemLengthThrough(int index) const;
  float scrollLength() const;
  float contentLength() const;
  float axisScale() const;
  float axisPosition() const;
  void setAxisPosition(float value);
  engine::Vec2 withAxis(float value) const;
  VHScrollGeometry::Bounds bounds() const;

 private:
  void doEventItemClick(engine::Node* node, VHTouchEvent* event);
  void applyClip(bool clip);
  void applyTouchRect();
  void resetPaging();
  void startSettle(engine::FiniteTimeAction* first, float rest, float seconds);
  engine::Vec2 touchInParent(engine::Touch* touch) const;

  bool m_lazyLoad = false;
  Items m_items;
  bool m_builtFromSubNodes = false;
  float m_contentWidth = 0;
  float m_contentHeight = 0;
  float m_pageCount = 0;
  float m_currentPage = 0;
  float m_previousPage = 0;
  engine::Rect m_scrollRect;
  engine::Rect m_touchRect;
  int m_selectedItem = -1;
  int m_preSelectedItem = kNoEarlierSelection;
  float m_spacing = 0;
  VHTrackBar* m_trackBar = nullptr;
  engine::RefPtr<engine::Node> m_background;
  ItemClickCallback m_onItemClick;
  PageChangeCallback m_onPageChange;
  ScrollCallback m_onScrollStoped;
  bool m_pageScrollAni = true;
  bool m_firstPageLoaded = false;
  // Copied here and by each item; an empty marker means none.
  std::string m_selectedMarker;
  std::string m_selectedSuffix;
  bool m_paused = false;
  bool m_limited = false;
  engine::Vec2 m_firstPagePosition;
  engine::Vec2 m_lastTouchPoint;
  float m_firstSpace = 0;
  float m_lastSpace = 0;
  bool m_paged = false;
};

class VHHScrollLayer : public VHScrollLayer {
 public:
  static VHHScrollLayer* create() { return engine::createObject<VHHScrollLayer>(); }
  bool isHScrollbox() const override { return true; }
  float getItemScrollPosition(int index) override;
};

class VHVScrollLayer : public VHScrollLayer {
 public:
  static VHVScrollLayer* create() { return engine::createObject<VHVScrollLayer>(); }
  VHVScrollLayer();
  void getPageItems(float page, int* first, int* last, float* pagePosition) override;
  bool isHScrollbox() const override { return false; }
  float getItemScrollPosition(int index) override;
};
