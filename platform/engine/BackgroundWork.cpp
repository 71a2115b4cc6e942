/*
 * Counts unfinished worker jobs and can hold workers back before they start one. begin and end
 * move the count that waitIdle watches, while holdWorkers sets the flag that workerGate waits on.
 * One mutex guards both values, and each has its own condition variable.
 */
#include "engine/BackgroundWork.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  std::condition_variable idle;
  int inFlight = 0;
  bool held = false;
  std::condition_variable released;
};

constexpr double kLongestHoldSeconds = 3;

State& state() {
  // Never destroyed: workers may finish a job while the process ends.
  static State* s = new State();
  return *s;
}

}  // namespace

void BackgroundWork::begin() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  ++s.inFlight;
}

void BackgroundWork::end() {
  State& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // An end without a matching begin leaves the count at 0 instead of driving it negative.
    if (s.inFlight > 0) --s.inFlight;
    if (s.inFlight > 0) return;
  }
  s.idle.notify_all();
}

int BackgroundWork::inFlight() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.inFlight;
}

bool BackgroundWork::waitIdle(double maxSeconds) {
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  // Returns at once if the count is already 0; on a timeout the result is the condition's final
  // value.
  return s.idle.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return s.inFlight == 0; });
}

void BackgroundWork::holdWorkers(bool hold) {
  State& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.held = hold;
  }
  if (!hold) s.released.notify_all();
}

void BackgroundWork::workerGate() {
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  // The result is ignored on purpose: after the longest hold the worker goes ahead even if still
  // held.
  s.released.wait_for(lock, std::chrono::duration<double>(kLongestHoldSeconds), [&] { return !s.held; });
}

}  // namespace engine
