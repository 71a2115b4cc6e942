// The Java entry: texture purge, Java events, the dispatcher, start-up flags.
#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "LogCapture.h"
#include "engine/UserSettings.h"

using carnival::test::BridgeFixture;

namespace {

// Counts what a call from the Java side sets off: texture purges, sound pauses and resumes, and
// answers that get through to the stored callback.
class JavaEntry : public BridgeFixture {
 protected:
  int purges = 0;
  int soundPauses = 0, soundResumes = 0;
  int replies = 0;
  void SetUp() override {
    BridgeFixture::SetUp();
    engine::Director::getInstance()->addPurgeHook([this] { ++purges; });
    VHUtils::setGameSoundHooks({[this] { ++soundPauses; }, [this] { ++soundResumes; }});
    // A callback stays stored for the whole test, so an answer that wrongly takes the reply path
    // is counted and not silently dropped. The counter is zeroed only after the Java side's own
    // answer has had time to arrive.
    VHUtils::callaction_void_callback(3, 0, "", [this](int, const char*) { ++replies; });
    javaSide().clearCalls();
    step(3);  // the Java side's own answer to the dialog
    replies = 0;
  }
};

TEST_F(JavaEntry, Code56PostsTheNamedEventWithAValueOfTheRest) {
  // The text is cut at its first comma: "qbGiftNotif,a,b" gives the name "qbGiftNotif" and the
  // value "a,b". An empty value is allowed, but without a comma or without a name nothing is
  // posted.
  struct Case {
    const char* text;
    const char* name;  // null: nothing posted
    const char* value;
  } cases[] = {
      {"qbGiftNotif,3", "qbGiftNotif", "3"},     {"qbGiftNotif,", "qbGiftNotif", ""},
      {"qbGiftNotif,a,b", "qbGiftNotif", "a,b"}, {",3", nullptr, nullptr},
      {"qbGiftNotif", nullptr, nullptr},         {"", nullptr, nullptr},
  };
  listen("qbGiftNotif");
  for (const Case& c : cases) {
    posted.clear();
    // The event is checked with no tick in between, so code 56 must post during the call itself,
    // unlike the dispatcher's events, which wait a tenth of a second.
    javaCalls(0, c.text, 56);
    if (c.name) {
      ASSERT_EQ(posted.size(), 1u) << c.text;
      EXPECT_EQ(posted[0].name, c.name) << c.text;
      EXPECT_EQ(posted[0].data, c.value) << c.text;
    } else {
      EXPECT_TRUE(posted.empty()) << c.text;
    }
    step(2);
    EXPECT_EQ(replies, 0) << "code 56 never reaches the reply path: " << c.text;
  }
}

TEST_F(JavaEntry, Code56CannotPostTheNativeSidesOwnEvents) {
  // Their listeners read other kinds of data than a value object.
  const char* names[] = {"qbMoreGameEvent", "AsyncPreloadStartNotification", "AsyncPreloadCompleteNotification",
                         "star_change_notify", "qb5StarsRateClosedNotif"};
  for (const char* name : names) {
    // This listener would read the data as plain characters, as the real ones may, so a value
    // object posted under such a name would be misread.
    listen(name, Payload::C_TEXT);
    // Cleared for each name, so the log line found below must come from this call.
    platform::log::clearCapture();
    javaCalls(0, std::string(name) + ",show", 56);
    EXPECT_TRUE(posted.empty()) << name;
    EXPECT_TRUE(platform::log::contains("VHUtils", name)) << name;
  }
}

TEST_F(JavaEntry, Type15OnlyPurgesTextures) {
  listen("qbGiftNotif");
  // With type 0 these codes would post an event, end the engine, answer the callback and pause the
  // sound. With type 15 each adds one purge and nothing else, hence 4 purges for 4 calls.
  for (int code : {56, 16, 3, 119}) {
    javaCalls(15, "qbGiftNotif,1", code);
    // Ten ticks outlast the 0.1 s delay, so a delayed event would have fired by the checks below.
    step(10);
  }
  EXPECT_EQ(purges, 4);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(replies, 0);
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
  EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
  EXPECT_EQ(soundPauses, 0);
}

TEST_F(JavaEntry, DispatcherConsumesItsCodesAndPostsTheirEventsAfterATenthOfASecond) {
  struct Case {
    int code;
    const char* event;  // null: none
    Payload kind;
    const char* data;
    bool consumed;
  } cases[] = {
      {68, "qbMoreGameEvent", Payload::C_TEXT, "show", true},
      {69, "qbMoreGameEvent", Payload::C_TEXT, "close", true},
      {70, "qbMoreGameEvent", Payload::C_TEXT, "selected", true},
      {121, "qbInterstitialFailNotif", Payload::VALUE, "txt", true},
      {122, "qbAdsClick", Payload::VALUE, "txt", true},
      {141, "qbFeedListShowNotif", Payload::VALUE, "txt", true},
      {142, "qbFeedListHideNotif", Payload::VALUE, "txt", true},
      {76, nullptr, Payload::VALUE, nullptr, true},
      {94, nullptr, Payload::VALUE, nullptr, true},
      {95, nullptr, Payload::VALUE, nullptr, true},
      {3, nullptr, Payload::VALUE, nullptr, false},
      {6003, nullptr, Payload::VALUE, nullptr, false},
  };
  for (const Case& c : cases) {
    // Codes 68, 69 and 70 share one event name. If the listeners were left to pile up, the event
    // of code 69 would be recorded twice.
    engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
    posted.clear();
    replies = 0;
    if (c.event) listen(c.event, c.kind);
    javaCalls(0, "txt", c.code);
    // The delay runs out on the sixth tick: five ticks must show nothing, and one more must bring
    // the event.
    step(5);
    EXPECT_TRUE(posted.empty()) << c.code << ": not before 0.1 s";
    step(1);
    if (c.event) {
      ASSERT_EQ(posted.size(), 1u) << c.code;
      EXPECT_EQ(posted[0].data, c.data) << c.code;
    }
    step(10);
    // Codes 3 and 6003 are not the dispatcher's, so each goes on to the stored callback exactly
    // once.
    EXPECT_EQ(replies, c.consumed ? 0 : 1) << c.code;
  }
  // Totals over the whole table: the cases together pause the sound once and resume it twice. The
  // loop does not check which code does which.
  EXPECT_EQ(soundPauses, 1);
  EXPECT_EQ(soundResumes, 2);
}

TEST_F(JavaEntry, Code16EndsTheEngine) {
  javaCalls(0, "", 16);
  // Checked before any tick, so the end must take effect within the call.
  EXPECT_TRUE(engine::Director::getInstance()->isEnded());
  step(2);
  EXPECT_EQ(replies, 0);
}

TEST_F(JavaEntry, FullScreenAdStopsTheFrameLoopAndItsEventsFireAfterTheRestart) {
  listen("qbInterstitialStartedNotif");
  listen("qbInterstitialClosedNotif");
  engine::Director* director = engine::Director::getInstance();

  javaCalls(0, "chartboost", 119);
  EXPECT_EQ(soundPauses, 1);
  EXPECT_FALSE(director->isAnimating());
  uint64_t stoppedAt = director->getTotalFrames();
  // The delay of the first event counts frame time. With the loop stopped, two seconds pass
  // without using up any of its 0.1 s.
  advance(2.0);
  EXPECT_EQ(director->getTotalFrames(), stoppedAt) << "no frames while the ad shows";
  EXPECT_TRUE(posted.empty());

  // The ad closes: the Java side posts 120, which reaches the entry although
  // the frame loop is stopped.
  javaSide().post({0, "chartboost", 120});
  step(1);
  EXPECT_TRUE(director->isAnimating());
  EXPECT_EQ(soundResumes, 1);
  step(7);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].name, "qbInterstitialStartedNotif");
  EXPECT_EQ(posted[1].name, "qbInterstitialClosedNotif");
  EXPECT_EQ(posted[0].data, "chartboost");
  EXPECT_EQ(posted[0].frame, posted[1].frame) << "both fire 0.1 s of frame time after the restart";
  // Measured from the frame where the loop stopped, so the time spent in the ad must not show up
  // as frames.
  EXPECT_LE(posted[0].frame - stoppedAt, 7u);
  EXPECT_EQ(replies, 0);
}

TEST_F(JavaEntry, PermissionResultReportsTheListRequestedWhenItArrived) {
  listen("qbAndroidPermissionNotif");
  struct Case {
    std::vector<AndroidPermission> requested;
    const char* result;
    const char* data;
  } cases[] = {
      {{3, 12, 7}, "Y", "3,12,7"},
      {{3}, "N", ""},
      {{}, "Y", ""},
  };
  for (const Case& c : cases) {
    posted.clear();
    VHUtils::permissionListCache = c.requested;
    javaCalls(0, c.result, 6002);
    // The cache is changed after the result arrives but before the delayed event fires. Getting
    // "3,12,7" and not "99" shows that the list is taken on arrival.
    VHUtils::permissionListCache = {99};  // a later request does not change this result
    advance(0.1);
    ASSERT_EQ(posted.size(), 1u) << c.result;
    EXPECT_EQ(posted[0].data, c.data) << c.result;
  }
}

// Both flags are read with a default of true, so a false here is a value that was really stored.
// The first flag still reads true during the first launch and false from the second on, while the
// second flag is false from the first launch.
TEST_F(JavaEntry, StartAdvancesTheFirstRunFlagsOncePerLaunch) {
  engine::UserSettings* settings = engine::UserSettings::getInstance();
  struct Launch {
    bool firstRun;
    bool installRun;
  } launches[] = {{true, false}, {false, false}, {false, false}};
  for (const Launch& launch : launches) {
    // Resets the bridge but not the settings, which have to carry over from one launch to the
    // next.
    VHUtils::resetForTests();  // a new process
    VHUtils::start();
    // The repeated call must change nothing: if it advanced the flags again, the first launch
    // would already read false for the first one.
    VHUtils::start();
    EXPECT_TRUE(settings->unflushedKeys().empty());
    EXPECT_EQ(settings->getBoolForKey("isFirstRunAfterInstall", true), launch.firstRun);
    EXPECT_EQ(settings->getBoolForKey("isFirstRunAfterInstall2", true), launch.installRun);
  }
}

}  // namespace
