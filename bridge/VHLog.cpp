/*
 * Formats printf-style messages by measuring first, then writing, and logs each at its function's
 * priority.
 */
#include "bridge/VHLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "android/log.h"

namespace vhlog {

namespace {

void write(int priority, const char* format, va_list args) {
  va_list copy;
  // Measuring uses up the list it reads, so args stays fresh for the second pass.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (n > 0) {
    text.resize(static_cast<size_t>(n));
    // "abc" gives n = 3; the extra byte is for the terminator.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
  }
  // An empty result or a format error (n negative) still logs an empty text.
  __android_log_write(priority, kTag, text.c_str());
}

}  // namespace

#define VHLOG_LEVEL(name, priority)    \
  void name(const char* format, ...) { \
    va_list args;                      \
    va_start(args, format);            \
    write(priority, format, args);     \
    va_end(args);                      \
  }

VHLOG_LEVEL(debug, ANDROID_LOG_DEBUG)
VHLOG_LEVEL(info, ANDROID_LOG_INFO)
VHLOG_LEVEL(warn, ANDROID_LOG_WARN)
VHLOG_LEVEL(error, ANDROID_LOG_ERROR)

#undef VHLOG_LEVEL

}  // namespace vhlog
