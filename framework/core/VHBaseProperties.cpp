// The behaviour side of the mixin: saved properties, canned actions,
// enabled and grey states, positions between nodes, following, copying.
#include <vector>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LayerGradient.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "framework/core/VHActionSetEnabled.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHSpriteShaderGray.h"

using engine::FiniteTimeAction;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {
// A snapshot of the children: the walks below may run actions or callbacks
// that change the tree.
std::vector<RefPtr<Node>> childrenOf(Node* node) {
  // Each entry holds a reference, so a child that a callback removes stays alive while the
  // snapshot exists. Children added meanwhile are not visited, and a null node gives an empty
  // list.
  std::vector<RefPtr<Node>> out;
  if (node)
    for (Node* c : node->getChildren()) out.emplace_back(c);
  return out;
}

// The target opacity of a fade-to, with the node set to 0 first where the
// value asks for it. `saved` stands for -2.
uint8_t prepareFadeTarget(Node* node, int opacity, uint8_t saved) {
  if (opacity > 255) {
    vhlog::warn("runActionFadeTo: opacity %d above 255, using 255", opacity);
    return 255;
  }
  // A value from 0 to 255 leaves the node's opacity alone, so the fade starts from what it has
  // now: a node at 200 asked for 50 runs from 200 down to 50.
  if (opacity >= 0) return static_cast<uint8_t>(opacity);
  // The target is read before the reset below, or -1 would read back the 0 just set. With -1 a
  // node at 180 drops to 0 and fades back to 180. Values below -2 keep their low eight bits, so -3
  // gives 253.
  uint8_t target = opacity == -1 ? node->getOpacity() : opacity == -2 ? saved : static_cast<uint8_t>(opacity & 0xFF);
  node->setOpacity(0);
  return target;
}

// (wait the delay; show or a wait of 0 s; fade to the target).
void runFadeTo(Node* node, float duration, uint8_t target, float delay, bool show) {
  // The zero wait fills the middle place when nothing is to be shown. Show comes after the delay,
  // so a hidden node stays hidden until its fade begins.
  FiniteTimeAction* showStep =
      show ? static_cast<FiniteTimeAction*>(engine::Show::create()) : engine::DelayTime::create(0);
  node->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay), showStep, engine::FadeTo::create(duration, target)));
}

// (wait the delay; fade out; hide when asked).
void runFadeOut(Node* node, float duration, float delay, bool hide) {
  // Hide stands last, so the node stays visible until the fade has run out.
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeOut::create(duration),
                                           hide ? engine::Hide::create() : nullptr));
}

engine::Vec2 divide(const Vec2& a, const Vec2& b) { return Vec2(a.x / b.x, a.y / b.y); }

Vec2 worldPositionOf(Node* node) {
  // A position is held in the parent's space, so the parent does the conversion. Without a parent
  // the position is taken as the world position unchanged.
  Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Scale, rotation skews, anchor, position and visibility.
void copyPlacement(Node* from, Node* to) {
  // The two skews are copied one by one rather than as a single rotation, so a node whose x and y
  // skews differ keeps its shape.
  to->setScaleX(from->getScaleX());
  to->setScaleY(from->getScaleY());
  to->setRotationSkewX(from->getRotationSkewX());
  to->setRotationSkewY(from->getRotationSkewY());
  to->setAnchorPoint(from->getAnchorPoint());
  to->setPosition(from->getPosition());
  to->setVisible(from->isVisible());
}

// A copy of a plain child that cloneSubNodes copies, or null for kinds it
// skips.
Node* clonePlainNode(Node* child) {
  if (auto* s = dynamic_cast<engine::Sprite*>(child)) {
    auto* copy = engine::Sprite::createWithTexture(s->getTexture());
    if (copy) copy->setBlendFunc(s->getBlendFunc());
    return copy;
  }
  // Tested before LayerColor, so that a gradient which is also a LayerColor keeps both its end
  // colours instead of becoming one flat colour.
  if (auto* g = dynamic_cast<engine::LayerGradient*>(child)) {
    auto* copy = engine::LayerGradient::create(engine::Color4B(g->getStartColor(), g->getStartOpacity()),
                                               engine::Color4B(g->getEndColor(), g->getEndOpacity()), g->getVector());
    if (copy) copy->setContentSize(g->getContentSize());
    return copy;
  }
  if (auto* c = dynamic_cast<engine::LayerColor*>(child)) {
    return engine::LayerColor::create(engine::Color4B(c->getColor(), c->getOpacity()), c->getContentSize().width,
                                      c->getContentSize().height);
  }
  if (auto* n = dynamic_cast<engine::Scale9Sprite*>(child)) {
    engine::Texture2D* texture = n->getTexture();
    // Null makes cloneSubNodes skip this child and go on with the next one.
    if (!texture) return nullptr;
    // The whole picture of the same texture, cut by the same insets.
    auto* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(engine::Vec2(), texture->getContentSize()));
    auto* copy = engine::Scale9Sprite::createWithSpriteFrame(frame, n->getCapInsets());
    if (!copy) return nullptr;
    copy->setContentSize(n->getContentSize());
    copy->setScale9Enabled(n->isScale9Enabled());
    return copy;
  }
  return nullptr;
}
}  // namespace

// ---- saved properties ----

void VHBase::saveCurrentProperties() {
  // Covers this node only: the enabled flag is saved without the children, whose saved flags keep
  // what an earlier call stored.
  saveCurrentPosition();
  saveCurrentRotation();
  saveCurrentScale();
  saveCurrentZOrder();
  saveCurrentGlobalZOrder();
  saveCurrentVisible();
  saveCurrentEnabled(false);
  saveCurrentOpacity();
}

void VHBase::saveCurrentPosition() { m_savedPosition = nodeInstance()->getPosition(); }

void VHBase::saveCurrentScale() {
  m_savedScaleX = nodeInstance()->getScaleX();
  m_savedScaleY = nodeInstance()->getScaleY();
}

void VHBase::saveCurrentZOrder() { m_savedZOrder = nodeInstance()->getLocalZOrder(); }

// Kept as a whole number: a global order of 2.7 is saved as 2 and restored as 2.0.
void VHBase::saveCurrentGlobalZOrder() { m_savedGlobalZOrder = static_cast<int>(nodeInstance()->getGlobalZOrder()); }

// One angle is kept, read from the x skew; restoreSavedRotation puts it back as a single rotation.
void VHBase::saveCurrentRotation() { m_savedRotation = nodeInstance()->getRotationSkewX(); }

void VHBase::saveCurrentVisible() { m_savedVisible = nodeInstance()->isVisible(); }

void VHBase::saveCurrentEnabled(bool recursive) {
  // Each mixin child saves its own flag, not this node's, so a tree of mixed states can be
  // restored as it was. A child that is no VHBase ends its branch: nothing below it is reached.
  m_savedEnabled = isEnabled();
  if (!recursive) return;
  for (auto& child : childrenOf(nodeInstance()))
    if (VHBase* base = convertToVHBase(child.get())) base->saveCurrentEnabled(true);
}

void VHBase::saveCurrentOpacity() { m_savedOpacity = nodeInstance()->getOpacity(); }

void VHBase::restoreSavedPosition(float duration) {
  // With a duration of 0 or less the value is set at once and no action is started. The scale,
  // rotation and opacity versions below follow the same rule.
  Node* node = nodeInstance();
  if (duration > 0)
    node->runAction(engine::MoveTo::create(duration, m_savedPosition));
  else
    node->setPosition(m_savedPosition);
}

void VHBase::restoreSavedPosition(float duration, bool enabledWhileMoving, bool enabledAfter, bool recursive,
                                  float delay, const Callback& callback) {
  // The first flag is set ahead of the delay, so it holds during both the wait and the move. The
  // second is set before the callback, which therefore finds the final enabled state and may still
  // change it.
  nodeInstance()->runAction(engine::Sequence::create(
      VHActionSetEnabled::create(enabledWhileMoving, recursive), engine::DelayTime::create(delay),
      engine::MoveTo::create(duration, m_savedPosition), VHActionSetEnabled::create(enabledAfter, recursive),
      engine::CallFunc::create(callback)));
}

void VHBase::restoreSavedScale(float duration) {
  Node* node = nodeInstance();
  if (duration > 0) {
    node->runAction(engine::ScaleTo::create(duration, m_savedScaleX, m_savedScaleY));
  } else {
    node->setScaleX(m_savedScaleX);
    node->setScaleY(m_savedScaleY);
  }
}

void VHBase::restoreSavedZOrder() { nodeInstance()->setLocalZOrder(m_savedZOrder); }

void VHBase::restoreSavedGlobalZOrder() { nodeInstance()->setGlobalZOrder(static_cast<float>(m_savedGlobalZOrder)); }

void VHBase::restoreSavedRotation(float duration) {
  Node* node = nodeInstance();
  if (duration > 0)
    node->runAction(engine::RotateTo::create(duration, m_savedRotation));
  else
    node->setRotation(m_savedRotation);
}

void VHBase::restoreSavedVisible() { nodeInstance()->setVisible(m_savedVisible); }

void VHBase::restoreSavedEnabled(bool recursive) {
  // Not recursive on purpose of the walk below: spreading this value would overwrite children that
  // are about to get their own saved flags back.
  setEnabled(m_savedEnabled, false);
  if (!recursive) return;
  for (auto& child : childrenOf(nodeInstance()))
    if (VHBase* base = convertToVHBase(child.get())) base->restoreSavedEnabled(true);
}

void VHBase::restoreSavedOpacity(float duration) {
  Node* node = nodeInstance();
  if (duration > 0)
    node->runAction(engine::FadeTo::create(duration, m_savedOpacity));
  else
    node->setOpacity(m_savedOpacity);
}

void VHBase::setSavedEnabled(bool enabled, bool children) {
  // Goes one level down only, unlike the recursive save and restore: grandchildren keep their
  // saved flags. The live state stays as it is until restoreSavedEnabled runs.
  m_savedEnabled = enabled;
  if (!children) return;
  for (auto& child : childrenOf(nodeInstance()))
    if (VHBase* base = convertToVHBase(child.get())) base->m_savedEnabled = enabled;
}

// ---- canned actions ----

void VHBase::runActionFadeIn(float duration, float delay, bool show, int depth, bool stopActions) {
  // Needed because 255 is a plain target, for which the fade does not reset the opacity: a node at
  // 200 would otherwise only go from 200 to 255. It takes effect at once, before the delay.
  setOpacityAndChildren(0);
  runActionFadeTo(duration, 255, delay, show, depth, stopActions);
}

void VHBase::runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth, bool stopActions) {
  // Each node the fade reaches returns to the opacity it has at the call. A node already at 0
  // takes 0 as its target and so stays transparent.
  runActionFadeTo(duration, -1, delay, show, depth, stopActions);
}

void VHBase::runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth, bool stopActions) {
  // The target is m_savedOpacity, so the opacity has to be saved before this call.
  runActionFadeTo(duration, -2, delay, show, depth, stopActions);
}

void VHBase::runActionFadeTo(float duration, int opacity, float delay, bool show, int depth, bool stopActions) {
  Node* node = nodeInstance();
  // Holds the node for the whole method, in case a call below drops the last other reference to
  // it.
  RefPtr<Node> keep(node);
  bool cascade = node->isCascadeOpacityEnabled();
  if (getVHInstanceType() != kInstanceLayer || cascade) {
    // Runs before the new fade is added, so an older fade cannot go on writing the opacity against
    // it.
    if (stopActions) node->stopAllActions();
    uint8_t target = prepareFadeTarget(node, opacity, m_savedOpacity);
    runFadeTo(node, duration, target, delay, show);
  } else if (show && !node->isVisible()) {
    // A layer without the cascade is a container: only its children fade.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create()));
  }
  // With the cascade on, the children's shown opacity already follows this node. Fading them as
  // well would count twice: half of a half shows as a quarter.
  if (cascade) return;
  for (auto& child : childrenOf(node)) {
    if (VHBase* base = convertToVHBase(child.get())) {
      // The depth limits the showing, not the fading. With depth 1 the direct children are shown
      // and theirs only fade; with depth 0 only this node is shown.
      base->runActionFadeTo(duration, opacity, delay, depth > 0 ? show : false, depth - 1, stopActions);
      continue;
    }
    if (stopActions) child->stopAllActions();
    // A plain child has no saved opacity.
    uint8_t target = prepareFadeTarget(child.get(), opacity, 255);
    runFadeTo(child.get(), duration, target, delay, show && depth > 0);
  }
}

void VHBase::runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions) {
  Node* node = nodeInstance();
  RefPtr<Node> keep(node);
  bool cascade = node->isCascadeOpacityEnabled();
  if (getVHInstanceType() != kInstanceLayer || cascade) {
    if (stopActions) node->stopAllActions();
    runFadeOut(node, duration, delay, hide);
  } else if (hide) {
    // The container does not fade itself, so it must stay visible until its children are done: a
    // delay of 0.5 s and a duration of 1 s hide it after 1.5 s.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay + duration), engine::Hide::create()));
  }
  if (cascade) return;
  for (auto& child : childrenOf(node)) {
    if (VHBase* base = convertToVHBase(child.get())) {
      base->runActionFadeOut(duration, delay, depth > 0 ? hide : false, depth - 1, stopActions);
      continue;
    }
    // A hidden plain child gets no action and keeps its opacity for the next time it is shown.
    if (!child->isVisible()) continue;
    if (stopActions) child->stopAllActions();
    runFadeOut(child.get(), duration, delay, hide);
  }
}

void VHBase::runActionMoveIn(float duration, const Vec2& offset, float delay) {
  Node* node = nodeInstance();
  // Home is where the node stands at the call. From home (100, 50) with offset (0, 200) it jumps
  // to (100, 250), waits there hidden, then shows and travels back to (100, 50).
  Vec2 home = node->getPosition();
  node->setPosition(home + offset);
  node->setVisible(false);
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                           engine::MoveTo::create(duration, home)));
}

void VHBase::runActionMoveOut(float duration, const Vec2& offset, float delay) {
  Node* node = nodeInstance();
  Vec2 home = node->getPosition();
  // The node is hidden before the zero-length move takes it home, so the jump back is not seen and
  // a later show finds it in its old place.
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::MoveTo::create(duration, home + offset), engine::Hide::create(),
                                           engine::MoveTo::create(0, home)));
}

void VHBase::runActionMoveTo(float duration, const Vec2& position, float delay) {
  Node* node = nodeInstance();
  if (delay > 0)
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::MoveTo::create(duration, position)));
  else
    node->runAction(engine::MoveTo::create(duration, position));
}

void VHBase::runActionDelayRemoveSelf(float delay) {
  nodeInstance()->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay), engine::RemoveSelf::create(true)));
}

void VHBase::runActionDelay(float delay, const Callback& callback) {
  nodeInstance()->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(callback)));
}

void VHBase::runActionRepeat(float interval, unsigned times, const Callback& callback) {
  // The wait comes first in each round: an interval of 2 s and 3 times call back after 2, 4 and 6
  // s, not at the start.
  nodeInstance()->runAction(engine::Repeat::create(
      engine::Sequence::create(engine::DelayTime::create(interval), engine::CallFunc::create(callback)), times));
}

void VHBase::runActionRepeatForever(float interval, const Callback& callback) {
  // Has no end of its own: it runs until the node's actions are stopped.
  nodeInstance()->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(interval), engine::CallFunc::create(callback))));
}

// ---- enabled and grey ----

void VHBase::setEnabled(bool enabled, bool recursive) {
  // The recursive form overwrites the children's flags whatever they were. To get mixed states
  // back later, call saveCurrentEnabled(true) first.
  m_enabled = enabled;
  if (!recursive) return;
  for (auto& child : childrenOf(nodeInstance()))
    if (VHBase* base = convertToVHBase(child.get())) base->setEnabled(enabled, true);
}

void VHBase::setGrayEnabled(bool grey, bool recursive) {
  // The check spares only this node a second switch. The walk below runs even when nothing changed
  // here, because a child may have been switched on its own.
  if (grey != m_gray) {
    m_gray = grey;
    applyGrayProgram(grey);
  }
  if (!recursive) return;
  for (auto& child : childrenOf(nodeInstance())) {
    if (VHBase* base = convertToVHBase(child.get()))
      base->setGrayEnabled(grey, true);
    else
      // Plain sprites keep no grey state: they are switched every time.
      VHSpriteShaderGray::setNodeGray(child.get(), grey);
  }
}

void VHBase::applyGrayProgram(bool grey) { VHSpriteShaderGray::setNodeGray(nodeInstance(), grey); }

void VHBase::setDisabledSpriteSuffix(const char* marker, const char* suffix) {
  // Null means different things for the two: a null marker clears the stored one, a null suffix
  // keeps it.
  m_disabledMarker = marker ? marker : "";
  if (suffix) m_disabledSuffix = suffix;
}

// ---- positions, scales and rotations between nodes ----

Vec2 VHBase::getPositionWorld() const { return worldPositionOf(nodeInstance()); }

void VHBase::setPositionWorld(const Vec2& world) {
  Node* node = nodeInstance();
  // Without a parent there is no space to convert into, and the node stays where it is.
  if (Node* parent = node->getParent()) node->setPosition(parent->convertToNodeSpace(world));
}

Vec2 VHBase::getPositionInNode(Node* other) const {
  Vec2 world = getPositionWorld();
  return other ? other->convertToNodeSpace(world) : world;
}

void VHBase::setPositionFromNode(Node* other) {
  // A node without a parent is not followed to its position: this call then changes nothing.
  if (other && other->getParent()) setPositionWorld(worldPositionOf(other));
}

Vec2 VHBase::getPositionFromNode(Node* other) const {
  // Without another node the answer is the own position, so setting the result moves nothing.
  if (!other) return nodeInstance()->getPosition();
  Vec2 world = worldPositionOf(other);
  Node* parent = nodeInstance()->getParent();
  return parent ? parent->convertToNodeSpace(world) : world;
}

Vec2 VHBase::getScaleInNode(Node* other) const {
  // The node's size as seen from the other node: a world scale of 2 inside a node of world scale 4
  // gives 0.5.
  return divide(VHUtils::getNodeToWorldScale(nodeInstance()), VHUtils::getNodeToWorldScale(other));
}

Vec2 VHBase::getScaleFromNode(Node* other) const {
  // The local scale that gives this node the other's world scale. It divides by the parent's scale
  // because the parent multiplies it in again: 3 under a parent of 2 gives 1.5, and 1.5 × 2 is 3.
  return divide(VHUtils::getNodeToWorldScale(other), VHUtils::getNodeToWorldScale(nodeInstance()->getParent()));
}

float VHBase::getRotationInNode(Node* other) const {
  // A plain difference, not brought into a fixed range here: 10 minus 350 gives -340.
  return VHUtils::getNodeToWorldRotation(nodeInstance()) - VHUtils::getNodeToWorldRotation(other);
}

Vec2 VHBase::getRotationInNodeXY(Node* other) const {
  return VHUtils::getNodeToWorldRotationXY(nodeInstance()) - VHUtils::getNodeToWorldRotationXY(other);
}

float VHBase::getRotationFromNode(Node* other) const {
  // The local rotation that matches the other's world rotation: 90 under a parent turned by 30
  // gives 60.
  return VHUtils::getNodeToWorldRotation(other) - VHUtils::getNodeToWorldRotation(nodeInstance()->getParent());
}

Vec2 VHBase::getRotationFromNodeXY(Node* other) const {
  return VHUtils::getNodeToWorldRotationXY(other) - VHUtils::getNodeToWorldRotationXY(nodeInstance()->getParent());
}

// ---- following ----

void VHBase::followNode(Node* other, const Vec2& offset, bool followScale, bool followRotation) {
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  if (scheduler) {
    // The mixin itself is the target: the node's own pause while off stage
    // must not stop the follow (it idles instead).
    if (other && !m_followed) scheduler->scheduleUpdate(this, 0, false, [this](float) { followStep(); });
    if (!other && m_followed) scheduler->unscheduleUpdate(this);
  }
  // Set after the checks above, which need the old value to tell a start from a change of target.
  // Going from one node to another keeps the running update; only null ends it.
  m_followed = other;
  m_followOffset = offset;
  m_followScale = followScale;
  m_followRotation = followRotation;
}

void VHBase::followStep() {
  Node* node = nodeInstance();
  Node* followed = m_followed.get();
  if (!node || !followed || !followed->isRunning() || !node->isRunning()) return;
  Vec2 world = worldPositionOf(followed);
  Node* parent = node->getParent();
  // The offset is added after the conversion, so it counts in the parent's units: under a parent
  // scaled by 2, an offset of 10 shows as 20.
  Vec2 target = (parent ? parent->convertToNodeSpace(world) : world) + m_followOffset;
  // Written only on a change, so a follower at rest is not touched every frame. The scale and the
  // skews below are handled alike.
  if (target.x != node->getPositionX() || target.y != node->getPositionY()) node->setPosition(target);
  if (m_followScale) {
    Vec2 s = getScaleFromNode(followed);
    if (s.x != node->getScaleX() || s.y != node->getScaleY()) {
      node->setScaleX(s.x);
      node->setScaleY(s.y);
    }
  }
  if (m_followRotation) {
    Vec2 r = getRotationFromNodeXY(followed);
    if (r.x != node->getRotationSkewX()) node->setRotationSkewX(r.x);
    if (r.y != node->getRotationSkewY()) node->setRotationSkewY(r.y);
  }
}

// ---- copying ----

void VHBase::copyProperties(VHBase* source, VHBase* target, bool withBehaviour) {
  if (!source || !target) return;
  Node* from = source->nodeInstance();
  Node* to = target->nodeInstance();
  if (withBehaviour) {
    target->setOnTouchAble(source->m_onTouchAble);
    target->setOnClick(source->m_onClick);
    target->setOnDoubleClick(source->m_onDoubleClick);
    target->setOnMoveEnded(source->m_onMoveEnded);
    target->setOnTouchEnded(source->m_onTouchEnded);
    target->setOnMoving(source->m_onMoving);
    target->setOnWillMoveTo(source->m_onWillMoveTo);
  }
  // An empty source string leaves the target's own string in place.
  if (!source->m_userString.empty()) target->m_userString = source->m_userString;
  copyPlacement(from, to);
  to->setName(from->getName());
  if (withBehaviour) {
    target->m_moveAble = source->m_moveAble;
    target->m_horizontalMove = source->m_horizontalMove;
    target->m_verticalMove = source->m_verticalMove;
    target->m_clickAble = source->m_clickAble;
    target->m_touchPriority = source->m_touchPriority;
    target->setTouchSwallowsTouches(source->m_swallowsTouches);
    target->m_moveEffect = source->m_moveEffect;
    target->m_clickEffect = source->m_clickEffect;
    target->m_effectColor = source->m_effectColor;
    target->m_effectOpacity = source->m_effectOpacity;
    target->m_effectColorEnabled = source->m_effectColorEnabled;
    target->m_effectOpacityEnabled = source->m_effectOpacityEnabled;
  }
  if (source->m_customTouchRect) target->setCustomizeTouchRect(source->m_touchRect, source->m_touchRectInNode);
  target->setSelectedSpriteSuffix(source->m_selectedMarker.c_str(), source->m_selectedSuffix.c_str(), false);
  // Comes after the suffixes, so they are already in place when the state is set, and before the
  // source's selection callback is handed over below.
  target->setIsSelected(source->m_selected);
  if (withBehaviour) {
    target->m_zoomAble = source->m_zoomAble;
    target->m_rotateAble = source->m_rotateAble;
    target->m_zoomMinScale = source->m_zoomMinScale;
    target->m_zoomMaxScale = source->m_zoomMaxScale;
    target->setOnSelected(source->m_onSelected);
  }
  target->m_relativeMove = source->m_relativeMove;
  // Passed on for this node alone; children of the target keep their flags. Saved values, grey
  // state and the followed node are not copied by this method.
  target->setEnabled(source->isEnabled(), false);
  target->m_invisibleTouchAble = source->m_invisibleTouchAble;
  target->m_userTag = source->m_userTag;
}

void VHBase::cloneSubNodes(Node* sourceNode, Node* targetNode, bool withBehaviour, bool withPlainChildren) {
  if (!sourceNode || !targetNode) return;
  for (auto& child : childrenOf(sourceNode)) {
    if (VHBase* base = convertToVHBase(child.get())) {
      // The mixin child copies itself and gets both flags, so the choice made at the top holds for
      // its branch too. A null copy is left out.
      if (VHBase* copy = base->clone(withBehaviour, withPlainChildren))
        targetNode->addChild(copy->nodeInstance(), child->getLocalZOrder(), child->getTag());
      continue;
    }
    if (!withPlainChildren) continue;
    Node* copy = clonePlainNode(child.get());
    if (!copy) continue;
    // The new node carries only its picture or colour so far. Its placement is added here, but
    // children of a plain child are not copied.
    copyPlacement(child.get(), copy);
    targetNode->addChild(copy, child->getLocalZOrder(), child->getTag());
  }
}

VHBase* VHBase::cloneToNode(Node* targetParent, int zOrder, bool withBehaviour, bool withPlainChildren) {
  if (!targetParent) {
    vhlog::warn("cloneToNode: no target node");
    return nullptr;
  }
  VHBase* copy = clone(withBehaviour, withPlainChildren);
  if (!copy) return nullptr;
  Node* copyNode = copy->nodeInstance();
  // The copy is placed in the target's space so that it appears where the source does now. This
  // replaces the placement clone gave it, and is done before the copy joins the target.
  copyNode->setPosition(getPositionInNode(targetParent));
  copyNode->setRotation(getRotationInNode(targetParent));
  Vec2 scale = getScaleInNode(targetParent);
  copyNode->setScaleX(scale.x);
  copyNode->setScaleY(scale.y);
  // kSourceZOrder is a marker, not an order: it asks for the source's own local z-order.
  targetParent->addChild(copyNode, zOrder == kSourceZOrder ? nodeInstance()->getLocalZOrder() : zOrder);
  return copy;
}
