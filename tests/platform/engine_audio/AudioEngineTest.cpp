/*
 * Plays small sound files written to a scratch folder and checks their lengths, states, finish
 * callbacks, log lines and volumes. The engine is static and names a sound by the id play2d
 * returns, so the fixture ends it and resets the singletons before and after a test. Sound time
 * advances as frames() drives the Director's main loop in 1/60-s steps, which lets tests place a
 * sound's end to the frame without waiting for real playback.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "support/SoundFiles.h"
#include "support/TestEnvironment.h"

using namespace engine;
using State = AudioEngine::AudioState;

namespace {

using carnival::test::writeWav;

class AudioEngineTest : public carnival::test::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    AudioEngine::end();
    FileUtils::resetInstance();
    // The scratch folder is the one search path, so bare names such as half.wav resolve to the
    // files written below.
    FileUtils::getInstance()->setSearchPaths({scratch()});
    writeWav(scratch() + "half.wav", 0.5);
    writeWav(scratch() + "long.wav", 10);
    std::ofstream(scratch() + "broken.mp3") << "not audio";
  }
  void TearDown() override {
    AudioEngine::end();
    Director::resetInstance();
    FileUtils::resetInstance();
    TestEnvironment::TearDown();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.0f / 60);
  }
};

// Follows two sounds by frame count. The broken one has length 0 and ends on frame 1; the 0.5-s
// one is still playing after 16 frames (0.27 s), holds through the 60 paused ones, and ends within
// the next 20, as 36 frames make 0.6 s.
TEST_F(AudioEngineTest, LengthFromFileAndFinishOnEngineClock) {
  int half = AudioEngine::play2d("half.wav");
  int broken = AudioEngine::play2d("broken.mp3");
  ASSERT_GE(half, 0);
  ASSERT_GE(broken, 0);
  EXPECT_FLOAT_EQ(AudioEngine::getDuration(half), 0.5f);
  EXPECT_FLOAT_EQ(AudioEngine::getDuration(broken), 0.0f);
  std::vector<int> finished;
  AudioEngine::setFinishCallback(half, [&](int id, const std::string&) { finished.push_back(id); });
  AudioEngine::setFinishCallback(broken, [&](int id, const std::string&) { finished.push_back(id); });
  frames(1);
  EXPECT_EQ(finished, std::vector<int>{broken});
  frames(15);
  EXPECT_EQ(finished, std::vector<int>{broken});
  EXPECT_EQ(AudioEngine::getState(half), State::PLAYING);
  AudioEngine::pause(half);
  frames(60);  // paused sounds don't advance
  EXPECT_EQ(AudioEngine::getState(half), State::PAUSED);
  AudioEngine::resume(half);
  frames(20);
  EXPECT_EQ(finished, (std::vector<int>{broken, half}));
  // A finished sound's id is no longer known, and an unknown id reads as ERROR.
  EXPECT_EQ(AudioEngine::getState(half), State::ERROR);
}

// An empty file or one that is no sound plays as a sound of length 0 and
// gets one line of ours naming it (and none of the decoder's).
TEST_F(AudioEngineTest, EmptyAndGarbageFilesPlayForNoTimeWithOneLine) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"empty.mp3", "", "is empty"},
      {"text.mp3", "not audio at all, just words", "is no sound file"},
      {"zeros.mp3", std::string(4096, '\0'), "is no sound file"},
      {"torn.wav", "RIFF\x24\x00\x00\x00WAVEfmt ", "cannot be decoded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // play2d opens the file.
    std::ofstream(scratch() + c.name, std::ios::binary) << c.bytes;
    platform::log::clearCapture();
    testing::internal::CaptureStderr();
    const int id = AudioEngine::play2d(c.name);
    // Ends the capture before the first ASSERT, which could otherwise return with stderr still
    // redirected.
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_GE(id, 0);
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 0.0f);
    EXPECT_EQ(platform::log::countContaining("engine", c.name), 1u);
    EXPECT_TRUE(platform::log::contains("engine", std::string(c.name) + " " + c.problem));
    EXPECT_EQ(printed.find("mpg123"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Note:"), std::string::npos) << printed;
    // The length is read once: a second play adds no line.
    AudioEngine::play2d(c.name);
    EXPECT_EQ(platform::log::countContaining("engine", c.name), 1u);
  }
}

TEST_F(AudioEngineTest, MissingOrFailingPathsGiveInvalidId) {
  EXPECT_EQ(AudioEngine::play2d("nope.wav"), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_TRUE(platform::log::contains("engine", "nope.wav"));
  // half.wav exists and would play, so the invalid id below comes from failPath alone.
  AudioEngine::failPath("half.wav");
  EXPECT_EQ(AudioEngine::play2d("half.wav"), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::getState(-1), State::ERROR);
}

TEST_F(AudioEngineTest, MasterFactorReapplyAndSetOnly) {
  int music = AudioEngine::play2d("long.wav", true, 0.8f, true);
  int fx = AudioEngine::play2d("long.wav", false, 0.5f);
  struct Step {
    const char* what;
    std::function<void()> run;
    // Effective volumes expected after the step: the sound's own volume times the factor last
    // applied to it. Effects at 0.5 read 0 under factor 0 and come back to 0.5 under factor 1.
    float music, fx;
  } steps[] = {
      {"mute effects", [&] { AudioEngine::setMasterEffectFactor(0, music); }, 0.8f, 0.0f},
      {"unmute effects", [&] { AudioEngine::setMasterEffectFactor(1, music); }, 0.8f, 0.5f},
      {"silence all", [&] { AudioEngine::setMasterEffectFactor(0, AudioEngine::INVALID_AUDIO_ID); }, 0.0f, 0.0f},
      {"music back", [&] { AudioEngine::setVolume(music, 0.8f, true); }, 0.8f, 0.0f},
      {"factor only", [&] { AudioEngine::setMasterEffectFactorOnly(1); }, 0.8f, 0.0f},
      {"effects back", [&] { AudioEngine::setMasterEffectFactor(1, music); }, 0.8f, 0.5f},
  };
  // The steps share two sounds and one master factor, so a row's numbers depend on the rows before
  // it and their order matters.
  for (auto& s : steps) {
    s.run();
    EXPECT_FLOAT_EQ(AudioEngine::getEffectiveVolume(music), s.music) << s.what;
    EXPECT_FLOAT_EQ(AudioEngine::getEffectiveVolume(fx), s.fx) << s.what;
  }
  // Setting the factor alone leaves playing sounds as they are and reaches those started later:
  // the new one gets 0.7 times 0, while fx stays at 0.5.
  AudioEngine::setMasterEffectFactorOnly(0);
  int silent = AudioEngine::play2d("long.wav", false, 0.7f);
  EXPECT_FLOAT_EQ(AudioEngine::getEffectiveVolume(silent), 0.0f);
  EXPECT_FLOAT_EQ(AudioEngine::getEffectiveVolume(fx), 0.5f);
}

TEST_F(AudioEngineTest, ExceptOperations) {
  int a = AudioEngine::play2d("long.wav");
  int b = AudioEngine::play2d("long.wav");
  int c = AudioEngine::play2d("long.wav");
  AudioEngine::pauseAllExcept(b);
  EXPECT_EQ(AudioEngine::getState(a), State::PAUSED);
  EXPECT_NE(AudioEngine::getState(b), State::PAUSED);
  AudioEngine::resumeAllExcept(c);
  EXPECT_EQ(AudioEngine::getState(a), State::PLAYING);
  EXPECT_EQ(AudioEngine::getState(c), State::PAUSED);
  // Here a list of ids is spared, so b is the one that goes; c stays live although it is paused.
  AudioEngine::stopAllExcept(std::vector<int>{a, c});
  EXPECT_EQ(AudioEngine::liveIds(), (std::vector<int>{a, c}));
  // Dropping a file from the cache also stops the sounds playing from it, paused ones included.
  AudioEngine::uncache("long.wav");
  EXPECT_TRUE(AudioEngine::liveIds().empty());
}

}  // namespace
