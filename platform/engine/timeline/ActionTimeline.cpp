/*
 * Turns elapsed time into frame numbers and drives every track to them. `step` advances `m_time`,
 * then moves the tracks through `forwardTo`, which passes over a span, or `jumpTo`, which lands on
 * one frame. Tracks can run callbacks that restart the timeline in the middle of a step, so
 * `m_generation` is compared after each such call and the outer step gives up once it has changed.
 * Tracks are held by reference and point back to their timeline, a link that is cleared on removal
 * and destruction.
 */
#include "engine/timeline/ActionTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "android/log.h"
#include "engine/Node.h"

namespace engine {
namespace timeline {

namespace {

// Whole frames elapsed at `seconds`; the slack absorbs float rounding of
// 1/60-s steps so that step n stands on frame n.
int frameAt(double seconds) {
  // If rounding leaves the clock at 2.99999 frames, the slack lifts it over 3 before the floor;
  // without it that step would repeat frame 2.
  double frames = std::floor(seconds / ActionTimeline::kFrameInterval + 1e-4);
  // The negated comparison also catches NaN. Both limits are applied before the cast, which is
  // undefined for values outside int.
  if (!(frames > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (frames > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(frames);
}

}  // namespace

ActionTimeline* ActionTimeline::create() { return createObject<ActionTimeline>(); }

ActionTimeline::~ActionTimeline() {
  // A track may be retained elsewhere and outlive the timeline, so its back pointer must not be
  // left dangling.
  for (auto& track : m_timelines) track->setActionTimeline(nullptr);
}

// ---- playing ----

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) { gotoFrameAndPlay(startIndex, m_duration, loop); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
  gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop) {
  m_startFrame = startIndex;
  // Raising the end to at least the start also meets std::clamp's requirement that the lower bound
  // not exceed the upper one.
  m_endFrame = std::max(startIndex, endIndex);
  currentFrameIndex = std::clamp(currentFrameIndex, m_startFrame, m_endFrame);
  m_loop = loop;
  m_playing = true;
  m_time = currentFrameIndex * kFrameInterval;
  // Bumped before the jump, so `jumpTo` works under the new number while a step or jump already
  // running sees that it has been superseded.
  ++m_generation;
  jumpTo(currentFrameIndex);
}

void ActionTimeline::gotoFrameAndPause(int startIndex) {
  m_startFrame = startIndex;
  // The end frame is left alone, so a later `resume` plays on towards the end set before.
  m_playing = false;
  m_time = startIndex * kFrameInterval;
  ++m_generation;
  jumpTo(startIndex);
}

void ActionTimeline::play(const std::string& animationName, bool loop) {
  auto it = m_animationInfos.find(animationName);
  if (it == m_animationInfos.end()) {
    __android_log_print(ANDROID_LOG_WARN, "engine", "timeline: no section named \"%s\"", animationName.c_str());
    return;
  }
  gotoFrameAndPlay(it->second.startIndex, it->second.endIndex, loop);
}

void ActionTimeline::setDuration(int frames) {
  m_duration = frames;
  m_endFrame = frames;
}

void ActionTimeline::setCurrentFrame(int frameIndex) {
  m_time = frameIndex * kFrameInterval;
  jumpTo(frameIndex);
}

// ---- clock ----

void ActionTimeline::jumpTo(int frameIndex) {
  // Set before any track runs, so a callback that asks for the current frame gets the new one.
  m_currentFrame = frameIndex;
  unsigned generation = m_generation;
  // Snapshot: a frame's callback may add or remove tracks.
  std::vector<RefPtr<Timeline>> tracks = m_timelines;
  for (auto& track : tracks) {
    track->gotoFrame(frameIndex);
    // After a restart from a callback, the remaining tracks already stand on the new play's frame,
    // and going on would pull them back to the old one.
    if (generation != m_generation) return;
  }
}

void ActionTimeline::forwardTo(int frameIndex) {
  if (frameIndex <= m_currentFrame) return;
  // Saved before `m_currentFrame` moves, since the tracks need both ends of the span to find the
  // keyframes passed.
  int from = m_currentFrame;
  m_currentFrame = frameIndex;
  unsigned generation = m_generation;
  std::vector<RefPtr<Timeline>> tracks = m_timelines;
  for (auto& track : tracks) {
    track->stepForward(from, frameIndex);
    if (generation != m_generation) return;
  }
}

void ActionTimeline::step(float dt) {
  if (!m_playing) return;
  RefPtr<ActionTimeline> self(this);  // a callback may stop and release us
  double advance = static_cast<double>(dt) * m_timeSpeed;
  // The clock only runs forward; a broken speed stands still.
  if (!(advance > 0) || !std::isfinite(advance)) return;
  m_time += advance;
  int frame = frameAt(m_time);
  // Strictly less, so that landing exactly on the end frame takes the path below, with its
  // callback and loop handling.
  if (frame < m_endFrame) {
    forwardTo(frame);
    return;
  }
  unsigned generation = m_generation;
  // Stops at the end frame even if the clock is past it, so that frame's keyframes are entered
  // before the callback or the next pass.
  forwardTo(m_endFrame);
  if (generation != m_generation) return;
  if (m_lastFrameCallback) {
    // Called through a copy, because the callback may replace or clear the member while it runs.
    auto callback = m_lastFrameCallback;
    callback();
    // `pause` doesn't bump the generation, so the playing flag has to be checked as well.
    if (generation != m_generation || !m_playing) return;
  }
  if (!m_loop || m_endFrame <= m_startFrame) {
    if (!m_loop) m_playing = false;
    // Pins the clock to the end. A looping section with equal start and end stays playing here,
    // and its last-frame callback fires on every step that advances.
    m_time = m_endFrame * kFrameInterval;
    return;
  }
  // The next pass: back by one section length, start frame entered again.
  m_time -= (m_endFrame - m_startFrame) * kFrameInterval;
  // For frames 0 to 10, a clock at 12 goes back to 2: the start is entered, then the tracks move
  // on to 2. A clock at 25 goes back to 15, still past the end, so the pass restarts at 0 and the
  // surplus is dropped.
  if (frameAt(m_time) >= m_endFrame) m_time = m_startFrame * kFrameInterval;  // a step longer than a pass
  jumpTo(m_startFrame);
  if (generation != m_generation) return;
  forwardTo(std::max(m_startFrame, frameAt(m_time)));
}

// ---- tracks ----

void ActionTimeline::addTimeline(Timeline* timeline) {
  if (!timeline) return;
  m_timelines.emplace_back(timeline);
  timeline->setActionTimeline(this);
}

void ActionTimeline::removeTimeline(Timeline* timeline) {
  auto it = std::find_if(m_timelines.begin(), m_timelines.end(),
                         [&](const RefPtr<Timeline>& t) { return t.get() == timeline; });
  if (it == m_timelines.end()) return;
  // Done before the erase, which may release the last reference and leave `timeline` dangling.
  timeline->setActionTimeline(nullptr);
  m_timelines.erase(it);
}

bool ActionTimeline::hasTimelinesWithTag(int tag) const {
  return std::any_of(m_timelines.begin(), m_timelines.end(),
                     [&](const RefPtr<Timeline>& t) { return t->getActionTag() == tag; });
}

void ActionTimeline::bindNodeToTag(int tag, Node* node) {
  for (auto& track : m_timelines)
    if (track->getActionTag() == tag) track->setNode(node);
}

void ActionTimeline::bindAllTimelines(Node* node) {
  for (auto& track : m_timelines) track->setNode(node);
}

void ActionTimeline::bindDescendants(Node* node) {
  for (Node* child : node->getChildren()) {
    // The integer is stored in the pointer value itself, so the user data is never dereferenced
    // here.
    int tag = static_cast<int>(reinterpret_cast<intptr_t>(child->getUserData()));
    if (tag != 0 && hasTimelinesWithTag(tag)) bindNodeToTag(tag, child);
    // Goes deeper whether or not the child matched, so tagged nodes below untagged ones are bound
    // too.
    bindDescendants(child);
  }
}

// ---- sections ----

void ActionTimeline::addAnimationInfo(const AnimationInfo& info) { m_animationInfos[info.name] = info; }

void ActionTimeline::removeAnimationInfo(const std::string& name) { m_animationInfos.erase(name); }

bool ActionTimeline::isAnimationInfoExists(const std::string& name) const { return m_animationInfos.count(name) != 0; }

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
  auto it = m_animationInfos.find(name);
  return it == m_animationInfos.end() ? AnimationInfo() : it->second;
}

void ActionTimeline::emitFrameEvent(Frame* frame) {
  if (!m_frameEventCallback) return;
  auto callback = m_frameEventCallback;  // it may clear or replace itself
  callback(frame);
}

// ---- action ----

void ActionTimeline::copyInto(ActionTimeline* to) const {
  // This also sets the copy's end frame. Playing state, loop flag and clock are not carried over,
  // so a fresh copy stands still until it is played.
  to->setDuration(m_duration);
  to->setTimeSpeed(m_timeSpeed);
  for (const auto& kv : m_animationInfos) to->addAnimationInfo(kv.second);
  for (const auto& track : m_timelines) to->addTimeline(track->clone());
}

ActionTimeline* ActionTimeline::clone() const {
  ActionTimeline* copy = create();
  copyInto(copy);
  return copy;
}

void ActionTimeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  // Binding looks at the tree as it is now; nodes added under the target afterwards are not picked
  // up by this call.
  if (target) bindDescendants(target);
}

}  // namespace timeline
}  // namespace engine
