#include "engine/SystemLanguage.h"

namespace engine {

namespace {
// English, like the fixed "EN" the desktop Java side answers for the locale.
LanguageType s_systemLanguage = LanguageType::ENGLISH;
}  // namespace

LanguageType getCurrentSystemLanguage() { return s_systemLanguage; }

void setCurrentSystemLanguage(LanguageType language) { s_systemLanguage = language; }

}  // namespace engine
