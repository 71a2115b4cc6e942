#pragma once
// Per-test environment: a virtual clock at a realistic date, log capture and
// a fresh scratch folder. Later harness pieces (frame stepping, input
// injection, the in-process Java side) build on this fixture.
#include <gtest/gtest.h>

#include <string>

namespace carnival::test {

// A new empty folder under the system's temporary folder, removed by the
// fixture on tear-down.
std::string makeScratchFolder(const std::string& prefix);
void removeFolder(const std::string& path);

class TestEnvironment : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The test's own scratch folder, ending in '/'.
  const std::string& scratch() const { return m_scratch; }

 private:
  std::string m_scratch;
};

}  // namespace carnival::test
