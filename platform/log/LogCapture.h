#pragma once
// Test-side view of the log stand-in. Thread-safe: worker threads log too.
#include <functional>
#include <string>
#include <vector>

namespace platform::log {

struct Entry {
  int priority;
  std::string tag;
  std::string message;
};

// While capturing, every message is also kept in memory.
void startCapture();
void stopCapture();
void clearCapture();
std::vector<Entry> captured();
std::vector<Entry> capturedWithTag(const std::string& tag);
// True when some captured message of `tag` (any tag when empty) contains `text`.
bool contains(const std::string& tag, const std::string& text);
size_t countContaining(const std::string& tag, const std::string& text);

// Lowest priority printed to stderr (default: everything). Tests and the
// host quieten the stream without losing the capture.
void setStderrThreshold(int priority);

// One receiver of every message as it is written, whatever the threshold and
// the capture (the host's log file). An empty function removes it. It runs
// under the log's lock, in order, on the logging thread: it must not log.
void setSink(std::function<void(const Entry&)> sink);

}  // namespace platform::log
