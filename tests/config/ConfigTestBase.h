#pragma once
// Every content-table test starts from nothing built: fresh engine files and
// settings store (FilesFixture), the bundled resources as search path, no
// language setting yet, the system language English, the app settings
// unread and every table unbuilt.
#include <string>
#include <vector>

#include "support/FilesFixture.h"

namespace carnival::test {

class ConfigTestBase : public FilesFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Relative paths are below the repository root, where tests run.
  void useSearchPaths(const std::vector<std::string>& paths);
  // Chooses the language as the start-up does (stored, then taken).
  void setLanguage(int code);
};

// Forgets every table's rows and build state.
void resetAllTables();

}  // namespace carnival::test
