#pragma once
// Plays animations on numbered tracks, queues them, crossfades between them
// and reports what happens to listeners.
//
// Ownership: the state owns its track entries. An entry pointer stays valid
// until its dispose event has been delivered; do not keep it longer.
// Listeners run on the caller's thread (the main thread) from update, apply,
// setAnimation, addAnimation and the clear calls, never in the middle of
// the state's own bookkeeping: events are queued and delivered afterwards,
// so a listener may set, add or clear animations (its own events are then
// delivered after the current ones). Destroying the state delivers nothing;
// it must not be destroyed from inside its own listener.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "skeleton/SkeletonData.h"

namespace skeleton {

class AnimationState;
class Skeleton;
class TrackEntry;

enum class StateEventType { Start, Interrupt, End, Complete, Dispose, Event };

struct StateEvent {
  StateEventType type;
  TrackEntry* entry;
  // The keyed event for StateEventType::Event, otherwise null.
  const Event* event = nullptr;
  // For Complete: loops completed so far (1 after the first pass).
  int loopCount = 0;
};

using StateListener = std::function<void(const StateEvent&)>;

// Mix (crossfade) durations between pairs of animations.
class AnimationStateData {
 public:
  explicit AnimationStateData(const SkeletonData& data) : m_data(data) {}
  const SkeletonData& skeletonData() const { return m_data; }

  float defaultMix() const { return m_defaultMix; }
  void setDefaultMix(float seconds) { m_defaultMix = seconds; }
  // False when either name is unknown.
  bool setMix(std::string_view from, std::string_view to, float seconds);
  void setMix(const Animation* from, const Animation* to, float seconds);
  // The pair's own duration, else the default.
  float getMix(const Animation* from, const Animation* to) const;

 private:
  const SkeletonData& m_data;
  float m_defaultMix = 0;
  std::map<std::pair<const Animation*, const Animation*>, float> m_mixes;
};

class TrackEntry {
 public:
  int trackIndex() const { return m_trackIndex; }
  const Animation* animation() const { return m_animation; }
  bool loop() const { return m_loop; }
  void setLoop(bool loop) { m_loop = loop; }

  // Seconds played, counted in the entry's own (scaled) time; it keeps
  // growing past the end and across loops.
  float time() const { return m_time; }
  // Seek. Moving before the end lets a finished entry complete again.
  void setTime(float seconds);
  // The animation's duration.
  float end() const;
  // Multiplies the state's time scale; 0 pauses, negative plays backwards.
  float timeScale() const { return m_timeScale; }
  void setTimeScale(float scale) { m_timeScale = scale; }
  // Waiting time: for the current entry, seconds left before it starts to
  // play; for a queued entry, the previous entry's time at which it starts.
  float delay() const { return m_delay; }
  float mixDuration() const { return m_mixDuration; }
  void setMixDuration(float seconds) { m_mixDuration = seconds; }
  float mixTime() const { return m_mixTime; }
  // The entry being faded out under this one, or null.
  TrackEntry* mixingFrom() const { return m_mixingFrom; }
  // The entry queued after this one, or null.
  TrackEntry* next() const { return m_next; }

  // Called before the state's listener for this entry's events.
  void setListener(StateListener listener) { m_listener = std::move(listener); }

 private:
  friend class AnimationState;
  TrackEntry() = default;

  int m_trackIndex = 0;
  const Animation* m_animation = nullptr;
  const EventTimeline* m_events = nullptr;
  bool m_loop = false;
  float m_time = 0;
  float m_timeScale = 1;
  float m_delay = 0;
  float m_mixDuration = 0;
  float m_mixTime = 0;
  bool m_fresh = true;       // not advanced yet: keys at its start still due
  bool m_completed = false;  // a non-looping entry reported its completion
  TrackEntry* m_mixingFrom = nullptr;
  TrackEntry* m_next = nullptr;
  StateListener m_listener;
};

class AnimationState {
 public:
  // The skeleton data must outlive the state.
  explicit AnimationState(const SkeletonData& data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  AnimationStateData& data() { return m_stateData; }
  const AnimationStateData& data() const { return m_stateData; }

  // Track indices run from 0 to kMaxTracks - 1.
  static constexpr int kMaxTracks = 64;

  // Advances every track by `delta` seconds times the state's time scale:
  // delays, queued entries, crossfades, keyed events and completions.
  void update(float delta);
  // Poses the skeleton (tracks in index order, higher tracks on top). Call
  // Skeleton::updateWorldTransform afterwards.
  void apply(Skeleton& skeleton);

  // Replaces what plays on the track (queued entries are disposed). Null,
  // with a log line, for an unknown animation or a bad track.
  TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
  // Queues after the track's last entry. `delay` counts from the start of
  // that entry; 0 or less means at its end (for a loop, the end of the loop
  // being played) plus `delay`, less the mix duration. On an idle track the
  // entry starts at once and waits `delay` seconds before it plays.
  TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
  TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);

  // Ends the current entry (and any fading or queued ones) without a mix.
  void clearTrack(int track);
  void clearTracks();

  // Null when the track is idle.
  TrackEntry* getCurrent(int track) const;
  // "" when the track is idle.
  const std::string& currentAnimationName(int track) const;
  // One past the highest track ever used.
  int trackCount() const { return static_cast<int>(m_tracks.size()); }

  float timeScale() const { return m_timeScale; }
  void setTimeScale(float scale) { m_timeScale = scale; }

  void setListener(StateListener listener) { m_listener = std::move(listener); }

 private:
  TrackEntry* newEntry(int track, const Animation* animation, bool loop, const TrackEntry* previous);
  bool checkTrack(int track) const;
  void setCurrent(int track, TrackEntry* entry);
  void advance(TrackEntry& entry, float delta);
  void queueEvents(TrackEntry& entry, float from, float to, bool includeFrom, bool forward);
  void endAndDispose(TrackEntry* entry);
  void disposeQueued(TrackEntry& entry);
  void queue(StateEventType type, TrackEntry* entry, const Event* event = nullptr, int loopCount = 0);
  void drain();

  AnimationStateData m_stateData;
  std::vector<TrackEntry*> m_tracks;
  std::vector<std::unique_ptr<TrackEntry>> m_entries;
  std::vector<StateEvent> m_queue;
  bool m_draining = false;
  float m_timeScale = 1;
  StateListener m_listener;
};

}  // namespace skeleton
