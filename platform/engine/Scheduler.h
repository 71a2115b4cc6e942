#pragma once
// Per-frame updates and keyed timers for any target pointer.
//
// The scheduler does not own its targets: whoever schedules for a target must
// unschedule before the target dies (Node does so in its destructor).
// Scheduling and unscheduling from inside a tick is safe: a timer or update
// added during a tick first runs on the next tick; one removed during a tick
// does not run again, not even later in the same tick.
//
// Timing, under fixed dt: a timer's clock starts at 0 when it is scheduled
// and gains each tick's dt (times the time scale). With delay D and interval
// I, it fires on the first tick at which its clock reaches D (or I when D is
// 0), and then each time another I has passed, keeping the remainder. It
// fires at most once per tick; I = 0 fires every tick. Time is kept in double.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  // A repeat count this large runs forever.
  static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;
  static constexpr int PRIORITY_SYSTEM = -2147483647 - 1;

  Scheduler();
  ~Scheduler();

  // Runs `callback` every `interval` seconds, `repeat` + 1 times in all (or
  // forever), the first time after `delay` (or `interval` when delay is 0).
  // The same key on the same target replaces the earlier timer.
  void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                const std::string& key);
  void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key);
  void scheduleOnce(const Callback& callback, void* target, float delay, const std::string& key);
  void unschedule(const std::string& key, void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  // Called every tick with the tick's dt. Lower priorities run first; equal
  // priorities in the order they were scheduled. One update per target.
  void scheduleUpdate(void* target, int priority, bool paused, const Callback& update);
  void unscheduleUpdate(void* target);
  bool isUpdateScheduled(const void* target) const;

  void unscheduleAllForTarget(void* target);
  void unscheduleAll();

  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(const void* target) const;

  void setTimeScale(float scale) { m_timeScale = scale; }
  float getTimeScale() const { return m_timeScale; }

  // Runs `fn` on the engine thread at the end of the next tick. Callable from
  // any thread.
  void runOnEngineThread(std::function<void()> fn);

  // One frame: updates, then timers, then functions posted from other threads.
  void update(float dt);

 private:
  struct Timer {
    std::string key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    uint64_t timesExecuted = 0;
    bool delayDone = false;
    bool removed = false;
    bool fresh = true;  // scheduled during the current tick
  };
  struct TargetTimers {
    std::vector<std::shared_ptr<Timer>> timers;
    bool paused = false;
    uint64_t order = 0;
  };
  struct UpdateEntry {
    void* target;
    int priority;
    uint64_t order;
    Callback callback;
    bool removed = false;
    bool fresh = true;
  };

  void runTimer(Timer& timer, double dt);
  void purge();

  std::unordered_map<const void*, TargetTimers> m_timers;
  std::vector<std::shared_ptr<UpdateEntry>> m_updates;
  std::unordered_map<const void*, bool> m_pausedTargets;
  uint64_t m_order = 0;
  float m_timeScale = 1.0f;
  bool m_inTick = false;

  std::mutex m_postedMutex;
  std::vector<std::function<void()>> m_posted;
};

}  // namespace engine
