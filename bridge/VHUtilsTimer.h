#pragma once
// The scheduler target of all deferred bridge work: the reply at the next
// tick, one-shot closures and (through the audio façade) volume fades, so
// that one unschedule by key and target finds the bridge's entries.
//
// One instance for the whole run, made by VHUtils::start or the first
// deferred call, never freed (the scheduler does not own its targets).
// Engine thread only.
#include <functional>
#include <string>

#include "engine/Ref.h"

class VHUtilsTimer : public engine::Ref {
 public:
  using Closure = std::function<void(float)>;

  ~VHUtilsTimer() override;

  // The utility timer, made on first use.
  static VHUtilsTimer* getInstance();

  // Runs onTimer once on one of the next frames; a second start while it
  // waits does nothing.
  void start();
  // Runs the pending reply.
  void onTimer(float dt);
  // Runs `closure` once after `delay` seconds under the next key
  // "_utilsTimer<n>" (the first of a run ends in 1). Returns the key.
  std::string execute(float delay, Closure closure);
  static std::string delayExecute(float delay, Closure closure);

  // The key of the pending-reply tick.
  static constexpr const char* kReplyKey = "VHUtilsTimer::onTimer";

 private:
  friend class VHUtils;
  VHUtilsTimer() = default;
  static void resetKeyCounter();
};
