/*
 * Gives each test its own files and settings by renewing the engine's file and settings singletons
 * and pointing them into the scratch folder. putFile and slurp go straight to the disk with
 * standard streams.
 */
#include "support/FilesFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/UserSettings.h"

namespace carnival::test {

void FilesFixture::SetUp() {
  TestEnvironment::SetUp();
  engine::UserSettings::resetInstance();
  engine::FileUtils::resetInstance();
  files = engine::FileUtils::getInstance();
  files->setWritablePath(scratch() + "writable/");
  files->setTemporaryPath(scratch() + "tmp/");
}

// Undoes SetUp in reverse: the singletons are reset before the base environment is torn down.
void FilesFixture::TearDown() {
  engine::UserSettings::resetInstance();
  engine::FileUtils::resetInstance();
  TestEnvironment::TearDown();
}

std::string FilesFixture::writable() const { return engine::FileUtils::getInstance()->getWritablePath(); }

std::string FilesFixture::putFile(const std::string& relative, const std::string& content) const {
  std::filesystem::path path = std::filesystem::path(scratch()) / relative;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the content is written out before
  // the path is returned.
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

std::string FilesFixture::slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace carnival::test
