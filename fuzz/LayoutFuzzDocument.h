#pragma once
// What the layout fuzz targets share: a quiet log, the fixture folder on the
// search path (set once per process), and the input parsed as a JSON tree.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/FileUtils.h"
#include "skeleton/Json.h"

// Null when the bytes are no JSON document.
inline std::unique_ptr<skeleton::Json> layoutFuzzDocument(const uint8_t* data, size_t size,
                                                          const std::string& fixtures) {
  static bool ready = [&] {
    platform::log::setStderrThreshold(ANDROID_LOG_FATAL);
    engine::FileUtils::getInstance()->setSearchPaths({fixtures});
    return true;
  }();
  (void)ready;
  return skeleton::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
}
