/*
 * Each update() runs the per-target updates by priority, then the timers target by target, then
 * the posted functions. Removal only sets a flag; purge() erases flagged entries and waits until
 * the tick's loops are done, while the loops walk copied lists of shared pointers. Together this
 * lets callbacks schedule and unschedule freely. Entries added during a tick are marked fresh and
 * skipped until the next one. The mutex guards just the posted functions; everything else must
 * stay on the engine thread.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  if (!callback || !target) return;
  auto& entry = m_timers[target];
  // Order and pause state belong to the target, so its first timer sets them and `paused` is
  // ignored for later ones. An earlier pauseTarget() wins over the argument.
  if (entry.timers.empty()) {
    entry.order = ++m_order;
    auto it = m_pausedTargets.find(target);
    entry.paused = it != m_pausedTargets.end() ? it->second : paused;
  }
  // The old timer is flagged rather than overwritten, since it may be the one whose callback is
  // running. The new one starts its clock at 0.
  for (auto& t : entry.timers) {
    if (!t->removed && t->key == key) t->removed = true;
  }
  auto timer = std::make_shared<Timer>();
  timer->key = key;
  timer->callback = callback;
  timer->interval = std::max(0.0f, interval);
  timer->delay = std::max(0.0f, delay);
  timer->repeat = repeat;
  timer->fresh = m_inTick;
  entry.timers.push_back(std::move(timer));
  if (!m_inTick) purge();
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key) {
  schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(const Callback& callback, void* target, float delay, const std::string& key) {
  // With delay 0 the interval of 0 is due at once, so the callback runs on the next tick.
  schedule(callback, target, 0.0f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  auto it = m_timers.find(target);
  if (it == m_timers.end()) return;
  for (auto& t : it->second.timers)
    if (t->key == key) t->removed = true;
  if (!m_inTick) purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  auto it = m_timers.find(target);
  if (it == m_timers.end()) return false;
  for (auto& t : it->second.timers)
    if (!t->removed && t->key == key) return true;
  return false;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const Callback& update) {
  if (!target || !update) return;
  for (auto& u : m_updates) {
    if (u->target == target && !u->removed) {
      // Same priority keeps the existing entry, and the new callback and `paused` are ignored.
      // Another priority replaces it.
      if (u->priority == priority) return;
      u->removed = true;
    }
  }
  auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, ++m_order, update});
  entry->fresh = m_inTick;
  // This pauses the whole target, so timers it first gets later start paused too. Passing false
  // does not resume a paused target.
  if (paused && !m_pausedTargets.count(target)) m_pausedTargets[target] = true;
  m_updates.push_back(entry);
  // The new entry was appended last and the sort is stable, so equal priorities keep their
  // scheduling order.
  std::stable_sort(m_updates.begin(), m_updates.end(),
                   [](const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
                     return a->priority < b->priority;
                   });
  if (!m_inTick) purge();
}

void Scheduler::unscheduleUpdate(void* target) {
  for (auto& u : m_updates)
    if (u->target == target) u->removed = true;
  if (!m_inTick) purge();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
  for (auto& u : m_updates)
    if (u->target == target && !u->removed) return true;
  return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
  auto it = m_timers.find(target);
  if (it != m_timers.end())
    for (auto& t : it->second.timers) t->removed = true;
  for (auto& u : m_updates)
    if (u->target == target) u->removed = true;
  // Targets are bare addresses: a later object at the same address must not inherit the pause.
  m_pausedTargets.erase(target);
  if (!m_inTick) purge();
}

void Scheduler::unscheduleAll() {
  for (auto& kv : m_timers)
    for (auto& t : kv.second.timers) t->removed = true;
  for (auto& u : m_updates) u->removed = true;
  m_pausedTargets.clear();
  if (!m_inTick) purge();
}

void Scheduler::pauseTarget(void* target) {
  // Remembered even when the target has nothing scheduled yet.
  m_pausedTargets[target] = true;
  auto it = m_timers.find(target);
  if (it != m_timers.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
  m_pausedTargets.erase(target);
  auto it = m_timers.find(target);
  if (it != m_timers.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
  auto it = m_pausedTargets.find(target);
  return it != m_pausedTargets.end() && it->second;
}

void Scheduler::runOnEngineThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(m_postedMutex);
  m_posted.push_back(std::move(fn));
}

// Delay 1, interval 0.5, ticks of 0.4: the clock reaches 1.2 on the third tick, fires with 1.2 and
// keeps 0.2. The fourth tick brings 0.6, fires with 0.6 and keeps 0.1.
void Scheduler::runTimer(Timer& t, double dt) {
  t.elapsed += dt;
  double due = (!t.delayDone && t.delay > 0) ? t.delay : t.interval;
  // The small margin lets a clock that rounding left just short fire now instead of a tick late;
  // the max() below absorbs the slightly negative remainder this can give.
  if (t.elapsed + 1e-9 < due) return;
  double fired = t.elapsed;
  // An every-tick timer starts each tick afresh, so it is handed that tick's
  // time, not the time since it was scheduled.
  t.elapsed = t.interval > 0 ? std::max(0.0, t.elapsed - due) : 0.0;
  t.delayDone = true;
  ++t.timesExecuted;
  // With repeat 2, the third run makes 3 > 2 and is the last. The flag is set before the callback,
  // so a timer rescheduled there under the same key survives.
  bool last = t.repeat != REPEAT_FOREVER && t.timesExecuted > static_cast<uint64_t>(t.repeat);
  if (last) t.removed = true;
  // Copy: the callback may replace or remove this very timer.
  Callback cb = t.callback;
  cb(static_cast<float>(fired));
}

void Scheduler::update(float dtIn) {
  double dt = static_cast<double>(dtIn) * m_timeScale;
  m_inTick = true;

  std::vector<std::shared_ptr<UpdateEntry>> updates = m_updates;
  for (auto& u : updates) {
    // Checked at each entry's turn, so a removal or pause made by an earlier callback already
    // counts in this tick.
    if (u->removed || u->fresh || isTargetPaused(u->target)) continue;
    Callback cb = u->callback;
    cb(static_cast<float>(dt));
  }

  // Targets in the order they first got a timer, for reproducible runs.
  std::vector<std::pair<uint64_t, const void*>> targets;
  targets.reserve(m_timers.size());
  // The map's own order is arbitrary. Order numbers are unique, so the address never decides the
  // sort.
  for (auto& kv : m_timers) targets.emplace_back(kv.second.order, kv.first);
  std::sort(targets.begin(), targets.end());
  for (auto& [order, target] : targets) {
    auto it = m_timers.find(target);
    if (it == m_timers.end() || it->second.paused) continue;
    std::vector<std::shared_ptr<Timer>> timers = it->second.timers;
    for (auto& t : timers) {
      if (t->removed || t->fresh) continue;
      // Looked up again because a callback may pause the target, or add targets and so invalidate
      // iterators by rehashing.
      auto again = m_timers.find(target);
      if (again == m_timers.end() || again->second.paused) break;
      runTimer(*t, dt);
    }
  }

  // Cleared before the posted functions run: what they schedule is not fresh and joins the next
  // tick.
  m_inTick = false;
  for (auto& u : m_updates) u->fresh = false;
  for (auto& kv : m_timers)
    for (auto& t : kv.second.timers) t->fresh = false;
  purge();

  std::vector<std::function<void()>> posted;
  {
    std::lock_guard<std::mutex> lock(m_postedMutex);
    // Swapped out under the lock but run without it, so a posted function can post again without
    // deadlock; that one waits for the next tick.
    posted.swap(m_posted);
  }
  for (auto& fn : posted) fn();
}

void Scheduler::purge() {
  m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                 [](const std::shared_ptr<UpdateEntry>& u) { return u->removed; }),
                  m_updates.end());
  for (auto it = m_timers.begin(); it != m_timers.end();) {
    auto& timers = it->second.timers;
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [](const std::shared_ptr<Timer>& t) { return t->removed; }),
        timers.end());
    // Dropping the empty entry also drops its order and pause flag; m_pausedTargets keeps an
    // explicit pause.
    if (timers.empty())
      it = m_timers.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
