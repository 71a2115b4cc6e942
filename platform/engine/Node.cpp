/*
 * Implements the scene tree: ownership of children, transforms, cascading colour and opacity,
 * stage hooks and drawing. A child is retained by insertChild and released by detachChild or the
 * destructor. Setters mark the transform or the child order dirty, and the work is done when a
 * matrix is asked for or visit() runs. Hooks may change the tree while it is being walked, so hook
 * loops run over a retained snapshot, and visit() has one made when its child list is about to
 * change. Actions, scheduled callbacks and event listeners live in the director's services, keyed
 * by the node.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

Node::Node() = default;

Node::~Node() {
  // Children are released; they lose their parent first so that their own
  // destructors never reach back into this half-destroyed node.
  for (Node* child : m_children) {
    child->m_parent = nullptr;
    child->release();
  }
  m_children.clear();
  // While the director itself is being torn down some services are gone.
  Director* director = Director::getInstance();
  if (auto* am = director->getActionManager()) am->removeAllActionsFromTarget(this);
  // scheduleUpdate registers a lambda that captures this, so the entry must be gone before the
  // node's memory is.
  if (auto* s = director->getScheduler()) s->unscheduleAllForTarget(this);
  if (auto* d = director->getEventDispatcher()) d->removeEventListenersForTarget(this);
}

Node* Node::create() { return createObject<Node>(); }

bool Node::init() { return true; }

// One counter for the whole program. It starts at 1, which leaves 0 to setUnlistedParent as a
// value before the others.
uint64_t Node::nextOrderOfArrival() {
  static uint64_t order = 0;
  return ++order;
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
  if (!child) return;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  child->setTag(tag);
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->setName(name);
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
  // A child that already has a parent is ignored silently; it has to be removed there first.
  if (child->m_parent || child == this) return;  // a node has one parent
  child->retain();
  // Must come before push_back, so that a visit in progress keeps the list as it was.
  keepChildrenForWalk();
  m_children.push_back(child);
  child->m_parent = this;
  child->m_localZOrder = z;
  child->m_orderOfArrival = nextOrderOfArrival();
  // Sorting waits for the next visit, so adding many children costs one sort.
  m_reorderChildDirty = true;
  // The child may have been coloured on its own before; it takes up this node's displayed values
  // now instead of at the next change.
  if (m_cascadeOpacity) child->updateDisplayedOpacity(m_displayedOpacity);
  if (m_cascadeColor) child->updateDisplayedColor(m_displayedColor);
  if (m_running) {
    child->onEnter();
    // onEnter may have removed the child or taken this node off the stage, so both are checked
    // again.
    if (child->m_parent == this && m_running) child->onEnterTransitionDidFinish();
  }
}

// Among children sharing a tag, the first in the current list order is returned, and that order
// can change when the children are sorted.
Node* Node::getChildByTag(int tag) const {
  for (Node* c : m_children)
    if (c->m_tag == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (Node* c : m_children)
    if (c->m_name == name) return c;
  return nullptr;
}

// Depth first: a child's whole subtree is searched before its next sibling, so a match deep under
// the first child beats a direct match on the second.
Node* Node::findDescendantByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (Node* c : m_children) {
    if (c->m_name == name) return c;
    if (Node* found = c->findDescendantByName(name)) return found;
  }
  return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->m_parent != this) return;
  child->m_localZOrder = localZOrder;
  // The new arrival number puts the child after its siblings of equal z-order. With a and b both
  // at 0, reorderChild(a, 0) makes a draw after b.
  child->m_orderOfArrival = nextOrderOfArrival();
  m_reorderChildDirty = true;
}

void Node::setLocalZOrder(int z) {
  if (m_parent) {
    // Goes through the parent because its list has to be marked for sorting as well.
    m_parent->reorderChild(this, z);
  } else {
    m_localZOrder = z;
  }
}

void Node::sortAllChildren() {
  if (!m_reorderChildDirty) return;
  // A nested visit can sort while an outer walk of this node is still running; the outer one needs
  // the old order.
  keepChildrenForWalk();
  std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
    // Lower z-order first, then earlier arrival: (z 1, arrival 5), (0, 7), (0, 6) becomes (0, 6),
    // (0, 7), (1, 5).
    if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
    return a->m_orderOfArrival < b->m_orderOfArrival;
  });
  m_reorderChildDirty = false;
}

void Node::fillWindow() {
  // With the anchor ignored, the position refers to the node's (0, 0) corner; the middle anchor
  // still counts in the AR conversions.
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
}

// The copies are retained, so a child removed by a hook stays alive until the caller's loop is
// done.
void Node::childrenSnapshot(std::vector<RefPtr<Node>>& out) const { out.assign(m_children.begin(), m_children.end()); }

// Copies the child list at the first change during a visit; without a visit in progress it costs
// nothing. Later changes in the same walk keep the first copy. Code that alters m_children has to
// call this beforehand.
void Node::keepChildrenForWalk() {
  if (m_visitWalks == 0 || m_walkSnapshot) return;
  m_walkSnapshot = std::make_unique<std::vector<RefPtr<Node>>>();
  childrenSnapshot(*m_walkSnapshot);
}

// Links the node upwards without entering it in the owner's list and without a retain, so the
// owner neither visits nor releases it through m_children. Transforms, colour and getScene still
// follow the link. A null owner cuts it.
void Node::setUnlistedParent(Node* owner) {
  if (owner == this) return;
  // A node that sits in another parent's list keeps that parent; otherwise that list would hold a
  // child pointing elsewhere.
  if (m_parent && m_parent != owner &&
      std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this) != m_parent->m_children.end())
    return;
  m_parent = owner;
  // (0, 0): just after the owner's own picture in the visit order, before its
  // children of z-order 0 and above.
  m_localZOrder = 0;
  m_orderOfArrival = 0;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  detachChild(child, static_cast<size_t>(it - m_children.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
  // Keep the child alive through its exit hooks, which may remove others.
  RefPtr<Node> keep(child);
  // The exit hooks run while the child is still listed and linked, so they can reach their parent
  // and scene. A child that is off the stage gets none.
  if (m_running && child->m_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without cleanup the actions and schedules are merely paused by onExit, and they go on when the
  // node is added again and entered.
  if (cleanup) child->cleanup();
  // The hooks may have changed the children: find the child again.
  auto it = std::find(m_children.begin(), m_children.end(), child);
  // A hook has already removed the child and given back its reference; releasing once more would
  // be one too many.
  if (it == m_children.end()) return;
  (void)index;
  keepChildrenForWalk();
  m_children.erase(it);
  child->m_parent = nullptr;
  // Balances the retain in insertChild; `keep` still holds the child until this method returns.
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<RefPtr<Node>> snapshot;
  childrenSnapshot(snapshot);
  // removeChild ignores a child that an earlier hook has taken out. Children added by hooks during
  // the loop are not in the snapshot and stay.
  for (auto& c : snapshot) removeChild(c.get(), cleanup);
}

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
  m_cameraMask = mask;
  // Reaches the present descendants; a child added later keeps its own mask.
  if (applyChildren)
    for (Node* c : m_children) c->setCameraMask(mask, true);
}

// ---- geometry ----

void Node::setPosition(const Vec2& p) {
  m_position = p;
  m_transformDirty = true;
}

void Node::setNormalizedPosition(const Vec2& p) {
  // Worked out once from the parent's present size: (0.5, 0.25) in a 200 x 100 parent gives (100,
  // 25). It does not follow a later resize, and without a parent the result is (0, 0).
  Size s = m_parent ? m_parent->getContentSize() : Size::ZERO;
  setPosition(Vec2(p.x * s.width, p.y * s.height));
}

void Node::setAnchorPoint(const Vec2& a) {
  m_anchorPoint = a;
  m_transformDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const {
  return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  m_ignoreAnchorPointForPosition = ignore;
  m_transformDirty = true;
}

void Node::setContentSize(const Size& s) {
  m_contentSize = s;
  m_transformDirty = true;
}

void Node::setScale(float s) {
  setScaleX(s);
  setScaleY(s);
}
void Node::setScale(float sx, float sy) {
  setScaleX(sx);
  setScaleY(sy);
}
void Node::setScaleX(float sx) {
  m_scaleX = sx;
  m_transformDirty = true;
}

void Node::setScaleY(float sy) {
  m_scaleY = sy;
  m_transformDirty = true;
}

// Equal angles on both axes make a plain rotation; different ones shear the node.
void Node::setRotation(float d) {
  setRotationSkewX(d);
  setRotationSkewY(d);
}
void Node::setRotationSkewX(float d) {
  m_rotationSkewX = d;
  m_transformDirty = true;
}

void Node::setRotationSkewY(float d) {
  m_rotationSkewY = d;
  m_transformDirty = true;
}

void Node::setSkewX(float d) {
  m_skewX = d;
  m_transformDirty = true;
}

void Node::setSkewY(float d) {
  m_skewY = d;
  m_transformDirty = true;
}

AffineTransform Node::getNodeToParentAffineTransform() const {
  // The matrix is cached, so a setter that affects it has to set m_transformDirty or the change
  // stays unseen.
  if (!m_transformDirty) return m_localTransform;
  // p_parent = T(position) * R/S * skew * T(-anchor) * p
  Vec2 anchor = m_ignoreAnchorPointForPosition ? Vec2::ZERO : getAnchorPointInPoints();
  // The minus sign makes positive degrees turn clockwise with y pointing up: at 90 degrees the
  // direction (1, 0) becomes (0, -1).
  float rx = -degreesToRadians(m_rotationSkewX);
  float ry = -degreesToRadians(m_rotationSkewY);
  AffineTransform rs{
      std::cos(ry) * m_scaleX, std::sin(ry) * m_scaleX, -std::sin(rx) * m_scaleY, std::cos(rx) * m_scaleY, 0, 0};
  AffineTransform t = AffineTransform::translation(m_position.x, m_position.y).concat(rs);
  if (m_skewX != 0 || m_skewY != 0) {
    AffineTransform skew{1, std::tan(degreesToRadians(m_skewY)), std::tan(degreesToRadians(m_skewX)), 1, 0, 0};
    t = t.concat(skew);
  }
  // Applied to a point first, so the anchor lands on the position: with size 100 x 50, a middle
  // anchor and position (10, 10), the point (50, 25) maps to (10, 10).
  m_localTransform = t.concat(AffineTransform::translation(-anchor.x, -anchor.y));
  m_transformDirty = false;
  // Someone may ask for this matrix between two visits, which clears the dirty flag. modelViewFor
  // then needs this second flag to notice that its product is out of date.
  m_modelViewValid = false;
  return m_localTransform;
}

const Mat4& Node::modelViewFor(const Mat4& parentTransform) {
  // Compared bit for bit: the same parent transform gives the same product,
  // whoever visits the node and however often.
  if (m_transformDirty || !m_modelViewValid ||
      std::memcmp(parentTransform.m, m_modelViewParent.m, sizeof parentTransform.m) != 0) {
    m_modelView = parentTransform * getNodeToParentTransform();
    // The parent matrix is kept by value as the key for the comparison above.
    m_modelViewParent = parentTransform;
    m_modelViewValid = true;
  }
  return m_modelView;
}

AffineTransform Node::getParentToNodeAffineTransform() const { return getNodeToParentAffineTransform().inverse(); }

AffineTransform Node::getNodeToWorldAffineTransform() const {
  AffineTransform t = getNodeToParentAffineTransform();
  // Each ancestor's matrix is put in front, so a point passes through the nearest parent first and
  // the root last.
  for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentAffineTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeAffineTransform() const { return getNodeToWorldAffineTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& p) const { return getWorldToNodeAffineTransform().apply(p); }
Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldAffineTransform().apply(p); }
// AR means relative to the anchor point: with size 100 x 50 and a middle anchor, the node-space
// point (60, 30) becomes (10, 5).
Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const { return convertToNodeSpace(p) - getAnchorPointInPoints(); }
Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const { return convertToWorldSpace(p + getAnchorPointInPoints()); }

// In the parent's coordinates, from this node's own content size; children that stick out are not
// counted.
Rect Node::getBoundingBox() const {
  return Rect(0, 0, m_contentSize.width, m_contentSize.height).applyTransform(getNodeToParentAffineTransform());
}

// ---- colour ----

void Node::setOpacity(uint8_t opacity) {
  // The own value is kept apart from the displayed one, so the product can be worked out afresh
  // when the parent changes, without piling up rounding.
  m_realOpacity = opacity;
  uint8_t parentOpacity = (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255;
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is computed as int and does not overflow; the division rounds down: 128 under a
  // parent of 128 gives 16384 / 255 = 64.
  m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
  if (m_cascadeOpacity) cascadeOpacityDown();
}

void Node::cascadeOpacityDown() {
  for (Node* c : m_children) c->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (m_cascadeOpacity == enabled) return;
  m_cascadeOpacity = enabled;
  if (enabled) {
    uint8_t parentOpacity = (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
  } else {
    m_displayedOpacity = m_realOpacity;
    // 255 is the neutral factor and returns the children to their own opacity: 100 * 255 / 255 =
    // 100.
    for (Node* c : m_children) c->updateDisplayedOpacity(255);
  }
}

void Node::setColor(const Color3B& color) {
  m_realColor = color;
  Color3B parentColor = (m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B::WHITE;
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& p) {
  // The same product for each channel: 200 under a parent channel of 126 gives 25200 / 255 = 98.
  m_displayedColor =
      Color3B(static_cast<uint8_t>(m_realColor.r * p.r / 255), static_cast<uint8_t>(m_realColor.g * p.g / 255),
              static_cast<uint8_t>(m_realColor.b * p.b / 255));
  if (m_cascadeColor) cascadeColorDown();
}

void Node::cascadeColorDown() {
  for (Node* c : m_children) c->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (m_cascadeColor == enabled) return;
  m_cascadeColor = enabled;
  if (enabled) {
    Color3B parentColor = (m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
  } else {
    m_displayedColor = m_realColor;
    // White is the neutral colour, so the children show their own again.
    for (Node* c : m_children) c->updateDisplayedColor(Color3B::WHITE);
  }
}

// ---- stage ----

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->m_parent) n = n->m_parent;
  // Null when the topmost node is not a Scene, as in a subtree that has not been added to one.
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::onEnter() {
  // Set before the children are entered, so a child added by one of their hooks is entered by
  // insertChild at once. The m_running test in the loop then keeps it from entering twice.
  m_running = true;
  std::vector<RefPtr<Node>> snapshot;
  childrenSnapshot(snapshot);
  for (auto& c : snapshot)
    if (c->m_parent == this && !c->m_running) c->onEnter();
  // Comes after the children, and starts what was set up while the node was off the stage.
  resume();
}

void Node::onEnterTransitionDidFinish() {
  std::vector<RefPtr<Node>> snapshot;
  childrenSnapshot(snapshot);
  for (auto& c : snapshot)
    if (c->m_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  std::vector<RefPtr<Node>> snapshot;
  childrenSnapshot(snapshot);
  for (auto& c : snapshot)
    if (c->m_parent == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
  pause();
  // Cleared before the children leave, so a child added by one of their exit hooks is not entered.
  m_running = false;
  std::vector<RefPtr<Node>> snapshot;
  childrenSnapshot(snapshot);
  for (auto& c : snapshot)
    if (c->m_parent == this && c->m_running) c->onExit();
}

// Covers the whole subtree, on the stage or not. Event listeners are left alone here; the
// destructor removes those.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  std::vector<RefPtr<Node>> snapshot;
  childrenSnapshot(snapshot);
  for (auto& c : snapshot) c->cleanup();
}

// Affects this node alone; onExit reaches the children by its own recursion.
void Node::pause() {
  getScheduler()->pauseTarget(this);
  getActionManager()->pauseTarget(this);
  getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
  getScheduler()->resumeTarget(this);
  getActionManager()->resumeTarget(this);
  getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- drawing ----

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  // The children are visited from here, so a hidden node hides its whole subtree.
  if (!m_visible) return;
  // A copy, because modelViewFor returns a reference to the cache, which a nested visit of this
  // node with another parent transform would overwrite.
  const Mat4 transform = modelViewFor(parentTransform);
  uint32_t flags = parentFlags;
  // Sorting before the walk is counted avoids a snapshot in the ordinary case.
  sortAllChildren();
  // The short cut is for a childless node. An existing snapshot means an outer walk of this node
  // is running, so the full path is taken.
  if (m_children.empty() && !m_walkSnapshot) {
    draw(renderer, transform, flags);
    return;
  }
  // A counter and not a flag, since a node can be visited again inside its own visit.
  ++m_visitWalks;
  size_t i = 0;
  // Children below z-order 0 come before the node's own picture and the others after it: -1, own,
  // 0, 2. The index carries over into the second loop, and the count is read anew at each step
  // because the list may change in between.
  for (; i < walkedChildCount() && walkedChild(i)->m_localZOrder < 0; ++i)
    walkedChild(i)->visit(renderer, transform, flags);
  draw(renderer, transform, flags);
  for (; i < walkedChildCount(); ++i) walkedChild(i)->visit(renderer, transform, flags);
  // The outermost walk drops the snapshot, and with it the hold on children removed meanwhile.
  if (--m_visitWalks == 0) m_walkSnapshot.reset();
}

// ---- actions ----

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // A node off the stage passes true as the last argument; resume() in onEnter sets its actions
  // going later.
  getActionManager()->addAction(action, this, !m_running);
  return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

// ---- scheduling ----

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  getScheduler()->scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  getScheduler()->schedule(callback, this, interval, repeat, delay, !m_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
  schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
  schedule(callback, 0.0f, 0, delay, key);
}

// A callback is found by its key together with this node, so different nodes can use the same key.
void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

}  // namespace engine
