#pragma once
// A FilesFixture with a fresh engine and a fresh in-process Java side, and a
// frame stepper that runs the day as the host does: each frame the clock moves
// by 1/60 s, the Java side's queued callbacks reach the native entry, then the
// director runs its frame (which does nothing while its animation is stopped).
//
// Header-only, so the support library needs no JNI: binaries that include it
// link platform_java.
#include "engine/Clock.h"
#include "engine/Director.h"
#include "java/FakeJavaSide.h"
#include "java/JniHelper.h"
#include "support/FilesFixture.h"

namespace carnival::test {

class JavaSideFixture : public FilesFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    FilesFixture::SetUp();
    engine::Director::resetInstance();
    java::JniHelper::setJavaVM(nullptr);
    java::FakeJavaSide::instance().reset();
  }
  void TearDown() override {
    java::FakeJavaSide::instance().reset();
    engine::Director::resetInstance();
    FilesFixture::TearDown();
  }

  java::FakeJavaSide& javaSide() { return java::FakeJavaSide::instance(); }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::Clock::advanceSeconds(kFrame);
      javaSide().pump();
      engine::Director::getInstance()->mainLoop(kFrame);
    }
  }
  // Frames for `seconds` of frame time.
  static int framesFor(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
};

}  // namespace carnival::test
