#pragma once
// A TestEnvironment whose engine files start fresh: the writable and the
// temporary folder are inside the test's scratch folder, no search paths are
// set and the settings store is re-read from that writable folder.
#include <string>

#include "engine/FileUtils.h"

#include "support/TestEnvironment.h"

namespace carnival::test {

class FilesFixture : public TestEnvironment {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::FileUtils* files = nullptr;  // the fresh instance of this test

  // The writable folder, created (as the engine does on first use).
  std::string writable() const;
  // Writes `content` at scratch()/relative, creating folders, bypassing the
  // engine so that tests can set up files the engine has never seen.
  std::string putFile(const std::string& relative, const std::string& content) const;
  // The bytes of a file, or "<missing>" when it can't be opened.
  static std::string slurp(const std::string& path);
};

}  // namespace carnival::test
