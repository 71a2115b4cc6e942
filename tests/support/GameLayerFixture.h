#pragma once
// A JavaSideFixture for the game's layers and scenes: the log captured, the
// bridge's records, the back key's throttle, the audio engine and the sound
// controller fresh (its tick on this test's director), and the controller
// emptied afterwards.
//
// Header-only, like JavaSideFixture, so the support library needs none of
// the app: binaries that include it link app.
#include "LogCapture.h"
#include "app/CommonSound.h"
#include "bridge/VHUtils.h"
#include "engine/AudioEngine.h"
#include "framework/widgets/QBToolbar.h"
#include "support/JavaSideFixture.h"

namespace carnival::test {

class GameLayerFixture : public JavaSideFixture {
 protected:
  void SetUp() override {
    JavaSideFixture::SetUp();
    platform::log::startCapture();
    engine::AudioEngine::end();
  }
  void TearDown() override {
    CommonSound::sound.clearAllExcept(nullptr);
    engine::AudioEngine::end();
    platform::log::stopCapture();
    platform::log::clearCapture();
    JavaSideFixture::TearDown();
  }
};

}  // namespace carnival::test
