/*
 * Builds a brush pen from an image name, refusing null because std::string cannot take it.
 */
#include "game/common/KXPen.h"
#include "bridge/VHLog.h"

KXPen* KXPen::create(const char* file) { return engine::createObject<KXPen>(file); }

bool KXPen::init(const char* file) {
  if (!file) {
    vhlog::warn("%s: %s", "KXPen::init", "no brush image named");
    return false;
  }
  return VHPen::init(std::string(file));
}
