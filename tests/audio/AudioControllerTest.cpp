// The audio controller playing the sound table's keys through the façade,
// with every file the table names present (as short WAV files) except
// "sound/close.mp3".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SoundTestBase.h"
#include "app/CommonSound.h"
#include "audio/QBAudioControllerT.h"
#include "audio/SoundTemplate.h"
#include "bridge/VHUtils.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "support/SoundFiles.h"

namespace carnival::test {
namespace {

using engine::AudioEngine;
using Controller = QBAudioControllerT<SoundTemplate>;
using Table = ConfigDataTemplate<SoundTemplate>;

// SetUp() writes a file for each name in the table but this one, so "Common:close", whose row
// names it, is the key that fails to start.
constexpr const char* kMissing = "sound/close.mp3";
constexpr double kFileSeconds = 2.0;

// The key must be in the table: the row is read straight from the lookup. Files come back in list
// order, which the "Order" test relies on.
std::vector<std::string> filesOf(const std::string& key) {
  std::vector<std::string> files;
  Controller::split(Table::find(key)->fileList, ':', files);
  return files;
}

// Each test gets its own controller, but the engine and CommonSound::sound are shared by all tests
// of the binary, so TearDown() clears both before the next one.
class AudioControllerTest : public SoundTestBase {
 protected:
  void SetUp() override {
    SoundTestBase::SetUp();
    AudioEngine::end();
    files->setSearchPaths({scratch()});
    std::set<std::string> all;
    SoundTemplate::InitData();
    for (const auto& [key, row] : Table::mapdata)
      for (const std::string& f : filesOf(key)) all.insert(f);
    for (const std::string& f : all)
      if (f != kMissing) writeWav(scratch() + f, kFileSeconds, 1000);
    sound = new Controller();
  }
  void TearDown() override {
    // The controller goes while the engine is still up; AudioEngine::end() has to come after both
    // controllers have let go of their sounds.
    sound->release();
    CommonSound::sound.clearAllExcept(nullptr);
    AudioEngine::end();
    SoundTestBase::TearDown();
  }

  // Paths the engine was asked to play, in order.
  static std::vector<std::string> played() {
    std::vector<std::string> paths;
    for (const auto& call : AudioEngine::callLog())
      if (call.op == "play") paths.push_back(call.path);
    return paths;
  }
  static bool wasPlayed(const std::string& path) {
    const auto paths = played();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  }
  static size_t registered(const std::string& path) {
    return static_cast<size_t>(std::count(VHUtils::s_effectVector.begin(), VHUtils::s_effectVector.end(), path));
  }
  // Null means the controller holds no record for the key. The pointer is borrowed from the
  // controller's map, so it must not be kept across an unload.
  const ConParam* record(const std::string& key) const {
    auto it = sound->getConParams().find(key);
    return it == sound->getConParams().end() ? nullptr : it->second.get();
  }
  // Everything silent and unloaded, as between two scenes.
  void unloadAll() {
    // The exception list ends with nullptr, so a lone nullptr spares nothing. The final stopAll()
    // also reaches sounds started past the controller, such as the background music.
    sound->stopAllExcept(nullptr);
    sound->clearAllExcept(nullptr);
    AudioEngine::stopAll();
  }

  Controller* sound = nullptr;
};

TEST_F(AudioControllerTest, FirstFullPlaySchedulesTheStepOnce) {
  EXPECT_EQ(sound->play("Nope:001"), -1);
  EXPECT_FALSE(sound->isTickScheduled()) << "an unknown key returns before the step is scheduled";
  // The six-argument form schedules the step before it gives up on the key, so even this failing
  // play leaves it scheduled, though without a record.
  EXPECT_EQ(sound->play("Nope:001", 0, 0, false, nullptr, 1), -1);
  EXPECT_TRUE(sound->isTickScheduled());
  EXPECT_TRUE(director()->getScheduler()->isScheduled(Controller::kTickKey, sound));
  EXPECT_TRUE(sound->getConParams().empty());
  sound->play("Common:button");
  sound->release();  // the destructor takes the step away
  EXPECT_FALSE(director()->getScheduler()->isScheduled(Controller::kTickKey, sound));
  sound = new Controller();
  step(10);
}

TEST_F(AudioControllerTest, KeysPlayByTheirRows) {
  const struct {
    const char* key;
    const char* file;
    bool starts, loops;
  } cases[] = {
      {"Common:button", "sound/button.mp3", true, false},
      {"Common:031", "sound/Common_031.mp3", true, true},
      {"P004:012", "sound/P004_011.mp3", true, true},
      {"Common:close", kMissing, false, false},
  };
  for (const auto& c : cases) {
    const int id = sound->play(c.key);
    EXPECT_EQ(id != -1, c.starts) << c.key;
    EXPECT_EQ(wasPlayed(c.file), c.starts) << c.key << ": a file not found is not registered";
    EXPECT_EQ(AudioEngine::isLoop(id), c.loops) << c.key;
    // A play that could not start still leaves a record: "Common:close" ends in state 3, as a
    // started sound does, but with audio id -1.
    ASSERT_TRUE(record(c.key)) << c.key;
    EXPECT_EQ(record(c.key)->state, 3) << c.key;
    EXPECT_EQ(record(c.key)->audioId, id) << c.key;
  }
  EXPECT_TRUE(platform::log::contains("VHUtils", "WARNING addEffect: Not found sound file: sound/close.mp3"));
  advance(kFileSeconds + 0.5);
  EXPECT_FALSE(sound->isPlaying("Common:button")) << "ended with its file";
  EXPECT_TRUE(sound->isPlaying("Common:031")) << "loops on";
  EXPECT_FALSE(sound->isPlaying("Common:close"));
  EXPECT_FALSE(sound->isPlaying("Common:camera")) << "never played";
}

TEST_F(AudioControllerTest, DelayedRowStartsAtTheStepAfterItsDelay) {
  EXPECT_EQ(sound->play("Common:032"), -1) << "a fresh key has no previous sound";
  // State 1 is a start waiting out its delay, here the row's 0.3 s. Frames are 1/60 s: the 17
  // below reach 0.283 s and 7 more reach 0.4 s.
  EXPECT_EQ(record("Common:032")->state, 1);
  step(17);  // steps at 0.1 and 0.2 s
  EXPECT_FALSE(wasPlayed("sound/Common_032.mp3"));
  EXPECT_FALSE(sound->isPlaying("Common:032"));
  step(7);  // the step at 0.3 s, or at the latest the one at 0.4 s
  ASSERT_TRUE(wasPlayed("sound/Common_032.mp3"));
  EXPECT_TRUE(sound->isPlaying("Common:032"));
  EXPECT_EQ(record("Common:032")->state, 3);
  const int first = record("Common:032")->audioId;
  // This play waits for its 0.3 s again, so no new id exists yet and the caller gets the one still
  // sounding.
  EXPECT_EQ(sound->play("Common:032"), first) << "while waiting again, the previous id";
  EXPECT_TRUE(sound->isPlaying("Common:032")) << "the previous sound still plays";

  sound->stop("Common:032");
  step(30);
  EXPECT_EQ(played().size(), 1u) << "a stop cancels the pending start";
  sound->stop("Nope:001");  // no record: nothing
}

TEST_F(AudioControllerTest, DelayedRowsStillStartUnderANewDirector) {
  sound->play("Common:button");
  engine::Director::resetInstance();  // the step's scheduler goes with it
  // The controller survives the reset, its step does not. This play has to notice that and
  // schedule the step on the new director, or the 0.3 s delay would never run out.
  EXPECT_EQ(sound->play("Common:032"), -1);
  step(30);
  EXPECT_TRUE(wasPlayed("sound/Common_032.mp3"));
  EXPECT_TRUE(director()->getScheduler()->isScheduled(Controller::kTickKey, sound));
}

TEST_F(AudioControllerTest, TimedPlayStopsAndBlocksUntilItsStep) {
  // P003:001's file ends long before its timed stop.
  writeWav(scratch() + "sound/Ninaprincess_001.mp3", 0.2, 1000);
  // The second argument is the time after which the sound is stopped, the third the delay. State 2
  // marks a sound whose timed stop is pending.
  const int id = sound->play("P003:001", 1.0f, 0, false, nullptr, 1);
  ASSERT_NE(id, -1);
  EXPECT_EQ(record("P003:001")->state, 2);
  step(30);
  EXPECT_FALSE(VHUtils::isEffectPlayingOrPaused(id)) << "the file has ended";
  EXPECT_TRUE(sound->isPlaying("P003:001")) << "a pending timed stop counts as sounding";
  // P003:001 counts as sounding until 1.0 s, so the exclusive P003:002 is refused although nothing
  // is audible. The 30 + 24 + 12 frames reach 0.5, 0.9 and 1.1 s.
  EXPECT_EQ(sound->play("P003:002"), -1);
  step(24);  // nine steps: 0.1 s left
  EXPECT_TRUE(sound->isPlaying("P003:001"));
  step(12);
  EXPECT_FALSE(sound->isPlaying("P003:001"));
  EXPECT_EQ(record("P003:001")->state, 3);
  EXPECT_NE(sound->play("P003:002"), -1);

  // A long file is stopped by the step.
  const int timed = sound->play("Common:001", 0.5f, 0, false, nullptr, 1);
  // This reaches 0.4 s, before the stop at 0.5 s; the next 12 frames reach 0.6 s, still well
  // within the 2 s file.
  step(24);
  EXPECT_TRUE(VHUtils::isEffectPlaying(timed));
  step(12);
  EXPECT_FALSE(VHUtils::isEffectPlayingOrPaused(timed));
}

// The rule is read from the row of the key about to play and works one way. P008:005 lists
// P008:006, so 006 then 005 is refused, while 005 then 006 plays. A key repeats over itself unless
// it lists itself: Common:popup does, P008:005 does not.
TEST_F(AudioControllerTest, ExclusiveKeysRefuseEachOther) {
  const struct {
    const char* first;  // null: nothing played before
    const char* second;
    bool refused;
  } cases[] = {
      {"Common:popup", "Common:popup", true}, {"P003:001", "P003:002", true},  {"P003:001", "P003:005", false},
      {"Common:035", "Common:038", true},     {"P008:005", "P008:005", false}, {"P008:006", "P008:005", true},
      {"P008:005", "P008:006", false},        {"Home:011", "Home:010", true},  {"Home:010", "Home:011", false},
      {"Title:003", "Title:001", true},       {nullptr, "Home:010", false},    {"Common:button", "Common:popup", false},
  };
  for (const auto& c : cases) {
    unloadAll();
    if (c.first) {
      ASSERT_NE(sound->play(c.first), -1) << c.first;
    }
    const int second = sound->play(c.second);
    EXPECT_EQ(second == -1, c.refused) << (c.first ? c.first : "-") << " then " << c.second;
    // The case with a null first key is not refused, so && stops before a std::string is built
    // from null. Equal keys are left out because the first play already made their record.
    if (c.refused && std::string(c.first) != c.second) {
      EXPECT_FALSE(record(c.second)) << "a refused play creates no record";
    }
  }
  // Paused counts as sounding; finished does not.
  unloadAll();
  const int popup = sound->play("Common:popup");
  VHUtils::pauseEffect(popup);
  advance(kFileSeconds + 0.5);
  EXPECT_EQ(sound->play("Common:popup"), -1);
  EXPECT_FALSE(sound->isPlaying("Common:popup")) << "paused is not playing";
  VHUtils::resumeEffect(popup);
  advance(kFileSeconds + 0.5);
  EXPECT_NE(sound->play("Common:popup"), -1);
}

TEST_F(AudioControllerTest, FileChoiceByPlayMode) {
  // "Order": list order, cycling, and from the start again after an unload
  // that even keeps the key.
  const auto order = filesOf("Common:035");
  ASSERT_EQ(order.size(), 5u);
  std::vector<std::string> got;
  for (int i = 0; i < 7; ++i) {
    sound->play("Common:035");
    got.push_back(played().back());
    // Common:035 lists itself as exclusive: without this stop the next play would be refused and
    // played().back() would give the same file again.
    sound->stop("Common:035");
  }
  // Pick i is file i % 5, so the sixth and seventh picks are files 0 and 1.
  EXPECT_EQ(got, (std::vector<std::string>{order[0], order[1], order[2], order[3], order[4], order[0], order[1]}));
  // Seven picks leave order[2] as the next in turn, so getting order[0] below proves the reset.
  sound->clearAllExcept("Common:035", nullptr);
  sound->play("Common:035");
  EXPECT_EQ(played().back(), order[0]);

  // "NoRepetitionRandom" with two files alternates after a random first;
  // with one file it is always that file.
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    unloadAll();
    std::srand(seed);
    std::string last;
    for (int i = 0; i < 8; ++i) {
      const std::string path = sound->getSoundFilePath("Home:011", nullptr);
      EXPECT_NE(path, last) << "seed " << seed << " pick " << i;
      last = path;
      EXPECT_EQ(sound->getSoundFilePath("Common:button", nullptr), "sound/button.mp3");
    }
  }

  // Any other mode: the first draw picks, nothing is remembered.
  SoundTemplate row{"Common:001", "a.mp3:b.mp3:c.mp3", "Random", 0, 0, false, "", 1};
  for (unsigned seed : {5u, 6u, 7u, 8u, 9u}) {
    std::srand(seed);
    const std::string want = std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}[std::rand() % 3];
    // Seeding again with the same value makes the call draw the number that `want` was computed
    // from; an extra draw before the choice would break the match.
    std::srand(seed);
    EXPECT_EQ(sound->getSoundFilePath("Common:001", &row), want) << seed;
  }
}

TEST_F(AudioControllerTest, SceneChangeStopsAllButTheButtonAndTheMusic) {
  // Started through VHUtils, so the controller has no record of it and stopAllExcept() leaves it
  // alone.
  const int music = VHUtils::playBackgroundMusic("sound/BGM_001.mp3", 1);
  const int button = sound->play("Common:button");
  const int other = sound->play("Common:001");
  sound->play("Common:032");  // waits 0.3 s
  sound->stopAllExcept("Common:button", nullptr);
  // One second is past the 0.3 s delay and short of the 2 s files, so the button is still
  // sounding, and silence from the other means it was stopped.
  advance(1);
  EXPECT_FALSE(wasPlayed("sound/Common_032.mp3")) << "the delayed start never happens";
  EXPECT_TRUE(VHUtils::isEffectPlaying(button));
  EXPECT_TRUE(VHUtils::isEffectPlaying(music));
  EXPECT_FALSE(VHUtils::isEffectPlayingOrPaused(other));
  EXPECT_EQ(record("Common:001")->state, 3);
}

TEST_F(AudioControllerTest, UnloadingForgetsKeysAndFiles) {
  sound->play("Common:031");
  sound->play("Home:012");
  ASSERT_EQ(registered("sound/Common_031.mp3"), 1u);
  sound->clearAllExcept(nullptr);
  EXPECT_TRUE(sound->getConParams().empty());
  EXPECT_TRUE(sound->getPreloadedFiles().empty());
  EXPECT_TRUE(VHUtils::s_effectVector.empty());
  EXPECT_FALSE(AudioEngine::isCached("sound/Common_031.mp3"));
  EXPECT_FALSE(sound->isPlaying("Common:031"));
  EXPECT_FALSE(sound->isPlaying("Home:012"));
  EXPECT_NE(sound->play("Common:031"), -1) << "registered again on the next play";
  EXPECT_EQ(registered("sound/Common_031.mp3"), 1u);
}

TEST_F(AudioControllerTest, GroupPreloadAndUnload) {
  // A group can be named with or without its colon. State 0 below is a record that has been loaded
  // but not played.
  sound->preload("Home");
  sound->preload("P001:");
  for (const char* group : {"Home", "P001"}) {
    for (const SoundTemplate* row : Table::Lis(group)) {
      const std::string key = row->key;
      EXPECT_TRUE(record(key)) << key;
      EXPECT_EQ(record(key)->state, 0) << key;
      for (const std::string& f : filesOf(key)) {
        EXPECT_EQ(registered(f), 1u) << key << " " << f;
        EXPECT_TRUE(AudioEngine::isCached(f)) << f;
      }
    }
  }
  // "sound/Pirra_017.mp3" serves Home:008, Home:010, P001:001 and P001:002.
  EXPECT_EQ(sound->getPreloadedFiles().at("sound/Pirra_017.mp3"), 4);
  EXPECT_TRUE(played().empty()) << "preloading plays nothing";

  // One remaining user is enough to keep a file: Home:008 holds Pirra_017 although three other
  // keys let go of it, while Pirra_052, a file of Home:011, is unloaded.
  sound->clearAllExcept("Home:008", nullptr);
  EXPECT_EQ(VHUtils::s_effectVector, std::vector<std::string>{"sound/Pirra_017.mp3"});
  EXPECT_EQ(VHUtils::s_effectKeyVector, std::vector<std::string>{"Pirra_017"});
  EXPECT_TRUE(AudioEngine::isCached("sound/Pirra_017.mp3"));
  EXPECT_FALSE(AudioEngine::isCached("sound/Pirra_052.mp3"));
  ASSERT_EQ(sound->getConParams().size(), 1u);
  EXPECT_TRUE(record("Home:008"));
  EXPECT_NE(sound->play("Home:008"), -1);

  sound->preloadOne("Nope:001");  // no row: ignored
  EXPECT_FALSE(record("Nope:001"));
}

TEST_F(AudioControllerTest, AFreshDirectorGetsTheStepAtTheNextPlay) {
  sound->play("Common:button");
  ASSERT_TRUE(sound->isTickScheduled());
  engine::Director::resetInstance();
  EXPECT_FALSE(sound->isTickScheduled()) << "the step went with the old scheduler";
  // The 0.5 s delay comes from the argument, as this row has none; the 40 frames below are 0.67 s.
  sound->play("Common:button", 0, 0.5f, false, nullptr, 1);
  EXPECT_TRUE(director()->getScheduler()->isScheduled(Controller::kTickKey, sound));
  step(40);
  EXPECT_EQ(sound->getConParams().at("Common:button")->state, ConParam::kSettled)
      << "the delayed start came on the new director";
}

TEST_F(AudioControllerTest, CommonGroupLoadsOnTheGlobalController) {
  CommonSound::loadCommonEffect();
  // All 70 rows get a record, "Common:close" included, although its missing file is not
  // registered.
  EXPECT_EQ(CommonSound::sound.getConParams().size(), 70u);
  for (const char* file : {"sound/button.mp3", "sound/popup.mp3", "sound/homepage1.mp3", "sound/Common_040.mp3"})
    EXPECT_EQ(registered(file), 1u) << file;
  EXPECT_EQ(registered(kMissing), 0u);
  EXPECT_TRUE(platform::log::contains("VHUtils", "WARNING addEffect: Not found sound file: sound/close.mp3"));
  EXPECT_FALSE(CommonSound::sound.isTickScheduled()) << "nothing is scheduled before a play";
}

TEST_F(AudioControllerTest, BundledLaunchSoundsDecode) {
  files->setSearchPaths({"resources/"});
  files->purgeCachedEntries();
  for (const char* key : {"Common:button", "Common:button1", "Common:close", "Common:popup", "Common:camera",
                          "Common:Homepage1", "Common:Homepage2", "Common:Homepage3", "Common:Homepage4"}) {
    const int id = sound->play(key);
    ASSERT_NE(id, -1) << key;
    EXPECT_GT(AudioEngine::getDuration(id), 0) << key << " reads as sound, not as a file of length 0";
  }
}

TEST_F(AudioControllerTest, SplitKeepsEmptyPieces) {
  const struct {
    const char* text;
    char separator;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a:b", ':', {"a", "b"}}, {"a", ':', {"a"}},         {"", ':', {""}},
      {"a:", ':', {"a", ""}},   {"::", ':', {"", "", ""}}, {"P001:001,P001:002", ',', {"P001:001", "P001:002"}},
  };
  for (const auto& c : cases) {
    // split() appends to the vector, hence the "kept" entry at the front. N separators give N + 1
    // pieces, so "" yields one empty piece and "::" three.
    std::vector<std::string> out{"kept"};
    Controller::split(c.text, c.separator, out);
    std::vector<std::string> want{"kept"};
    want.insert(want.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(out, want) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace carnival::test
