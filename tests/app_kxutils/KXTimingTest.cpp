// On the virtual clock: the click throttle (its own table, apart from the
// bridge's), the voice throttle against the sound controller, heading by
// motion, the white scene-change fade, shuffles and splitting.
#include <gtest/gtest.h>

#include <algorithm>

#include "KXFixture.h"
#include "LogCapture.h"
#include "app/CommonSound.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "support/SoundFiles.h"

using engine::Clock;
using engine::Node;
using engine::Vec2;
using Strings = std::vector<std::string>;

namespace {

// The base fixture is enough here. The tests set the wall clock by hand, so the outcome at an
// exact millisecond doesn't depend on how fast they run.
class KXClicks : public carnival::test::KXFixture {};

TEST_F(KXClicks, AKeyIsRefusedUpToItsIntervalAndAcceptedAfterOrWhenTheClockGoesBack) {
  const int64_t start = Clock::wallMillis();
  // A click needs more than the interval since the last accepted one: 500 is refused and 501
  // accepted. Refused clicks don't restart the interval, or 501 would fail as well. From 501 on,
  // 900 is only 399 later, and 1002 is 501 later.
  struct Step {
    int64_t at;  // ms after the start
    bool accepted;
  } timeline[] = {{0, true}, {400, false}, {500, false}, {501, true}, {900, false}, {1002, true}};
  for (const Step& s : timeline) {
    SCOPED_TRACE(s.at);
    Clock::setWallMillis(start + s.at);
    EXPECT_EQ(KXUtils::canClick("cut", 500), s.accepted);
  }
  // The last accepted click was at 1002, so the clock now reads 2 ms before it. Were this refused,
  // the key would stay locked until the clock had caught up.
  Clock::setWallMillis(start + 1000);  // set back by the player
  EXPECT_TRUE(KXUtils::canClick("cut", 500));
  // The accepted click at 1000 is the new starting point, so a second one at the same moment is
  // too soon.
  EXPECT_FALSE(KXUtils::canClick("cut", 500));
}

TEST_F(KXClicks, KeysAreIndependent) {
  EXPECT_TRUE(KXUtils::canClick("cut", 500));
  EXPECT_FALSE(KXUtils::canClick("cut", 500));
  EXPECT_TRUE(KXUtils::canClick("photos", 2000)) << "another key is not refused";
  EXPECT_FALSE(KXUtils::canClick("photos", 2000));
  // 501 ms is past the interval of "cut" but far short of the 2000 of "photos", so each key is
  // measured by its own time.
  Clock::advanceMillis(501);
  EXPECT_TRUE(KXUtils::canClick("cut", 500));
  EXPECT_FALSE(KXUtils::canClick("photos", 2000));
}

// Both throttles are brought to one signature, so that a table can pair them in either order. The
// lambdas capture nothing, which is what lets them convert to plain function pointers.
struct Throttle {
  const char* name;
  bool (*accept)(const char* key, int64_t interval);
};
// The bridge takes its interval as a long, hence the cast.
const Throttle kBridge{"VHUtils", [](const char* k, int64_t i) { return VHUtils::canClick(k, static_cast<long>(i)); }};
const Throttle kGame{"KXUtils", [](const char* k, int64_t i) { return KXUtils::canClick(k, i); }};

TEST_F(KXClicks, TheBridgesTableAndTheGamesTableDoNotShareKeys) {
  struct Case {
    Throttle first, second;
    const char* key;
    int64_t interval;
  } cases[] = {
      {kBridge, kGame, "click_camera", 1000}, {kBridge, kGame, "photos", 2000}, {kBridge, kGame, "save_photo", 2500},
      {kGame, kBridge, "click_camera", 1000}, {kGame, kBridge, "photos", 2000}, {kGame, kBridge, "star_particle", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first.name) + " then " + c.second.name + ", " + c.key);
    // Keys come back in later cases, so both tables are emptied or an earlier case would refuse
    // the first click.
    VHUtils::resetForTests();
    KXUtils::resetForTests();
    EXPECT_TRUE(c.first.accept(c.key, c.interval));
    EXPECT_FALSE(c.first.accept(c.key, c.interval));
    // Half the interval keeps the first throttle's refusal in force. If the two shared a table,
    // the second would refuse here too.
    Clock::advanceMillis(c.interval / 2);
    EXPECT_TRUE(c.second.accept(c.key, c.interval)) << "within the first's interval, once";
    EXPECT_FALSE(c.second.accept(c.key, c.interval));
  }
}

// Voices: "Common:044" and "Common:047" are spoken lines of one second,
// "Common:001" a plain effect of the same length.
class KXVoices : public carnival::test::KXFixture {
 protected:
  void SetUp() override {
    KXFixture::SetUp();
    // The audio engine is shut down before and after each test, so that sounds of one test don't
    // run on into the next.
    engine::AudioEngine::end();
    files->setSearchPaths({scratch()});
    // Short WAV files are written under the names the sound table asks for. Their length of one
    // second is what the times in the tests are measured against.
    for (const char* file : {"sound/Pirra_050.mp3", "sound/Pirra_057.mp3", "sound/Common_001.mp3"})
      carnival::test::writeWav(scratch() + file, 1.0, 1000);
    startScene();
  }
  void TearDown() override {
    // The sound controller is a static object shared by the tests. Passing null spares no sound,
    // so everything is stopped and its records cleared before the engine shuts down.
    CommonSound::sound.stopAllExcept(nullptr);
    CommonSound::sound.clearAllExcept(nullptr);
    engine::AudioEngine::end();
    KXFixture::TearDown();
  }
  static size_t plays(const std::string& path) {
    size_t n = 0;
    // The comparison adds 1 for a play of this path and 0 for any other logged call.
    for (const auto& call : engine::AudioEngine::callLog()) n += call.op == "play" && call.path == path;
    return n;
  }
  // The file played for "Common:044"; the one below belongs to "Common:047". The numbers in key
  // and file name differ, so the log has to be searched by path.
  static constexpr const char* kFirst = "sound/Pirra_050.mp3";
  static constexpr const char* kSecond = "sound/Pirra_057.mp3";
};

TEST_F(KXVoices, WithoutAMinimumOnlyTheLastVoiceStillSoundingRefuses) {
  EXPECT_TRUE(KXUtils::playVoice("Common:044", 0, 0));
  step();
  EXPECT_FALSE(KXUtils::playVoice("Common:047", 0, 0)) << "the first still sounds";
  advance(1.2);
  EXPECT_TRUE(KXUtils::playVoice("Common:047", 0, 0)) << "the first has ended";
  step();
  // The refused attempt must not have reached the engine: the second file was played once, by the
  // later accepted call.
  EXPECT_EQ(plays(kFirst), 1u);
  EXPECT_EQ(plays(kSecond), 1u);
}

TEST_F(KXVoices, TheSharedWindowRefusesAnyVoiceTooSoonEvenWhenTheLastHasEnded) {
  // The last argument is the least time in seconds between voices. The call at 1.2 s is refused by
  // that alone, and the one at 3.2 s is accepted, so the refusal did not start the 3 s afresh.
  EXPECT_TRUE(KXUtils::playVoice("Common:044", 0, 3));
  advance(1.2);  // the first has ended
  EXPECT_FALSE(KXUtils::playVoice("Common:047", 0, 3));
  advance(2);
  EXPECT_TRUE(KXUtils::playVoice("Common:047", 0, 3));
}

TEST_F(KXVoices, AThrottleAcceptedWhileBusyRefusesAndStartsTheWindowAgain) {
  // Accepted at 0. At 0.6 s the window has passed and restarts, but the one-second voice still
  // sounds. At 1.1 s the voice is over, yet only 0.5 s have gone since 0.6, which is not more than
  // the window. At 1.2 s it is 0.6 s, and the voice plays.
  EXPECT_TRUE(KXUtils::playVoice("Common:044", 0, 0.5f));
  advance(0.6);
  EXPECT_FALSE(KXUtils::playVoice("Common:047", 0, 0.5f)) << "the window passed, the voice still sounds";
  advance(0.5);  // the voice has ended, but the window began again 0.5 s ago
  EXPECT_FALSE(KXUtils::playVoice("Common:047", 0, 0.5f));
  advance(0.1);
  EXPECT_TRUE(KXUtils::playVoice("Common:047", 0, 0.5f));
}

TEST_F(KXVoices, OtherSoundsNeverMakeAVoiceBusy) {
  CommonSound::sound.play("Common:001");
  EXPECT_TRUE(KXUtils::playVoice("Common:044", 0, 0)) << "the first voice is never busy";
  advance(1.1);
  // The effect is started again once the first voice is over, so it is the only thing sounding
  // when the second voice is asked for.
  CommonSound::sound.play("Common:001");
  step();
  EXPECT_TRUE(KXUtils::playVoice("Common:047", 0, 0)) << "an effect playing is not a voice";
}

TEST_F(KXVoices, TheVoiceGoesToTheControllerWithItsDelayOnceLoopingNever) {
  EXPECT_TRUE(KXUtils::playVoice("Common:044", 0.5f, 0));
  const auto& records = CommonSound::sound.getConParams();
  ASSERT_EQ(records.count("Common:044"), 1u);
  const ConParam& record = *records.at("Common:044");
  EXPECT_EQ(record.state, 1) << "waiting for its delay";
  EXPECT_FLOAT_EQ(record.delay, 0.5f);
  EXPECT_FALSE(record.loop);
  EXPECT_FLOAT_EQ(record.volume, 1.0f);
  // No time has passed since the call, so the voice exists just as a waiting record and the engine
  // hasn't been asked to play it.
  EXPECT_EQ(plays(kFirst), 0u);
}

// The heading follows from how a node's position changes, so the tests give nodes a steady move
// and read the rotation as time goes by.
class KXHeading : public carnival::test::KXFixture {
 protected:
  void SetUp() override {
    KXFixture::SetUp();
    scene = startScene();
  }
  Node* moving(const Vec2& by, float seconds) {
    Node* node = Node::create();
    node->setPosition(300, 300);
    scene->addChild(node);
    node->runAction(engine::MoveBy::create(seconds, by));
    return node;
  }
  engine::Scene* scene = nullptr;
};

TEST_F(KXHeading, ANodeTurnsToItsMotionForTwentyOneTicksOfOneTwentiethSecond) {
  struct Case {
    const char* what;
    Vec2 by;
    int side;
    float rotation;
  } cases[] = {
      {"up, bottom side", {0, 200}, 3, -180},
      {"up, left side", {0, 200}, 0, -90},
      {"right, right side", {200, 0}, 1, 180},
      {"down, top side", {0, -200}, 2, 180},
      {"a side outside 0 to 3 takes 0", {0, 200}, 9, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The move lasts 2 s, longer than the heading's 1 s, so the ticks end by their own count and
    // not because the node came to rest.
    Node* node = moving(c.by, 2);
    KXUtils::updateAngleWhenMove(node, c.what, c.side, 1);
    advance(0.2);
    EXPECT_NEAR(node->getRotation(), c.rotation, 0.01);
    // One second holds 20 ticks of 0.05 s, and one more is added. At 0.98 s the ticks at 1.00 and
    // 1.05 are still due; at 1.08 s all 21 are done and the tagged action is gone.
    advance(0.78);  // 0.98 s
    EXPECT_NE(node->getActionByTag(KXUtils::kHeadingActionTag), nullptr) << "tick 20 of 21 is still to come";
    advance(0.1);
    EXPECT_EQ(node->getActionByTag(KXUtils::kHeadingActionTag), nullptr);
    node->removeFromParent();
  }
}

TEST_F(KXHeading, AStillNodeKeepsItsRotationAndARestartReplacesTheTicks) {
  // A move by nothing still counts as a running action but gives no direction to turn to.
  Node* node = moving(Vec2(), 2);
  node->setRotation(33);
  KXUtils::updateAngleWhenMove(node, "still", 3, 1);
  advance(0.5);
  EXPECT_EQ(node->getRotation(), 33);
  // The first repeat has about half its ticks left. If the restart did not replace it, three
  // actions would be running.
  KXUtils::updateAngleWhenMove(node, "still", 3, 0.5f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u) << "the move and one heading repeat";
  advance(0.6);
  // Half a second makes 10 + 1 = 11 ticks, the last at 0.55 s, so 0.6 s is enough for the new one
  // to end.
  EXPECT_EQ(node->getActionByTag(KXUtils::kHeadingActionTag), nullptr) << "eleven ticks of the new one";
}

// The functions handed to the scene change write their names into one list, so it shows both which
// ones ran and in what order.
class KXFade : public carnival::test::KXFixture {
 protected:
  void SetUp() override {
    KXFixture::SetUp();
    scene = startScene();
  }
  // The fade layer: the running scene's child at z-order 100.
  Node* cover() const {
    // The layer is found by its z-order, since the scene change hands back no pointer. Null means
    // that it isn't there, or no longer.
    for (Node* child : director()->getRunningScene()->getChildren())
      if (child->getLocalZOrder() == 100) return child;
    return nullptr;
  }
  size_t javaCalls(int code) { return javaSide().callsWithCode(code).size(); }
  engine::Scene* scene = nullptr;
  Strings calls;
};

TEST_F(KXFade, TheSevenStepsRunInOrder) {
  KXUtils::changeScene([this] { calls.push_back("first"); }, [this] { calls.push_back("second"); }, 0.2f);
  EXPECT_EQ(javaCalls(13), 1u) << "the banner is hidden at once";
  // This pointer is used only while the fade runs. At the end cover() is asked again, because the
  // layer may be gone by then.
  Node* layer = cover();
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  EXPECT_EQ(layer->getChildren()[0]->getDisplayedColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(layer->getChildren()[0]->getContentSize(), director()->getWinSize());
  EXPECT_EQ(layer->getChildren()[0]->getDisplayedOpacity(), 0) << "the white follows the layer's opacity";

  advance(0.2);
  EXPECT_LT(layer->getOpacity(), 10);
  // At 0.65 s the fade-in is not yet complete. The first function must wait until the white covers
  // everything, so the change it makes isn't seen.
  advance(0.45);
  EXPECT_TRUE(calls.empty());
  advance(0.1);  // 0.75 s: faded in
  EXPECT_EQ(layer->getOpacity(), 255);
  EXPECT_EQ(layer->getChildren()[0]->getDisplayedOpacity(), 255);
  EXPECT_EQ(calls, Strings{"first"});
  advance(0.5);  // 1.25 s: fading out
  EXPECT_LT(layer->getOpacity(), 255);
  // Code 12 shows the banner and code 13 hid it. It has to stay hidden for as long as the fade is
  // still on.
  EXPECT_EQ(javaCalls(12), 0u);
  advance(0.5);  // 1.75 s
  EXPECT_EQ(calls, (Strings{"first", "second"}));
  EXPECT_EQ(javaCalls(12), 1u) << "the banner is shown again";
  EXPECT_EQ(cover(), nullptr) << "the layer removed itself";
}

TEST_F(KXFade, EmptyFunctionsAreSkippedAndAReplacedSceneRunsNoLaterFunction) {
  KXUtils::changeScene(
      {}, [this] { calls.push_back("second"); }, 0);
  advance(0.8);
  EXPECT_NE(cover(), nullptr);
  // The layer belongs to the old scene, and its remaining steps stop with that scene. So the
  // second function never runs, and the banner is not shown by this scene change either.
  runScene(engine::Scene::create());
  advance(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(javaCalls(12), 0u);

  // Now the other function is empty. The remaining steps must still run to the end, or the layer
  // would stay over the scene.
  KXUtils::changeScene([this] { calls.push_back("first"); }, {}, 0);
  advance(2);
  EXPECT_EQ(calls, Strings{"first"});
  EXPECT_EQ(cover(), nullptr);
}

class KXShuffle : public carnival::test::KXFixture {};

TEST_F(KXShuffle, RangesGiveTheirNumbersInAnOrderSeededFromTheWallClock) {
  EXPECT_EQ(KXUtils::getShuffleVector(3, 3), std::vector<int>{3});
  // A last number below the first gives an empty list.
  EXPECT_TRUE(KXUtils::getShuffleVector(5, 4).empty());
  std::vector<int> identity(12);
  for (int i = 0; i < 12; ++i) identity[static_cast<size_t>(i)] = i + 1;
  bool reordered = false;
  for (int call = 0; call < 5; ++call) {
    std::vector<int> order = KXUtils::getShuffleVector(1, 12);
    // The clock doesn't move between the two calls, so both get the same seed.
    EXPECT_EQ(order, KXUtils::getShuffleVector(1, 12)) << "one clock reading, one order";
    // The comparison has to come before the sort, which destroys the order. A single shuffle may
    // happen to give 1 to 12 in sequence, so only one of the five has to differ.
    reordered = reordered || order != identity;
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, identity);
    // Moving the clock by 17.3 ms gives the next round another seed.
    Clock::advanceSeconds(0.0173);
  }
  EXPECT_TRUE(reordered);
}

TEST_F(KXShuffle, ASeedOfZeroBecomesOne) {
  // Nanoseconds whose low 32 bits are 0 (a seed of 0), and whose low 32
  // bits are 2^31, which the modulus 2^31 - 1 takes to 1.
  Clock::setWallMillis(67108864LL * 26000);
  // 67108864 is 2^26, and a millisecond is 10^6 = 2^6 * 15625 nanoseconds. The product is a
  // multiple of 2^32, so its low 32 bits are 0 whatever the second factor.
  const std::vector<int> fromZero = KXUtils::getShuffleVector(1, 12);
  // 33554432 is 2^25, which makes the nanoseconds a multiple of 2^31. The second factor must be
  // odd: an even one would give a multiple of 2^32 and a seed of 0 again. Here the seed is 1, so
  // equal orders show that 0 was turned into 1.
  Clock::setWallMillis(33554432LL * 52001);
  EXPECT_EQ(fromZero, KXUtils::getShuffleVector(1, 12));
  std::vector<int> identity = fromZero;
  std::sort(identity.begin(), identity.end());
  EXPECT_NE(fromZero, identity) << "a zero seed would give a generator stuck at 0";
}

// Text with n separators gives n + 1 pieces, so "#" gives two empty ones. Empty text is the
// exception and gives no piece at all. A longer separator is matched as a whole, which leaves the
// single colon in "b:c" alone, and an empty or null one leaves the text in one piece.
TEST(KXSplit, PiecesBetweenEverySeparatorWithEmptyPiecesKept) {
  struct Case {
    const char* text;
    const char* separator;
    Strings pieces;
  } cases[] = {
      {"", "#", {}},
      {"a#b#c", "#", {"a", "b", "c"}},
      {"a##b", "#", {"a", "", "b"}},
      {"a#b#", "#", {"a", "b", ""}},
      {"#a", "#", {"", "a"}},
      {"whole", "#", {"whole"}},
      {"#", "#", {"", ""}},
      {"p003_pattern_07", "_", {"p003", "pattern", "07"}},
      {"1,2", ",", {"1", "2"}},
      {"a::b:c", "::", {"a", "b:c"}},
      {"abc", "", {"abc"}},
      {"abc", nullptr, {"abc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(KXUtils::split(c.text, c.separator), c.pieces);
  }
  EXPECT_TRUE(KXUtils::isHdDevice());
}

}  // namespace
