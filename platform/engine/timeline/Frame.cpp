/*
 * Puts keyframe values onto the node a track drives and blends them towards the following
 * keyframe. A Timeline enters a frame through onEnter(), which writes the frame's own value at
 * once; the tweening kinds also remember the next frame there, and apply() later eases between the
 * two values. Visibility, z order and texture have no apply() of their own, so they hold until
 * another keyframe is entered. Event and inner-action frames set no value: they fire or start
 * another timeline, and do so when the current index equals their own. Node and action are looked
 * up through the track at the time of use.
 */
#include "engine/timeline/Frame.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/Timeline.h"

namespace engine {
namespace timeline {

namespace {

template <typename T>
T* makeFrame() {
  return createObject<T>();
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to nearest and clamps before the cast, so a t outside 0 to 1 cannot wrap the byte. From 0
// to 255 at 0.5 gives 127.5 and so 128; from 200 to 255 at 1.2 gives 266 and so 255.
uint8_t lerpByte(int a, int b, float t) {
  float v = std::round(lerp(static_cast<float>(a), static_cast<float>(b), t));
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

// ---- Frame ----

Node* Frame::getNode() const { return m_timeline ? m_timeline->getNode() : nullptr; }

// Null while the frame has no track, as with getNode(). The track clears the back pointer when it
// removes the frame or is destroyed, so users of either getter check the result.
ActionTimeline* Frame::getActionTimeline() const { return m_timeline ? m_timeline->getActionTimeline() : nullptr; }

float Frame::tweenPercent(float percent) const {
  // An empty easing list goes down as null, because data() of an empty vector need not be null.
  return tweenfunc::tweenTo(percent, m_tweenType, m_easingParams.empty() ? nullptr : m_easingParams.data(),
                            m_easingParams.size());
}

// Copies the settings shared by the frame kinds but leaves out the track and the next frame, so a
// clone stays unbound until it is added to a track.
void Frame::cloneProperty(const Frame* from) {
  m_frameIndex = from->m_frameIndex;
  m_tween = from->m_tween;
  m_tweenType = from->m_tweenType;
  m_easingParams = from->m_easingParams;
}

// ---- VisibleFrame ----

VisibleFrame* VisibleFrame::create() { return makeFrame<VisibleFrame>(); }

void VisibleFrame::onEnter(Frame*, int) {
  if (Node* node = getNode()) node->setVisible(m_visible);
}

Frame* VisibleFrame::clone() const {
  auto* frame = create();
  frame->cloneProperty(this);
  frame->m_visible = m_visible;
  return frame;
}

// ---- two-float frames ----

void Vec2Frame::onEnter(Frame* next, int) {
  // A plain pointer, refreshed on each entry. The track forgets its current key when its frame
  // list changes, so apply() is not reached through it again before a new entry has set this.
  m_next = next;
  if (Node* node = getNode()) applyValue(node, value());
}

void Vec2Frame::apply(float percent) {
  Node* node = getNode();
  auto* next = dynamic_cast<Vec2Frame*>(m_next);
  // The last keyframe has no next one, and without a tween there is nothing to blend; the value
  // written on entry then stays.
  if (!node || !next || !m_tween) return;
  float t = tweenPercent(percent);
  // Blending starts from the stored keyframe value and not from the node's present one, so steps
  // do not accumulate error and the result depends on percent alone.
  Vec2 from = value(), to = next->value();
  applyValue(node, Vec2(lerp(from.x, to.x, t), lerp(from.y, to.y, t)));
}

PositionFrame* PositionFrame::create() { return makeFrame<PositionFrame>(); }
void PositionFrame::applyValue(Node* node, const Vec2& value) { node->setPosition(value); }
Frame* PositionFrame::clone() const {
  auto* frame = create();
  frame->cloneProperty(this);
  frame->m_position = m_position;
  return frame;
}

ScaleFrame* ScaleFrame::create() { return makeFrame<ScaleFrame>(); }
void ScaleFrame::applyValue(Node* node, const Vec2& value) {
  node->setScaleX(value.x);
  node->setScaleY(value.y);
}
Frame* ScaleFrame::clone() const {
  auto* frame = create();
  frame->cloneProperty(this);
  frame->m_scale = m_scale;
  return frame;
}

RotationSkewFrame* RotationSkewFrame::create() { return makeFrame<RotationSkewFrame>(); }
void RotationSkewFrame::applyValue(Node* node, const Vec2& value) {
  node->setRotationSkewX(value.x);
  node->setRotationSkewY(value.y);
}
Frame* RotationSkewFrame::clone() const {
  auto* frame = create();
  frame->cloneProperty(this);
  frame->m_skew = m_skew;
  return frame;
}

AnchorPointFrame* AnchorPointFrame::create() { return makeFrame<AnchorPointFrame>(); }
void AnchorPointFrame::applyValue(Node* node, const Vec2& value) { node->setAnchorPoint(value); }
Frame* AnchorPointFrame::clone() const {
  auto* frame = create();
  frame->cloneProperty(this);
  frame->m_anchor = m_anchor;
  return frame;
}

// ---- ColorFrame ----

ColorFrame* ColorFrame::create() { return makeFrame<ColorFrame>(); }

void ColorFrame::onEnter(Frame* next, int) {
  m_next = next;
  if (Node* node = getNode()) node->setColor(m_color);
}

void ColorFrame::apply(float percent) {
  Node* node = getNode();
  auto* next = dynamic_cast<ColorFrame*>(m_next);
  if (!node || !next || !m_tween) return;
  // One eased t serves all three channels, so they move in step.
  float t = tweenPercent(percent);
  node->setColor(Color3B(lerpByte(m_color.r, next->m_color.r, t), lerpByte(m_color.g, next->m_color.g, t),
                         lerpByte(m_color.b, next->m_color.b, t)));
}

Frame* ColorFrame::clone() const {
  auto* frame = create();
  frame->cloneProperty(this);
  frame->m_color = m_color;
  return frame;
}

// ---- AlphaFrame ----

AlphaFrame* AlphaFrame::create() { return makeFrame<AlphaFrame>(); }

void AlphaFrame::onEnter(Frame* next, int) {
  m_next = next;
  // The stored alpha is an int of any size; clamping here keeps a value such as 300 from wrapping
  // to 44 in the byte.
  if (Node* node = getNode()) node->setOpacity(static_cast<uint8_t>(std::clamp(m_alpha, 0, 255)));
}

void AlphaFrame::apply(float percent) {
  Node* node = getNode();
  auto* next = dynamic_cast<AlphaFrame*>(m_next);
  if (!node || !next || !m_tween) return;
  // Blends the unclamped ints and clamps the result: from 300 to 0 at a linear half gives 150, not
  // the 128 that clamped ends would give.
  node->setOpacity(lerpByte(m_alpha, next->m_alpha, tweenPercent(percent)));
}

Frame* AlphaFrame::clone() const {
  auto* frame = create();
  frame->cloneProperty(this);
  frame->m_alpha = m_alpha;
  return frame;
}

// ---- ZOrderFrame ----

ZOrderFrame* ZOrderFrame::create() { return makeFrame<ZOrderFrame>(); }

void ZOrderFrame::onEnter(Frame*, int) {
  Node* node = getNode();
  if (!node) return;
  if (Node* parent = node->getParent())
    parent->reorderChild(node, m_zOrder);
  else
    node->setLocalZOrder(m_zOrder);
}

Frame* ZOrderFrame::clone() const {
  auto* frame = create();
  frame->cloneProperty(this);
  frame->m_zOrder = m_zOrder;
  return frame;
}

// ---- TextureFrame ----

TextureFrame* TextureFrame::create() { return makeFrame<TextureFrame>(); }

void TextureFrame::onEnter(Frame*, int) {
  // The cast yields null both for a missing node and for one that is not a sprite, so one test
  // covers the two. An empty name keeps the current picture.
  auto* sprite = dynamic_cast<Sprite*>(getNode());
  if (!sprite || m_textureName.empty()) return;
  if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(m_textureName))
    sprite->setSpriteFrame(frame);
  else
    sprite->setTexture(m_textureName);
}

Frame* TextureFrame::clone() const {
  auto* frame = create();
  frame->cloneProperty(this);
  frame->m_textureName = m_textureName;
  return frame;
}

// ---- EventFrame ----

EventFrame* EventFrame::create() { return makeFrame<EventFrame>(); }

void EventFrame::onEnter(Frame*, int currentFrameIndex) {
  ActionTimeline* action = getActionTimeline();
  // Stepping enters a frame at its own index, while a jump passes its target. An event at 10 fires
  // when playing from 8 to 12, but not on a jump to 12.
  if (!action || !action->isPlaying() || currentFrameIndex != m_frameIndex) return;
  action->emitFrameEvent(this);
}

Frame* EventFrame::clone() const {
  auto* frame = create();
  frame->cloneProperty(this);
  frame->m_event = m_event;
  return frame;
}

// ---- InnerActionFrame ----

InnerActionFrame* InnerActionFrame::create() { return makeFrame<InnerActionFrame>(); }

void InnerActionFrame::cloneInnerAction(const InnerActionFrame* from) {
  cloneProperty(from);
  m_innerActionType = from->m_innerActionType;
  m_singleFrameIndex = from->m_singleFrameIndex;
  // The setters also switch between playing by name and by indices, so the copy ends in the same
  // mode as its source; calling both kinds here would let the last one decide.
  if (from->m_enterWithName) {
    setAnimationName(from->m_animationName);
  } else {
    setStartFrameIndex(from->m_startFrameIndex);
    setEndFrameIndex(from->m_endFrameIndex);
  }
}

Frame* InnerActionFrame::clone() const {
  auto* frame = create();
  frame->cloneInnerAction(this);
  return frame;
}

void InnerActionFrame::resolveRange(const ActionTimeline* inner, int& start, int& end) const {
  // The frame's own indices are the starting point and remain in force when the inner timeline
  // does not know the name.
  start = m_startFrameIndex;
  end = m_endFrameIndex;
  if (m_enterWithName) {
    if (m_animationName == kAnimationAll) {
      start = 0;
      end = inner->getDuration();
    } else if (inner->isAnimationInfoExists(m_animationName)) {
      AnimationInfo info = inner->getAnimationInfo(m_animationName);
      start = info.startIndex;
      end = info.endIndex;
    }
  }
  // The inner play ends no later than the outer timeline holding this frame.
  if (const ActionTimeline* outer = getActionTimeline()) {
    // With an outer duration of 100 and this frame at 80, 20 frames remain; an inner range of 0 to
    // 50 is cut to 0 to 20, while 5 to 15 is kept.
    int room = outer->getDuration() - m_frameIndex;
    if (room - (end - start) < 0) end = start + room;
  }
}

void InnerActionFrame::playInner(ActionTimeline* inner) const {
  // A single frame needs no range, so it is handled before the lookup and the cut to the outer
  // timeline.
  if (m_innerActionType == SingleFrame) {
    inner->gotoFrameAndPause(m_singleFrameIndex);
    return;
  }
  int start = 0, end = 0;
  resolveRange(inner, start, end);
  inner->gotoFrameAndPlay(start, end, m_innerActionType == LoopAction);
}

void InnerActionFrame::onEnter(Frame*, int currentFrameIndex) {
  Node* node = getNode();
  if (!node || currentFrameIndex != m_frameIndex) return;
  // The inner timeline must already be running on the node under the node's own tag. Another kind
  // of action with that tag fails the cast and is left alone.
  auto* inner = dynamic_cast<ActionTimeline*>(node->getActionByTag(node->getTag()));
  if (inner) playInner(inner);
}

}  // namespace timeline
}  // namespace engine
