/*
 * Answers time queries from one of two sources, picked by a shared flag: the machine's clocks, or
 * a pair of nanosecond counters that stand still until moved. One mutex guards the flag, both
 * counters and the carry, so readers and a thread that advances time do not collide. The real
 * clocks are read after the lock is given up.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
bool g_virtual = false;
// Nanoseconds; the sub-nanosecond rest of each step is carried so that
// sixty 1/60-s steps make exactly one second.
int64_t g_monotonic = 0;
int64_t g_wall = 0;
double g_carry = 0;
}  // namespace

int64_t Clock::monotonicNanos() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_virtual) return g_monotonic;
  }
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t Clock::monotonicMillis() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_virtual) return g_monotonic / 1000000;
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t Clock::wallMillis() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_virtual) return g_wall / 1000000;
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t Clock::wallNanos() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_virtual) return g_wall;
  }
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Takes no lock itself, since wallMillis locks the non-recursive mutex. The division drops the
// fraction: 1999 ms gives 1 s.
std::time_t Clock::wallSeconds() { return static_cast<std::time_t>(wallMillis() / 1000); }

std::tm Clock::localTime() {
  std::time_t t = wallSeconds();
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

void Clock::useVirtual(int64_t wallMillis, int64_t monotonicMillis) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_virtual = true;
  g_wall = wallMillis * 1000000;
  g_monotonic = monotonicMillis * 1000000;
  g_carry = 0;
}

void Clock::useReal() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_virtual = false;
}

bool Clock::isVirtual() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_virtual;
}

void Clock::advanceSeconds(double seconds) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Written in the negative so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0)) return;
  double ns = seconds * 1e9 + g_carry;
  // Three steps of 1/60 s add 16666666, 16666667 and 16666667 ns, 50000000 in all. The 1e-3 lets a
  // sum that rounding left just below a whole number count as that number; the carry then turns
  // slightly negative.
  int64_t whole = static_cast<int64_t>(std::floor(ns + 1e-3));
  g_carry = ns - static_cast<double>(whole);
  g_monotonic += whole;
  g_wall += whole;
}

void Clock::advanceMillis(int64_t millis) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (millis <= 0) return;
  g_monotonic += millis * 1000000;
  g_wall += millis * 1000000;
}

void Clock::setWallMillis(int64_t millis) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Read only in virtual mode, and overwritten by the next useVirtual.
  g_wall = millis * 1000000;
}

}  // namespace engine
