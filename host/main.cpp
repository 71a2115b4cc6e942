// carnival-host: the game on the desktop stand-ins (see host/README.md).
#include <string>
#include <vector>

#include "LogCapture.h"
#include "android/log.h"
#include "app/AppFactory.h"
#include "host/core/Host.h"

// Mesa's drivers keep allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libglapi\nleak:dri\nleak:libEGL\n";
}

int main(int argc, char** argv) {
  // The console shows warnings and errors; host.log keeps every line.
  platform::log::setStderrThreshold(ANDROID_LOG_WARN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return carnival::host::hostMain(args, [] { return carnival::createApplication(); });
}
