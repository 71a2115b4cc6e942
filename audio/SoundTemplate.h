#pragma once
// The sound table: every sound of the game by sound key, a group name, one
// colon and an id ("Common:button", "P010:003", "BGM:001"). Keys are exact
// byte strings; the table keeps them in byte-wise ascending order.
//
// A row names one or more files (joined with ":") and the rules the audio
// controller plays the key by. The rows live in ConfigDataTemplate<SoundTemplate>
// (see config/ConfigDataTemplate.h for who owns them and how long a row
// pointer lives). Engine thread only.
#include <string>

#include "config/ConfigDataTemplate.h"

struct SoundTemplate {
  std::string key;
  // Paths below the resource search paths, joined with ":".
  std::string fileList;
  // "Order" cycles through fileList, "NoRepetitionRandom" never picks the
  // same file twice in a row, anything else picks at random.
  std::string playMode;
  float duration = 0;  // seconds; above 0 the sound is stopped after it
  float delay = 0;     // seconds; above 0 the start waits this long
  bool loop = false;
  // Keys joined with ","; while one of them sounds this key may not start.
  std::string exclusiveKeys;
  float volume = 0;

  // Builds the rows for the current language name when needed.
  static void InitData();
};

// Whether the table has a row for the key (building it first when needed).
bool hasSoundKey(const std::string& key);
