// The audio façade of VHUtils: music, mute switches, the effect registry,
// whole-game silence and volume fades, over the engine's audio engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "bridge/VHUtils.h"
#include "engine/AudioEngine.h"
#include "engine/UserSettings.h"
#include "support/EngineFixture.h"
#include "support/SoundFiles.h"

namespace carnival::test {
namespace {

using engine::AudioEngine;

// Checks the audio façade by driving its static calls and reading the outcome back from the
// engine: ids, states, volumes, the cache and the call log. The fixture starts a test on an ended
// engine with a scratch folder of small WAV files as the search path, so the tests name sounds by
// relative path. Façade and engine are shared static state, so the order of calls inside a test
// matters, and table-driven tests clear what the previous row left. Fades and delays move on
// through step(), where 30 steps make up half a second.
class AudioFacadeTest : public EngineFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines below use its file utilities and scratch
    // folder; the tear-down runs the other way round and ends the engine before the base cleans
    // up.
    EngineFixture::SetUp();
    AudioEngine::end();
    files->setSearchPaths({scratch()});
    // Two of the files share the base name "button" in different folders, which gives the registry
    // tests two paths with one key.
    for (const char* name :
         {"music.wav", "other.wav", "sound/button.wav", "alt/button.wav", "fx.wav", "a.wav", "b.wav"})
      writeWav(scratch() + name, 10);
  }
  void TearDown() override {
    AudioEngine::end();
    EngineFixture::TearDown();
  }

  static engine::UserSettings* settings() { return engine::UserSettings::getInstance(); }
  // Mute switches show up here and not in the plain volume: a muted id is heard at 0 while its own
  // volume is kept for the unmute.
  static float heard(int id) { return AudioEngine::getEffectiveVolume(id); }
  // Counts attempts, not successes: a start that fails and returns -1 is in the log as well.
  static int plays(const std::string& path) {
    const auto& log = AudioEngine::callLog();
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [&](const AudioEngine::Call& c) { return c.op == "play" && c.path == path; }));
  }
  // The volume last given to the id, from the engine's call log.
  static float lastVolumeSet(int id) {
    const auto& log = AudioEngine::callLog();
    // Searched from the end so that the latest call wins. The log still answers after an id has
    // stopped, and -1 cannot be mistaken for a volume.
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->op == "setVolume" && it->id == id) return it->volume;
    return -1;
  }
  // An effect on its own registry entry.
  static int effect(const char* path, float volume = 1.0f) {
    // Registers on each call, so repeated use with one path piles up entries under the same key;
    // playing by key still works. For "fx.wav" the key is "fx".
    VHUtils::addEffect(path);
    return VHUtils::playEffect(VHUtils::getEffectKeyByFileName(path).c_str(), false, volume);
  }
};

TEST_F(AudioFacadeTest, SameMusicKeepsPlayingOtherOrStoppedStartsAnew) {
  const int id = VHUtils::playBackgroundMusic("music.wav", 0.7f);
  ASSERT_NE(id, -1);
  EXPECT_TRUE(AudioEngine::isLoop(id));
  step(30);
  EXPECT_EQ(VHUtils::playBackgroundMusic("music.wav", 0.2f), id);
  EXPECT_FLOAT_EQ(heard(id), 0.7f) << "asking again changes nothing";
  VHUtils::pauseBackgroundMusic();
  EXPECT_EQ(VHUtils::playBackgroundMusic("music.wav", 0.7f), id) << "paused music is kept";
  // Three requests so far, one engine start: neither the repeat nor the request while paused
  // reached the engine as a new play.
  EXPECT_EQ(plays("music.wav"), 1);

  const int other = VHUtils::playBackgroundMusic("other.wav", 0.5f);
  EXPECT_NE(other, id);
  EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::ERROR) << "the previous music stops";
  VHUtils::stopBackgroundMusic();
  EXPECT_EQ(VHUtils::getBackgroundMusicId(), -1);
  const int again = VHUtils::playBackgroundMusic("other.wav", 0.5f);
  EXPECT_NE(again, other);
  EXPECT_EQ(plays("other.wav"), 2);
}

TEST_F(AudioFacadeTest, FailedMusicStartIsTriedAgain) {
  AudioEngine::failPath("music.wav");
  EXPECT_EQ(VHUtils::playBackgroundMusic("music.wav", 1), -1);
  EXPECT_EQ(VHUtils::playBackgroundMusic("music.wav", 1), -1);
  // Both attempts reached the engine, so a failed start must not be remembered as the current
  // music, or the second request would count as a repeat.
  EXPECT_EQ(plays("music.wav"), 2);
  VHUtils::pauseBackgroundMusic();  // no id: nothing to do
  // With no music id the volume is still stored and can be read back.
  VHUtils::setBackgroundMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(VHUtils::getBackgroundMusicVolume(), 0.3f);
}

TEST_F(AudioFacadeTest, MutedMusicPlaysSilentAndUnmutingRestoresItsVolume) {
  VHUtils::setIsBGMusicMute(true);
  EXPECT_EQ(settings()->getIntegerForKey("isBGMusicMute"), 1);
  // The switch is flushed to the settings at once, not left pending for a later write.
  EXPECT_TRUE(settings()->unflushedKeys().empty());
  const int id = VHUtils::playBackgroundMusic("music.wav", 0.8f);
  EXPECT_FLOAT_EQ(heard(id), 0.0f);
  VHUtils::setBackgroundMusicVolume(0.6f);
  EXPECT_FLOAT_EQ(heard(id), 0.0f) << "a new volume waits for the unmute";
  VHUtils::setIsBGMusicMute(false);
  // The unmute applies the latest requested volume, 0.6, and not the 0.8 the music was started
  // with.
  EXPECT_FLOAT_EQ(heard(id), 0.6f);
  EXPECT_TRUE(VHUtils::isEffectPlaying(id)) << "muted music kept running";
}

TEST_F(AudioFacadeTest, StoredSwitchesAreReadOnFirstUse) {
  // Written straight to the settings, before the façade first asks for a switch; after that first
  // read its cached value would hide the change.
  settings()->setIntegerForKey("isBGMusicMute", 1);
  settings()->setIntegerForKey("isEffectMute", 1);
  EXPECT_TRUE(VHUtils::getIsBGMusicMute());
  EXPECT_TRUE(VHUtils::getIsEffectMute());
  settings()->setIntegerForKey("isEffectMute", 0);
  EXPECT_TRUE(VHUtils::getIsEffectMute()) << "cached after the first read";
  const int music = VHUtils::playBackgroundMusic("music.wav", 0.9f);
  const int fx = effect("fx.wav", 0.5f);
  EXPECT_FLOAT_EQ(heard(music), 0.0f);
  EXPECT_FLOAT_EQ(heard(fx), 0.0f);
}

TEST_F(AudioFacadeTest, MutedEffectsPlaySilentAndUnmutingSparesTheMusic) {
  const int music = VHUtils::playBackgroundMusic("music.wav", 0.8f);
  // One effect starts before the mute and one during it, since both must come back at their own
  // volumes, 0.5 and 0.4.
  const int before = effect("a.wav", 0.5f);
  VHUtils::setIsEffectMute(true);
  EXPECT_EQ(settings()->getIntegerForKey("isEffectMute"), 1);
  EXPECT_TRUE(settings()->unflushedKeys().empty());
  const int during = effect("b.wav", 0.4f);
  ASSERT_NE(during, -1);
  EXPECT_FLOAT_EQ(heard(before), 0.0f);
  EXPECT_FLOAT_EQ(heard(during), 0.0f);
  EXPECT_FLOAT_EQ(heard(music), 0.8f);
  const int forced = VHUtils::playEffectForce("b", false, 0.4f);
  EXPECT_FLOAT_EQ(heard(forced), 0.0f) << "the factor stays 0 while muted";

  // Changed while the effects are muted, so an unmute that also wrote to the music would show up
  // as something other than 0.3.
  VHUtils::setBackgroundMusicVolume(0.3f);
  VHUtils::setIsEffectMute(false);
  EXPECT_FLOAT_EQ(heard(before), 0.5f);
  EXPECT_FLOAT_EQ(heard(during), 0.4f);
  EXPECT_FLOAT_EQ(heard(music), 0.3f) << "the music keeps its own volume";
}

TEST_F(AudioFacadeTest, GameSoundPauseAndResumeHonourTheSwitches) {
  const struct {
    bool musicMuted, effectsMuted;
    float music, fx;  // after the resume
  } cases[] = {
      {false, false, 0.8f, 0.5f},
      {false, true, 0.8f, 0.0f},
      {true, false, 0.0f, 0.5f},
      {true, true, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "music muted " << c.musicMuted << ", effects muted " << c.effectsMuted);
    VHUtils::setIsBGMusicMute(c.musicMuted);
    VHUtils::setIsEffectMute(c.effectsMuted);
    // Without the stop, the same path would count as music already playing and the row would go on
    // with the previous row's id.
    VHUtils::stopBackgroundMusic();
    const int music = VHUtils::playBackgroundMusic("music.wav", 0.8f);
    const int fx = effect("fx.wav", 0.5f);
    VHUtils::pauseGameSound();
    EXPECT_FLOAT_EQ(heard(music), 0.0f);
    EXPECT_FLOAT_EQ(heard(fx), 0.0f);
    EXPECT_TRUE(VHUtils::isEffectPlaying(music)) << "silent, not paused";
    VHUtils::resumeGameSound();
    EXPECT_FLOAT_EQ(heard(music), c.music);
    EXPECT_FLOAT_EQ(heard(fx), c.fx);
    VHUtils::stopAllEffect();
    // Stopping the effects spares the music, and the single live id also shows that no effect
    // leaks into the next row.
    EXPECT_EQ(AudioEngine::liveIds(), std::vector<int>{music});
  }
}

TEST_F(AudioFacadeTest, BackgroundPeriodPausesAndResumesEveryId) {
  const int music = VHUtils::playBackgroundMusic("music.wav", 1);
  const int fx = effect("fx.wav");
  VHUtils::pauseSound3x();
  EXPECT_TRUE(VHUtils::isEffectPaused(music));
  EXPECT_TRUE(VHUtils::isEffectPaused(fx));
  EXPECT_FALSE(VHUtils::isEffectPlaying(fx));
  EXPECT_TRUE(VHUtils::isEffectPlayingOrPaused(fx));
  VHUtils::resumeSound();
  EXPECT_TRUE(VHUtils::isEffectPlaying(music));
  EXPECT_TRUE(VHUtils::isEffectPlaying(fx));
  VHUtils::stopEffect(fx);
  EXPECT_FALSE(VHUtils::isEffectPlayingOrPaused(fx));
  EXPECT_FALSE(VHUtils::isEffectPlayingOrPaused(-1));
}

TEST_F(AudioFacadeTest, RegistryKeysAreBaseNames) {
  // The key is what follows the last slash, cut at the last dot after it. So "a.b/c" gives "c", as
  // the dot belongs to the folder, "d/x.y.mp3" gives "x.y", and a name that is nothing but an
  // extension gives an empty key.
  const struct {
    const char* path;
    const char* key;
  } cases[] = {
      {"sound/x.mp3", "x"}, {"x.mp3", "x"},       {"sound/x", "x"},   {"x", "x"},
      {"a.b/c", "c"},       {"d/x.y.mp3", "x.y"}, {"sound/.mp3", ""}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(VHUtils::getEffectKeyByFileName(c.path), c.key) << c.path;
}

TEST_F(AudioFacadeTest, DuplicatesMissingFilesAndOnceRegistration) {
  VHUtils::addEffect("sound/button.wav");
  VHUtils::addEffect("sound/button.wav");
  VHUtils::addEffectOnce("alt/button.wav");  // "button" is known: nothing
  // Plain registration accepts duplicates, while the once form compares keys, not paths:
  // "alt/button.wav" is dropped because "button" is taken.
  EXPECT_EQ(VHUtils::s_effectKeyVector, (std::vector<std::string>{"button", "button"}));
  EXPECT_TRUE(AudioEngine::isCached("sound/button.wav"));
  const int id = VHUtils::playEffect("button", false, 1);
  ASSERT_NE(id, -1);
  EXPECT_EQ(AudioEngine::callLog().back().path, "sound/button.wav");

  VHUtils::addEffect("sound/none.wav");
  EXPECT_TRUE(platform::log::contains("VHUtils", "WARNING addEffect: Not found sound file: sound/none.wav"));
  // The missing file left no entry, so the two buttons hold indexes 0 and 1, and index 2 below is
  // the first one out of range.
  EXPECT_EQ(VHUtils::s_effectVector.size(), 2u);
  EXPECT_EQ(VHUtils::playEffect("none", false, 1), -1);
  EXPECT_EQ(VHUtils::playEffectByIndex(2, false, 1), -1);
  EXPECT_EQ(VHUtils::playEffectByIndex(-1, false, 1), -1);

  VHUtils::clearAllEffectExcept(std::vector<std::string>{});
  EXPECT_TRUE(VHUtils::s_effectKeyVector.empty());
  EXPECT_TRUE(VHUtils::s_effectVector.empty());
  EXPECT_FALSE(AudioEngine::isCached("sound/button.wav"));
  EXPECT_EQ(VHUtils::playEffect("button", false, 1), -1);
}

TEST_F(AudioFacadeTest, ClearingKeepsKeysAndPathsInStep) {
  // Each entry: key, path. The registry after clearing all but `keep`.
  struct Entry {
    std::string key, path;
  };
  // The keep list holds paths, not keys. In the third row "b.wav" is registered under "a", and "b"
  // belongs to "a.wav"; matching by base name would keep the wrong entry. Keys and paths sit in
  // two parallel vectors, so an erase in one must hit the same index in the other.
  const struct {
    const char* what;
    std::vector<Entry> registered;
    std::vector<std::string> keep;
    std::vector<Entry> left;
  } cases[] = {
      {"an entry under another key", {{"alias", "a.wav"}, {"b", "b.wav"}}, {"b.wav"}, {{"b", "b.wav"}}},
      {"a duplicate key before the kept one",
       {{"button", "sound/button.wav"}, {"button", "alt/button.wav"}},
       {"alt/button.wav"},
       {{"button", "alt/button.wav"}}},
      {"keys that are other files' base names", {{"b", "a.wav"}, {"a", "b.wav"}}, {"b.wav"}, {{"a", "b.wav"}}},
      {"nothing kept", {{"a", "a.wav"}, {"a", "a.wav"}}, {}, {}},
  };
  for (const auto& c : cases) {
    VHUtils::resetAudioForTests();
    for (const Entry& e : c.registered) VHUtils::addEffect(e.key.c_str(), e.path.c_str());
    VHUtils::clearAllEffectExcept(c.keep);
    // The sizes are asserted, not just expected, because the loop below indexes both vectors by
    // the expected length.
    ASSERT_EQ(VHUtils::s_effectKeyVector.size(), VHUtils::s_effectVector.size()) << c.what;
    ASSERT_EQ(VHUtils::s_effectVector.size(), c.left.size()) << c.what;
    for (size_t i = 0; i < c.left.size(); ++i) {
      EXPECT_EQ(VHUtils::s_effectKeyVector[i], c.left[i].key) << c.what;
      EXPECT_EQ(VHUtils::s_effectVector[i], c.left[i].path) << c.what;
      EXPECT_TRUE(AudioEngine::isCached(c.left[i].path)) << c.what;
    }
  }
  // The variadic form ends at the null.
  VHUtils::resetAudioForTests();
  VHUtils::addEffect("a.wav");
  VHUtils::addEffect("b.wav");
  VHUtils::addEffect("fx.wav");
  VHUtils::clearAllEffectExcept("b.wav", "fx.wav", nullptr);
  EXPECT_EQ(VHUtils::s_effectKeyVector, (std::vector<std::string>{"b", "fx"}));
  EXPECT_FALSE(AudioEngine::isCached("a.wav"));
  VHUtils::clearAllEffect();
  EXPECT_TRUE(VHUtils::s_effectVector.empty());
}

TEST_F(AudioFacadeTest, StoppingAllButListedIdsAndTheMusic) {
  // Ids count from 0 in a fresh engine: nine effects 0..8, then the music.
  const struct {
    const char* what;
    std::function<void()> stop;
    std::vector<int> live;
  } cases[] = {
      {"5, 7, 0", [] { VHUtils::stopAllEffectExcept(5, 7, 0); }, {5, 7, 9}},
      {"a first 0 ends the list", [] { VHUtils::stopAllEffectExcept(0); }, {0, 9}},
      {"the list form", [] { VHUtils::stopAllEffectExcept(std::vector<int>{2}); }, {2, 9}},
      {"none listed", [] { VHUtils::stopAllEffectExcept(std::vector<int>{}); }, {9}},
  };
  for (const auto& c : cases) {
    // The façade must let go of its music id before the engine restarts; otherwise the same path
    // could be taken for music still playing.
    VHUtils::stopBackgroundMusic();
    AudioEngine::end();
    VHUtils::addEffect("fx.wav");
    // The rows name literal ids, so the numbering is asserted before anything is stopped.
    for (int i = 0; i < 9; ++i) ASSERT_EQ(VHUtils::playEffect("fx", false, 1), i);
    ASSERT_EQ(VHUtils::playBackgroundMusic("music.wav", 1), 9);
    c.stop();
    EXPECT_EQ(AudioEngine::liveIds(), c.live) << c.what;
  }
}

TEST_F(AudioFacadeTest, FadeRunsEveryFrameAndEndsWithTheTarget) {
  const int fx = effect("fx.wav", 1.0f);
  int called = 0;
  const std::string key = VHUtils::setEffectVolumeFadeTo(fx, 0.5f, 0.2f, 0, true, [&] { ++called; });
  // Fade keys are numbered in order of creation, so this literal holds just for the first fade of
  // the test. The fade-out at the end gets number 2, although its id has already stopped.
  EXPECT_EQ(key, "_effectTimer1");
  step(1);  // first run: takes the start volume
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(fx), 1.0f);
  step(15);
  // 15 steps after the first run are 0.25 s, half of the 0.5 s duration: 1.0 + (0.2 - 1.0) * 0.5 =
  // 0.6.
  EXPECT_NEAR(AudioEngine::getVolume(fx), 0.6f, 0.01f);
  EXPECT_EQ(called, 0);
  step(15);
  // Read from the call log because the fade has stopped the id by now.
  EXPECT_FLOAT_EQ(lastVolumeSet(fx), 0.2f);
  EXPECT_FALSE(VHUtils::isEffectPlayingOrPaused(fx)) << "stopped at the end";
  EXPECT_EQ(called, 1);
  step(10);
  EXPECT_EQ(called, 1) << "the fade ended itself";
  EXPECT_EQ(VHUtils::stopEffectFadeOut(fx, 1, 0, nullptr), "_effectTimer2");
}

TEST_F(AudioFacadeTest, FadeWithDelayZeroDurationAndBreak) {
  const int a = effect("a.wav", 1.0f);
  const int b = effect("b.wav", 1.0f);
  int called = 0;
  VHUtils::setEffectVolumeFadeTo(a, 0, 0.3f, 0.5f, false, [&] { ++called; });
  // Adds 10 where the other callback adds 1, so a final count of 1 proves that the broken fade's
  // callback did not run and the other ran once.
  const std::string broken = VHUtils::stopEffectFadeOut(b, 1.0f, 0, [&] { called += 10; });
  // One step short of the 0.5 s delay of the first fade; the second has no delay and is already
  // part of the way down.
  step(29);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(a), 1.0f) << "waits for its delay";
  VHUtils::breakEffectVolumeFade(broken);
  const float left = AudioEngine::getVolume(b);
  EXPECT_LT(left, 1.0f);
  step(1);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(a), 0.3f) << "duration 0: the target at the first run";
  EXPECT_EQ(called, 1);
  // 90 steps are 1.5 s, longer than the broken fade's full second, so a fade still running would
  // have reached its end.
  step(90);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(b), left) << "a broken fade leaves the volume";
  EXPECT_TRUE(VHUtils::isEffectPlaying(b)) << "and stops nothing";
  EXPECT_TRUE(VHUtils::isEffectPlaying(a));
  EXPECT_EQ(called, 1);
}

TEST_F(AudioFacadeTest, MusicFadesEndAsTheMusic) {
  const int music = VHUtils::playBackgroundMusic("music.wav", 0.8f);
  VHUtils::setEffectVolumeFadeTo(music, 0.2f, 0.4f, 0, false, nullptr);
  step(20);
  EXPECT_FLOAT_EQ(VHUtils::getBackgroundMusicVolume(), 0.4f) << "the target is the music volume";
  EXPECT_EQ(VHUtils::getBackgroundMusicId(), music);
  bool done = false;
  // The callback itself looks at the music id, which proves the order: the music is stopped and
  // forgotten first, then the callback runs.
  VHUtils::stopEffectFadeOut(music, 0.2f, 0, [&] { done = VHUtils::getBackgroundMusicId() == -1; });
  step(20);
  EXPECT_TRUE(done) << "stopped before the callback";
  EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::ERROR);
  EXPECT_NE(VHUtils::playBackgroundMusic("music.wav", 0.8f), music) << "no current music is left";
}

TEST_F(AudioFacadeTest, MusicFadeIsNotSilencedByTheEffectSwitch) {
  VHUtils::setIsEffectMute(true);
  const int music = VHUtils::playBackgroundMusic("music.wav", 0.2f);
  const int fx = effect("fx.wav", 1.0f);
  VHUtils::setEffectVolumeFadeTo(music, 0.5f, 0.8f, 0, false, nullptr);
  VHUtils::setEffectVolumeFadeTo(fx, 0.5f, 0.5f, 0, false, nullptr);
  // The first run takes the start volume and 15 more steps cover half the duration, so the music
  // is near 0.2 + 0.6 * 0.5 = 0.5, strictly between start and target.
  step(16);
  EXPECT_GT(heard(music), 0.2f);
  EXPECT_LT(heard(music), 0.8f);
  step(20);
  EXPECT_FLOAT_EQ(heard(music), 0.8f);
  EXPECT_FLOAT_EQ(heard(fx), 0.0f) << "effects stay muted";
  VHUtils::setIsEffectMute(false);
  // The fade went on under the mute: the effect comes back at its target of 0.5, not at the 1.0 it
  // started with.
  EXPECT_FLOAT_EQ(heard(fx), 0.5f);

  // Muted music stays silent through a fade and keeps the target for later.
  VHUtils::setIsBGMusicMute(true);
  VHUtils::setEffectVolumeFadeTo(music, 0.2f, 0.6f, 0, false, nullptr);
  step(20);
  EXPECT_FLOAT_EQ(heard(music), 0.0f);
  VHUtils::setIsBGMusicMute(false);
  EXPECT_FLOAT_EQ(heard(music), 0.6f);
}

}  // namespace
}  // namespace carnival::test
