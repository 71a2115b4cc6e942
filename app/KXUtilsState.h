#pragma once
// The process-wide records of KXUtils, shared by its source files. Not part
// of the interface: include only from app/KXUtils*.cpp.
#include <cstdint>
#include <map>
#include <string>

#include "engine/Geometry.h"

namespace kxutils {

struct State {
  std::map<std::string, int64_t> clickTimes;          // last accepted call, wall ms
  std::map<std::string, int> particleTurns;           // next index per joined list
  std::map<std::string, engine::Vec2> lastPositions;  // heading ticks by key
  std::string lastVoiceKey;
};

State& state();

// One warning line "who: what" under the system's tag.
void logBadInput(const char* who, const char* what);

}  // namespace kxutils
