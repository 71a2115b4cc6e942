#include "skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "android/log.h"
#include "skeleton/Skeleton.h"

namespace skeleton {
namespace {

const char* const kTag = "skeleton";

}  // namespace

bool AnimationStateData::setMix(std::string_view from, std::string_view to, float seconds) {
  const Animation* a = m_data.findAnimation(from);
  const Animation* b = m_data.findAnimation(to);
  if (!a || !b) return false;
  setMix(a, b, seconds);
  return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float seconds) {
  m_mixes[{from, to}] = seconds;
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
  auto found = m_mixes.find({from, to});
  return found == m_mixes.end() ? m_defaultMix : found->second;
}

void TrackEntry::setTime(float seconds) {
  m_time = seconds;
  if (seconds < end()) m_completed = false;
}

float TrackEntry::end() const { return m_animation ? m_animation->duration() : 0; }

AnimationState::AnimationState(const SkeletonData& data) : m_stateData(data) {}

AnimationState::~AnimationState() = default;

bool AnimationState::checkTrack(int track) const {
  if (track >= 0 && track < kMaxTracks) return true;
  __android_log_print(ANDROID_LOG_ERROR, kTag, "track index out of range: %d", track);
  return false;
}

TrackEntry* AnimationState::getCurrent(int track) const {
  if (track < 0 || track >= trackCount()) return nullptr;
  return m_tracks[static_cast<size_t>(track)];
}

const std::string& AnimationState::currentAnimationName(int track) const {
  static const std::string kNone;
  const TrackEntry* entry = getCurrent(track);
  return entry && entry->m_animation ? entry->m_animation->name() : kNone;
}

TrackEntry* AnimationState::newEntry(int track, const Animation* animation, bool loop, const TrackEntry* previous) {
  std::unique_ptr<TrackEntry> entry(new TrackEntry());
  entry->m_trackIndex = track;
  entry->m_animation = animation;
  entry->m_loop = loop;
  for (const auto& timeline : animation->timelines())
    if (timeline->type() == TimelineType::Event) entry->m_events = static_cast<const EventTimeline*>(timeline.get());
  entry->m_mixDuration = previous ? m_stateData.getMix(previous->m_animation, animation) : 0;
  m_entries.push_back(std::move(entry));
  return m_entries.back().get();
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  const Animation* animation = m_stateData.skeletonData().findAnimation(name);
  if (!animation) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "Animation not found: %.*s", static_cast<int>(name.size()),
                        name.data());
    return nullptr;
  }
  return setAnimation(track, animation, loop);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
  if (!animation || !checkTrack(track)) return nullptr;
  TrackEntry* current = getCurrent(track);
  if (current) disposeQueued(*current);
  TrackEntry* entry = newEntry(track, animation, loop, current);
  setCurrent(track, entry);
  drain();
  return entry;
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
  const Animation* animation = m_stateData.skeletonData().findAnimation(name);
  if (!animation) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "Animation not found: %.*s", static_cast<int>(name.size()),
                        name.data());
    return nullptr;
  }
  return addAnimation(track, animation, loop, delay);
}

TrackEntry* AnimationState::addAnimation(int track, const Animation* animation, bool loop, float delay) {
  if (!animation || !checkTrack(track)) return nullptr;
  TrackEntry* last = getCurrent(track);
  while (last && last->m_next) last = last->m_next;
  TrackEntry* entry = newEntry(track, animation, loop, last);
  if (!last) {
    setCurrent(track, entry);
    entry->m_delay = std::max(delay, 0.0f);
    drain();
    return entry;
  }
  last->m_next = entry;
  if (delay <= 0) {
    const float duration = last->end();
    if (duration > 0) {
      delay += last->m_loop ? duration * (1 + std::floor(std::max(last->m_time, 0.0f) / duration))
                            : std::max(duration, last->m_time);
      delay -= entry->m_mixDuration;
    } else {
      delay = last->m_time;
    }
  }
  entry->m_delay = std::max(delay, 0.0f);
  return entry;
}

void AnimationState::setCurrent(int track, TrackEntry* entry) {
  if (track >= trackCount()) m_tracks.resize(static_cast<size_t>(track) + 1, nullptr);
  TrackEntry* from = m_tracks[static_cast<size_t>(track)];
  m_tracks[static_cast<size_t>(track)] = entry;
  if (from) {
    queue(StateEventType::Interrupt, from);
    // Only one entry fades out at a time.
    if (from->m_mixingFrom) {
      endAndDispose(from->m_mixingFrom);
      from->m_mixingFrom = nullptr;
    }
    if (entry->m_mixDuration > 0) {
      entry->m_mixingFrom = from;
      entry->m_mixTime = 0;
    } else {
      endAndDispose(from);
    }
  }
  queue(StateEventType::Start, entry);
}

void AnimationState::clearTrack(int track) {
  TrackEntry* entry = getCurrent(track);
  if (!entry) return;
  disposeQueued(*entry);
  if (entry->m_mixingFrom) endAndDispose(entry->m_mixingFrom);
  entry->m_mixingFrom = nullptr;
  endAndDispose(entry);
  m_tracks[static_cast<size_t>(track)] = nullptr;
  drain();
}

void AnimationState::clearTracks() {
  const bool outer = !m_draining;
  m_draining = true;  // one delivery for all tracks
  for (int track = 0; track < trackCount(); ++track) clearTrack(track);
  if (outer) {
    m_draining = false;
    drain();
  }
}

void AnimationState::update(float delta) {
  delta *= m_timeScale;
  for (size_t track = 0; track < m_tracks.size(); ++track) {
    TrackEntry* entry = m_tracks[track];
    if (!entry) continue;
    float d = delta;
    if (entry->m_delay > 0) {
      entry->m_delay -= d;
      if (entry->m_delay > 0) continue;
      d = -entry->m_delay;
      entry->m_delay = 0;
    }
    // Hand over to queued entries whose start falls inside this step; the
    // step is split so each entry plays exactly its share.
    while (true) {
      TrackEntry* next = entry->m_next;
      const float rate = entry->m_timeScale;
      if (next && rate > 0) {
        const float untilNext = std::max((next->m_delay - entry->m_time) / rate, 0.0f);
        if (untilNext <= d) {
          advance(*entry, untilNext);
          d -= untilNext;
          entry->m_next = nullptr;
          next->m_delay = 0;
          setCurrent(static_cast<int>(track), next);
          entry = next;
          continue;
        }
      }
      advance(*entry, d);
      break;
    }
    if (TrackEntry* from = entry->m_mixingFrom) {
      from->m_time += d * from->m_timeScale;
      entry->m_mixTime += d;
      if (entry->m_mixTime >= entry->m_mixDuration) {
        entry->m_mixingFrom = nullptr;
        endAndDispose(from);
      }
    }
  }
  drain();
}

void AnimationState::advance(TrackEntry& entry, float delta) {
  const float last = entry.m_time;
  const float now = last + delta * entry.m_timeScale;
  const bool fresh = entry.m_fresh;
  entry.m_time = now;
  entry.m_fresh = false;
  const float duration = entry.end();
  const bool forward = now >= last;

  if (!entry.m_loop || duration <= 0) {
    queueEvents(entry, std::min(last, now), std::max(last, now), fresh, forward);
    const bool done = forward ? now >= duration : now <= 0;
    if (done && !entry.m_completed && (now != last || fresh)) {
      entry.m_completed = true;
      queue(StateEventType::Complete, &entry, nullptr, 1);
    }
    return;
  }
  // Looping: at most one completion per step, counting the loops passed.
  const float lastLoop = std::floor(last / duration);
  const float nowLoop = std::floor(now / duration);
  if (forward) {
    const float from = last - lastLoop * duration;
    if (nowLoop > lastLoop) {
      queueEvents(entry, from, duration, fresh, true);
      queue(StateEventType::Complete, &entry, nullptr, static_cast<int>(std::min(nowLoop, 2.0e9f)));
      queueEvents(entry, 0, now - nowLoop * duration, true, true);
    } else {
      queueEvents(entry, from, now - nowLoop * duration, fresh, true);
    }
  } else {
    const float from = last - lastLoop * duration;
    if (nowLoop < lastLoop) {
      queueEvents(entry, 0, from, true, false);
      queue(StateEventType::Complete, &entry, nullptr, static_cast<int>(std::max(lastLoop, 0.0f)));
      queueEvents(entry, now - nowLoop * duration, duration, true, false);
    } else {
      queueEvents(entry, now - nowLoop * duration, from, true, false);
    }
  }
}

// Keys in (low, high] going forward, [low, high) going backward; the
// excluded end is included when `includeFrom` (a fresh start or a wrap).
void AnimationState::queueEvents(TrackEntry& entry, float low, float high, bool includeFrom, bool forward) {
  if (!entry.m_events) return;
  const std::vector<Event>& events = entry.m_events->frames;
  auto inside = [&](float t) {
    if (forward) return (t > low || (includeFrom && t == low)) && t <= high;
    return t >= low && (t < high || (includeFrom && t == high));
  };
  if (forward) {
    for (const Event& event : events)
      if (inside(event.time)) queue(StateEventType::Event, &entry, &event);
  } else {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (inside(it->time)) queue(StateEventType::Event, &entry, &*it);
  }
}

void AnimationState::apply(Skeleton& skeleton) {
  for (TrackEntry* entry : m_tracks) {
    if (!entry || entry->m_delay > 0) continue;
    float alpha = 1;
    if (const TrackEntry* from = entry->m_mixingFrom) {
      from->m_animation->apply(skeleton, from->m_time, from->m_loop, 1);
      if (entry->m_mixDuration > 0) alpha = std::min(1.0f, entry->m_mixTime / entry->m_mixDuration);
    }
    entry->m_animation->apply(skeleton, entry->m_time, entry->m_loop, alpha);
  }
  drain();
}

void AnimationState::endAndDispose(TrackEntry* entry) {
  queue(StateEventType::End, entry);
  disposeQueued(*entry);
  queue(StateEventType::Dispose, entry);
}

void AnimationState::disposeQueued(TrackEntry& entry) {
  for (TrackEntry* next = entry.m_next; next; next = next->m_next) queue(StateEventType::Dispose, next);
  entry.m_next = nullptr;
}

void AnimationState::queue(StateEventType type, TrackEntry* entry, const Event* event, int loopCount) {
  m_queue.push_back({type, entry, event, loopCount});
}

void AnimationState::drain() {
  if (m_draining) return;  // the outer delivery picks new events up
  m_draining = true;
  std::vector<TrackEntry*> disposed;
  for (size_t i = 0; i < m_queue.size(); ++i) {
    const StateEvent event = m_queue[i];
    // Copies: a listener may replace itself.
    if (StateListener own = event.entry->m_listener) own(event);
    if (StateListener all = m_listener) all(event);
    if (event.type == StateEventType::Dispose) disposed.push_back(event.entry);
  }
  m_queue.clear();
  for (TrackEntry* entry : disposed) {
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [entry](const std::unique_ptr<TrackEntry>& owned) { return owned.get() == entry; });
    if (found != m_entries.end()) m_entries.erase(found);
  }
  m_draining = false;
}

}  // namespace skeleton
