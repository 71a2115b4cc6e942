#pragma once
// The session work of the application object: 2.0 s after launch and after
// each long return from the background it sends the cross-promotion data
// and lets the Java side check the rating prompt. The timer exists only as
// the target of those two one-shot schedules.
//
// Held by value inside the application object, which outlives every
// schedule; the destructor unschedules what is still pending. Engine thread
// only.
#include <string>

#include "engine/Ref.h"

class AppSessionTimer : public engine::Ref {
 public:
  static constexpr float kDelaySeconds = 2.0f;

  ~AppSessionTimer() override;

  void sessionStart();
  void sessionResume();
  void onSessionStartTimer(float dt);
  void onSessionResumeTimer(float dt);

  // The store link of the app: the store's details link and the package
  // name with the channel's suffix (both build settings).
  static std::string storeLink();

 private:
  void sessionWork();
};
