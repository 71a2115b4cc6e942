#pragma once
// The layout editor's timeline action: a clock over numbered frames that
// plays tracks (Timeline) bound to nodes by action tag.
//
// Clock. The timeline plays frames from a start to an end frame at one frame
// per frame interval (1/60 s) scaled by the time speed. A play jumps onto
// its start frame at once (that frame's keyframes are entered). Each step
// adds dt × speed; the frame reached is the whole number of frames elapsed.
// Under fixed 1/60-s steps at speed 1 a section of n frames (end − start)
// stands on its end frame after step n:
// - played once, the timeline stops there; it has lasted n / 60 s;
// - looping, that step also starts the next pass: the end frame's keyframes
//   are entered, then the clock goes back by n frames and the start frame is
//   entered again. Every keyframe from start to end is thus entered once per
//   pass, and event frames fire once per pass.
// A step that spans several frames (speed above 1) enters every keyframe it
// passes, in order.
//
// Binding. Run as an action on a node, the timeline binds every descendant
// whose user data pointer holds a non-zero integer to the tracks of that
// tag (derived timelines bind by their own rule). The node itself is not
// bound. A base timeline never finishes as an action: it stays on its node
// until stopped.
//
// Ownership: the timeline retains its tracks; tracks retain their frames and
// nodes. Callbacks are held by value; a frame-event callback may stop or
// remove the timeline and its nodes (the step keeps the timeline alive).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/timeline/Frame.h"
#include "engine/timeline/Timeline.h"

namespace engine {
namespace timeline {

// A named section of frames, start and end inclusive.
struct AnimationInfo {
  std::string name;
  int startIndex = 0;
  int endIndex = 0;
};

class ActionTimeline : public Action {
 public:
  static constexpr double kFrameInterval = 1.0 / 60;

  static ActionTimeline* create();
  virtual bool init() { return true; }
  ~ActionTimeline() override;

  // ---- playing ----
  // Jumps to `startIndex` and plays to the end of the timeline (or to
  // `endIndex`); `currentFrameIndex` starts inside the range.
  void gotoFrameAndPlay(int startIndex);
  void gotoFrameAndPlay(int startIndex, bool loop);
  void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
  void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
  // Jumps to `startIndex` and stays there, paused. Nothing fires.
  void gotoFrameAndPause(int startIndex);
  // Plays the named section; an unknown name plays nothing (one log line).
  void play(const std::string& animationName, bool loop);
  void pause() { m_playing = false; }
  void resume() { m_playing = true; }
  bool isPlaying() const { return m_playing; }
  bool isLoop() const { return m_loop; }
  void setLoop(bool loop) { m_loop = loop; }

  // ---- clock ----
  // Length in frames; a new length also becomes the end frame.
  void setDuration(int frames);
  int getDuration() const { return m_duration; }
  void setTimeSpeed(float speed) { m_timeSpeed = speed; }
  float getTimeSpeed() const { return m_timeSpeed; }
  int getStartFrame() const { return m_startFrame; }
  int getEndFrame() const { return m_endFrame; }
  int getCurrentFrame() const { return m_currentFrame; }
  // Jumps like gotoFrameAndPause without pausing.
  void setCurrentFrame(int frameIndex);
  // Seconds on the clock, measured from frame 0.
  double getTime() const { return m_time; }

  // ---- tracks ----
  void addTimeline(Timeline* timeline);
  void removeTimeline(Timeline* timeline);
  const std::vector<RefPtr<Timeline>>& getTimelines() const { return m_timelines; }
  // Whether some track carries `tag`.
  bool hasTimelinesWithTag(int tag) const;
  // Every track of `tag` drives `node`.
  void bindNodeToTag(int tag, Node* node);
  // Every track drives `node`, whatever its tag.
  void bindAllTimelines(Node* node);

  // ---- sections ----
  void addAnimationInfo(const AnimationInfo& info);
  void removeAnimationInfo(const std::string& name);
  bool isAnimationInfoExists(const std::string& name) const;
  // The section of that name; a default (empty, 0, 0) when missing.
  AnimationInfo getAnimationInfo(const std::string& name) const;
  const std::map<std::string, AnimationInfo>& getAnimationInfos() const { return m_animationInfos; }

  // ---- callbacks ----
  void setFrameEventCallFunc(const std::function<void(Frame*)>& callback) { m_frameEventCallback = callback; }
  void clearFrameEventCallFunc() { m_frameEventCallback = nullptr; }
  // Called each time the end frame is reached while playing.
  void setLastFrameCallFunc(const std::function<void()>& callback) { m_lastFrameCallback = callback; }
  void clearLastFrameCallFunc() { m_lastFrameCallback = nullptr; }
  // Event frames call this.
  void emitFrameEvent(Frame* frame);

  // ---- action ----
  // Same duration, speed, sections and cloned tracks; no nodes, callbacks
  // or tag.
  ActionTimeline* clone() const override;
  // A timeline has no reverse: a clone.
  ActionTimeline* reverse() const override { return clone(); }
  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;

 protected:
  // The copy of duration, speed, sections and tracks into `to`.
  void copyInto(ActionTimeline* to) const;
  // The binding rule of the base timeline (user data integers).
  void bindDescendants(Node* node);
  // Enters `frameIndex` on every track after a jump.
  void jumpTo(int frameIndex);
  void forwardTo(int frameIndex);

  int m_duration = 0;
  float m_timeSpeed = 1;
  bool m_playing = false;
  bool m_loop = false;
  int m_startFrame = 0;
  int m_endFrame = 0;
  int m_currentFrame = 0;
  double m_time = 0;
  // Bumped by every jump and play, so a step notices that a callback
  // restarted or moved the timeline and stops driving the old play.
  unsigned m_generation = 0;
  std::vector<RefPtr<Timeline>> m_timelines;
  std::map<std::string, AnimationInfo> m_animationInfos;
  std::function<void(Frame*)> m_frameEventCallback;
  std::function<void()> m_lastFrameCallback;
};

}  // namespace timeline
}  // namespace engine
