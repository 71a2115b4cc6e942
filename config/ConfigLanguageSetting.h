#pragma once
// The current language of the content tables, and the player's choice of it
// in the user-settings store ("LanguageType"; -1 or absent follows the
// system language).
//
// A singleton owned by itself: `instance` creates it on first use and reads
// the stored choice; `release` destroys it. Engine thread only.
#include <string>

class ConfigLanguageSetting {
 public:
  static ConfigLanguageSetting* instance();
  // Destroys the singleton; the next `instance` reads the stored choice again.
  static void release();

  // Reads "LanguageType" (default -1; -1 takes the system language), sets the
  // current code and name, and answers the code.
  int queryUsedLanguage();
  // The name that selects the tables' row sets; "Default" for codes without one.
  static std::string calcLanguageName(int code);

  int getCurLanguage() const { return curLanguage; }
  std::string getCurLanguageName() const { return curLanguageName; }
  // Stores the code, flushes the store and takes it as queryUsedLanguage
  // does, even when unchanged. Tables rebuild on their next InitData.
  void setCurLanguage(int code);

 private:
  ConfigLanguageSetting() = default;

  static ConfigLanguageSetting* s_pInstance;
  std::string curLanguageName;
  int curLanguage = 0;
};
