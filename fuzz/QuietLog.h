#pragma once
// Fuzz targets feed bad input on purpose: the log lines it earns would be
// hundreds of thousands a minute of noise. The capture still works.
#include "LogCapture.h"
#include "android/log.h"

inline void quietLog() {
  static const bool quiet = (platform::log::setStderrThreshold(ANDROID_LOG_FATAL), true);
  (void)quiet;
}
