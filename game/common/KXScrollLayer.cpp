/*
 * Scrolls a row of sub-nodes sideways inside a clipped view, either freely or page by page. A
 * bounded or paged row moves by shifting the content layer, mostly through eased actions; a free
 * endless row keeps that layer still, shifts each sub-node and lays the ring out again around the
 * one at the view's centre. Drags arrive through a transparent touch layer above the content: a
 * touch halts the motion under way, each move scrolls at once, and the release picks a page turn,
 * a flick or a settle. Frame updates drive only the free endless motions.
 */
#include "game/common/KXScrollLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "engine/Actions.h"
#include "framework/core/VHTouchEvent.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// The rubber band: a step past a bound shrinks by kBand / (past + kBand).
constexpr float kBand = 20.0f;
// Settles of less than 0.5 s take distance / 500 s within these limits.
constexpr float kSettleSpeed = 500.0f;
constexpr float kShortestSettle = 0.1f;
constexpr float kLongestSettle = 0.4f;
constexpr float kImmediateTime = 0.01f;
constexpr float kFixedTimeFrom = 0.5f;
constexpr float kFramesPerSecond = 60.0f;
// Flicks: 1 to 299 ms and more than 5 px; carried 200 / t × D, at most 500.
constexpr int64_t kFlickShortestMs = 1;
constexpr int64_t kFlickLongestMs = 299;
constexpr float kFlickLeast = 5.0f;
constexpr float kFlickCarry = 200.0f;
constexpr float kFlickFarthest = 500.0f;
// Below kFixedTimeFrom, so a bounded row times its settle by distance and not by this value, which
// only has to exceed kImmediateTime.
constexpr float kFlickSettle = 0.4f;
constexpr float kInertiaDecay = 0.9f;
constexpr float kInertiaStop = 1.0f;
// Page turns on touch-up.
constexpr float kQuickTurnDistance = 50.0f;
constexpr int64_t kQuickTurnMs = 199;
constexpr float kLongTurnFraction = 0.4f;
constexpr float kSlowTurnDistance = 150.0f;
constexpr int64_t kSlowTurnMs = 999;
constexpr float kPageSlack = 10.0f;

void logBad(const char* function, const char* message) { vhlog::warn("%s: %s", function, message); }

engine::FiniteTimeAction* easedMove(float seconds, const Vec2& to) {
  return engine::EaseSineOut::create(engine::MoveTo::create(seconds, to));
}
}  // namespace

KXScrollLayer* KXScrollLayer::create(const Size& viewSize, const std::vector<Node*>& subNodes, bool endless,
                                     int margin) {
  return engine::createObject<KXScrollLayer>(viewSize, subNodes, endless, margin);
}

KXScrollLayer::KXScrollLayer() = default;

KXScrollLayer::~KXScrollLayer() {
  // The eased moves call back into this scroller; the content layer may be
  // held elsewhere and outlive it.
  if (m_contentLayer) m_contentLayer->stopAllActions();
  // The handlers capture this scroller, so they are cleared in case the touch layer is still held
  // elsewhere.
  if (m_touchLayer) {
    m_touchLayer->setOnTouchAble(nullptr);
    m_touchLayer->setOnWillMoveTo(nullptr);
    m_touchLayer->setOnTouchEnded(nullptr);
  }
}

bool KXScrollLayer::init(const Size& viewSize, const std::vector<Node*>& subNodes, bool endless, int margin) {
  if (!VHLayer::init()) return false;
  // Written as a negated test so that a NaN side, which fails every comparison, is refused too.
  if (!(viewSize.width > 0 && viewSize.height > 0 && std::isfinite(viewSize.width) && std::isfinite(viewSize.height))) {
    vhlog::warn("%s: view size not positive: %g x %g", "KXScrollLayer::init", static_cast<double>(viewSize.width),
                static_cast<double>(viewSize.height));
    return false;
  }
  m_viewSize = viewSize;
  // An endless row has no ends to be pulled past, so its margin is dropped, which also turns the
  // rubber band off in scrollWillMove.
  m_margin = endless ? 0 : margin;
  m_endless = endless;
  m_paging = false;
  m_contentWidth = 0;

  setAnchorPoint(Vec2(0.5f, 0.5f));
  setIgnoreAnchorPointForPosition(false);
  setContentSize(viewSize);
  setClipArea(Rect(0, 0, viewSize.width, viewSize.height), false);

  m_contentLayer = VHLayer::create();
  m_touchLayer = VHLayer::create();
  if (!m_contentLayer || !m_touchLayer) {
    logBad("KXScrollLayer::init", "a child layer could not be made");
    // Both pointers are cleared together, so a method that checks only m_contentLayer, as
    // turnToPage does, may use m_touchLayer as well.
    m_contentLayer = m_touchLayer = nullptr;
    return false;
  }
  m_contentLayer->setContentSize(viewSize);
  m_contentLayer->setPosition(Vec2());
  addChild(m_contentLayer);

  m_touchLayer->setContentSize(viewSize);
  m_touchLayer->setPosition(Vec2());
  m_touchLayer->setTouchSwallowsTouches(false);
  // A transparent layer: pressing it must not tint or fade anything.
  m_touchLayer->noClickMoveEffect();
  m_touchLayer->setCustomizeTouchRect(Rect(0, 0, viewSize.width, viewSize.height), true);
  m_touchLayer->setOnTouchAble([this](Node* node, VHTouchEvent* event) { return scrollTouchAble(node, event); });
  m_touchLayer->setOnWillMoveTo([this](Node* node, VHTouchEvent* event) { return scrollWillMove(node, event); });
  m_touchLayer->setOnTouchEnded([this](Node* node, VHTouchEvent* event) { scrollTouchEnd(node, event); });
  m_touchLayer->setMoveAble(true);
  addChild(m_touchLayer);

  // Must come after the content layer is made, as the sub-nodes are moved into it, and after
  // m_margin and m_endless are set, as they decide the layout.
  addSubnodes(subNodes);
  m_currentPage = 1;
  return true;
}

// ---- layout ----

void KXScrollLayer::addSubnodes(const std::vector<Node*>& subNodes) {
  if (!m_contentLayer) return;
  // A negative margin hides that much of the row at both ends until the row is pulled past its
  // bounds. With margin -20 and sub-nodes 900 wide in all, the row starts at -20, ends at 880 and
  // counts as 860 wide; the margin then becomes 20, the distance a drag may stretch.
  const float start = m_margin < 0 ? static_cast<float>(m_margin) : 0.0f;
  m_contentWidth = start;
  for (Node* node : subNodes) {
    if (!node) {
      logBad("KXScrollLayer::addSubnodes", "null sub-node left out");
      continue;
    }
    // The ring steps from entry to entry and gives each one a position, so a node listed twice
    // would be placed twice.
    if (std::any_of(m_ring.begin(), m_ring.end(), [node](const RefPtr<Node>& n) { return n.get() == node; })) {
      logBad("KXScrollLayer::addSubnodes", "repeated sub-node left out");
      continue;
    }
    KXUtils::reorderNodeToOtherParent(node, m_contentLayer, 0);
    // With the anchor at the left edge, a sub-node's x is where it begins; the layout and page
    // code rely on this when they set positions.
    node->setAnchorPoint(Vec2(0, 0.5f));
    node->setIgnoreAnchorPointForPosition(false);
    node->setPosition(Vec2(m_contentWidth, m_viewSize.height * 0.5f));
    m_contentWidth = node->getBoundingBox().getMaxX();
    m_ring.emplace_back(node);
  }
  if (m_margin < 0) m_contentWidth += static_cast<float>(m_margin);
  m_margin = std::abs(m_margin);
  if (m_endless) resetSubNodesPosition();
}

void KXScrollLayer::setPagingEnable(bool paging) {
  m_paging = paging;
  // The slack lets a row slightly short of a whole page count as one: 1795 wide in a 600 view
  // gives 1805 / 600, so 3 pages instead of 2. The next line turns NaN into 0 and caps huge
  // values, since casting them to int would be undefined.
  const float pages = std::trunc((m_contentWidth + kPageSlack) / viewWidth());
  m_pageCount = !(pages > 0) ? 0 : pages >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(pages);
  if (m_endless && m_pageCount > static_cast<int>(m_ring.size()))
    vhlog::warn("%s: %s %d", "KXScrollLayer::setPagingEnable",
                "endless pages beyond the sub-nodes wrap round the ring, pages", m_pageCount);
}

int KXScrollLayer::pageLimit() const { return std::max(1, m_pageCount); }

// ---- offsets ----

float KXScrollLayer::contentX() const { return m_contentLayer ? m_contentLayer->getPositionX() : 0; }

void KXScrollLayer::setContentX(float x) {
  if (m_contentLayer) m_contentLayer->setPositionX(x);
}

// Measures the first sub-node, not the content layer, because free endless scrolling moves the
// sub-nodes and leaves the layer in place.
float KXScrollLayer::getScrollOffset() const {
  if (m_ring.empty()) return 0;
  Node* first = m_ring.front().get();
  Node* parent = first->getParent();
  const Vec2 world = parent ? parent->convertToWorldSpace(first->getPosition()) : first->getPosition();
  return convertToNodeSpace(world).x;
}

float KXScrollLayer::getMinX() const { return viewWidth() - m_contentWidth; }

// The bounds cross when the row is narrower than the view, and then the low one decides: with low
// 200 and high 0, every x gives 200.
float KXScrollLayer::clampLowWins(float x, float low, float high) { return std::max(low, std::min(x, high)); }

// Returns the x the content layer would reach, without moving it. Endless rows are not limited.
// Without rubber the result stops at the bounds; with it, a step that would end 20 past a bound is
// halved (20 / (20 + 20)), and the row may go no further than the margin beyond the bound.
float KXScrollLayer::getContentOffset(float delta, bool rubber) const {
  const float now = contentX();
  float x = now + delta;
  if (m_endless) return x;
  if (!rubber) return clampLowWins(x, getMinX(), getMaxX());
  if (x < getMinX())
    x = now + delta * kBand / (std::fabs(x - getMinX()) + kBand);
  else if (x > getMaxX())
    x = now + delta * kBand / (std::fabs(x - getMaxX()) + kBand);
  const float margin = static_cast<float>(m_margin);
  return clampLowWins(x, getMinX() - margin, margin);
}

// For a bounded row this is the part of the flick that fits within the bounds. It is measured from
// the current position, so it gives the full distance in the touch-end callback, before the eased
// move has begun.
float KXScrollLayer::getTouchEndScrollDistance() const {
  return getContentOffset(m_remainingDistance, false) - contentX();
}

// ---- scrolling ----

void KXScrollLayer::scrollWithOffset(float offset, float time, bool rubber) {
  if (!std::isfinite(offset) || !std::isfinite(time)) {
    logBad("KXScrollLayer::scrollWithOffset", "offset or time not finite, ignored");
    return;
  }
  if (!m_contentLayer) return;
  // Shifting the content layer suits bounded rows and pages. An immediate move ends without the
  // stop callback; an eased one calls it at its end. Times under 0.5 s are replaced by distance /
  // 500: 100 px takes 0.2 s, 20 px is raised to 0.1 s and 300 px is cut to 0.4 s.
  if (!m_endless || m_paging) {
    const float target = getContentOffset(offset, rubber);
    m_contentLayer->stopAllActions();
    if (time <= kImmediateTime) {
      setContentX(target);
      return;
    }
    const float duration =
        time >= kFixedTimeFrom
            ? time
            : std::min(kLongestSettle, std::max(kShortestSettle, std::fabs(target - contentX()) / kSettleSpeed));
    m_contentLayer->runAction(
        engine::Sequence::create(easedMove(duration, Vec2(target, m_contentLayer->getPositionY())),
                                 engine::CallFunc::create([this] { callScrollStopped(); })));
    return;
  }
  if (time > kImmediateTime) {
    m_inertiaMode = false;
    m_remainingDistance = std::fabs(offset);
    // The speed is spread over frames at an assumed 60 per second: 300 px in 0.5 s gives steps of
    // 10, which update applies with time 0 so that they reach the loop below.
    m_step = offset / (time * kFramesPerSecond);
    unscheduleUpdate();
    scheduleUpdate();
    return;
  }
  // Pieces of at most 0.3 view width, so the ring never shows a gap.
  const float chunk = kRingReach * viewWidth();
  // With a chunk of 300, an offset of -700 moves the ring by -300, -300 and -100, laying it out
  // again after each piece.
  const float distance = std::fabs(offset);
  float moved = 0;
  while (moved < distance) {
    const float piece = distance > moved + chunk ? chunk : distance - moved;
    moveSubNodesBy(std::copysign(piece, offset));
    resetSubNodesPosition();
    moved += piece;
  }
}

void KXScrollLayer::moveSubNodesBy(float dx) {
  for (const auto& node : m_ring) node->setPositionX(node->getPositionX() + dx);
}

void KXScrollLayer::update(float dt) {
  // After a flick the velocity, in pixels per second, loses a tenth at each update whatever dt is;
  // from 600 it falls below 1 after 61 updates. The other branch counts down a set distance in
  // equal steps.
  if (m_inertiaMode) {
    scrollWithOffset(dt * m_velocity, 0, false);
    m_velocity *= kInertiaDecay;
    if (std::fabs(m_velocity) < kInertiaStop) endMotion();
  } else {
    m_remainingDistance -= std::fabs(m_step);
    scrollWithOffset(m_step, 0, false);
    if (m_remainingDistance < 0) endMotion();
  }
}

void KXScrollLayer::endMotion() {
  // Unscheduled before the call, so a callback that starts the next motion
  // keeps it.
  unscheduleUpdate();
  callScrollStopped();
}

void KXScrollLayer::callScrollStopped() {
  if (!m_onScrollStop) return;
  // The callback may release this scroller or set another callback, so both the scroller and the
  // running callback are kept alive until it returns.
  RefPtr<Node> keep(this);
  StopCallback callback = m_onScrollStop;
  callback();
}

// ---- endless re-layout ----

void KXScrollLayer::resetSubNodesPosition() {
  if (m_ring.empty() || !m_contentLayer) return;
  if (m_paging)
    layoutPages();
  else
    layoutRing();
}

void KXScrollLayer::layoutRing() {
  // The view's space is the content layer's shifted by its position.
  const Vec2 shift = m_contentLayer->getPosition();
  const Vec2 centre = Vec2(viewWidth() * 0.5f, m_viewSize.height * 0.5f) - shift;
  // The size of the ring stands for "not found". With no sub-node under the view's centre there is
  // nothing to build around, and positions stay as they are.
  size_t middle = m_ring.size();
  for (size_t i = 0; i < m_ring.size(); ++i)
    if (m_ring[i]->getBoundingBox().containsPoint(centre)) {
      middle = i;
      break;
    }
  if (middle == m_ring.size()) return;

  const float reach = kRingReach * viewWidth();
  const Rect box = m_ring[middle]->getBoundingBox();
  float left = box.getMinX();
  // Entries are laid edge to edge leftwards until they reach past the view, or until the walk is
  // back at the middle one. The rightward pass runs second, so in a short ring an entry reached
  // from both sides ends up on the right.
  for (size_t i = previousEntry(middle); i != middle && left + shift.x > -reach; i = previousEntry(i)) {
    Node* node = m_ring[i].get();
    left -= node->getContentSize().width * node->getScaleX();
    node->setPositionX(left);
  }
  float right = box.getMaxX();
  for (size_t i = nextEntry(middle); i != middle && right + shift.x < viewWidth() + reach; i = nextEntry(i)) {
    Node* node = m_ring[i].get();
    node->setPositionX(right);
    right += node->getContentSize().width * node->getScaleX();
  }
}

void KXScrollLayer::layoutPages() {
  // After a turn the layer stands one view width off; putting it back to 0 while the new current
  // page is placed at 0 keeps the picture still. Page 5 with three sub-nodes gives 4 % 3, the
  // second sub-node.
  m_contentLayer->setPosition(Vec2());
  const long count = static_cast<long>(m_ring.size());
  // A page count beyond the sub-nodes (the caller's limit) wraps round.
  const size_t current = static_cast<size_t>(((m_currentPage - 1L) % count + count) % count);
  for (const auto& node : m_ring) node->setVisible(false);
  Node* shown = m_ring[current].get();
  shown->setVisible(true);
  shown->setPositionX(0);
  // The previous neighbour goes second, so with two sub-nodes the other one
  // sits before the current page.
  const size_t next = nextEntry(current);
  const size_t previous = previousEntry(current);
  if (next != current) {
    m_ring[next]->setVisible(true);
    m_ring[next]->setPositionX(viewWidth());
  }
  if (previous != current) {
    m_ring[previous]->setVisible(true);
    m_ring[previous]->setPositionX(-viewWidth());
  }
}

// ---- pages ----

void KXScrollLayer::turnToPage(int page) {
  // Only finishTurn clears m_turning, so the sequence started here has to run to its end before
  // another turn is accepted.
  if (m_turning || !m_contentLayer) return;
  m_contentLayer->stopAllActions();
  m_turning = true;
  m_touchLayer->setEnabled(false, true);
  const float y = m_contentLayer->getPositionY();
  if (!m_endless) {
    // A row narrower than a page still has its one page.
    m_currentPage = page <= 0 ? 1 : page > pageLimit() ? pageLimit() : page;
    const float x = -static_cast<float>(m_currentPage - 1) * viewWidth();
    m_contentLayer->runAction(engine::Sequence::create(easedMove(kPageTurnSeconds, Vec2(x, y)),
                                                       engine::CallFunc::create([this] { finishTurn(false); })));
    return;
  }
  // The direction is taken before the page number wraps: from page 3 of 3, asking for 4 slides
  // left and then makes page 1 current.
  const float x = page > m_currentPage ? -viewWidth() : page < m_currentPage ? viewWidth() : 0.0f;
  m_currentPage = page <= 0 ? pageLimit() : page > pageLimit() ? 1 : page;
  m_contentLayer->runAction(engine::Sequence::create(easedMove(kEndlessPageTurnSeconds, Vec2(x, y)),
                                                     engine::CallFunc::create([this] { finishTurn(true); })));
}

void KXScrollLayer::finishTurn(bool relayout) {
  RefPtr<Node> keep(this);
  if (relayout) resetSubNodesPosition();
  m_turning = false;
  m_touchLayer->setEnabled(true, true);
}

// On page 1 of an endless row this asks for page 0, which turnToPage wraps to the last page; a
// bounded row stays put.
void KXScrollLayer::turnToPrePage() {
  if (m_endless || m_currentPage > 1) turnToPage(m_currentPage - 1);
}

void KXScrollLayer::turnToNextPage() {
  if (m_endless || m_currentPage < m_pageCount) turnToPage(m_currentPage + 1);
}

// ---- touches ----

bool KXScrollLayer::scrollTouchAble(Node* node, VHTouchEvent* event) {
  // Stopping the actions also drops their closing call, so a motion cut short by a touch does not
  // report a stop. The owner's handler is told of the touch but cannot refuse it.
  if (m_contentLayer) m_contentLayer->stopAllActions();
  unscheduleUpdate();
  m_remainingDistance = 0;
  if (m_onTouchAble) m_onTouchAble(node, event);
  return true;
}

bool KXScrollLayer::scrollWillMove(Node* node, VHTouchEvent* event) {
  if (!event) {
    logBad("KXScrollLayer::scrollWillMove", "no touch record");
    return false;
  }
  scrollWithOffset(event->worldDeltaFromLast.x * m_dragFactor, 0, m_margin > 1);
  if (m_onWillMove) m_onWillMove(node, event);
  // The touch layer itself stays where it is.
  return false;
}

void KXScrollLayer::scrollTouchEnd(Node* node, VHTouchEvent* event) {
  if (!event) {
    logBad("KXScrollLayer::scrollTouchEnd", "no touch record");
    return;
  }
  RefPtr<Node> keep(this);
  const int64_t t = event->elapsedMs;
  if (m_paging) {
    const float d = event->deltaFromBegin.x;
    const float ad = std::fabs(d);
    // Short drags must be fast and long ones may be slow. In a 600 view, 60 px in 150 ms turns,
    // 160 px in 800 ms turns, and more than 240 px turns at any speed, but 100 px in 500 ms does
    // not; the target is then the current page, which slides back into place.
    const bool turn = (ad > kQuickTurnDistance && t <= kQuickTurnMs) || ad > kLongTurnFraction * viewWidth() ||
                      (ad > kSlowTurnDistance && t <= kSlowTurnMs);
    int target = m_currentPage;
    if (turn) target = d < 0 ? m_currentPage + 1 : d > 0 ? m_currentPage - 1 : m_currentPage;
    turnToPage(target);
  } else {
    const float distance = event->worldDeltaFromBegin.x;
    const bool flick = t >= kFlickShortestMs && t <= kFlickLongestMs && std::fabs(distance) > kFlickLeast;
    if (flick) {
      // 60 px in 100 ms carries 120 px; 300 px in 100 ms would carry 600 and is cut to 500. An
      // endless row coasts on its velocity instead, 600 px per second in the first case.
      m_remainingDistance =
          std::min(kFlickFarthest, std::max(-kFlickFarthest, kFlickCarry / static_cast<float>(t) * distance));
      if (m_endless) {
        m_inertiaMode = true;
        m_velocity = distance / (static_cast<float>(t) / 1000.0f);
        unscheduleUpdate();
        scheduleUpdate();
      } else {
        scrollWithOffset(m_remainingDistance, kFlickSettle, false);
      }
    } else {
      // A zero offset without rubber still clamps, so a bounded row pulled into its margin eases
      // back to the nearest bound.
      scrollWithOffset(0, kFlickSettle, false);
    }
  }
  if (m_onTouchEnded) m_onTouchEnded(node, event);
}
