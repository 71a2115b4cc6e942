#pragma once
// The dialogues before a mini-game: the title character and a guest or pet
// each say one line, with a voice, a talk animation and a bubble icon. Keys
// "P003_1" to "P012_2" (game code, "_", talk index). A "Chinese" row set and
// one for every other language; they differ only in the texts and durations.
#include <string>

#include "config/ConfigDataTemplate.h"

struct AnimeTemplate {
  std::string key;
  bool pirraFirst = false;  // the title character speaks first, the NPC answers
  std::string pirraSound;
  std::string pirraText;
  std::string pirraAnimation;
  float pirraDuration = 0.0f;  // seconds
  std::string pirraIcon;
  std::string npcModel;  // a ModelConfig key
  std::string npcSound;
  std::string npcText;
  std::string npcAnimation;
  float npcDuration = 0.0f;  // seconds
  int extraValue = 0;
  std::string npcIcon;

  static void InitData();
};
