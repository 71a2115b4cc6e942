#pragma once
// The application base the engine drives: the app object derives from it and
// answers the life-cycle callbacks. One instance per process; the engine (on
// the device) or the desktop host creates it and keeps it for the whole run.
#include "engine/SystemLanguage.h"

namespace engine {

// The custom event posted (no data) when the app has come back to the
// foreground, after applicationWillEnterForeground: nodes that keep GL
// objects of their own make them again.
inline constexpr const char EVENT_COME_TO_FOREGROUND[] = "event_come_to_foreground";

struct GLContextAttrs {
  int redBits = 5, greenBits = 6, blueBits = 5, alphaBits = 0;
  int depthBits = 16, stencilBits = 0;
};

class Application {
 public:
  Application();
  virtual ~Application();
  // The application being run, or null before one is made.
  static Application* getInstance();

  // Asked before the GL context is made; an override calls setGLContextAttrs.
  virtual void initGLContextAttrs() {}
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  // Once, when the GL surface exists. False makes the host quit.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  LanguageType getCurrentLanguage() const { return getCurrentSystemLanguage(); }
  // Two-letter code of the current language ("zh", "en", ...).
  const char* getCurrentLanguageCode() const;

 private:
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
};

}  // namespace engine
