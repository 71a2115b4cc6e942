// The application object: launch, the splash's hand-over to the welcome
// scene, and the absences in the background.
#include "SceneFlowFixture.h"
#include "app/AppDelegate.h"
#include "app/Splash.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Scheduler.h"
#include "engine/UserSettings.h"

namespace flow {
namespace {

// Drives a real application object through launch, splash and returns from the background, with
// the clock and the Java side under the test's control. What the application does is read from
// numbered calls recorded on the Java side, from the log and from the scheduler. Launching creates
// the first scene itself, so set-up clears the director, and the tests that run several cases
// clear it again before each one.
class App : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    // Both flags are globals and would carry over from an earlier test.
    g_is5StarsRate = false;
    g_isGameInBackGround = false;
    // The launch runs its own first scene.
    engine::Director::resetInstance();
  }
  void launch(const char* store = "GooglePlay") {
    // The store has to be set before the launch, whose log line, ads and later resume decisions
    // depend on it.
    javaSide().settings().storeName = store;
    ASSERT_TRUE(m_app.applicationDidFinishLaunching());
  }
  // Away for `ms` virtual milliseconds with the frames stopped.
  void away(int64_t ms) {
    m_app.applicationDidEnterBackground();
    engine::Clock::advanceMillis(ms);
    m_app.applicationWillEnterForeground();
  }
  // Looks for the timer by its key and its target, so a timer of the same name on another object
  // does not count.
  bool sessionResumeScheduled() {
    return director()->getScheduler()->isScheduled("onSessionResumeTimer", &m_app.sessionTimer());
  }
  AppDelegate m_app;
};

TEST_F(App, LaunchFixesTheDesignResolutionAndRunsTheSplash) {
  launch();
  engine::GLView* view = director()->getOpenGLView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getViewName(), "Tovra Game");
  EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_HEIGHT);
  EXPECT_FLOAT_EQ(TO_SCALE_WIDTH, 1.0f);
  EXPECT_FLOAT_EQ(TO_SCALE_HEIGHT, 1.0f);
  EXPECT_FALSE(director()->isDisplayStats());
  // The launch only hands the splash to the director; it is on stage after the next frame.
  step();
  EXPECT_NE(dynamic_cast<Splash*>(stageLayer()), nullptr);
  EXPECT_EQ(javaSide().callsWithCode(89).size(), 1u);   // cross-promotion events on
  EXPECT_EQ(javaSide().callsWithCode(136).size(), 1u);  // native version 2
  EXPECT_EQ(javaSide().callsWithCode(136)[0].text, "2");
  EXPECT_TRUE(platform::log::contains("VHUtils", "applicationDidFinishLaunching: -- APP TARGET Google --"));
  const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
  ASSERT_FALSE(paths.empty());
  EXPECT_NE(paths.front().find("zh-cn/"), std::string::npos);
  // The session work 2.0 s after launch.
  advance(2.1);
  EXPECT_EQ(javaSide().callsWithCode(21).size(), 1u);
  EXPECT_EQ(javaSide().callsWithCode(22).size(), 1u);
}

// The design height stays 768, so a 2:1 window gives a design width of 1536, and the 1363 wide
// play frame yields about 0.887. The height scale remains 1.
TEST_F(App, OnATwoToOneWindowTheFrameScaleIsTheFrameOverTheDesignWidth) {
  engine::GLView* view = engine::GLView::create("device");
  view->setFrameSize(2048, 1024);
  // Set before the launch, which then has to work with this view and its size.
  director()->setOpenGLView(view);
  launch();
  EXPECT_FLOAT_EQ(TO_SCALE_WIDTH, 1363.0f / 1536.0f);
  EXPECT_FLOAT_EQ(TO_SCALE_HEIGHT, 1.0f);
}

TEST_F(App, TheChinaTelecomStoreHasNoAds) {
  launch("China_Telecom");
  EXPECT_TRUE(VHUtils::isAdsDisabled());
}

TEST_F(App, GLContextAttributes) {
  m_app.initGLContextAttrs();
  const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
  EXPECT_EQ(attrs.redBits, 8);
  EXPECT_EQ(attrs.greenBits, 8);
  EXPECT_EQ(attrs.blueBits, 8);
  EXPECT_EQ(attrs.alphaBits, 8);
  EXPECT_EQ(attrs.depthBits, 24);
  EXPECT_EQ(attrs.stencilBits, 8);
}

// The welcome scene is built one frame after the splash entered and replaces
// it no sooner than 3000 ms after the splash's initialiser, or at once when
// its build took longer.
TEST_F(App, SplashHandsOverToTheWelcomeScene) {
  struct Case {
    int64_t buildMs;
    bool shownInTheBuildFrame;
  };
  // A 10 ms build has to wait out the 3000 ms; a 4000 ms build has already used them up, so the
  // welcome scene is shown in the build frame itself.
  const Case cases[] = {{10, false}, {4000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buildMs);
    engine::Director::resetInstance();
    javaSide().clearCalls();
    probe().built.clear();
    probe().welcomeBuildMs = c.buildMs;
    engine::Scene* scene = Splash::createScene();
    auto* splash = dynamic_cast<Splash*>(scene->getChildren().front());
    ASSERT_NE(splash, nullptr);
    // The wait is counted from this moment, not from the first frame of the splash.
    const int64_t start = splash->getStartTime();
    runScene(scene);
    // Entering the splash builds nothing yet; the build comes with the next frame.
    EXPECT_EQ(probe().built[GameNumber::P013], 0);
    step();
    EXPECT_EQ(probe().built[GameNumber::P013], 1);
    // Call 14 marks the hand-over, so its absence means that the splash is still waiting.
    EXPECT_EQ(javaSide().callsWithCode(14).empty(), !c.shownInTheBuildFrame);
    int64_t shownAt = -1;
    // The limit of 400 frames is far more than 3000 ms needs and lets a hand-over that doesn't
    // come fail instead of looping on. The look comes before the step, since the slow build has
    // already made the call.
    for (int i = 0; i < 400 && shownAt < 0; ++i) {
      if (!javaSide().callsWithCode(14).empty())
        shownAt = VHUtils::millisecond();
      else
        step();
    }
    ASSERT_GE(shownAt, 0);
    // No sooner than 3000 ms, and in the first frame that may show it.
    EXPECT_GE(shownAt - start, 3000);
    if (!c.shownInTheBuildFrame) {
      // 17 ms is one frame at 60 per second, rounded up.
      EXPECT_LT(shownAt - start, 3000 + 17);
    }
    step();
    ASSERT_NE(shownScene(), nullptr);
    EXPECT_EQ(shownScene()->game, GameNumber::P013);
    // Still one: waiting must not build the scene a second time.
    EXPECT_EQ(probe().built[GameNumber::P013], 1);
    EXPECT_EQ(javaSide().callsWithCode(14).size(), 1u);
    EXPECT_EQ(javaSide().callsWithCode(14)[0].text, "");
  }
}

// An absence of 90000 ms or more resumes the session (interstitial and the
// session work 2 s later); after the store's rating page an absence above
// 4999 ms posts "qb5StarsRateClosedNotif". YunOS never resumes.
TEST_F(App, AbsencesDecideOnTheResumeAndTheRatingEvent) {
  struct Case {
    const char* store;
    int64_t ms;
    bool rated;
    bool resumes;
    bool rateEvent;
  };
  // The times stand in pairs on either side of a limit: 89999 and 90000 for the resume, 4999 and
  // 5000 for the rating event.
  const Case cases[] = {
      {"GooglePlay", 89999, false, false, false}, {"GooglePlay", 90000, false, true, false},
      {"GooglePlay", 4999, true, false, false},   {"GooglePlay", 5000, true, false, true},
      {"YunOS", 90000, false, false, false},      {"YunOS", 5000, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.store) + " " + std::to_string(c.ms));
    engine::Director::resetInstance();
    VHUtils::resetServicesForTests();
    // The log has to be emptied per case, or the "less than" line of an earlier case would satisfy
    // the check at the end.
    platform::log::clearCapture();
    launch(c.store);
    step();
    // Drops the calls made during the launch, so that only those of the return are counted.
    javaSide().clearCalls();
    int rateEvents = 0;
    director()->getEventDispatcher()->addCustomEventListener(AppDelegate::kRateClosedEvent,
                                                             [&](engine::EventCustom*) { ++rateEvents; });
    // Set after the launch and just before leaving, as if the rating page had been opened. The
    // return must clear it even when the absence was too short for the event.
    g_is5StarsRate = c.rated;
    m_app.applicationDidEnterBackground();
    EXPECT_TRUE(g_isGameInBackGround);
    EXPECT_FALSE(director()->isAnimating());
    engine::Clock::advanceMillis(c.ms);
    m_app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(g_isGameInBackGround);
    EXPECT_FALSE(g_is5StarsRate);
    EXPECT_EQ(rateEvents, c.rateEvent ? 1 : 0);
    EXPECT_EQ(javaSide().callsWithCode(31).size(), c.resumes ? 1u : 0u);
    if (c.resumes) {
      EXPECT_EQ(javaSide().callsWithCode(31)[0].text, "2");
    }
    EXPECT_EQ(sessionResumeScheduled(), c.resumes);
    // This line depends on the time alone. YunOS at 90000 ms does not resume, yet it does not
    // write the line either.
    EXPECT_EQ(platform::log::contains("VHUtils", "applicationWillEnterForeground: session resume less than: 90000"),
              c.ms < 90000);
  }
}

// There is no call for entering the background here, so the launch itself must have set the time
// to measure from: 100000 ms is over the limit of 90000.
TEST_F(App, TheFirstReturnIsMeasuredFromTheLaunch) {
  launch();
  engine::Clock::advanceMillis(100000);
  m_app.applicationWillEnterForeground();
  EXPECT_TRUE(sessionResumeScheduled());
}

// The comparison is case-sensitive, and an unknown or null event gives a null pointer, which a
// caller has to test before playing.
TEST_F(App, MoreGameEventsPlayTheirSounds) {
  EXPECT_STREQ(AppDelegate::moreGameEventSound("show"), "Common:popup");
  EXPECT_STREQ(AppDelegate::moreGameEventSound("close"), "Common:close");
  EXPECT_STREQ(AppDelegate::moreGameEventSound("selected"), "Common:button");
  EXPECT_EQ(AppDelegate::moreGameEventSound("Selected"), nullptr);
  EXPECT_EQ(AppDelegate::moreGameEventSound(nullptr), nullptr);
}

// Valid numbers run from 1 to 12. Those next to the range, 0 and 13, give an empty string and not
// null, so the result can be joined to a path directly.
TEST_F(App, LanguageFolders) {
  EXPECT_STREQ(AppDelegate::languageFolder(1), "zh-cn/");
  EXPECT_STREQ(AppDelegate::languageFolder(12), "ar-sa/");
  EXPECT_STREQ(AppDelegate::languageFolder(0), "");
  EXPECT_STREQ(AppDelegate::languageFolder(13), "");
}

}  // namespace
}  // namespace flow
