#pragma once
// The command line of the desktop host.
#include <string>
#include <vector>

namespace carnival::host {

// The longest run: a day of virtual time. Beyond it a run length or a
// script time is a typing mistake (and would take for ever to reach).
constexpr double kMaxRunSeconds = 86400;

struct HostOptions {
  // The frame (the device's screen) in pixels.
  int width = 1363;
  int height = 768;
  // Empty: the bundled resources/ found near the executable or the working
  // folder (see findBundledResources).
  std::string resources;
  // Screenshots, host.log and the app's writable folder.
  std::string out = "host-run";
  // Run length; below zero when not given.
  double seconds = -1;
  // Empty: the default tour.
  std::string script;
  bool help = false;
};

struct ParsedOptions {
  bool ok = false;
  // One line naming the bad argument, when not ok.
  std::string error;
  HostOptions options;
};

// Reads the arguments (without the program name). "--name value" and
// "--name=value" both work; a later option overrides an earlier one.
ParsedOptions parseHostOptions(const std::vector<std::string>& args);

// The --help text: the options and the script format.
std::string hostUsage();

}  // namespace carnival::host
