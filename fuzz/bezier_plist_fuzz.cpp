// Bézier path property lists under arbitrary bytes: the readers must never
// crash, and what they give back must hold together.
#include <cstddef>
#include <cstdint>

#include "LogCapture.h"
#include "android/log.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Long index lists over long segments only make the run slow.
  if (size > 4096) return 0;
  static bool quiet = (platform::log::setStderrThreshold(ANDROID_LOG_FATAL), true);
  (void)quiet;
  engine::ValueMap plist =
      engine::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size);

  VHUtils::BezierCurves curves = VHUtils::preReadBezierPlist(plist);
  VHUtils::BezierPointLists points = VHUtils::readBezierPonitsFromPlist(plist, 10, 8);
  if (points.size() != curves.size()) __builtin_trap();
  for (size_t i = 0; i < curves.size(); ++i) {
    // A curve of two records or more ends exactly on its last anchor.
    if (curves[i].size() < 2) {
      if (!points[i].empty()) __builtin_trap();
    } else {
      if (points[i].empty()) __builtin_trap();
      const engine::Vec2& end = curves[i].back().anchor;
      bool isNumber = end.x == end.x && end.y == end.y;  // NaN never compares equal
      if (isNumber && !(points[i].back() == end)) __builtin_trap();
    }
  }
  for (bool closeLoop : {false, true}) {
    VHUtils::BezierActionLists actions = VHUtils::readBezierActionPlist(plist, 0.15f, closeLoop);
    if (actions.size() != curves.size()) __builtin_trap();
    for (const auto& list : actions) {
      if (list.empty()) continue;
      if (!dynamic_cast<engine::Place*>(list.front().get())) __builtin_trap();
      for (const auto& action : list) {
        if (!action) __builtin_trap();
      }
    }
  }
  engine::AutoreleasePool::current().clear();
  return 0;
}
