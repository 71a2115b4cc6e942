/*
 * Holds the current application and the GL context attributes as process-wide state, and maps the
 * current language to its two-letter code.
 */
#include "engine/Application.h"

namespace engine {
namespace {
// The most recently constructed instance, or null before the first and after that one is
// destroyed.
Application* g_application = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
  // Destroying an older instance must not clear a newer one.
  if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
// Returns a copy, so changes take effect only through the setter.
GLContextAttrs Application::getGLContextAttrs() { return g_attrs; }

const char* Application::getCurrentLanguageCode() const {
  switch (getCurrentLanguage()) {
    case LanguageType::CHINESE: return "zh";
    case LanguageType::FRENCH: return "fr";
    case LanguageType::ITALIAN: return "it";
    case LanguageType::GERMAN: return "de";
    case LanguageType::SPANISH: return "es";
    case LanguageType::DUTCH: return "nl";
    case LanguageType::RUSSIAN: return "ru";
    case LanguageType::KOREAN: return "ko";
    case LanguageType::JAPANESE: return "ja";
    case LanguageType::HUNGARIAN: return "hu";
    case LanguageType::PORTUGUESE: return "pt";
    case LanguageType::ARABIC: return "ar";
    case LanguageType::NORWEGIAN: return "nb";
    case LanguageType::POLISH: return "pl";
    // English leaves the switch and shares the fallback below with values not listed.
    case LanguageType::ENGLISH: break;
  }
  return "en";
}

}  // namespace engine
