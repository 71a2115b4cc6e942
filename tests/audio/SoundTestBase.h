#pragma once
// Sound tests start with nothing built: fresh engine, files and settings
// (EngineFixture), the system language English, no language setting read yet
// and the sound table unbuilt.
#include "support/EngineFixture.h"

namespace carnival::test {

class SoundTestBase : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Chooses the language as the start-up does (stored, then taken).
  static void setLanguage(int code);
};

// Forgets the sound table's rows and build state.
void resetSoundTable();

}  // namespace carnival::test
