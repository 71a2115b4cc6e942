#pragma once
// Keyed events: the definition with its default values, and one key of an
// animation (a copy of those values, possibly overridden by the key).
#include <string>

namespace skeleton {

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct Event {
  const EventData* data = nullptr;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  // Empty when neither the key nor the definition gives one.
  std::string stringValue;
};

}  // namespace skeleton
