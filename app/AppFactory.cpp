// The engine's Android entry for the app, as the desktop host calls it.
#include "app/AppFactory.h"

#include "android/log.h"
#include "app/AppDelegate.h"

namespace carnival {

engine::Application* createApplication() {
  __android_log_print(ANDROID_LOG_DEBUG, "main", "%s: creating the application object", "createApplication");
  return new AppDelegate();
}

}  // namespace carnival
