// The 2.x layout's play operations: every play runs a clone of the layout's
// timeline, tagged 32019.
#include "framework/core/VHLayerJson2x.h"

namespace {

// How a play trims its copy.
enum Trim { kWhole = 0, kTracksOnly = 1, kFramesOnly = 2 };

// Treats null and an empty string alike: both mean that no section was chosen.
bool hasName(const char* name) { return name && *name; }

// Runs the copy on its node, reports it, and plays the section (or, without
// a name, the whole timeline from frame 0).
VHActionTimeline* runAndPlay(VHActionTimeline* copy, engine::Node* runner, const char* name, bool loop,
                             const VHLayerJson::StartedCallback& onStarted) {
  // The order matters: the copy is already running when onStarted receives it, but its section
  // hasn't been started, so a callback can still set it up before play.
  runner->runAction(copy);
  if (onStarted) onStarted(copy);
  if (hasName(name))
    copy->play(name, loop);
  else
    copy->gotoFrameAndPlay(0, loop);
  return copy;
}

}  // namespace

// Returns the running copy, or null if the layout has no timeline. The stored timeline is never
// run, so several plays can overlap when stopFirst is false.
VHActionTimeline* VHLayerJson2x::startCopy(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                           const StartedCallback& onStarted, int trim) {
  if (!m_timeline) return nullptr;
  if (stopFirst) {
    stopAllAnimation();
    m_timeline->stopAllNodeAction(this);
  }
  VHActionTimeline* copy = m_timeline->clone();
  copy->setTag(VHActionTimeline::kLayoutTimelineTag);
  // Trimming needs a section name to know what to keep, so a play without one uses the whole copy.
  // The second argument is true for kFramesOnly and false for kTracksOnly.
  if (hasName(name) && trim != kWhole) copy->removeOtherAnimationTimeline(name, trim == kFramesOnly);
  engine::Node* runner = this;
  // With a target the copy both animates it and runs on it. Since stopAllAnimation looks at this
  // layer's actions, a copy running on another node isn't ended by it.
  if (target) {
    copy->setAnimationTarget(target);
    runner = target;
  }
  return runAndPlay(copy, runner, name, loop, onStarted);
}

VHActionTimeline* VHLayerJson2x::playAllAnimation(bool stopFirst, bool loop, engine::Node* target,
                                                  const StartedCallback& onStarted) {
  return startCopy(nullptr, stopFirst, loop, target, onStarted, kWhole);
}

VHActionTimeline* VHLayerJson2x::playAnimation(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                               const StartedCallback& onStarted) {
  if (!hasName(name)) return playAllAnimation(stopFirst, loop, target, nullptr);
  return startCopy(name, stopFirst, loop, target, onStarted, kWhole);
}

VHActionTimeline* VHLayerJson2x::playAnimationOnly(const char* name, bool stopFirst, bool loop, engine::Node* target,
                                                   const StartedCallback& onStarted) {
  return playAnimationFramesOnly(name, stopFirst, loop, target, onStarted, false);
}

VHActionTimeline* VHLayerJson2x::playAnimationFramesOnly(const char* name, bool stopFirst, bool loop,
                                                         engine::Node* target, const StartedCallback& onStarted) {
  return playAnimationFramesOnly(name, stopFirst, loop, target, onStarted, true);
}

// The two shorter forms end here: playAnimationOnly passes false and gets kTracksOnly, the
// five-argument overload passes true and gets kFramesOnly.
VHActionTimeline* VHLayerJson2x::playAnimationFramesOnly(const char* name, bool stopFirst, bool loop,
                                                         engine::Node* target, const StartedCallback& onStarted,
                                                         bool framesOnly) {
  return startCopy(name, stopFirst, loop, target, onStarted, framesOnly ? kFramesOnly : kTracksOnly);
}

VHActionTimeline* VHLayerJson2x::playAnimationRelative(engine::Node* target, const char* name, bool stopFirst,
                                                       bool loop, const StartedCallback& onStarted) {
  // Unlike the other plays, this one can't fall back to the layer, so a null target means no play.
  if (!m_timeline || !target) return nullptr;
  // Stops every action on the target, not just those with the layout timeline's tag.
  if (stopFirst) target->stopAllActions();
  VHActionTimeline* copy = m_timeline->clone();
  copy->setTag(VHActionTimeline::kLayoutTimelineTag);
  if (hasName(name)) copy->removeOtherAnimationTimeline(name, true);
  copy->setAnimationTarget(target);
  // The position frames are made relative to the target before the copy runs, so the motion starts
  // from where the node stands.
  copy->setPositionFrameRelative(target);
  return runAndPlay(copy, target, name, loop, onStarted);
}

void VHLayerJson2x::stopAllAnimation() { stopAllActionsByTag(VHActionTimeline::kLayoutTimelineTag); }

// Gives 0 for a layout without a timeline.
float VHLayerJson2x::getAnimationDuration(const char* name) {
  if (!m_timeline) return 0;
  return m_timeline->getAnimationDuration(name ? name : "");
}
