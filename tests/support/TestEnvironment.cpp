#include "TestEnvironment.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/Clock.h"

namespace carnival::test {

std::string makeScratchFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
  char* made = mkdtemp(pattern.data());
  if (!made) {
    // Without a scratch folder every relative path of a test would land in the
    // working directory (the repository): stop the binary instead.
    std::fprintf(stderr, "cannot make a scratch folder %s: %s\n", pattern.c_str(), std::strerror(errno));
    std::abort();
  }
  return std::string(made) + "/";
}

void removeFolder(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

void TestEnvironment::SetUp() {
  engine::Clock::useVirtual();
  platform::log::setStderrThreshold(getenv("CARNIVAL_VERBOSE") ? ANDROID_LOG_UNKNOWN : ANDROID_LOG_WARN);
  platform::log::startCapture();
  m_scratch = makeScratchFolder("carnival-test-");
}

void TestEnvironment::TearDown() {
  platform::log::stopCapture();
  removeFolder(m_scratch);
  engine::Clock::useReal();
}

}  // namespace carnival::test
