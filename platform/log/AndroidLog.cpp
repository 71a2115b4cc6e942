#include "android/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "LogCapture.h"

namespace platform::log {
namespace {
std::mutex& mutex() {
  static std::mutex m;
  return m;
}
bool g_capturing = false;
int g_threshold = ANDROID_LOG_UNKNOWN;
std::function<void(const Entry&)>& sink() {
  static std::function<void(const Entry&)> s;
  return s;
}
std::vector<Entry>& store() {
  static std::vector<Entry> entries;
  return entries;
}
const char* letter(int prio) {
  switch (prio) {
    case ANDROID_LOG_VERBOSE: return "V";
    case ANDROID_LOG_DEBUG: return "D";
    case ANDROID_LOG_INFO: return "I";
    case ANDROID_LOG_WARN: return "W";
    case ANDROID_LOG_ERROR: return "E";
    case ANDROID_LOG_FATAL: return "F";
    default: return "?";
  }
}
}  // namespace

void write(int prio, const char* tag, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex());
  if (prio >= g_threshold) {
    std::fprintf(stderr, "%s/%s: %s\n", letter(prio), tag ? tag : "", text.c_str());
  }
  if (g_capturing) store().push_back({prio, tag ? tag : "", text});
  if (sink()) sink()({prio, tag ? tag : "", text});
}

void startCapture() {
  std::lock_guard<std::mutex> lock(mutex());
  g_capturing = true;
  store().clear();
}
void stopCapture() {
  std::lock_guard<std::mutex> lock(mutex());
  g_capturing = false;
}
void clearCapture() {
  std::lock_guard<std::mutex> lock(mutex());
  store().clear();
}
std::vector<Entry> captured() {
  std::lock_guard<std::mutex> lock(mutex());
  return store();
}
std::vector<Entry> capturedWithTag(const std::string& tag) {
  std::vector<Entry> out;
  for (auto& e : captured())
    if (e.tag == tag) out.push_back(e);
  return out;
}
size_t countContaining(const std::string& tag, const std::string& text) {
  size_t n = 0;
  for (auto& e : captured())
    if ((tag.empty() || e.tag == tag) && e.message.find(text) != std::string::npos) ++n;
  return n;
}
bool contains(const std::string& tag, const std::string& text) { return countContaining(tag, text) > 0; }
void setStderrThreshold(int priority) {
  std::lock_guard<std::mutex> lock(mutex());
  g_threshold = priority;
}
void setSink(std::function<void(const Entry&)> receiver) {
  std::lock_guard<std::mutex> lock(mutex());
  sink() = std::move(receiver);
}

}  // namespace platform::log

extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
  platform::log::write(prio, tag, text ? text : "");
  return 1;
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string text;
  if (n > 0) {
    text.resize(static_cast<size_t>(n));
    std::vsnprintf(text.data(), text.size() + 1, fmt, ap);
  }
  va_end(ap);
  platform::log::write(prio, tag, text);
  return n;
}
