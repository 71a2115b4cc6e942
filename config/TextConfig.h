#pragma once
// The display texts kept in code: the twelve mini-game titles
// ("p001_game" to "p012_game") and the weekly photo contest's invitation
// ("contest_alter") and submission mail ("contest_email": address, subject
// and body, each followed by "|"). A "Chinese" row set and one for every
// other language.
//
// The contest address comes from the app's settings (AppSettings).
#include <string>

#include "config/ConfigDataTemplate.h"

struct TextConfig {
  std::string key;
  std::string text;

  static void InitData();
};
