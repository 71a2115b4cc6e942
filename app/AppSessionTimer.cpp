/*
 * Puts the session work off through scheduler callbacks that have this object as their target.
 * Launch and resume schedule under separate keys but end in the same work, which looks up the app
 * id, passes it on with the cross-promotion update and then starts the rating check.
 */
#include "app/AppSessionTimer.h"

#include <string>

#include "bridge/StoreNames.h"
#include "bridge/VHUtils.h"
#include "config/CommonTemplate.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

// Build settings of the shipped app.
#ifndef CARNIVAL_STORE_DETAILS_LINK
#define CARNIVAL_STORE_DETAILS_LINK "market://details?id="
#endif
#ifndef CARNIVAL_PACKAGE_NAME
#define CARNIVAL_PACKAGE_NAME "com.vh.pirracarnival"
#endif

namespace {

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

// The scheduled lambdas capture this, so one left pending would run on a destroyed object.
AppSessionTimer::~AppSessionTimer() { scheduler()->unscheduleAllForTarget(this); }

void AppSessionTimer::sessionStart() {
  scheduler()->schedule([this](float dt) { onSessionStartTimer(dt); }, this, 0, 0, kDelaySeconds, false,
                        "onSessionStartTimer");
}

void AppSessionTimer::sessionResume() {
  scheduler()->schedule([this](float dt) { onSessionResumeTimer(dt); }, this, 0, 0, kDelaySeconds, false,
                        "onSessionResumeTimer");
}

void AppSessionTimer::onSessionStartTimer(float) { sessionWork(); }

void AppSessionTimer::onSessionResumeTimer(float) { sessionWork(); }

std::string AppSessionTimer::storeLink() {
  return std::string(CARNIVAL_STORE_DETAILS_LINK) + VHUtils::getFullPackageName(CARNIVAL_PACKAGE_NAME);
}

void AppSessionTimer::sessionWork() {
  if (VHUtils::getPlatformStoreName() == stores::kHuaweiInTouch) return;
  CommonTemplate::InitData();
  const auto row = ConfigDataTemplate<CommonTemplate>::find("Google:THIS_APP_ID");
  // A missing row gives an empty id, and the update and the rating check still run with it.
  const std::string appId = row ? row->value : std::string();
  VHUtils::updateMoreGameData("", true, appId.c_str());
  VHUtils::checkRatingOnStartup(nullptr, "", storeLink().c_str(), false);
}
