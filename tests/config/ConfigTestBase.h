#pragma once
// Every content-table test starts from nothing built: fresh file utilities
// and settings store in the scratch folder, no language setting yet, the
// system language English, the app settings unread and every table unbuilt.
#include <string>
#include <vector>

#include "support/TestEnvironment.h"

namespace carnival::test {

class ConfigTestBase : public TestEnvironment {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Relative paths are below the repository root, where tests run.
  void useSearchPaths(const std::vector<std::string>& paths);
  // Chooses the language as the start-up does (stored, then taken).
  void setLanguage(int code);
  // Writes a file below the scratch folder and answers its full path.
  std::string writeScratchFile(const std::string& relativePath, const std::string& contents);
};

// Forgets every table's rows and build state.
void resetAllTables();

}  // namespace carnival::test
