#pragma once
// An EngineFixture with a fresh in-process Java side. Its frames run as the
// host runs them: before each director frame the Java side's queued callbacks
// reach the native entry (they do so while the frame loop is stopped too).
//
// Header-only, so the support library needs no JNI: binaries that include it
// link platform_java.
#include <cmath>

#include "java/FakeJavaSide.h"
#include "java/JniHelper.h"
#include "support/EngineFixture.h"

namespace carnival::test {

class JavaSideFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    java::JniHelper::setJavaVM(nullptr);
    java::FakeJavaSide::instance().reset();
  }
  void TearDown() override {
    java::FakeJavaSide::instance().reset();
    EngineFixture::TearDown();
  }

  java::FakeJavaSide& javaSide() { return java::FakeJavaSide::instance(); }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      javaSide().pump();
      EngineFixture::step(1);
    }
  }
  void advance(double seconds) {
    if (seconds > 0) step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6 * 60)));
  }
};

}  // namespace carnival::test
