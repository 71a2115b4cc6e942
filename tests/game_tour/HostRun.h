#pragma once
// A whole run of the desktop host from the splash over a script, in the
// test's scratch folder, as the run tests of the tour drive it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/AppFactory.h"
#include "host/core/Host.h"

namespace carnival::test {

// Runs the host over `script` (window 682 x 384, output in `out`); answers
// its exit code and leaves what it printed, the scenes it reached with
// their times, in `scenes`.
inline int runHostScript(const std::string& scratch, const std::string& out, const std::string& script,
                         std::string& scenes) {
  const std::string path = scratch + "script.txt";
  std::ofstream(path) << script;
  testing::internal::CaptureStdout();
  const int code =
      carnival::host::hostMain({"--resources", "resources", "--out", out, "--size", "682x384", "--script", path},
                               [] { return carnival::createApplication(); });
  scenes = testing::internal::GetCapturedStdout();
  return code;
}

// The setting `key` the run stored in `out` read as a number; -1 when it
// is missing.
inline int storedNumber(const std::string& out, const std::string& key) {
  std::ostringstream text;
  text << std::ifstream(out + "data/UserSettings.xml").rdbuf();
  const std::string settings = text.str();
  const size_t at = settings.find("<key>" + key + "</key>");
  if (at == std::string::npos) return -1;
  const size_t value = settings.find("<string>", at);
  return value == std::string::npos ? -1 : std::atoi(settings.c_str() + value + 8);
}

}  // namespace carnival::test
