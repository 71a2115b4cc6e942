#pragma once
// The log of the bridge, the framework and the app: every line goes out
// under the one tag, "VHUtils", that the device's log filter (and the tests'
// log capture) reads for the game's own messages.
namespace vhlog {

inline constexpr const char kTag[] = "VHUtils";

void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vhlog
