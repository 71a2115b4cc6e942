#pragma once
// Keyframes of the layout editor's timelines.
//
// A frame belongs to one track (Timeline), which holds it retained and binds
// it to the node it drives. When the playing timeline reaches a keyframe the
// track calls onEnter(next, currentFrameIndex); between this keyframe and
// the next, apply(percent) moves the value, when the frame tweens, along the
// frame's easing (tween type numbered as in TweenFunction.h, with optional
// easing points).
//
// Frames hold no reference to their track or node: the track outlives its
// frames' use and retains the node.
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/TweenFunction.h"

namespace engine {
class Node;
namespace timeline {

class ActionTimeline;
class Timeline;

class Frame : public Ref {
 public:
  int getFrameIndex() const { return m_frameIndex; }
  void setFrameIndex(int index) { m_frameIndex = index; }
  bool isTween() const { return m_tween; }
  void setTween(bool tween) { m_tween = tween; }
  tweenfunc::TweenType getTweenType() const { return m_tweenType; }
  void setTweenType(tweenfunc::TweenType type) { m_tweenType = type; }
  const std::vector<float>& getEasingParams() const { return m_easingParams; }
  void setEasingParams(const std::vector<float>& params) { m_easingParams = params; }

  Timeline* getTimeline() const { return m_timeline; }
  void setTimeline(Timeline* timeline) { m_timeline = timeline; }
  // The node of the owning track, or null while unbound.
  Node* getNode() const;
  // The timeline action that plays the owning track, or null.
  ActionTimeline* getActionTimeline() const;

  // The keyframe becomes current. `next` is the following keyframe of the
  // track (null for the last); `currentFrameIndex` is the frame the
  // timeline stands on, which equals this frame's index when the timeline
  // reached it by playing or jumped exactly onto it.
  virtual void onEnter(Frame* next, int currentFrameIndex) = 0;
  // Moves the value from this frame's towards `next`'s; percent in [0, 1)
  // of the way between them. Only called when the frame tweens.
  virtual void apply(float percent) {}
  // A new frame of the same kind and values, not bound to any track.
  virtual Frame* clone() const = 0;

 protected:
  Frame() = default;
  // The eased percent by this frame's tween type and points.
  float tweenPercent(float percent) const;
  void cloneProperty(const Frame* from);

  int m_frameIndex = 0;
  bool m_tween = true;
  tweenfunc::TweenType m_tweenType = tweenfunc::Linear;
  std::vector<float> m_easingParams;
  Timeline* m_timeline = nullptr;
  Frame* m_next = nullptr;  // the next keyframe while this one is current
};

class VisibleFrame : public Frame {
 public:
  static VisibleFrame* create();
  bool init() { return true; }
  void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }
  void onEnter(Frame* next, int currentFrameIndex) override;
  Frame* clone() const override;

 private:
  bool m_visible = true;
};

// Shared body of the frames that move a two-float value.
class Vec2Frame : public Frame {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void apply(float percent) override;

 protected:
  virtual Vec2 value() const = 0;
  virtual void applyValue(Node* node, const Vec2& value) = 0;
};

class PositionFrame : public Vec2Frame {
 public:
  static PositionFrame* create();
  bool init() { return true; }
  void setPosition(const Vec2& position) { m_position = position; }
  const Vec2& getPosition() const { return m_position; }
  Frame* clone() const override;

 protected:
  Vec2 value() const override { return m_position; }
  void applyValue(Node* node, const Vec2& value) override;

 private:
  Vec2 m_position;
};

class ScaleFrame : public Vec2Frame {
 public:
  static ScaleFrame* create();
  bool init() { return true; }
  void setScaleX(float x) { m_scale.x = x; }
  void setScaleY(float y) { m_scale.y = y; }
  float getScaleX() const { return m_scale.x; }
  float getScaleY() const { return m_scale.y; }
  Frame* clone() const override;

 protected:
  Vec2 value() const override { return m_scale; }
  void applyValue(Node* node, const Vec2& value) override;

 private:
  Vec2 m_scale{1, 1};
};

// Rotation skews x and y, in degrees.
class RotationSkewFrame : public Vec2Frame {
 public:
  static RotationSkewFrame* create();
  bool init() { return true; }
  void setSkewX(float x) { m_skew.x = x; }
  void setSkewY(float y) { m_skew.y = y; }
  float getSkewX() const { return m_skew.x; }
  float getSkewY() const { return m_skew.y; }
  Frame* clone() const override;

 protected:
  Vec2 value() const override { return m_skew; }
  void applyValue(Node* node, const Vec2& value) override;

 private:
  Vec2 m_skew;
};

class AnchorPointFrame : public Vec2Frame {
 public:
  static AnchorPointFrame* create();
  bool init() { return true; }
  void setAnchorPoint(const Vec2& anchor) { m_anchor = anchor; }
  const Vec2& getAnchorPoint() const { return m_anchor; }
  Frame* clone() const override;

 protected:
  Vec2 value() const override { return m_anchor; }
  void applyValue(Node* node, const Vec2& value) override;

 private:
  Vec2 m_anchor;
};

class ColorFrame : public Frame {
 public:
  static ColorFrame* create();
  bool init() { return true; }
  void setColor(const Color3B& color) { m_color = color; }
  const Color3B& getColor() const { return m_color; }
  void onEnter(Frame* next, int currentFrameIndex) override;
  void apply(float percent) override;
  Frame* clone() const override;

 private:
  Color3B m_color = Color3B::WHITE;
};

class AlphaFrame : public Frame {
 public:
  static AlphaFrame* create();
  bool init() { return true; }
  void setAlpha(int alpha) { m_alpha = alpha; }
  int getAlpha() const { return m_alpha; }
  void onEnter(Frame* next, int currentFrameIndex) override;
  void apply(float percent) override;
  Frame* clone() const override;

 private:
  int m_alpha = 255;
};

class ZOrderFrame : public Frame {
 public:
  static ZOrderFrame* create();
  bool init() { return true; }
  void setZOrder(int z) { m_zOrder = z; }
  int getZOrder() const { return m_zOrder; }
  void onEnter(Frame* next, int currentFrameIndex) override;
  Frame* clone() const override;

 private:
  int m_zOrder = 0;
};

// Shows a picture on a sprite: a sprite frame of that name when the
// sprite-frame cache has one, otherwise the texture file. Other nodes are
// left alone.
class TextureFrame : public Frame {
 public:
  static TextureFrame* create();
  bool init() { return true; }
  void setTextureName(const std::string& name) { m_textureName = name; }
  const std::string& getTextureName() const { return m_textureName; }
  void onEnter(Frame* next, int currentFrameIndex) override;
  Frame* clone() const override;

 private:
  std::string m_textureName;
};

// Emits its event through the playing timeline's frame-event callback, once
// each time the playing timeline reaches it. Jumps that land beside it, and
// a paused timeline, emit nothing.
class EventFrame : public Frame {
 public:
  static EventFrame* create();
  bool init() { return true; }
  void setEvent(const std::string& event) { m_event = event; }
  const std::string& getEvent() const { return m_event; }
  void onEnter(Frame* next, int currentFrameIndex) override;
  Frame* clone() const override;

 private:
  std::string m_event;
};

// Starts the timeline of the node the track drives. The engine's own frame
// plays the timeline action running on that node under the node's tag;
// layouts derive their own (nested layouts keep their timeline apart).
class InnerActionFrame : public Frame {
 public:
  enum InnerActionType { LoopAction = 0, NoLoopAction = 1, SingleFrame = 2 };
  static constexpr const char* kAnimationAll = "-- ALL --";

  static InnerActionFrame* create();
  bool init() { return true; }

  InnerActionType getInnerActionType() const { return m_innerActionType; }
  void setInnerActionType(InnerActionType type) { m_innerActionType = type; }
  int getSingleFrameIndex() const { return m_singleFrameIndex; }
  void setSingleFrameIndex(int index) { m_singleFrameIndex = index; }
  int getStartFrameIndex() const { return m_startFrameIndex; }
  void setStartFrameIndex(int index) {
    m_startFrameIndex = index;
    m_enterWithName = false;
  }
  int getEndFrameIndex() const { return m_endFrameIndex; }
  void setEndFrameIndex(int index) {
    m_endFrameIndex = index;
    m_enterWithName = false;
  }
  // Playing by section name (kAnimationAll: the whole timeline).
  void setAnimationName(const std::string& name) {
    m_animationName = name;
    m_enterWithName = true;
  }
  const std::string& getAnimationName() const { return m_animationName; }
  bool isEnterWithName() const { return m_enterWithName; }

  void onEnter(Frame* next, int currentFrameIndex) override;
  Frame* clone() const override;

 protected:
  // Copies the inner-action settings (and the common ones) from `from`.
  void cloneInnerAction(const InnerActionFrame* from);
  // The start and end to play on `inner`: by name when entering with one,
  // cut so the inner play ends no later than the outer timeline.
  void resolveRange(const ActionTimeline* inner, int& start, int& end) const;
  // Plays `inner` (already running on its node) as the frame asks.
  void playInner(ActionTimeline* inner) const;

  InnerActionType m_innerActionType = LoopAction;
  int m_singleFrameIndex = 0;
  int m_startFrameIndex = 0;
  int m_endFrameIndex = 0;
  std::string m_animationName;
  bool m_enterWithName = false;
};

}  // namespace timeline
}  // namespace engine
