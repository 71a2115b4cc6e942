#pragma once
// The dress categories of the model families ("pirra", "fguest", "mguest"),
// keyed "<family>_<category>": how putting on an item changes the model (a
// skin switch or new pictures in skeleton slots) and where items go. One row
// set, used under every language name.
#include <string>

#include "config/ConfigDataTemplate.h"

struct DressConfig {
  std::string key;
  std::string skinPrefix;  // longer than two characters: the category switches skins
  std::string takesOff;    // categories joined by "#", taken off first
  std::string slots;       // skeleton slots joined by "#"
  std::string wearPoint;   // "{x, y}" in the skeleton node's space

  static void InitData();

  bool switchesSkin() const { return skinPrefix.size() > 2; }
  // The skin of item n: the prefix and n with at least two digits ("pirra07").
  std::string skinName(int item) const;
};
