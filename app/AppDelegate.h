#pragma once
// The application object: the engine's life-cycle callbacks for the game.
// At launch it fixes the design resolution (1363 x 768, fixed height) and
// the play frame, forces the language, starts the Java bridge, runs the
// splash and installs the process-wide listeners; in the background it rests
// the engine and the sounds, and on return it decides on the resume
// interstitial and the session work by the length of the absence.
//
// Made by the engine's Android entry (the host's createApplication) and
// kept for the whole run; its constructor does no engine work. Engine
// thread only.
#include <cstdint>

#include "app/AppSessionTimer.h"
#include "engine/Application.h"

// The play-frame size divided by the design size; 1.0 until launch.
extern float TO_SCALE_WIDTH;
extern float TO_SCALE_HEIGHT;
// True from going to the background until the next return.
extern bool g_isGameInBackGround;
// Set by the hub when its rating button sent the player to the store page;
// cleared at every return to the foreground.
extern bool g_is5StarsRate;

class AppDelegate : public engine::Application {
 public:
  static constexpr float kDesignWidth = 1363;
  static constexpr float kDesignHeight = 768;
  // An absence shorter than this does not resume the session.
  static constexpr int64_t kSessionResumeMs = 90000;
  // An absence longer than this after the rating page posts its event.
  static constexpr int64_t kRateClosedMs = 4999;
  static constexpr const char* kRateClosedEvent = "qb5StarsRateClosedNotif";
  static constexpr const char* kMoreGameEvent = "qbMoreGameEvent";

  AppDelegate();
  ~AppDelegate() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The search-path folder of a language code; empty for codes without one.
  static const char* languageFolder(int code);
  // The sound a "qbMoreGameEvent" text plays; null for any other text.
  static const char* moreGameEventSound(const char* text);

  AppSessionTimer& sessionTimer() { return m_sessionTimer; }

 private:
  // Taken at launch and at every going to the background.
  int64_t m_backgroundTime = 0;
  AppSessionTimer m_sessionTimer;
};
