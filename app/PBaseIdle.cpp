// The scene base's idle callback: a tick that runs after a stretch without
// a touch that some node of the scene took, and the two touch catchers that
// tell such a touch from one on empty background.
//
// With fixed priorities the dispatcher offers every touch to the front
// catcher first (-9000: it claims without swallowing, so the touch goes on),
// then to the scene's nodes, and last to the back catcher (9000), which only
// sees touches that no node swallowed. The back catcher refuses every touch
// and only notes that this one was not valid; the front catcher looks 0.1 s
// later and stops the tick for a valid touch, and restarts the full
// interval when that touch ends.
#include <cmath>

#include "app/PBase.h"
#include "bridge/VHLog.h"
#include "engine/Scheduler.h"

bool PBase::isNoOperationArmed() const {
  // An interval of 0 would fire every frame: it means "off", as the hub's
  // drive to a booth passes it.
  return noOperationCallback && noOperationInterval > 0 && std::isfinite(noOperationInterval);
}

void PBase::restartNoOperationTick() {
  unschedule(kIdleTickKey);
  if (!isNoOperationArmed()) return;
  schedule([this](float dt) { dealNoOperationCallback(dt); }, noOperationInterval, engine::Scheduler::REPEAT_FOREVER,
           noOperationInterval, kIdleTickKey);
}

void PBase::setNoOperationCallback(float interval, const std::function<void()>& callback) {
  if (callback && !(interval > 0 && std::isfinite(interval)))
    vhlog::warn("%s: %s", "setNoOperationCallback",
                "an interval that is not a positive number stops the idle callback");
  noOperationInterval = interval;
  // A copy first: the callback being replaced may be the one running now.
  std::function<void()> keep = callback;
  noOperationCallback.swap(keep);
  if (!touchCatcherBack) createTouchCatchers();
  restartNoOperationTick();
}

void PBase::createTouchCatchers() {
  VHLayer* back = VHLayer::create();
  VHLayer* front = VHLayer::create();
  if (!back || !front) {
    vhlog::error("%s: %s", "setNoOperationCallback", "no touch catchers");
    return;
  }
  for (VHLayer* catcher : {back, front}) {
    catcher->setContentSize(winSize);
    catcher->setMoveAble(true);
    catcher->noClickMoveEffect();
  }

  back->setTouchPriority(kTouchCatcherBackPriority);
  back->setOnTouchAble([this](engine::Node*, VHTouchEvent*) {
    isValidTouch = false;
    return false;
  });
  addChild(back, kTouchCatcherBackZOrder);
  touchCatcherBack = back;

  front->setTouchPriority(kTouchCatcherFrontPriority);
  front->setTouchSwallowsTouches(false);
  front->setOnTouchAble([this](engine::Node*, VHTouchEvent*) {
    isValidTouch = true;
    scheduleOnce([this](float dt) { checkIsValidTouch(dt); }, kValidTouchCheckSeconds, kValidTouchKey);
    return true;
  });
  front->setOnWillMoveTo([](engine::Node*, VHTouchEvent*) { return false; });
  // A cancelled touch (the app going to the background) ends here too.
  front->setOnTouchEnded([this](engine::Node*, VHTouchEvent*) {
    unschedule(kValidTouchKey);
    if (isValidTouch) restartNoOperationTick();
  });
  addChild(front, kTouchCatcherFrontZOrder);
  touchCatcherFront = front;
}

void PBase::dealNoOperationCallback(float) {
  if (!noOperationCallback) return;
  // The callback may replace itself; the copy keeps this run's alive.
  std::function<void()> run = noOperationCallback;
  run();
}

void PBase::checkIsValidTouch(float) {
  if (isValidTouch) unschedule(kIdleTickKey);
}
