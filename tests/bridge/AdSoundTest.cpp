// A full-screen ad silences the game through the audio façade and gives the
// sound back when it closes, as the player's switches allow.
#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "engine/AudioEngine.h"
#include "support/SoundFiles.h"

namespace carnival::test {
namespace {

using engine::AudioEngine;

class AdSound : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    // Audio is ended before the two files are written, and the search path is the scratch folder
    // alone, so the bare names used below resolve there.
    AudioEngine::end();
    files->setSearchPaths({scratch()});
    writeWav(scratch() + "music.wav", 30);
    writeWav(scratch() + "fx.wav", 30);
  }
  void TearDown() override {
    AudioEngine::end();
    BridgeFixture::TearDown();
  }
};

TEST_F(AdSound, InterstitialSilencesAndRestoresThroughTheFacade) {
  int music = VHUtils::playBackgroundMusic("music.wav", 0.6f);
  VHUtils::addEffect("fx.wav");
  int fx = VHUtils::playEffect("fx", true, 0.5f);
  ASSERT_GE(fx, 0);
  // Code 119 opens the ad and 120 closes it. Closing must give each sound its own volume back, 0.6
  // and 0.5, not full volume.
  javaCalls(0, "", 119);
  EXPECT_FLOAT_EQ(AudioEngine::getEffectiveVolume(music), 0.0f);
  EXPECT_FLOAT_EQ(AudioEngine::getEffectiveVolume(fx), 0.0f);
  javaCalls(0, "", 120);
  EXPECT_FLOAT_EQ(AudioEngine::getEffectiveVolume(music), 0.6f);
  EXPECT_FLOAT_EQ(AudioEngine::getEffectiveVolume(fx), 0.5f);

  // Effects are muted before the second ad, so its close may bring back only the music.
  VHUtils::setIsEffectMute(true);
  javaCalls(0, "", 119);
  javaCalls(0, "", 120);
  EXPECT_FLOAT_EQ(AudioEngine::getEffectiveVolume(music), 0.6f);
  EXPECT_FLOAT_EQ(AudioEngine::getEffectiveVolume(fx), 0.0f) << "muted effects stay silent";
}

}  // namespace
}  // namespace carnival::test
