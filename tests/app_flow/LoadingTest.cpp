// The loading scene end to end: switches go through Loading::gotoScene to
// the scenes this binary registers, with the preload events posted through
// the engine's dispatcher as the layout preloader posts them.
#include <set>

#include "SceneFlowFixture.h"
#include "app/PLoader.h"
#include "engine/Clock.h"
#include "engine/GLView.h"
#include "framework/core/VHLayerJson.h"

namespace flow {
namespace {

using Loads = SceneFlowFixture;
// Switches to scene 1, whose preload queues work on the layout preloader's
// worker threads.
using LoadsWithPreloadThreads = SceneFlowFixture;

int64_t nowMs() { return VHUtils::millisecond(); }

TEST_F(LoadsWithPreloadThreads, ASwitchFadesToTheLoadingSceneWaitsForThePreloadsAndShowsTheSceneOnce) {
  int marker = 0;
  Loading* loading = Loading::gotoScene(GameNumber::P001, &marker);
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(Loading::s_isLoading);
  EXPECT_FALSE(QBToolbar::s_backKeyEnabled);
  ASSERT_EQ(javaSide().callsWithCode(20).size(), 1u);  // the cross-promotion button hides

  untilFadedIn();
  EXPECT_EQ(shownLoading(), loading);
  EXPECT_EQ(Loading::s_intoMiniGameCount, 1);
  EXPECT_EQ(javaSide().callsWithCode(135).size(), 1u);  // the cross interstitial
  EXPECT_EQ(probe().loads, 0);                          // the work waits 0.1 s

  advance(Loading::kWorkDelaySeconds + 0.02);
  EXPECT_EQ(probe().loads, 1);
  ASSERT_TRUE(settlePreloads());
  EXPECT_EQ(loading->getPendingCount(), 2);
  EXPECT_NE(loading->getActionByTag(Loading::kWatchdogTag), nullptr);

  postComplete();
  EXPECT_EQ(probe().built[GameNumber::P001], 0);
  postComplete();
  EXPECT_EQ(probe().built[GameNumber::P001], 1);  // built while the loading scene shows
  EXPECT_EQ(probe().lastUserData, &marker);
  EXPECT_EQ(loading->getActionByTag(Loading::kWatchdogTag), nullptr);

  // Late and stray events find the layer gone on.
  postComplete();
  postStart();
  postComplete();
  advance(0.5 + Loading::kFadeSeconds);
  ASSERT_NE(shownScene(), nullptr);
  EXPECT_EQ(shownScene()->game, GameNumber::P001);
  EXPECT_EQ(probe().built[GameNumber::P001], 1);
  EXPECT_FALSE(Loading::s_isLoading);
  EXPECT_TRUE(QBToolbar::s_backKeyEnabled);
}

TEST_F(LoadsWithPreloadThreads, TheWatchdogGoesOnAtTheTenthSecondWithoutACompletionAndALateOneChangesNothing) {
  probe().starts = 1;
  Loading* loading = Loading::gotoScene(GameNumber::P001);
  untilWorkRan();
  ASSERT_EQ(loading->getPendingCount(), 1);

  advance(9.0);
  EXPECT_EQ(loading->getWatchdogTicks(), 9);
  EXPECT_EQ(probe().built[GameNumber::P001], 0);
  EXPECT_FALSE(platform::log::contains("VHUtils", "wait async callback timeout"));
  advance(1.0);
  EXPECT_EQ(probe().built[GameNumber::P001], 1);
  EXPECT_TRUE(platform::log::contains("VHUtils", "operator(): loading error, wait async callback timeout."));

  postComplete();
  advance(2.0);
  EXPECT_EQ(probe().built[GameNumber::P001], 1);
  ASSERT_NE(shownScene(), nullptr);
  EXPECT_EQ(shownScene()->game, GameNumber::P001);
}

TEST_F(LoadsWithPreloadThreads, EachCompletionRestartsTheWatchdog) {
  probe().starts = 3;
  Loading* loading = Loading::gotoScene(GameNumber::P001);
  untilWorkRan();
  for (int i = 0; i < 2; ++i) {
    advance(9.0);
    postComplete();
    EXPECT_EQ(loading->getWatchdogTicks(), 0);
  }
  advance(9.0);
  EXPECT_EQ(probe().built[GameNumber::P001], 0);
  postComplete();
  EXPECT_EQ(probe().built[GameNumber::P001], 1);
}

TEST_F(LoadsWithPreloadThreads, PreloadsThatCompleteInsideTheLoaderBuildTheSceneOnce) {
  probe().completeAtOnce = true;
  Loading::gotoScene(GameNumber::P001);
  untilWorkRan();
  EXPECT_EQ(probe().built[GameNumber::P001], 1);
  advance(0.5 + Loading::kFadeSeconds);
  EXPECT_EQ(shownScene()->game, GameNumber::P001);
  EXPECT_EQ(probe().built[GameNumber::P001], 1);
}

// The wait after the resource loader returns goes by the layout preloader's
// own task count: real preloads are waited for (by their events), while
// hand-made start events without a queued task are not.
TEST_F(LoadsWithPreloadThreads, TheWaitGoesByThePreloadersTaskCount) {
  struct Case {
    const char* name;
    std::vector<std::string> layouts;
    int starts;
    bool waits;
  };
  const Case cases[] = {
      {"two fixture layouts", {"preloader/empty.json", "preloader/shelf.json"}, 0, true},
      {"a missing layout", {"preloader/none.json"}, 0, true},
      {"nothing queued", {}, 0, false},
      {"a start without a task", {}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetProbe();
    Loading::resetForTests();
    probe().layouts = c.layouts;
    probe().starts = c.starts;
    Loading* loading = Loading::gotoScene(GameNumber::P001);
    ASSERT_NE(loading, nullptr);
    untilFadedIn();
    // The frame that runs the work: the preloader takes results off its
    // queue in the scheduler, before the actions of a frame, so nothing
    // queued here can have completed yet when the frame ends.
    for (int i = 0; i < 20 && probe().loads == 0; ++i) step();
    ASSERT_EQ(probe().loads, 1);
    if (!c.waits) {
      EXPECT_EQ(probe().built[GameNumber::P001], 1);
      EXPECT_EQ(loading->getActionByTag(Loading::kWatchdogTag), nullptr);
    } else {
      EXPECT_EQ(probe().built[GameNumber::P001], 0);
      EXPECT_EQ(loading->getPendingCount(), static_cast<int>(c.layouts.size()));
      EXPECT_GE(VHLayerJsonPreload::getInstance()->getTaskCount(), 1);
      EXPECT_NE(loading->getActionByTag(Loading::kWatchdogTag), nullptr);
      ASSERT_TRUE(settlePreloads());
      EXPECT_EQ(probe().layoutsDone, static_cast<int>(c.layouts.size()));
      EXPECT_EQ(probe().built[GameNumber::P001], 1);
      EXPECT_EQ(loading->getPendingCount(), 0);
      EXPECT_EQ(loading->getActionByTag(Loading::kWatchdogTag), nullptr);
    }
    advance(0.5 + Loading::kFadeSeconds + 0.1);
    ASSERT_NE(shownScene(), nullptr);
    EXPECT_EQ(shownScene()->game, GameNumber::P001);
    EXPECT_EQ(probe().built[GameNumber::P001], 1);
    EXPECT_FALSE(platform::log::contains("VHUtils", "wait async callback timeout"));
  }
}

// The fade to the scene starts no sooner than 500 ms after the work began
// (4 s later still for the hammer game).
TEST_F(LoadsWithPreloadThreads, TheSceneShowsNoSoonerThanTheMinimumAfterTheWorkBegan) {
  struct Case {
    GameNumber game;
    double completeAfter;    // seconds after the work began
    double shownAfterBuild;  // seconds from the build to the start of the fade
  };
  const Case cases[] = {
      {GameNumber::P001, 0.2, 0.3},
      {GameNumber::P001, 0.6, 0.0},
      {GameNumber::P008, 0.1, 4.4},  // no preload: built 0.1 s after the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.game));
    probe().starts = 1;
    Loading::resetForTests();
    Loading* loading = Loading::gotoScene(c.game);
    ASSERT_NE(loading, nullptr);
    untilFadedIn();
    const int64_t workBegan = nowMs();
    advance(Loading::kWorkDelaySeconds);
    ASSERT_TRUE(settlePreloads());
    if (c.game == GameNumber::P001) {
      advance(c.completeAfter - Loading::kWorkDelaySeconds);
      postComplete();
    }
    ASSERT_EQ(probe().built[c.game], 1);
    EXPECT_NEAR(static_cast<double>(nowMs() - workBegan) / 1000, c.completeAfter, 0.02);
    // Just before the fade is due the loading layer still shows.
    if (c.shownAfterBuild > 0.05) {
      advance(c.shownAfterBuild - 0.05);
      EXPECT_TRUE(Loading::s_isLoading);
    }
    advance(0.1);
    EXPECT_FALSE(Loading::s_isLoading);
    untilFadedIn();
    ASSERT_NE(shownScene(), nullptr);
    EXPECT_EQ(shownScene()->game, c.game);
    probe().built.clear();
  }
}

TEST_F(Loads, ASwitchDuringASwitchIsIgnoredWithALogLine) {
  ASSERT_NE(Loading::gotoScene(GameNumber::P008), nullptr);
  advance(0.3);
  EXPECT_EQ(Loading::gotoScene(GameNumber::P014), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "gotoScene(14): a change of scene is under way, ignored"));
  advance(Loading::kFadeSeconds + 0.1 + Loading::kHammerExtraSeconds + 0.5 + Loading::kFadeSeconds);
  EXPECT_EQ(shownScene()->game, GameNumber::P008);
  EXPECT_EQ(probe().built[GameNumber::P014], 0);
}

TEST_F(Loads, UnregisteredAndFailingScenesOpenTheHub) {
  struct Case {
    GameNumber asked;
    const char* logged;
  };
  const Case cases[] = {
      {GameNumber::P002, "scene 2 is not registered: opening scene 14 instead"},
      {GameNumber::P025, "scene 25 failed to initialise"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    Loading::resetForTests();
    probe().built.clear();
    ASSERT_NE(Loading::gotoScene(c.asked), nullptr);
    advance(Loading::kFadeSeconds + 0.1 + 0.5 + Loading::kFadeSeconds + 0.1);
    EXPECT_TRUE(platform::log::contains("VHUtils", c.logged));
    ASSERT_NE(shownScene(), nullptr);
    EXPECT_EQ(shownScene()->game, GameNumber::P014);
    EXPECT_EQ(probe().built[GameNumber::P014], 1);
    EXPECT_FALSE(Loading::s_isLoading);
    EXPECT_TRUE(QBToolbar::s_backKeyEnabled);
  }
}

TEST_F(Loads, TheFirstRegistrationOfANumberStays) {
  const PLoader* hub = PLoader::getLoader(GameNumber::P014);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->getAsyncLoadSceneSelector(), nullptr);
  EXPECT_EQ(PLoader::getLoader(GameNumber::P003), nullptr);
  engine::Node* node = hub->getCreateSceneSelector()(nullptr);
  ASSERT_NE(asFlowScene(node), nullptr);
  EXPECT_EQ(asFlowScene(node)->game, GameNumber::P014);
}

// The hub shows the cross interstitial after one or two mini-game entries,
// the store interstitial at "entering the hub" after three.
TEST_F(Loads, EnteringTheHubAfterThreeMiniGamesShowsTheStoreInterstitial) {
  struct Case {
    int entries;
    size_t crossShown;  // action 135 on entering the hub
    size_t storeShown;  // action 31 with location 3
    int countAfter;
  };
  const Case cases[] = {{1, 1, 0, 1}, {2, 1, 0, 2}, {3, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    Loading::s_intoMiniGameCount = c.entries;
    javaSide().clearCalls();
    Loading::resetForTests();
    Loading::s_intoMiniGameCount = c.entries;
    Loading::gotoScene(GameNumber::P014);
    untilFadedIn();
    EXPECT_EQ(javaSide().callsWithCode(135).size(), c.crossShown);
    const auto store = javaSide().callsWithCode(31);
    ASSERT_EQ(store.size(), c.storeShown);
    if (!store.empty()) {
      EXPECT_EQ(store[0].text, "3");
    }
    EXPECT_EQ(Loading::s_intoMiniGameCount, c.countAfter);
    advance(0.1 + 0.5 + Loading::kFadeSeconds);
  }
}

TEST_F(Loads, StepScenesAndTheMaskMenuDoNotCount) {
  for (int n = 1; n <= 25; ++n) {
    const bool counted = (n >= 1 && n <= 5) || (n >= 7 && n <= 12) || n == 23;
    EXPECT_EQ(Loading::countsAsMiniGame(static_cast<GameNumber>(n)), counted) << n;
  }
}

TEST_F(Loads, SoundGroupsByGameNumber) {
  const std::pair<int, const char*> groups[] = {
      {1, "P001"},  {6, "P006"},  {8, "P008"},  {13, nullptr}, {14, "Home"}, {15, "P007"},
      {17, "P011"}, {19, "P010"}, {22, "P004"}, {23, "P006"},  {24, "P006"}, {25, nullptr},
  };
  for (const auto& [n, group] : groups) {
    const char* got = Loading::soundGroupOf(static_cast<GameNumber>(n));
    if (!group) {
      EXPECT_EQ(got, nullptr) << n;
    } else {
      ASSERT_NE(got, nullptr) << n;
      EXPECT_STREQ(got, group) << n;
    }
  }
}

TEST_F(Loads, ThreeDifferentPetsOutOfTwelve) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    std::srand(seed);
    const auto pets = Loading::drawPets();
    const std::set<int> distinct(pets.begin(), pets.end());
    EXPECT_EQ(distinct.size(), 3u) << seed;
    for (int pet : pets) {
      EXPECT_GE(pet, 1);
      EXPECT_LE(pet, 12);
    }
  }
}

TEST_F(Loads, TheLoadingLayerCoversAWideWindowsSides) {
  engine::GLView* view = engine::GLView::create("test");
  view->setFrameSize(1600, 768);
  view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
  director()->setOpenGLView(view);

  Loading* loading = Loading::create(GameNumber::P014, nullptr, Loading::kPhaseLoad);
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(loading->getLoadingLayout(), nullptr);
  EXPECT_FLOAT_EQ(loading->getLoadingLayout()->getPosition().x, 800);
  EXPECT_FLOAT_EQ(loading->getLoadingLayout()->getPosition().y, 0);

  std::vector<engine::Rect> bars;
  for (engine::Node* child : loading->getChildren())
    if (child->getLocalZOrder() == 999999) bars.push_back(child->getBoundingBox());
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0], engine::Rect(0, 0, 118.5f, 768));
  EXPECT_EQ(bars[1], engine::Rect(1600 - 118.5f, 0, 118.5f, 768));
}

}  // namespace
}  // namespace flow
