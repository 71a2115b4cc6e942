/*
 * Keeps one language code and the name derived from it, which the content tables compare to decide
 * on a rebuild. Creation and a new choice both go through `queryUsedLanguage`, so code and name
 * change together.
 */
#include "config/ConfigLanguageSetting.h"

#include "engine/SystemLanguage.h"
#include "engine/UserSettings.h"

namespace {
constexpr const char* kLanguageKey = "LanguageType";
}  // namespace

ConfigLanguageSetting* ConfigLanguageSetting::s_pInstance = nullptr;

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
  if (!s_pInstance) {
    s_pInstance = new ConfigLanguageSetting();
    s_pInstance->queryUsedLanguage();
  }
  return s_pInstance;
}

void ConfigLanguageSetting::release() {
  delete s_pInstance;
  s_pInstance = nullptr;
}

int ConfigLanguageSetting::queryUsedLanguage() {
  int code = engine::UserSettings::getInstance()->getIntegerForKey(kLanguageKey, -1);
  // The system language's enum value is used directly as a code, so its order has to match the
  // name list in `calcLanguageName`.
  if (code == -1) code = static_cast<int>(engine::getCurrentSystemLanguage());
  curLanguage = code;
  curLanguageName = calcLanguageName(code);
  return code;
}

std::string ConfigLanguageSetting::calcLanguageName(int code) {
  // Code 6 has no name of its own and shares "Default" with unknown codes.
  static const char* const kNames[] = {"English",   "Chinese",    "French",  "Italian", "German",
                                       "Spanish",   "Default",    "Russian", "Korean",  "Japanese",
                                       "Hungarian", "Portuguese", "Arabic"};
  constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
  // Thirteen names cover codes 0 to 12: 1 gives "Chinese", 13 gives "Default".
  if (code < 0 || code >= kCount) return "Default";
  return kNames[code];
}

void ConfigLanguageSetting::setCurLanguage(int code) {
  auto* settings = engine::UserSettings::getInstance();
  settings->setIntegerForKey(kLanguageKey, code);
  settings->flush();
  queryUsedLanguage();
}
