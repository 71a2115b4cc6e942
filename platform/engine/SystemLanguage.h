#pragma once
// The device's current language, as the application object reports it.
//
// The codes are the engine's language enumeration; stored settings keep them
// as plain integers, so their values never change. The desktop stand-in has
// no OS locale to ask: it answers ENGLISH until a test or the host sets
// another language. The application object forwards to these calls.
// Engine thread only.

namespace engine {

enum class LanguageType : int {
  ENGLISH = 0,
  CHINESE = 1,
  FRENCH = 2,
  ITALIAN = 3,
  GERMAN = 4,
  SPANISH = 5,
  DUTCH = 6,
  RUSSIAN = 7,
  KOREAN = 8,
  JAPANESE = 9,
  HUNGARIAN = 10,
  PORTUGUESE = 11,
  ARABIC = 12,
  NORWEGIAN = 13,
  POLISH = 14,
};

LanguageType getCurrentSystemLanguage();
void setCurrentSystemLanguage(LanguageType language);

}  // namespace engine
