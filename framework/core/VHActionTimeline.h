#pragma once
// The timeline of a 2.x layout: read from the layout file, bound to the
// layout's nodes by their action tags, cloned for every play, trimmed to a
// section, and measured in seconds.
//
// Binding: started on a node, every descendant (not descending into nested
// layouts, whose own timelines bind their nodes) is bound by its action tag:
// the mixin's animation action tag when it carries the mixin, otherwise the
// integer in its user data pointer. Tag 0 is never bound. With an animation
// target set, every track drives that target instead.
//
// A clone played through to its end without looping is done, and the
// engine takes it off its node; so is one that was never played (an
// unknown section name). The animation target is not retained.
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/timeline/ActionTimeline.h"
#include "skeleton/Json.h"

class VHActionTimeline : public engine::timeline::ActionTimeline {
 public:
  // The tag of every timeline action a 2.x layout runs.
  static constexpr int kLayoutTimelineTag = 32019;

  static VHActionTimeline* create();

  // ---- reading ----
  // The timeline of a layout's content object ("Animation" and
  // "AnimationList"); null without one or with a "Duration" below 1.
  static VHActionTimeline* createActionTimeline(const skeleton::Json* content);
  // One track ("ActionTag", "Property", "Frames"), autoreleased.
  static engine::timeline::Timeline* readTimeline(const skeleton::Json& track);
  static engine::timeline::Frame* readVisibleFrame(const skeleton::Json& frame);
  static engine::timeline::Frame* readPositionFrame(const skeleton::Json& frame);
  static engine::timeline::Frame* readScaleFrame(const skeleton::Json& frame);
  static engine::timeline::Frame* readRotationSkewFrame(const skeleton::Json& frame);
  static engine::timeline::Frame* readColorFrame(const skeleton::Json& frame);
  static engine::timeline::Frame* readEventFrame(const skeleton::Json& frame);
  static engine::timeline::Frame* readTextureFrame(const skeleton::Json& frame);
  static engine::timeline::Frame* readAlphaFrame(const skeleton::Json& frame);
  static engine::timeline::Frame* readAnchorPointFrame(const skeleton::Json& frame);
  static engine::timeline::Frame* readZOrderFrame(const skeleton::Json& frame);
  static engine::timeline::Frame* readInnerActionFrame(const skeleton::Json& frame);
  // "EasingData" > "Type" and the frame's own "Points".
  static void readFrameEasingData(engine::timeline::Frame* frame, const skeleton::Json& object);

  // ---- action ----
  // Duration, speed, tracks (with their frames) and sections; no target,
  // tag or callbacks.
  VHActionTimeline* clone() const override;
  bool isDone() const override;
  void startWithTarget(engine::Node* node) override;

  void setAnimationTarget(engine::Node* node) { m_animationTarget = node; }
  engine::Node* getAnimationTarget() const { return m_animationTarget; }
  // Binds to `node` as a start would, then stands on frame 0, paused. The
  // timeline is not run as an action.
  void gotoFrame(engine::Node* node);
  // Every descendant the timeline would bind stops all its actions.
  void stopAllNodeAction(engine::Node* node);

  // Seconds at 60 frames a second scaled by the speed: the whole timeline
  // for an empty name, a section for its name, 0 for an unknown name.
  float getAnimationDuration(const std::string& name) const;
  // Keeps only what one section needs: tracks with no frame inside it go;
  // with `framesOnly` the frames outside it go as well. Unknown name: no
  // change.
  void removeOtherAnimationTimeline(const std::string& name, bool framesOnly);

  // ---- moving position tracks ----
  void setPositionFrameRelative(engine::Node* node);
  void setPositionFrameOffset(const engine::Vec2& offset);
  void setPositionFrameOffset(const std::string& name, const engine::Vec2& offset);
  void setFirstKeyframePosition();
  void setLastKeyframePosition(const engine::Vec2& position);
  void setKeyframePosition(int index, const engine::Vec2& position);

 private:
  // The action tag a descendant is bound by.
  static int bindingTagOf(engine::Node* node);

  engine::Node* m_animationTarget = nullptr;
};

// Calls `callback` for every descendant of `node`, depth first in child
// order, without going below a nested layout (which is still visited).
void foreachNodeDescendant(engine::Node* node, const std::function<void(engine::Node*)>& callback);
