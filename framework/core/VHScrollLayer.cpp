// Layout, pages, items and the motion of the scroll views.
#include "framework/core/VHScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "framework/core/VHScrollGeometry.h"
#include "framework/core/VHTrackBar.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;
namespace geo = VHScrollGeometry;

namespace {
constexpr int kBackgroundZOrder = -1000;
// Shared by pauseScroll and resumeScroll, so a pause can cancel the resume timer by name.
constexpr const char* kResumeKey = "scrollResumeKey";

// The mixin keeps a selected marker by pointer, so every marker a view
// passes on lives for the whole process (there are only a few).
bool refusedIndex(const char* what, int index, int count) {
  // True tells the caller to give up. With an empty list no index passes, not even 0.
  if (index >= 0 && index < count) return false;
  vhlog::warn("VHScrollLayer::%s: index %d outside 0..%d", what, index, count - 1);
  return true;
}
}  // namespace

int VHScrollLayer::s_scheduleNo = 0;

// isHScrollbox() is pure virtual at this level and cannot be asked during construction, so the
// base sets up horizontal motion and the vertical subclass switches the axis in its own
// constructor.
VHScrollLayer::VHScrollLayer() {
  setMoveAble(true);
  setHorizontalMove(true);
  setVerticalMove(false);
  setRelativeMove(false);
  setMoveEffect(false);
  setClickAble(false);
  setTouchSwallowsTouches(true);
}

VHScrollLayer::~VHScrollLayer() = default;

VHVScrollLayer::VHVScrollLayer() {
  setHorizontalMove(false);
  setVerticalMove(true);
}

// ---- axis helpers ----

std::vector<float> VHScrollLayer::itemExtents() const {
  std::vector<float> extents;
  extents.reserve(m_items.size());
  bool h = isHScrollbox();
  for (const auto& item : m_items) extents.push_back(h ? item->getWidth() : item->getHeight());
  return extents;
}

// The spacing after the last counted item is included. With slots of 100, spacing 10 and scale
// 0.5, index 1 gives (110 + 110) * 0.5 = 110; index -1 gives 0, and an index past the end sums the
// whole list.
float VHScrollLayer::itemLengthThrough(int index) const {
  bool h = isHScrollbox();
  float sum = 0;
  for (int i = 0; i <= index && i < getItemCount(); ++i)
    sum += (h ? m_items[i]->getWidth() : m_items[i]->getHeight()) + m_spacing;
  return sum * axisScale();
}

float VHScrollLayer::scrollLength() const {
  return isHScrollbox() ? m_scrollRect.size.width : m_scrollRect.size.height;
}
float VHScrollLayer::contentLength() const { return isHScrollbox() ? m_contentWidth : m_contentHeight; }
float VHScrollLayer::axisScale() const { return isHScrollbox() ? getScaleX() : getScaleY(); }
float VHScrollLayer::axisPosition() const { return isHScrollbox() ? getPositionX() : getPositionY(); }
void VHScrollLayer::setAxisPosition(float value) { setPosition(withAxis(value)); }
Vec2 VHScrollLayer::withAxis(float value) const {
  return isHScrollbox() ? Vec2(value, getPositionY()) : Vec2(getPositionX(), value);
}

// The view itself moves while it scrolls, so touches are measured in the parent's space, which
// stays put under that motion. Without a parent the world point is used.
Vec2 VHScrollLayer::touchInParent(engine::Touch* touch) const {
  Vec2 world = touch->getLocation();
  Node* parent = getParent();
  return parent ? parent->convertToNodeSpace(world) : world;
}

// ---- filling ----

void VHScrollLayer::applyTouchRect() { setCustomizeTouchRect(m_touchRect, true); }

// False leaves the clip state as it was; it does not switch clipping off.
void VHScrollLayer::applyClip(bool clip) {
  if (clip) setClipArea(m_scrollRect, true);
}

// Needs the content length and scroll rectangle to be final, since the page count is computed from
// them. Clearing the loaded flag lets the next loadFirstPageOnce show page 0.
void VHScrollLayer::resetPaging() {
  m_pageCount = geo::pageCount(contentLength(), scrollLength());
  m_firstPageLoaded = false;
  m_currentPage = m_previousPage = 0;
}

void VHScrollLayer::initWithItems(const Items& items, const Rect& viewRect, const Rect* touchRect, bool lazyLoad,
                                  uint8_t effectOpacity, const engine::Color3B& effectColor, bool itemsClickAble,
                                  bool itemTouchRects, bool clip, float spacing, float leadingSpace) {
  m_builtFromSubNodes = false;
  m_scrollRect = viewRect;
  m_touchRect = touchRect ? *touchRect : viewRect;
  applyTouchRect();
  m_preSelectedItem = kNoEarlierSelection;
  m_selectedItem = -1;
  m_lazyLoad = lazyLoad;
  m_spacing = std::max(0.0f, spacing);
  bool noEffect = effectOpacity == 255 && effectColor == engine::Color3B::WHITE;

  // The items do not hold their nodes, and the nodes may be our children
  // about to be removed: keep them alive across the refill.
  Items fresh;
  std::vector<RefPtr<Node>> nodes;
  for (const auto& item : items) {
    if (!item || !item->getContentNode()) {
      vhlog::warn("VHScrollLayer::initWithItems: item without content left out");
      continue;
    }
    fresh.push_back(item);
    nodes.emplace_back(item->getContentNode());
  }
  // The argument may be m_items itself, so the new list is completed before this assignment and
  // items is not read again below.
  m_items = std::move(fresh);
  removeAllChildrenWithCleanup(true);
  if (m_items.empty()) return;
  applyClip(clip);

  bool h = isHScrollbox();
  // The leading edge is the left side horizontally and the top vertically. Since y grows upwards,
  // the vertical cursor starts at the maximum and counts down.
  float cursor = h ? viewRect.getMinX() + leadingSpace : viewRect.getMaxY() - leadingSpace;
  m_contentWidth = h ? 0 : viewRect.size.width;
  m_contentHeight = h ? viewRect.size.height : 0;
  int priority = getTouchPriority();
  for (size_t i = 0; i < m_items.size(); ++i) {
    VHScrollItem* item = m_items[i].get();
    VHBase* base = item->getContentBase();
    Node* node = item->getContentNode();
    Vec2 anchor = node->getAnchorPoint();
    if (h) {
      // With spacing the node is anchored at its leading edge and sits on the cursor; without it
      // the node keeps its anchor and is offset by it. For a cursor at 10, width 100 and anchor
      // 0.5, no spacing gives x 60 and a next cursor of 110; spacing 20 gives x 10 and then 130.
      if (m_spacing > 0) {
        node->setAnchorPoint(Vec2(0, anchor.y));
        node->setPositionX(cursor);
      } else {
        node->setPositionX(cursor + item->getWidth() * anchor.x);
      }
      cursor += item->getWidth() + m_spacing;
      m_contentWidth += item->getWidth() + m_spacing;
    } else {
      if (m_spacing > 0) {
        node->setAnchorPoint(Vec2(anchor.x, 1));
        node->setPositionY(cursor);
      } else {
        // The slot hangs down from the cursor: cursor 400, height 100 and anchor 0.5 put the node
        // at 350, and the next slot starts at 300.
        node->setPositionY(cursor - item->getHeight() * (1 - anchor.y));
      }
      cursor -= item->getHeight() + m_spacing;
      m_contentHeight += item->getHeight() + m_spacing;
    }

    // getItemIndex reads this tag back, so insertItem and removeItem renumber the tags whenever
    // they shift the list.
    node->setTag(static_cast<int>(i));
    base->saveCurrentProperties();
    // The item lets the touch through, so a drag that starts on an item can still reach the view.
    // An item gets a priority one below the view's, unless the view's is 0, which leaves the
    // item's own setting alone.
    base->setTouchSwallowsTouches(false);
    if (priority != 0) base->setTouchPriority(priority - 1);
    base->setClickAble(itemsClickAble);
    if (noEffect) {
      base->noClickMoveEffect();
    } else {
      base->setEffectOpacity(effectOpacity);
      base->setEffectColor(effectColor);
    }
    if (!m_selectedMarker.empty())
      base->setSelectedSpriteSuffix(m_selectedMarker.c_str(), m_selectedSuffix.c_str(), false);
    // The rectangle is relative to the node: along the axis it covers the slot, across it the
    // view's touch rectangle. For a horizontal view whose touch rectangle starts at y 0, a node at
    // y 200 gets a rectangle starting at -200.
    if (itemTouchRects && VHBase::nodeVHInstanceType(node) == kInstanceLayer) {
      Rect r;
      if (h) {
        r = Rect(m_spacing > 0 ? 0 : -(item->getWidth() * anchor.x), m_touchRect.getMinY() - node->getPositionY(),
                 item->getWidth(), m_touchRect.size.height);
      } else {
        r = Rect(m_touchRect.getMinX() - node->getPositionX(),
                 m_spacing > 0 ? 0 : -(item->getHeight() * (1 - anchor.y)), m_touchRect.size.width, item->getHeight());
      }
      base->setCustomizeTouchRect(r, true);
    }
    if (itemsClickAble) {
      // Compares the parent rather than trusting `this`: an item handed on
      // elsewhere must not reach a view that is gone.
      base->setOnClick([this](Node* n, VHTouchEvent* e) {
        if (n && n->getParent() == this) doEventItemClick(n, e);
      });
    }
    // The node must leave its former parent before addChild. Passing false skips the cleanup, so
    // its actions and timers survive the move, and the nodes list above keeps it alive in between.
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    addChild(node);
  }
  // The loop summed unscaled slots, while positions and bounds are in the parent's space, so the
  // scale is applied once at the end. Two slots of 100 with spacing 10 at scale 0.5 make 110,
  // trailing spacing included.
  m_contentWidth *= getScaleX();
  m_contentHeight *= getScaleY();
  // Comes after the scaling because the page count divides up the scaled length.
  resetPaging();
}

// Unlike initWithItems, this leaves the children where they stand and works out the slots from
// their positions. The view's current bounding box becomes both the scroll and the touch
// rectangle.
void VHScrollLayer::initWithSubNodes(bool clip) {
  m_builtFromSubNodes = true;
  m_scrollRect = getBoundingBox();
  applyClip(clip);
  m_touchRect = m_scrollRect;
  applyTouchRect();
  m_preSelectedItem = kNoEarlierSelection;
  m_selectedItem = -1;
  m_items.clear();

  bool h = isHScrollbox();
  // A copy, so sorting does not disturb the view's own child order.
  std::vector<Node*> sorted = getChildren();
  if (h) {
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](Node* a, Node* b) { return a->getPositionX() < b->getPositionX(); });
  } else {
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](Node* a, Node* b) { return a->getPositionY() < b->getPositionY(); });
    // Vertical content reads from the top down, hence highest y first. The reversal also flips
    // ties: children at equal y come out in the opposite of their child order.
    std::reverse(sorted.begin(), sorted.end());
  }

  // Vertical extents are negated so that both axes read in content order.
  std::vector<geo::Child> children;
  // Children without a mixin are listed too, flagged as non-items, so that children and sorted
  // share the same indexes.
  for (Node* child : sorted) {
    Rect box = child->getBoundingBox();
    geo::Child c;
    // A vertical box from y 300 to 400 becomes begin -400, end -300, so begin stays below end and
    // a lower child has larger values.
    c.begin = h ? box.getMinX() : -box.getMaxY();
    c.end = h ? box.getMaxX() : -box.getMinY();
    c.item = VHBase::convertToVHBase(child) != nullptr;
    children.push_back(c);
  }
  engine::Size size = getContentSize();
  // The second argument is the content's leading edge in the same terms: 0 for the left side, or
  // the negated height for the top.
  std::vector<float> slots = geo::adoptedSlots(children, h ? 0 : -size.height);

  int priority = getTouchPriority();
  float farEdge = h ? 0 : 99999;
  // Counts mixin children only, while i walks all of them. adoptedSlots must therefore supply one
  // length per flagged child, in sorted order; the access below is not range-checked.
  size_t slot = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    VHBase* base = VHBase::convertToVHBase(sorted[i]);
    if (!base) continue;
    base->setTouchSwallowsTouches(false);
    if (priority != 0) base->setTouchPriority(priority - 1);
    float length = slots[slot++];
    VHScrollItem* item =
        h ? VHScrollItem::create(base, length, size.height) : VHScrollItem::create(base, size.width, length);
    sorted[i]->setTag(static_cast<int>(m_items.size()));
    m_items.emplace_back(item);
    // The farthest edge reached by an item: the greatest right side, or the lowest bottom once the
    // negation is undone (end -300 is y 300).
    farEdge = h ? std::max(farEdge, children[i].end) : std::min(farEdge, -children[i].end);
  }
  if (h) {
    m_contentWidth = farEdge * getScaleX();
    m_contentHeight = m_scrollRect.size.height;
  } else {
    // The distance from the top of the view down to the lowest item: a height of 500 and a bottom
    // at -700 give 1200 at scale 1.
    m_contentWidth = m_scrollRect.size.width;
    // Nothing adopted: no content rather than a length from the seed.
    m_contentHeight = m_items.empty() ? 0 : (m_scrollRect.size.height - farEdge) * getScaleY();
  }
  // Where the view stands at adoption becomes the origin for page offsets and bounds.
  m_firstPagePosition = getPosition();
  resetPaging();
}

// ---- pages ----

void VHScrollLayer::getPageItems(float page, int* first, int* last, float* pagePosition) {
  geo::PageSpan span = geo::pageItems(itemExtents(), m_spacing, getScaleX(), m_scrollRect.size.width, page);
  *first = span.first;
  if (m_items.empty()) return;
  *last = span.last;
  if (span.hasStart && pagePosition) *pagePosition = span.start - m_firstPagePosition.x;
}

// No sign flip here: later vertical pages lie at greater y, so the page start is added to the
// first page's y and used as it is.
void VHVScrollLayer::getPageItems(float page, int* first, int* last, float* pagePosition) {
  geo::PageSpan span = geo::pageItems(itemExtents(), getSpacing(), getScaleY(), getScrollRect().size.height, page);
  *first = span.first;
  if (getItems().empty()) return;
  *last = span.last;
  if (span.hasStart && pagePosition) *pagePosition = span.start + getFirstPagePosition().y;
}

float VHScrollLayer::getPageFromPosition(float position) {
  // Makes the offset grow with the page number on both axes: content moves left or up as pages
  // advance. A first page at x 50 and a position of -550 give 600.
  float offset = isHScrollbox() ? m_firstPagePosition.x - position : position - m_firstPagePosition.y;
  return geo::pageFromOffset(offset, scrollLength(), m_pageCount);
}

// Paged mode reports the page last shown, even while its animation is still running; free mode
// derives it from where the view is now.
float VHScrollLayer::getCurrentPage() { return m_paged ? m_currentPage : getPageFromPosition(axisPosition()); }

VHScrollItem* VHScrollLayer::getCurrentPageFirstItem() {
  int first = -1, last = -1;
  getPageItems(m_currentPage, &first, &last, nullptr);
  return first >= 0 && first < getItemCount() ? m_items[first].get() : nullptr;
}

// Worked out afresh on each call, so new content lengths, end spaces or scroll rectangles count at
// once.
geo::Bounds VHScrollLayer::bounds() const {
  if (isHScrollbox())
    return geo::horizontalBounds(m_firstPagePosition.x, m_contentWidth, m_scrollRect.size.width, m_firstSpace,
                                 m_lastSpace);
  return geo::verticalBounds(m_firstPagePosition.y, m_contentHeight, m_scrollRect.size.height, m_firstSpace,
                             m_lastSpace);
}

float VHScrollLayer::getMinPosition() { return bounds().minimum; }
float VHScrollLayer::getMaxPosition() { return bounds().maximum; }

// Scrolling to the end means the smallest x horizontally but the largest y vertically.
Vec2 VHScrollLayer::getLastPagePosition() {
  return isHScrollbox() ? Vec2(getMinPosition(), getPositionY()) : Vec2(getPositionX(), getMaxPosition());
}

void VHScrollLayer::showPage(float page, bool loadTextures, bool animated) {
  // Past either end, a view with page animation stays on the end page and one without it wraps
  // round. With 3 pages, asking for page 3 gives 2 or 0, and asking for -1 gives 0 or 2.
  if (page < 0)
    page = m_pageScrollAni ? (m_pageCount <= 0 ? m_pageCount - 1 : 0) : m_pageCount - 1;
  else if (page >= m_pageCount)
    page = m_pageScrollAni ? m_pageCount - 1 : 0;
  m_currentPage = page;
  int first = -1, last = -1;
  // A page without a first item (a sliver, or no items) keeps the position.
  float position = isHScrollbox() ? -getPositionX() : getPositionY();
  getPageItems(page, &first, &last, &position);
  // Runs before the motion starts, so the neighbours are already visible while the page slides in.
  if (m_lazyLoad) lazyLoadPage(page, loadTextures);

  if (animated && m_pageScrollAni) {
    float target = isHScrollbox() ? -position : position;
    // An animation stopped here never reaches its final callback, so an interrupted scroll raises
    // no stop event of its own.
    stopActionByTag(geo::kActionTag);
    auto* move = engine::EaseSineOut::create(engine::MoveTo::create(geo::kPageSeconds, withAxis(target)));
    auto* sequence = engine::Sequence::create(move, engine::CallFunc::create([this] { doEventScrollStoped(this); }));
    sequence->setTag(geo::kActionTag);
    runAction(sequence);
  } else {
    setAxisPosition(isHScrollbox() ? -position : position);
    doEventScrollStoped(this);
  }

  // Showing the same page again, or page 0 first after a refill, raises no page change. On a jump
  // the stop callback above has already run by now; with animation it comes after this one.
  if (m_currentPage != m_previousPage) {
    if (m_trackBar) m_trackBar->setSelectIndex(static_cast<int>(m_currentPage));
    if (m_onPageChange) m_onPageChange(this, static_cast<int>(m_currentPage), static_cast<int>(m_previousPage));
  }
  m_firstPageLoaded = true;
  m_previousPage = m_currentPage;
}

// A direct showPage also sets the flag, so a page chosen before the view enters the scene is not
// replaced by this call.
void VHScrollLayer::loadFirstPageOnce(bool loadTextures, bool animated) {
  if (!m_firstPageLoaded) showPage(m_currentPage, loadTextures, animated);
}

// Keeps the span from the first item of the previous page to the last item of the next one: for
// page 2 of 5, pages 1 to 3. At either end the page itself stands in for the missing neighbour.
void VHScrollLayer::lazyLoadPage(float page, bool loadTextures) {
  if (m_items.empty()) return;
  int first = -1, last = -1, unused = -1;
  getPageItems(page > 0 ? page - 1 : page, &first, &unused, nullptr);
  getPageItems(page < m_pageCount - 1 ? page + 1 : page, &unused, &last, nullptr);
  if (first < 0) first = 0;
  for (int i = 0; i < getItemCount(); ++i) {
    VHBase* base = m_items[i]->getContentBase();
    if (i >= first && i <= last) {
      base->loadSpriteTexture(loadTextures);
      base->nodeInstance()->setVisible(true);
    } else {
      // Only hidden: nothing here gives the picture back, and coming into range makes the item
      // visible again.
      base->nodeInstance()->setVisible(false);
    }
  }
}

void VHScrollLayer::showPageAndHideOther(float page) {
  showPage(page, m_lazyLoad, false);
  int first = -1, last = -1;
  // Asks for m_currentPage rather than the argument, because showPage may have clamped or wrapped
  // it. Neighbours that lazy loading has just made visible are hidden again here.
  getPageItems(m_currentPage, &first, &last, nullptr);
  for (int i = 0; i < getItemCount(); ++i)
    if (i < first || i > last) m_items[i]->getContentNode()->setVisible(false);
}

void VHScrollLayer::showLast(bool loadTextures, bool animated) {
  if (m_paged) {
    showPage(m_pageCount - 1, loadTextures, animated);
    return;
  }
  // Free mode has no page to show, so it jumps to the end position and lets the zero-distance
  // settle do the follow-up work; neither parameter is used there.
  setAxisPosition(isHScrollbox() ? getMinPosition() : getMaxPosition());
  updateScrollPosition(0, 0);
}

// ---- motion ----

void VHScrollLayer::startSettle(engine::FiniteTimeAction* first, float rest, float seconds) {
  // Loads for the place where the motion will end, before it starts, so the pictures are there on
  // arrival.
  if (m_lazyLoad) lazyLoadPage(getPageFromPosition(rest), true);
  stopActionByTag(geo::kActionTag);
  auto* move = engine::EaseSineOut::create(engine::MoveTo::create(seconds, withAxis(rest)));
  auto* done = engine::CallFunc::create([this] { doEventScrollStoped(this); });
  auto* sequence = first ? engine::Sequence::create(first, move, done) : engine::Sequence::create(move, done);
  sequence->setTag(geo::kActionTag);
  runAction(sequence);
}

void VHScrollLayer::updateScrollPosition(float distance, long long milliseconds) {
  // Without page animation nothing below happens: no settling, no lazy loading and no stop
  // callback.
  if (!m_pageScrollAni) return;
  if (m_paged) {
    switch (geo::pageTurn(isHScrollbox(), distance)) {
      case geo::PageTurn::kNext: showNextPage(); break;
      case geo::PageTurn::kPrevious: showPrevPage(); break;
      // The drag was too short to turn the page, so the view slides back to the page it left.
      case geo::PageTurn::kStay: showCurrPage(true); break;
    }
    return;
  }
  float current = axisPosition();
  geo::Settle settle = geo::settleFree(current, distance, milliseconds, getMinPosition(), getMaxPosition());
  // Already at rest in range: no action is started, but listeners still get their stop event and
  // lazy loading still catches up with the current position.
  if (!settle.animate) {
    doEventScrollStoped(this);
    if (m_lazyLoad) lazyLoadPage(getPageFromPosition(current), true);
    return;
  }
  engine::FiniteTimeAction* first = nullptr;
  if (settle.overshoot) {
    // A limited view must not leave its range, so a delay of 0 takes the place of the overshoot
    // move and the sequence keeps its three steps.
    first = m_limited ? static_cast<engine::FiniteTimeAction*>(engine::DelayTime::create(0))
                      : engine::EaseSineIn::create(
                            engine::MoveTo::create(geo::kOvershootSeconds, withAxis(settle.overshootPoint)));
  }
  startSettle(first, settle.rest, settle.seconds);
}

// A rectangle flagged as in-node is compared in the parent's space, the way applyTouchRect sets
// it, so the touch window stays still while the view scrolls beneath it.
bool VHScrollLayer::containsTouchLocation(engine::Touch* touch) {
  if (!touch) return false;
  if (isCustomizeTouchRect()) {
    Vec2 p = isCustomizeTouchRectInNode() ? touchInParent(touch) : touch->getLocation();
    return getCustomizeTouchRect().containsPoint(p);
  }
  return getContentRectInNode().containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool VHScrollLayer::doEventTouchAble(Node* node, VHTouchEvent* event) {
  // A finger put down catches the content in mid-motion; otherwise the settle would go on moving
  // the view against the drag.
  stopActionByTag(geo::kActionTag);
  // The starting point for the first step that doEventWillMoveTo measures.
  if (event && event->touch) m_lastTouchPoint = touchInParent(event->touch);
  return VHLayer::doEventTouchAble(node, event);
}

bool VHScrollLayer::doEventWillMoveTo(Node* node, VHTouchEvent* event) {
  if (!m_limited && event && event->touch) {
    bool h = isHScrollbox();
    Vec2 touch = touchInParent(event->touch);
    float step = h ? touch.x - m_lastTouchPoint.x : touch.y - m_lastTouchPoint.y;
    // Updated on undamped moves as well, so each step covers just the movement since the previous
    // event.
    m_lastTouchPoint = touch;
    float damped;
    // damped has no value unless rubberBand returns true, so it is read only in that case. The
    // replaced coordinate must be in the event before the base class handles it in the call below.
    if (geo::rubberBand(axisPosition(), step, getMinPosition(), getMaxPosition(), &damped))
      (h ? event->location.x : event->location.y) = damped;
  }
  return VHLayer::doEventWillMoveTo(node, event);
}

void VHScrollLayer::doEventMoveEnded(Node* node, VHTouchEvent* event) {
  VHLayer::doEventMoveEnded(node, event);
  // The base class sees the end of the drag in any case; a disabled or paused view just does not
  // settle afterwards.
  if (!event || !isEnabled() || m_paused) return;
  float distance = isHScrollbox() ? event->worldDeltaFromBegin.x : event->worldDeltaFromBegin.y;
  updateScrollPosition(distance, event->elapsedMs);
}

void VHScrollLayer::doEventScrollStoped(Node*) {
  if (m_onScrollStoped) m_onScrollStoped(this);
}

// The rectangle is computed once from the present bounds. After a change of content length or end
// spaces, call this again to move the limits.
void VHScrollLayer::setLimitScroll(bool limit, float after, float before) {
  m_limited = limit;
  if (limit) {
    setMoveAbleRect(geo::limitRect(isHScrollbox(), bounds(), after, before));
  } else {
    setMoveAbleRect(Rect());
  }
}

void VHScrollLayer::pauseScroll() {
  // A resume still waiting would undo this pause.
  unschedule(kResumeKey);
  m_paused = true;
  setHorizontalMove(false);
  setVerticalMove(false);
  setEnabled(false, false);
}

// m_paused stays true until the timer fires, so a drag end or content refresh in that interval
// still does not settle the view. The axis flags are then restored from isHScrollbox().
void VHScrollLayer::resumeScroll() {
  scheduleOnce(
      [this](float) {
        m_paused = false;
        setHorizontalMove(isHScrollbox());
        setVerticalMove(!isHScrollbox());
        setEnabled(true, false);
      },
      geo::kResumeSeconds, kResumeKey);
}

// ---- items ----

VHScrollItem* VHScrollLayer::getItem(int index) const {
  if (refusedIndex("getItem", index, getItemCount())) return nullptr;
  return m_items[index].get();
}

VHScrollItem* VHScrollLayer::getItem(Node* node) const {
  if (!node) return nullptr;
  for (const auto& item : m_items)
    if (item->getContentNode() == node) return item.get();
  return nullptr;
}

// No search and no ownership check: the result means something only for a node this view has
// numbered. getItem(Node*) compares the nodes themselves instead.
int VHScrollLayer::getItemIndex(Node* node) const { return node ? node->getTag() : -1; }

void VHScrollLayer::doEventItemClick(Node* node, VHTouchEvent* event) {
  // Part of an item may lie outside the visible window, and a tap there is dropped. An event
  // without a touch skips this test.
  if (event && event->touch && !m_touchRect.containsPoint(touchInParent(event->touch))) return;
  if (m_onItemClick) m_onItemClick(node, event);
}

// The old item is deselected before the new one is selected, so choosing the same index twice
// leaves it selected. An index outside the list, such as -1, just clears the selection. Choosing 2
// and then 4 makes the earlier selection first -1, then 2.
void VHScrollLayer::setSelectedItem(int index) {
  m_preSelectedItem = m_selectedItem;
  if (m_preSelectedItem >= 0 && m_preSelectedItem < getItemCount())
    m_items[m_preSelectedItem]->getContentBase()->setIsSelected(false);
  m_selectedItem = index;
  if (index >= 0 && index < getItemCount()) m_items[index]->getContentBase()->setIsSelected(true);
}

void VHScrollLayer::removeItem(int index, float duration, bool removeNode, const ScrollCallback& done) {
  if (refusedIndex("removeItem", index, getItemCount())) return;
  // Keeps the item alive past the erase below, since its node may be needed until then.
  RefPtr<VHScrollItem> removed = m_items[index];
  bool h = isHScrollbox();
  // The followers close the gap: left horizontally, up vertically. A width of 100 with spacing 10
  // moves them by -110.
  Vec2 by = h ? Vec2(-(removed->getWidth() + m_spacing), 0) : Vec2(0, removed->getHeight() + m_spacing);
  for (int i = index + 1; i < getItemCount(); ++i) {
    VHBase* base = m_items[i]->getContentBase();
    Node* node = base->nodeInstance();
    // Tags change at once although the nodes are still sliding, so they agree with the list as
    // soon as this method returns.
    node->setTag(node->getTag() - 1);
    node->runAction(engine::Sequence::create(engine::MoveBy::create(duration, by),
                                             engine::CallFunc::create([base] { base->saveCurrentPosition(); })));
  }
  if (removeNode && removed->getContentNode()) removed->getContentNode()->removeFromParent();
  m_items.erase(m_items.begin() + index);
  std::string key = VHUtils::stringAddInt("scrollRemoveItemKey", ++s_scheduleNo, 1);
  // Waits for the slide to end before recomputing the length and settling. The callback is
  // captured by value because the caller's reference may be gone by then.
  scheduleOnce(
      [this, done](float) {
        refreshScrollContent();
        if (done) done(this);
      },
      duration, key);
}

// An item that is not listed, null included, leaves the index at -1, which the index form refuses
// with a log line.
void VHScrollLayer::removeItem(VHScrollItem* item, float duration, bool removeNode, const ScrollCallback& done) {
  int index = -1;
  for (int i = 0; i < getItemCount(); ++i)
    if (m_items[i].get() == item) index = i;
  removeItem(index, duration, removeNode, done);
}

void VHScrollLayer::removeItem(Node* node, float duration, bool removeNode, const ScrollCallback& done) {
  removeItem(getItemIndex(node), duration, removeNode, done);
}

Vec2 VHScrollLayer::insertItem(int index, VHScrollItem* item, float duration, const ScrollCallback& done, float delay) {
  if (!item || !item->getContentNode()) {
    vhlog::warn("VHScrollLayer::insertItem: no item to insert");
    return Vec2();
  }
  index = std::clamp(index, 0, getItemCount());
  // The item is listed and counted from now on, although its node joins the view only when the
  // timer below fires.
  m_items.insert(m_items.begin() + index, RefPtr<VHScrollItem>(item));
  RefPtr<Node> node(item->getContentNode());
  VHBase* base = item->getContentBase();

  bool h = isHScrollbox();
  // Adopted children are measured from the view's own left or top edge, laid-out items from the
  // scroll rectangle.
  Vec2 origin = h ? Vec2(m_builtFromSubNodes ? 0 : m_scrollRect.getMinX(), 0)
                  : Vec2(0, m_builtFromSubNodes ? getContentSize().height : m_scrollRect.getMaxY());
  float sumW = 0, sumH = 0;
  for (int i = 0; i < index; ++i) {
    sumW += m_items[i]->getWidth();
    sumH += m_items[i]->getHeight();
  }
  engine::Size scaled = base->getContentScaleSize();
  Vec2 position;
  // The first item touches the leading edge of its slot, the last one the trailing edge, and
  // others are centred. With 200 of slots before it, a slot of 100 and a scaled width of 80, a
  // middle item is at 250 and a last one at 260; at index 0 it is at 40. The count already
  // includes the new item.
  if (index == 0)
    position = Vec2(origin.x + scaled.width / 2, origin.y - scaled.height / 2);
  else if (index == getItemCount() - 1)
    position = Vec2(origin.x + sumW + item->getWidth() - scaled.width / 2,
                    origin.y - sumH - item->getHeight() + scaled.height / 2);
  else
    position = Vec2(origin.x + sumW + item->getWidth() / 2, origin.y - sumH - item->getHeight() / 2);
  (h ? position.y : position.x) = h ? node->getPositionY() : node->getPositionX();

  node->setTag(index);
  Vec2 by = h ? Vec2(item->getWidth(), 0) : Vec2(0, -item->getHeight());
  // The followers are renumbered now but wait for the delay before they slide on to open the gap.
  for (int i = index + 1; i < getItemCount(); ++i) {
    VHBase* following = m_items[i]->getContentBase();
    Node* n = following->nodeInstance();
    n->setTag(n->getTag() + 1);
    n->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveBy::create(duration, by),
                                          engine::CallFunc::create([following] { following->saveCurrentPosition(); })));
  }

  std::string key = VHUtils::stringAddInt("scrollInsertItemKey", ++s_scheduleNo, 1);
  float along = h ? position.x : position.y;
  // Fires once the gap is open. The captured node reference keeps the node alive until then, even
  // if it has no parent.
  scheduleOnce(
      [this, node, base, along, h, done](float) {
        if (node->getParent() != this) {
          if (node->getParent()) node->removeFromParentAndCleanup(false);
          addChild(node.get());
        }
        // The cross-axis coordinate is read again here, so a change made during the wait is kept.
        node->setPosition(h ? Vec2(along, node->getPositionY()) : Vec2(node->getPositionX(), along));
        base->saveCurrentPosition();
        refreshScrollContent();
        if (done) done(this);
      },
      delay + duration, key);
  return position;
}

// Rebuilds the scaled length from the slots, replacing any value given to setScrollContentLength.
// The settle then pulls the view back if shorter content has left it out of range; a paused view
// only gets the new length.
void VHScrollLayer::refreshScrollContent() {
  float length = 0;
  bool h = isHScrollbox();
  for (const auto& item : m_items) length += (h ? item->getWidth() : item->getHeight()) + m_spacing;
  if (h)
    m_contentWidth = length * getScaleX();
  else
    m_contentHeight = length * getScaleY();
  if (!m_paused) updateScrollPosition(0, 0);
}

// Item ends lie at negative x: with slots of 100 and spacing 10, index 1 asks for -220, and a
// minimum of -150 holds it at -150.
float VHHScrollLayer::getItemScrollPosition(int index) {
  // Clamped like the vertical form, so no position lies past the last page.
  return std::max(-itemLengthThrough(index), getMinPosition());
}

// The mirror image of the horizontal form: 220 with a maximum of 150 gives 150.
float VHVScrollLayer::getItemScrollPosition(int index) { return std::min(itemLengthThrough(index), getMaxPosition()); }

// ---- configuration ----

void VHScrollLayer::setScrollRect(const Rect& rect) {
  m_scrollRect = m_touchRect = rect;
  // Read before setClipArea and put back after it, so a new rectangle does not change whether the
  // view clips.
  bool clipping = isClipAreaEnabled();
  setClipArea(m_scrollRect, true);
  setClipEnabled(clipping);
  applyTouchRect();
  updateScrollPosition(0, 0);
}

void VHScrollLayer::resetScrollRectWithBoundingBox() {
  // Must come first: setScrollRect ends with a settle, whose bounds start from this position.
  m_firstPagePosition = getPosition();
  setScrollRect(getBoundingBox());
}

void VHScrollLayer::setScrollFirstLastSpace(float first, float last) {
  m_firstSpace = first;
  m_lastSpace = last;
  updateScrollPosition(0, 0);
}

// Takes the length as already scaled and does not settle; a later updateScrollPosition applies it.
void VHScrollLayer::setScrollContentLength(float length) {
  if (isHScrollbox())
    m_contentWidth = length;
  else
    m_contentHeight = length;
}

void VHScrollLayer::setBackground(VHBase* background, float x, float y) {
  // The old background goes even when the new one is null, so null simply removes it.
  if (m_background) m_background->removeFromParentAndCleanup(true);
  m_background = background ? background->nodeInstance() : nullptr;
  if (!m_background) return;
  m_background->setPosition(x, y);
  addChild(m_background.get(), kBackgroundZOrder);
}

VHBase* VHScrollLayer::getBackground() const { return VHBase::convertToVHBase(m_background.get()); }

// Null becomes an empty string, and initWithItems passes nothing on while the marker is empty.
void VHScrollLayer::setSpriteItemSelectedSuffix(const char* marker, const char* suffix) {
  m_selectedMarker = marker ? marker : "";
  m_selectedSuffix = suffix ? suffix : "";
}

void VHScrollLayer::setIsPageScrollAni(bool on) {
  m_pageScrollAni = on;
  setMoveAble(on);
}

// The count and visibility are set only here, so attach the bar after the view is filled; showPage
// afterwards moves just the selected index. With a single page the bar is hidden.
void VHScrollLayer::setPageChangedTrackbar(VHTrackBar* bar) {
  m_trackBar = bar;
  if (!bar) return;
  bar->setCount(static_cast<int>(m_pageCount));
  bar->setSelectIndex(static_cast<int>(m_currentPage));
  bar->setVisible(m_pageCount > 1);
}

// Turns on the per-frame update, which does the actual repositioning.
void VHScrollLayer::lockLayerJsonBackground() {
  if (hasProtectedNode()) scheduleUpdate();
}

// ---- engine ----

void VHScrollLayer::onEnter() {
  VHLayer::onEnter();
  loadFirstPageOnce(true, false);
}

void VHScrollLayer::update(float dt) {
  VHLayer::update(dt);
  if (!isRunning() || !hasProtectedNode()) return;
  Vec2 centre(m_scrollRect.getMidX(), m_scrollRect.getMidY());
  Node* parent = getParent();
  // The fixed centre is converted into the view's moving space each frame. When the view has moved
  // 200 to the left at scale 1, the result lies 200 further right, so the tagged children appear
  // to stand still.
  Vec2 inView = parent ? convertToNodeSpace(parent->convertToWorldSpace(centre)) : centre;
  for (Node* child : getProtectedNode()->getChildren())
    if (child->getTag() == kFixedBackgroundTag) child->setPosition(inView);
}
