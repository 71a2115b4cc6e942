#pragma once
// The time seam. By default the clocks read the machine; tests and the host
// switch to a virtual clock that only moves when told, so frame dt, the
// millisecond clock, the nanosecond clock and local time all agree.
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
 public:
  // 2026-03-14 09:26:53 UTC: a realistic date, so nothing starts at zero.
  static constexpr int64_t kDefaultVirtualWallMillis = 1773480413000LL;
  static constexpr int64_t kDefaultVirtualMonotonicMillis = 86400000LL;

  static int64_t monotonicMillis();
  static int64_t monotonicNanos();
  static int64_t wallMillis();
  // Wall-clock nanoseconds since the epoch (what shuffles seed from).
  static int64_t wallNanos();
  static std::time_t wallSeconds();
  // Local time of the wall clock (the process's TZ).
  static std::tm localTime();

  // Virtual time, for tests and the host. Thread-safe.
  static void useVirtual(int64_t wallMillis = kDefaultVirtualWallMillis,
                         int64_t monotonicMillis = kDefaultVirtualMonotonicMillis);
  static void useReal();
  static bool isVirtual();
  // Moves both virtual clocks forward.
  static void advanceSeconds(double seconds);
  static void advanceMillis(int64_t millis);
  // Sets only the virtual wall clock (a user changing the device's date).
  static void setWallMillis(int64_t millis);
};

}  // namespace engine
