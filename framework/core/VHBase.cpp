// The touch side of the mixin: switches, listeners, the one-finger and
// two-finger handling, the pressed look.
#include "framework/core/VHBase.h"
#include "engine/ProcessState.h"

#include <cmath>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "framework/core/VHCast.h"

using engine::Color3B;
using engine::Event;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Touch;
using engine::Vec2;

namespace {
// A touch stops counting as a click once it strays this far on one axis.
constexpr float kClickSlop = 15.0f;
// A step this long on an axis sets the drag direction on that axis.
constexpr float kDirectionStep = 20.0f;
constexpr double kDegreesPerRadian = 57.29578;
// Raised by every endThisTouch, so each scheduled end has its own key.
int s_endTouchCounter = 0;

// Callers check the result for null before using it.
engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

// The bridge's helpers sit below the framework and cannot name the mixin;
// they learn a mixin node's touch rectangle through this look-up, set once
// whenever the mixin is linked in.
bool touchRectOf(Node* node, Rect* rect) {
  // False leaves `rect` untouched. The rectangle given is the content rectangle, not a customized
  // touch rectangle.
  VHBase* base = VHBase::convertToVHBase(node);
  if (!base) return false;
  *rect = base->getContentRectInNode();
  return true;
}
// The comma expression makes the registration run while this constant is initialized. The constant
// itself is never read.
[[maybe_unused]] const bool s_touchRectLookupSet = (VHUtils::setTouchRectLookup(&touchRectOf), true);
}  // namespace

// One value shared by all mixin nodes: the id of the finger a node has claimed, or -1 for none. It
// lets nodes limited to one at a time refuse another finger.
int VHBase::globalMovingTouchId = -1;

namespace {
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("VHBase", [] { VHBase::globalMovingTouchId = -1; });
}  // namespace

// One touch position in two spaces. Click slop, direction and pinch use the world point, and
// moving the node uses the point in its parent's space.
struct VHBase::TouchSample {
  Vec2 world;
  Vec2 parent;
};

VHBase::VHBase() = default;

VHBase::~VHBase() {
  // Listeners hold closures over this mixin: none may outlive it, whatever
  // the registration switch or priority (fixed-priority listeners have no
  // node the engine could drop them with).
  removeTouchEventListener();
  followNode(nullptr, Vec2(), true, true);
}

// ---- identity ----

Node* VHBase::nodeInstance() const {
  // The mixin is not itself a Node, so this casts across to the node half of the same object. A
  // found node is cached, and a failed cast is tried again on the next call.
  if (!m_node) m_node = vhDynamicCast<Node>(const_cast<VHBase*>(this));
  return m_node;
}

VHBase* VHBase::convertToVHBase(Node* node) { return vhDynamicCast<VHBase>(node); }

int VHBase::nodeVHInstanceType(Node* node) {
  VHBase* base = convertToVHBase(node);
  return base ? base->getVHInstanceType() : kInstanceOther;
}

// ---- hooks ----

bool VHBase::doEventTouchAble(Node* node, VHTouchEvent* event) {
  // Without a callback every touch is accepted.
  return m_onTouchAble ? m_onTouchAble(node, event) : true;
}
void VHBase::doEventClick(Node* node, VHTouchEvent* event) {
  if (m_onClick) m_onClick(node, event);
}
void VHBase::doEventDblClick(Node* node, VHTouchEvent* event) {
  if (m_onDoubleClick) m_onDoubleClick(node, event);
}
bool VHBase::doEventWillMoveTo(Node* node, VHTouchEvent* event) {
  // Without a callback every step is allowed. A callback can also change the event's location,
  // which is where the node then goes.
  return m_onWillMoveTo ? m_onWillMoveTo(node, event) : true;
}
void VHBase::doEventMoving(Node* node, VHTouchEvent* event) {
  if (m_onMoving) m_onMoving(node, event);
}
void VHBase::doEventMoveEnded(Node* node, VHTouchEvent* event) {
  if (m_onMoveEnded) m_onMoveEnded(node, event);
}
void VHBase::doEventSelected(Node* node, bool selected) {
  if (m_onSelected) m_onSelected(node, selected);
}
void VHBase::doEventTouchEnded(Node* node, VHTouchEvent* event) {
  if (m_onTouchEnded) m_onTouchEnded(node, event);
}
void VHBase::doEventTouchCancelled(Node* node, VHTouchEvent* event) {
  if (m_onTouchCancelled) m_onTouchCancelled(node, event);
}

void VHBase::doOnEnter() { autoAddTouchEventListener(); }

void VHBase::doOnExit() {
  // With automatic registration off, the listeners stay across an exit and are the caller's to
  // remove.
  if (!m_autoRegister) return;
  // Gives back the shared finger claim. If the node left while holding it, nodes limited to one at
  // a time would go on refusing other fingers.
  resetVariable();
  removeTouchEventListener();
}

// ---- callbacks and switches ----

void VHBase::setOnClick(const TouchCallback& callback) {
  m_onClick = callback;
  // The switch follows both callbacks: clearing one keeps clicks on while the other is set, and
  // clearing both turns them off, even if they were switched on by hand.
  setClickAble(m_onClick || m_onDoubleClick);
}

void VHBase::setOnDoubleClick(const TouchCallback& callback) {
  m_onDoubleClick = callback;
  setClickAble(m_onClick || m_onDoubleClick);
}

void VHBase::setOnWillMoveTo(const TouchAbleCallback& callback) {
  m_onWillMoveTo = callback;
  setMoveAble(m_onWillMoveTo || m_onMoving || m_onMoveEnded);
}

void VHBase::setOnMoving(const TouchCallback& callback) {
  m_onMoving = callback;
  setMoveAble(m_onWillMoveTo || m_onMoving || m_onMoveEnded);
}

void VHBase::setOnMoveEnded(const TouchCallback& callback) {
  m_onMoveEnded = callback;
  setMoveAble(m_onWillMoveTo || m_onMoving || m_onMoveEnded);
}

void VHBase::setClickAble(bool on) {
  m_clickAble = on;
  Node* node = nodeInstance();
  // A node not running yet gets its listeners in doOnEnter. Switching off removes nothing here,
  // because touchBegan checks the switches for each touch.
  if (on && node && node->isRunning()) autoAddTouchEventListener();
}

void VHBase::setMoveAble(bool on) {
  m_moveAble = on;
  Node* node = nodeInstance();
  if (on && node && node->isRunning()) autoAddTouchEventListener();
}

void VHBase::setZoomAble(bool on, bool aboutMidpoint) {
  m_zoomAble = on;
  m_pinchAboutMidpoint = aboutMidpoint;
  // A pinch needs a first finger that is already tracked, and only the one-finger listener tracks
  // one. The zoom switch is set before this call, so that a running node registers both listeners
  // at once. Turning zoom off leaves clicks on.
  if (on) setClickAble(true);
}

void VHBase::setRotateAble(bool on, bool aboutMidpoint) {
  m_rotateAble = on;
  m_pinchAboutMidpoint = aboutMidpoint;
  if (on) setClickAble(true);
}

void VHBase::setTouchSwallowsTouches(bool swallow) {
  // A live listener is updated directly. A later one picks up the stored value when it is created.
  if (swallow != m_swallowsTouches && m_oneByOne) m_oneByOne->setSwallowTouches(swallow);
  m_swallowsTouches = swallow;
}

void VHBase::setTouchPriority(int priority) {
  // Priority 0 stands for scene-graph order, any other value for a fixed priority. While listeners
  // exist in scene-graph order a new value is ignored here, and applyTouchPriority makes that
  // switch.
  if (m_touchPriority != 0) {
    m_touchPriority = priority;
    // Listeners registered at a fixed priority stay fixed; 0 cannot be one.
    if (priority == 0) return;
    if (auto* d = dispatcher()) {
      if (m_oneByOne) d->setPriority(m_oneByOne, priority);
      if (m_allAtOnce) d->setPriority(m_allAtOnce, priority);
    }
  } else if (!hasTouchEventListener()) {
    m_touchPriority = priority;
  }
}

void VHBase::applyTouchPriority(int priority) {
  if (priority == m_touchPriority) return;
  // Noted before removal, which clears both slots, so that exactly the same listeners come back.
  const bool oneByOne = m_oneByOne != nullptr;
  const bool allAtOnce = m_allAtOnce != nullptr;
  if (!oneByOne && !allAtOnce) {
    m_touchPriority = priority;
    return;
  }
  if (m_touchPriority != 0 && priority != 0) {
    setTouchPriority(priority);  // fixed to fixed: moved in place
    return;
  }
  // Between scene-graph order and a fixed priority the dispatcher needs the
  // listener added anew.
  removeTouchEventListener();
  // Has to change between removing and adding, because addTouchEventListener reads it to choose
  // the kind of registration.
  m_touchPriority = priority;
  addTouchEventListener(oneByOne, allAtOnce);
}

void VHBase::setAutoRegisterTouchEventListener(bool on, bool children) {
  // Neither adds nor removes a listener by itself. The value is read when the node enters or exits
  // and when a touch switch is turned on.
  m_autoRegister = on;
  if (!children) return;
  Node* node = nodeInstance();
  if (!node) return;
  // The recursion passes through mixin children only, so a plain child ends its branch.
  for (Node* child : node->getChildren())
    if (VHBase* base = convertToVHBase(child)) base->setAutoRegisterTouchEventListener(on, true);
}

VHBase* VHBase::setCustomizeTouchRect(const Rect& rect, bool inNode) {
  m_customTouchRect = true;
  m_touchRect = rect;
  // True means the rectangle is in the node's own space, false in world space.
  m_touchRectInNode = inNode;
  return this;
}

VHBase* VHBase::cancelCustomizeTouchRect() {
  m_customTouchRect = false;
  return this;
}

VHBase* VHBase::setCustomizeHollowTouchRect(const Rect& rect) {
  // The hole is in the same space as the customized touch rectangle and counts only while that
  // rectangle is set.
  m_customHollowRect = true;
  m_hollowRect = rect;
  return this;
}

VHBase* VHBase::cancelCustomizeHollowTouchRect() {
  m_customHollowRect = false;
  return this;
}

// ---- listeners ----

void VHBase::autoAddTouchEventListener() {
  // Clicks and moves need the one-finger listener, zoom and rotation the two-finger one. Repeated
  // calls are harmless, since a listener that exists is not added twice.
  if (m_autoRegister) addTouchEventListener(m_clickAble || m_moveAble, m_zoomAble || m_rotateAble);
}

void VHBase::addTouchEventListener(bool oneByOne, bool allAtOnce) {
  Node* node = nodeInstance();
  engine::EventDispatcher* d = dispatcher();
  if (!node || !d) return;
  auto registerListener = [&](engine::EventListener* listener) {
    listener->retain();  // ours, besides the dispatcher's
    if (m_touchPriority != 0)
      d->addEventListenerWithFixedPriority(listener, m_touchPriority);
    else
      d->addEventListenerWithSceneGraphPriority(listener, node);
  };
  if (oneByOne && !m_oneByOne) {
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(m_swallowsTouches);
    l->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { touchCancelled(t, e); };
    m_oneByOne = l;
    registerListener(l);
  }
  if (allAtOnce && !m_allAtOnce) {
    auto* l = engine::EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { touchesBegan(t, e); };
    l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { touchesMoved(t, e); };
    l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { touchesEnded(t, e); };
    l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { touchesCancelled(t, e); };
    m_allAtOnce = l;
    registerListener(l);
  }
}

void VHBase::removeTouchEventListener() {
  engine::EventDispatcher* d = dispatcher();
  auto drop = [d](auto*& slot) {
    auto* l = slot;
    if (!l) return;
    // The slot is emptied first, so a second call finds nothing to drop. Our own reference is
    // released last, which keeps the listener alive through its removal, and it is released even
    // without a dispatcher.
    slot = nullptr;
    if (d) d->removeEventListener(l);
    l->release();
  };
  drop(m_oneByOne);
  drop(m_allAtOnce);
}

bool VHBase::containsTouchLocation(Touch* touch) {
  Node* node = nodeInstance();
  if (!node || !touch) return false;
  Vec2 world = touch->getLocation();
  if (!m_customTouchRect) return getContentRectInNode().containsPoint(node->convertToNodeSpace(world));
  Vec2 p = m_touchRectInNode ? node->convertToNodeSpace(world) : world;
  if (!m_touchRect.containsPoint(p)) return false;
  // With a touch rectangle of 100 by 100 at the origin and a hole of 20 by 20 at (40, 40), a touch
  // at (10, 10) counts and one at (50, 50) does not.
  return !(m_customHollowRect && m_hollowRect.containsPoint(p));
}

// ---- one finger ----

VHBase::TouchSample VHBase::sample(Touch* touch) const {
  TouchSample s;
  s.world = touch->getLocation();
  Node* parent = nodeInstance()->getParent();
  // Without a parent the last location is repeated, so a step measured in parent space is zero.
  s.parent = parent ? parent->convertToNodeSpace(s.world) : m_touch.lastLocation;
  return s;
}

VHTouchEvent VHBase::makeEvent(Touch* touch, const Vec2& parentLocation, const Vec2& world) {
  VHTouchEvent e;
  e.location = parentLocation;
  e.deltaFromBegin = parentLocation - m_touch.beginLocation;
  e.worldDeltaFromBegin = world - m_touch.beginWorld;
  // Building an event also updates the touch's record of how far it has strayed on each axis. A
  // finger that goes 30 to the right and comes back to 5 has a delta of 5 but a maximum of 30.
  m_touch.maxWorldDelta.x = std::fmax(m_touch.maxWorldDelta.x, std::fabs(e.worldDeltaFromBegin.x));
  m_touch.maxWorldDelta.y = std::fmax(m_touch.maxWorldDelta.y, std::fabs(e.worldDeltaFromBegin.y));
  e.maxWorldDelta = m_touch.maxWorldDelta;
  // Measured from the previous step, so the event must be built before touchMoved stores the new
  // last point.
  e.worldDeltaFromLast = world - m_touch.lastWorld;
  e.worldDeltaFromTurn = world - m_touch.turnWorld;
  e.elapsedMs = VHUtils::millisecond() - m_touch.beginMs;
  e.touch = touch;
  e.owner = this;
  return e;
}

bool VHBase::wantsEffect() const {
  // A marker for a selected sprite counts as an effect for clicks and moves alike, but the
  // matching switch must still be on.
  bool marker = !m_selectedMarker.empty();
  return (m_clickAble && (m_clickEffect || marker)) || (m_moveAble && (m_moveEffect || marker));
}

void VHBase::releaseGlobalTouch() {
  // Clears the claim only if this node made it and it still names this node's finger, so a later
  // claim for another finger survives.
  if (m_touch.claim.ownsGlobalTouch && m_touch.claim.touchId != -1 && globalMovingTouchId == m_touch.claim.touchId)
    globalMovingTouchId = -1;
  m_touch.claim.ownsGlobalTouch = false;
}

void VHBase::stopTracking() {
  // Must come first: the next line wipes the touch id and the ownership flag this call checks. The
  // rest of the touch state, such as positions and the ignored flag, is kept.
  releaseGlobalTouch();
  m_touch.claim = TouchClaim();
  m_touch.pinch = Pinch();
}

bool VHBase::touchBegan(Touch* touch, Event*) {
  Node* node = nodeInstance();
  if (!node || !touch) return false;
  if (!(m_clickAble || m_moveAble) || !isEnabled()) return false;
  if (!m_invisibleTouchAble && !VHUtils::isVisibleInParent(node)) return false;
  int id = touch->getID();
  // Refuses a second finger while another one is claimed anywhere. The claimed finger itself may
  // still reach further nodes.
  if (m_oneNodeOnce && globalMovingTouchId != -1 && globalMovingTouchId != id) return false;
  // One finger at a time is tracked here. A second one is handled by touchesBegan.
  if (m_touch.claim.tracking || m_touch.claim.twoFingerUsed) return false;
  if (!containsTouchLocation(touch)) return false;

  // A callback may remove the node from its parent, and this reference keeps it alive until the
  // method returns. The other handlers do the same.
  RefPtr<Node> keep(node);
  // Starts from a clean state, which also ends the ignored mark left by an earlier cancelled
  // touch.
  m_touch = TouchState();
  m_touch.claim.touchId = m_touch.firstId = id;
  m_touch.claim.tracking = true;
  // A node that shares a touch another node already claimed leaves the
  // claim to that node.
  m_touch.claim.ownsGlobalTouch = globalMovingTouchId != id;
  // Set after the comparison above, which would otherwise never find a claim to make.
  globalMovingTouchId = id;

  Vec2 world = touch->getLocation();
  Node* parent = node->getParent();
  Vec2 local = parent ? parent->convertToNodeSpace(world) : world;
  m_touch.beginPosition = node->getPosition();
  m_touch.beginLocation = m_touch.lastLocation = local;
  m_touch.beginWorld = m_touch.lastWorld = m_touch.turnWorld = world;
  m_touch.beginMs = VHUtils::millisecond();
  m_touch.firstMoveStep = true;
  m_touch.isClick = true;

  // Begin, last and turn points all equal the current one by now, so the deltas in this first
  // event are zero.
  VHTouchEvent event = makeEvent(touch, local, world);
  bool accepted = doEventTouchAble(node, &event);
  // The hook may itself have cancelled the touch. The answer it gave is still returned, but
  // nothing is tracked and no pressed look is shown.
  if (!accepted || m_touch.ignored) {
    stopTracking();
    return accepted;
  }
  if (wantsEffect()) setEffect(true);
  return true;
}

void VHBase::touchMoved(Touch* touch, Event*) {
  Node* node = nodeInstance();
  if (!node || !touch || !m_touch.claim.tracking || touch->getID() != m_touch.claim.touchId) return;
  RefPtr<Node> keep(node);
  TouchSample s = sample(touch);

  // During a pinch the node neither drags nor counts as clicked, yet the last points below are
  // still updated, because the pinch reads the first finger's position from them.
  if (!m_touch.pinch.active && !m_touch.ignored) {
    // Once lost, a click does not come back in the same touch. From a start at x 100, 114 is still
    // a click and 115 is not, even if the finger returns.
    if (m_touch.isClick) {
      if (m_touch.claim.twoFingerUsed)
        m_touch.isClick = false;
      else
        m_touch.isClick = std::fabs(s.world.x - m_touch.beginWorld.x) < kClickSlop &&
                          std::fabs(s.world.y - m_touch.beginWorld.y) < kClickSlop;
    }

    if (m_moveAble) {
      VHTouchEvent event = makeEvent(touch, s.parent, s.world);
      float dx = s.world.x - m_touch.lastWorld.x;
      float dy = s.world.y - m_touch.lastWorld.y;
      // Only a step of more than 20 sets a direction and smaller ones keep the previous one: a
      // step of 25 means right, and a following step of -8 is still right.
      bool right = dx > kDirectionStep ? true : dx < -kDirectionStep ? false : m_lastRight;
      bool up = dy > kDirectionStep ? true : dy < -kDirectionStep ? false : m_lastUp;
      // The turn point is the last point before the direction changed. The first step is left out
      // because the stored direction still comes from an earlier touch.
      if (!m_touch.firstMoveStep && (right != m_lastRight || up != m_lastUp)) m_touch.turnWorld = m_touch.lastWorld;
      m_lastRight = right;
      m_lastUp = up;
      m_touch.firstMoveStep = false;

      // With neither axis switched on, the node is not moved here and the callback just receives
      // the finger's position.
      if (!m_horizontalMove && !m_verticalMove) {
        doEventMoving(node, &event);
      } else {
        Vec2 target;
        // Relative moves add the latest step to the current position, so changes made by other
        // code are kept. Otherwise the whole drag is added to the starting position: a node from x
        // 50 whose finger goes from 200 to 230 lands on 80, wherever it was in between.
        if (m_relativeMove) {
          target = node->getPosition();
          if (m_horizontalMove) target.x += s.parent.x - m_touch.lastLocation.x;
          if (m_verticalMove) target.y += s.parent.y - m_touch.lastLocation.y;
        } else {
          target = m_touch.beginPosition;
          if (m_horizontalMove) target.x += s.parent.x - m_touch.beginLocation.x;
          if (m_verticalMove) target.y += s.parent.y - m_touch.beginLocation.y;
        }
        const Rect& r = m_moveAbleRect;
        // An empty rectangle means no limit. If only one side is zero, that axis is pinned: width
        // 0 holds x at the rectangle's left edge.
        if (r.size.width != 0 || r.size.height != 0) {
          target.x = std::fmin(std::fmax(target.x, r.getMinX()), r.getMaxX());
          target.y = std::fmin(std::fmax(target.y, r.getMinY()), r.getMaxY());
        }
        // From here the event carries the proposed node position instead of the finger's. The hook
        // may change it, and its value is used without being clamped again.
        event.location = target;
        bool go = doEventWillMoveTo(node, &event);
        // Checked again because the hook may have switched moving off or cancelled the touch.
        if (go && m_moveAble && !m_touch.ignored) {
          node->setPosition(event.location);
          doEventMoving(node, &event);
        }
      }
    }

    // Once the finger has strayed too far for a click, a node that only takes clicks drops its
    // pressed look and goes back to its selected state.
    if (m_clickAble && !m_moveAble && !m_touch.isClick && (m_clickEffect || !m_selectedMarker.empty()))
      setEffect(m_selected);
  }
  // Stored last, since the steps above are measured from the previous point.
  m_touch.lastLocation = s.parent;
  m_touch.lastWorld = s.world;
}

void VHBase::touchEnded(Touch* touch, Event*) {
  // Ending stops the tracking, so a second end for the same touch does nothing.
  if (!touch || m_touch.ignored || !m_touch.claim.tracking || touch->getID() != m_touch.claim.touchId) return;
  handleTouchEnd(touch);
}

void VHBase::handleTouchEnd(Touch* touch) {
  Node* node = nodeInstance();
  if (!node) return;
  RefPtr<Node> keep(node);
  // Restored before the callbacks run, so a look they apply is not overwritten.
  if (wantsEffect()) setEffect(m_selected);
  TouchSample s = sample(touch);
  VHTouchEvent event = makeEvent(touch, s.parent, s.world);

  // On a node that takes clicks and moves, a drag that never left the click slop is a click and
  // reports no end of move. On a node that only moves, even a still touch ends as a move.
  bool click = m_clickAble && m_touch.isClick;
  if (click) {
    if (!m_touch.claim.twoFingerUsed && isEnabled()) {
      int64_t now = VHUtils::millisecond();
      // A second tap is a double click only if a callback for it is set, otherwise it is another
      // click. If the limit were 300, taps ending at 1000 and 1250 would give a click and then a
      // double click. The time is stored after a double click too, so a third tap at 1400 would be
      // one more.
      if (now - m_lastClickMs <= getDoubleClickSpeed() && m_onDoubleClick)
        doEventDblClick(node, &event);
      else
        doEventClick(node, &event);
      m_lastClickMs = now;
    }
  } else if (m_moveAble) {
    doEventMoveEnded(node, &event);
  }

  // Tracking ends before the last hook, which therefore runs with the shared claim already given
  // back. The event was built earlier and still describes the finished touch.
  stopTracking();
  doEventTouchEnded(node, &event);
}

void VHBase::touchCancelled(Touch* touch, Event* event) {
  Node* node = nodeInstance();
  if (!node || !touch) return;
  RefPtr<Node> keep(node);
  vhlog::debug("%s: %s", "touchCancelled", "touch cancelled");
  TouchSample s = sample(touch);
  VHTouchEvent record = makeEvent(touch, s.parent, s.world);
  doEventTouchCancelled(node, &record);
  touchEnded(touch, event);
}

// ---- touch control ----

void VHBase::cancelThisTouch(Touch*) {
  if (wantsEffect()) setEffect(m_selected);
  resetVariable();
  // Set after the reset, which leaves this flag alone. It silences the rest of the touch until the
  // next touchBegan.
  m_touch.ignored = true;
}

void VHBase::endThisTouch(Touch* touch) {
  Node* node = nodeInstance();
  // Moves and the real end of the touch are dropped until the timer below has run.
  m_touch.ignored = true;
  if (!node || !touch) return;
  std::string key = VHUtils::stringAddInt("EndTouchId", ++s_endTouchCounter, 0);
  // The timer dies with the node (its target), so the raw pointers hold.
  Touch copy = *touch;
  node->schedule(
      [this, node, copy](float) mutable {
        RefPtr<Node> keep(node);
        // touchEnded returns early while this flag is set, so it is lifted for just this one call.
        // The zero interval, repeat and delay make the timer fire once.
        m_touch.ignored = false;
        touchEnded(&copy, nullptr);
        m_touch.ignored = true;
      },
      0, 0, 0, key);
}

void VHBase::resetVariable() { stopTracking(); }

// ---- two fingers ----

void VHBase::touchesBegan(const std::vector<Touch*>& touches, Event*) {
  Node* node = nodeInstance();
  // A pinch needs a tracked first finger and takes one second finger per touch. The second id
  // outlives the pinch, so another pinch cannot begin until a new touch does.
  if (!node || !m_touch.claim.tracking || !(m_zoomAble || m_rotateAble) || m_touch.secondId != -1) return;
  Touch* second = nullptr;
  for (Touch* t : touches)
    if (t && t->getID() != m_touch.firstId) {
      second = t;
      break;
    }
  if (!second) return;
  m_touch.secondId = second->getID();
  m_touch.pinch.active = true;
  // Lasts until tracking stops, so lifting one finger after a pinch does not turn the touch back
  // into a click.
  m_touch.claim.twoFingerUsed = true;
  m_touch.isClick = false;

  const engine::Size& size = node->getContentSize();
  // The size is a divisor below, and a node that ignores its anchor for positioning would shift
  // when the anchor changed.
  if (m_pinchAboutMidpoint && !node->isIgnoreAnchorPointForPosition() && size.width != 0 && size.height != 0) {
    // The pivot moves to the fingers' midpoint while the node stays put.
    Vec2 p1 = node->convertToNodeSpace(m_touch.lastWorld);
    Vec2 p2 = node->convertToNodeSpace(second->getLocation());
    Vec2 m = p1 + (p2 - p1) * 0.5f;
    // Taken before the position changes, because the conversion depends on it. For a node of 200
    // by 100 with fingers at (20, 20) and (80, 60), the midpoint is (50, 40) and the anchor
    // becomes (0.25, 0.4).
    Vec2 world = node->convertToWorldSpace(m);
    Node* parent = node->getParent();
    node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
    node->setAnchorPoint(Vec2(m.x / size.width, m.y / size.height));
  }
}

void VHBase::touchesMoved(const std::vector<Touch*>& touches, Event*) {
  Node* node = nodeInstance();
  if (!node || !m_touch.claim.tracking || !m_touch.pinch.active || m_touch.ignored) return;
  for (Touch* t : touches) {
    // Only a move of the second finger drives the pinch. The first finger's place is the last
    // point that touchMoved stored.
    if (!t || t->getID() != m_touch.secondId) continue;
    Vec2 v = t->getLocation() - m_touch.lastWorld;
    double d = std::sqrt(double(v.x) * v.x + double(v.y) * v.y);
    // Zero means no distance is known yet, so the first step only records one and changes nothing.
    if (m_touch.pinch.lastDistance == 0) {
      m_touch.pinch.lastDistance = d;
      return;
    }
    if (m_zoomAble) applyZoom(d);
    if (m_rotateAble) applyRotation(v);
    // Updated after applyZoom, which compares the new distance with this old one.
    m_touch.pinch.lastDistance = d;
    return;
  }
}

void VHBase::applyZoom(double distance) {
  Node* node = nodeInstance();
  double width = engine::Director::getInstance()->getWinSize().width;
  if (!(width > 0)) return;
  // Spreading the fingers by half the window width doubles the scale. At a width of 1000, going
  // from 200 to 250 apart gives 1 + 2 * 50 / 1000 = 1.1.
  float f = static_cast<float>(1 + 2 * (distance - m_touch.pinch.lastDistance) / width);
  float lo = m_zoomMinScale, hi = m_zoomMaxScale;
  // Clamps the magnitude and keeps the sign, so a mirrored node stays so.
  auto clamp = [lo, hi](float s) {
    if (std::fabs(s) < lo) return std::copysign(lo, s);
    if (std::fabs(s) > hi) return std::copysign(hi, s);
    return s;
  };
  if (node->getScaleX() == node->getScaleY()) {
    node->setScale(clamp(f * node->getScale()));
  } else {
    // Each axis is clamped on its own, so the proportions can change when one of them reaches a
    // limit first.
    node->setScaleX(clamp(node->getScaleX() * f));
    node->setScaleY(clamp(node->getScaleY() * f));
  }
}

void VHBase::applyRotation(const Vec2& v) {
  // Both fingers on one point give no angle: the step is skipped.
  if (v.x == 0 && v.y == 0) return;
  // Absolute values give an angle from 0 to 90, and the branches below move it to the right
  // quadrant: (-10, 10) gives 45 and then 135, (-10, -10) gives 225.
  double a = std::atan(std::fabs(v.y) / std::fabs(v.x)) * kDegreesPerRadian;
  if (v.y > 0 && v.x < 0)
    a = 180 - a;
  else if (v.y < 0 && v.x < 0)
    a = 180 + a;
  else if (v.x > 0 && v.y < 0)
    a = 360 - a;
  // Zero stands for no angle yet, so the first step only records one.
  if (m_touch.pinch.lastAngle == 0) {
    m_touch.pinch.lastAngle = a;
    return;
  }
  Node* node = nodeInstance();
  // The node turns by the change in angle with the sign reversed: from 30 to 40 degrees, a
  // rotation of 100 becomes 90. Crossing zero works through the wrap below: from 359 to 1, 100
  // becomes 458 and then 98.
  double r = node->getRotation() - (a - m_touch.pinch.lastAngle);
  if (r > 360)
    r -= 360;
  else if (r < 0)
    r += 360;
  node->setRotation(static_cast<float>(r));
  m_touch.pinch.lastAngle = a;
}

// Lifting either finger ends the pinch and forgets its distance and angle. If the first finger is
// still tracked, its moves count as dragging again.
void VHBase::touchesEnded(const std::vector<Touch*>&, Event*) { m_touch.pinch = Pinch(); }

void VHBase::touchesCancelled(const std::vector<Touch*>& touches, Event* event) {
  vhlog::debug("%s: %s", "touchesCancelled", "touches cancelled");
  touchesEnded(touches, event);
}

// ---- pressed look ----

VHBase* VHBase::defaultClickMoveEffect() {
  m_clickEffect = m_moveEffect = true;
  m_effectColor = Color3B(166, 166, 166);
  m_effectColorEnabled = true;
  m_effectOpacity = 180;
  m_effectOpacityEnabled = true;
  return this;
}

VHBase* VHBase::noClickMoveEffect() {
  // A sprite marker set through setSelectedSpriteSuffix is not cleared here and still gives a
  // pressed look.
  m_clickEffect = m_moveEffect = false;
  m_effectColor = Color3B::WHITE;
  m_effectColorEnabled = false;
  m_effectOpacity = 255;
  m_effectOpacityEnabled = false;
  return this;
}

void VHBase::setSelectedSpriteSuffix(const char* marker, const char* suffix, bool async) {
  // A null marker turns the sprite swap off, while a null suffix keeps the one set before.
  m_selectedMarker = marker ? marker : "";
  if (suffix) m_selectedSuffix = suffix;
  m_selectedAsync = async;
}

// The sprite swap, colour and opacity work independently, each behind its own setting. Hiding the
// effect sets white and full opacity rather than the values from before, so a tint of the node's
// own is lost while the colour effect is on.
void VHBase::setEffect(bool show) {
  if (!m_selectedMarker.empty()) {
    if (show)
      loadSpriteTextureAddSuffix(m_selectedMarker.c_str(), m_selectedSuffix.c_str(), m_selectedAsync);
    else
      loadSpriteTextureRemoveSuffix(m_selectedMarker.c_str(), m_selectedAsync);
  }
  if (m_effectColorEnabled) setColorAndChildren(show ? m_effectColor : Color3B::WHITE);
  if (m_effectOpacityEnabled) setOpacityAndChildren(show ? m_effectOpacity : 255);
}

void VHBase::setIsSelected(bool selected) {
  // Remembered because the touch handlers return to this state, not to the plain look, when a
  // press ends.
  m_selected = selected;
  setEffect(selected);
  doEventSelected(nodeInstance(), selected);
}

namespace {
// Sets a value on the node and, unless its opacity cascade carries it
// already, on every direct child: mixin children pass it on down through
// `down`, plain children take it without passing it on.
template <typename SetDown, typename SetPlain>
void applyDownTheTree(Node* node, SetDown down, SetPlain plain) {
  if (!node) return;
  plain(node);
  if (node->isCascadeOpacityEnabled()) return;
  for (Node* child : node->getChildren()) {
    if (VHBase* base = VHBase::convertToVHBase(child))
      down(base);
    else
      plain(child);
  }
}
}  // namespace

void VHBase::setOpacityAndChildren(uint8_t opacity) {
  // Each mixin child runs this method itself, so its own cascade setting decides whether its
  // children are visited.
  applyDownTheTree(
      nodeInstance(), [opacity](VHBase* b) { b->setOpacityAndChildren(opacity); },
      [opacity](Node* n) { n->setOpacity(opacity); });
}

// The opacity cascade decides for the colour too.
void VHBase::setColorAndChildren(const Color3B& color) {
  applyDownTheTree(
      nodeInstance(), [&color](VHBase* b) { b->setColorAndChildren(color); },
      [&color](Node* n) { n->setColor(color); });
}
