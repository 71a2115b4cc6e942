/*
 * Gives the view, if there is one, its design size, then runs the placeholder scene, and halts the
 * frames while in the background.
 */
#include "host/core/PlaceholderApp.h"

#include "android/log.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "host/core/PlaceholderScene.h"

namespace carnival::host {

bool PlaceholderApp::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  if (engine::GLView* view = director->getOpenGLView())
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FIXED_HEIGHT);
  __android_log_print(ANDROID_LOG_WARN, "host", "no application object linked: running the placeholder scene");
  // The scene measures the visible area once, while it is created, so the design resolution has to
  // be set before this.
  director->runWithScene(PlaceholderScene::create());
  return true;
}

void PlaceholderApp::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void PlaceholderApp::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }

}  // namespace carnival::host
