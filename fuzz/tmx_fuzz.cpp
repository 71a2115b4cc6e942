// TMX reader under arbitrary bytes: never a crash, and an accepted map has
// layers of exactly width × height tiles and tile sets with sane sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/TMXMapInfo.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (platform::log::setStderrThreshold(ANDROID_LOG_FATAL), true);
  (void)quiet;
  std::string xml(reinterpret_cast<const char*>(data), size);
  auto map = TMXMapInfo::parse(xml, "fuzz-nowhere/", "fuzz");
  if (!map) return 0;
  for (const auto& layer : map->getLayers())
    if (layer.tiles.size() != static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height)) std::abort();
  for (const auto& set : map->getTilesets()) {
    if (set.tileSize.width <= 0 || set.tileSize.height <= 0) std::abort();
    Rect r = set.getRectForGID(set.firstGid + 7);
    if (r.size.width != set.tileSize.width) std::abort();
  }
  for (uint32_t gid : {0u, 1u, 0xFFFFFFFFu}) map->tilesetForGID(gid);
  return 0;
}
