/*
 * Hands deferred bridge work to the engine scheduler with one shared object as the target. The
 * pending reply waits under a fixed key, so it is queued once at most, while closures get numbered
 * keys and can wait side by side.
 */
#include "bridge/VHUtilsTimer.h"

#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace {

VHUtilsTimer* g_timer = nullptr;
int g_keyCounter = 0;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

VHUtilsTimer::~VHUtilsTimer() {
  // A destroyed instance must not stay reachable; the next getInstance makes a new one.
  if (g_timer == this) g_timer = nullptr;
}

VHUtilsTimer* VHUtilsTimer::getInstance() {
  if (!g_timer) g_timer = new VHUtilsTimer();  // kept for the run
  return g_timer;
}

void VHUtilsTimer::resetKeyCounter() { g_keyCounter = 0; }

void VHUtilsTimer::start() {
  // Several replies requested before the tick share one entry.
  if (scheduler()->isScheduled(kReplyKey, this)) return;
  scheduler()->schedule([this](float dt) { onTimer(dt); }, this, 0, 0, 0, false, kReplyKey);
}

void VHUtilsTimer::onTimer(float) { VHUtils::runPendingReply(); }

std::string VHUtilsTimer::execute(float delay, Closure closure) {
  // Counted up before use, so the first key ends in 1 and a returned key can name its own entry.
  ++g_keyCounter;
  std::string key = VHUtils::stringAddInt("_utilsTimer", g_keyCounter, 1);
  scheduler()->schedule(std::move(closure), this, 0, 0, delay, false, key);
  return key;
}

std::string VHUtilsTimer::delayExecute(float delay, Closure closure) {
  return getInstance()->execute(delay, std::move(closure));
}
