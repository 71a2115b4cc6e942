// The welcome scene built through its registration on the bundled title
// screen and story, with the small street of the hub fixture inside it: the
// title screen, play, the three pages on their timeline, a skip, the
// hand-over to the hub, the store and channel differences and the back key.
#include <functional>
#include <set>
#include <string>

#include "HubFixture.h"
#include "app/DataManager.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "config/AppSettings.h"
#include "config/ConfigLanguageSetting.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBToolbar.h"
#include "game/common/KXScrollLayer.h"
#include "game/common/Model.h"
#include "game/hub/P013.h"
#include "game/hub/P014.h"
#include "support/Input.h"
#include "support/NodeQueries.h"

namespace carnival::test {
namespace {

constexpr double kFrame = 1.0 / 60;
// The duration of the bundled "play.plist".
constexpr double kPlayParticle = 1.0;

class Welcome : public HubFixture {
 protected:
  // The welcome scene through its registration, on stage, entered.
  P013* openWelcome() { return dynamic_cast<P013*>(openScene(GameNumber::P013)); }
  P013* welcome() const {
    engine::Scene* scene = director()->getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<P013*>(scene->getChildren().front()) : nullptr;
  }
  void tapPlay() { tap(worldOf(welcome()->getPlayButton())); }
  void tapSkip() { tap(worldOf(welcome()->getSkipButton())); }
  std::vector<std::string> analytics() const {
    std::vector<std::string> texts;
    for (const auto& call : const_cast<Welcome*>(this)->javaSide().callsWithCode(43)) texts.push_back(call.text);
    return texts;
  }
  static int stored(const char* key) { return engine::UserSettings::getInstance()->getIntegerForKey(key, 0); }
  // Stops of the sounds started from a file (by its file name).
  static int stops(const std::string& file) {
    std::set<int> ids;
    int n = 0;
    for (const engine::AudioEngine::Call& call : engine::AudioEngine::callLog()) {
      if (call.op == "play" && call.path.find(file) != std::string::npos) ids.insert(call.id);
      if (call.op == "stop" && ids.count(call.id)) ++n;
    }
    return n;
  }
};

TEST_F(Welcome, TheTitleScreenHoldsTheHubHiddenAndPirraInTheTitleOutfit) {
  P013* scene = openWelcome();
  ASSERT_NE(scene, nullptr);
  P014* hub = scene->getHub();
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(hub->isVisible());
  EXPECT_TRUE(P014::s_initFromWelcome);
  // The hub's car waits off the left edge; its chain has not started.
  EXPECT_LT(hub->carWorldX() + hub->carWidth() / 2, 0);
  EXPECT_EQ(plays("Common_045.mp3"), 0);
  EXPECT_EQ(scene->getIntroPage(), 0);
  EXPECT_FALSE(scene->getIntroLayer()->isVisible());
  EXPECT_EQ(scene->getSkipButton()->getOpacity(), 0);
  EXPECT_FALSE(scene->getSkipButton()->isEnabled());
  EXPECT_FALSE(scene->sceneJson->getSubNode("songshenCN")->isVisible());
  EXPECT_EQ(scene->getMask()->getOpacity(), 0);
  EXPECT_EQ(plays("homepage4.mp3"), 1);
  // Without a saved outfit: items 5 of dress, crown and shoes.
  Model* pirra = scene->getTitleModel();
  ASSERT_NE(pirra, nullptr);
  for (const char* category : {"pirra_dress", "pirra_crown", "pirra_shoes"})
    EXPECT_EQ(pirra->getCategorySelectedIndex(category), 5) << category;
  EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(engine::FileUtils::getInstance()->getWritablePath() +
                                                             P013::kOutfitFile));
  // The toolbar starts 80 below its place and is back 1 s after the entry;
  // the logo opens on entering, then idles.
  VHSkeletonAnimation* logo = scene->sceneJson->getSubSkeleton("logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_FLOAT_EQ(scene->getToolbar()->getPositionY(), -80);
  step();
  EXPECT_EQ(logo->getPlayingAnimationName(), "aniAction");
  advance(1.05);
  EXPECT_FLOAT_EQ(scene->getToolbar()->getPositionY(), 0);
  EXPECT_EQ(logo->getPlayingAnimationName(), "aniIdle");
  EXPECT_NE(scene->getToolbar()->getButtonByTag(P013::kInfoTag), nullptr);
  EXPECT_NE(scene->getToolbar()->getButtonByTag(P013::kPrivacyTag), nullptr);
  EXPECT_NE(scene->getToolbar()->getButtonByTag(QBToolbar::kMusicButtonTag), nullptr);
  EXPECT_EQ(scene->getMoreSprite(), nullptr);
  // The settings sprite asks the Java side for its page.
  tap(worldOf(scene->getSettingsSprite()));
  EXPECT_EQ(javaSide().callsWithCode(P013::kActionSettings).size(), 1u);
}

TEST_F(Welcome, ASavedOutfitStaysOnThroughTheTitleScreenAndTheHandOver) {
  engine::ValueMap outfit;
  outfit["pirra_dress"] = engine::Value(2);
  outfit["pirra_crown"] = engine::Value(3);
  ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(
      outfit, engine::FileUtils::getInstance()->getWritablePath() + P013::kOutfitFile));
  P013* scene = openWelcome();
  ASSERT_NE(scene, nullptr);
  Model* pirra = scene->getTitleModel();
  ASSERT_NE(pirra, nullptr);
  EXPECT_EQ(pirra->getCategorySelectedIndex("pirra_dress"), 2);
  EXPECT_EQ(pirra->getCategorySelectedIndex("pirra_crown"), 3);
  engine::RefPtr<Model> keep(pirra);
  tapPlay();
  advance(3);
  tapSkip();
  advance(0.4);
  // The model has gone with the welcome layer, in its own clothes.
  EXPECT_EQ(scene->getWelcomeLayer(), nullptr);
  EXPECT_EQ(pirra->getCategorySelectedIndex("pirra_dress"), 2);
  EXPECT_EQ(pirra->getCategorySelectedIndex("pirra_crown"), 3);
}

TEST_F(Welcome, TheStoryWatchedToItsEndRunsOnItsTimelineAndHandsOverToTheHub) {
  P013* scene = openWelcome();
  ASSERT_NE(scene, nullptr);
  advance(1);
  tapPlay();
  EXPECT_EQ(stored("start_animation_times"), 1);
  EXPECT_FALSE(scene->getPlayButton()->isEnabled());
  EXPECT_EQ(plays("button1.mp3"), 1);
  // Play can start the story once.
  tapPlay();
  EXPECT_EQ(plays("button1.mp3"), 1);

  const double shown = until([&] { return scene->getIntroLayer()->isVisible(); });
  EXPECT_NEAR(shown, kPlayParticle + 1.3, 2 * kFrame);
  const double page1 = shown + until([&] { return scene->getIntroPage() == 2; });
  EXPECT_NEAR(page1, kPlayParticle + 1.6, 2 * kFrame);
  EXPECT_EQ(plays("homepage1.mp3"), 1);
  advance(1.35);
  EXPECT_EQ(plays("homepage1.mp3"), 2);  // again 1.3 s later
  EXPECT_EQ(plays("Voice_001.mp3"), 1);  // the title 0.5 s in
  const double page2 = page1 + 1.35 + until([&] { return scene->getIntroPage() == 3; });
  EXPECT_NEAR(page2 - page1, 3.7, 2 * kFrame);
  EXPECT_TRUE(scene->getIntroLayer()->getSubNode("002")->isVisible());
  EXPECT_TRUE(scene->getIntroLayer()->getSubNode("bg_002")->isVisible());
  EXPECT_FALSE(scene->getIntroLayer()->getSubNode("bg_001")->isVisible());
  EXPECT_FALSE(scene->getWelcomeLayer()->isVisible());
  advance(1);
  EXPECT_EQ(plays("Common_040.mp3"), 4);  // four plays of page 2's voice
  const double page3 = page2 + 1 + until([&] { return scene->getIntroPage() == 4; });
  EXPECT_NEAR(page3 - page2, 3.8, 2 * kFrame);
  EXPECT_FALSE(scene->getIntroLayer()->getSubNode("002")->isVisible());
  EXPECT_TRUE(scene->getIntroLayer()->getSubNode("bg_003")->isVisible());

  const double end = page3 + until([&] { return scene->getIntroPage() == P013::kFinalPage; });
  EXPECT_NEAR(end - page3, 4.8, 2 * kFrame);
  EXPECT_TRUE(scene->getHub()->isVisible());
  EXPECT_FALSE(scene->getHub()->isEnabled());
  EXPECT_EQ(plays("homepage3.mp3"), 1);
  EXPECT_EQ(plays("Voice_002.mp3"), 1);
  // Watched to the end: the skip count as it was.
  EXPECT_EQ(analytics(), std::vector<std::string>{"animation,0/1"});
  EXPECT_EQ(stored("skip_times"), 0);

  const double handOver = until([] { return plays("Common_041.mp3") == 1; });
  EXPECT_NEAR(handOver, 0.4, 3 * kFrame);
  EXPECT_EQ(scene->getWelcomeLayer(), nullptr);
  EXPECT_EQ(scene->getIntroLayer(), nullptr);
  EXPECT_EQ(scene->uiLayer, nullptr);
  EXPECT_EQ(plays("Common_045.mp3"), 1);  // the hub's entry chain
  // The car drives in from the left and frees the hub.
  ASSERT_TRUE(until([&] { return !scene->getHub()->isFirstArrival(); }, 10) < 10);
  EXPECT_TRUE(scene->getHub()->isEnabled());
  EXPECT_NEAR(scene->getHub()->carWorldX(), 681.5, 0.01);
}

TEST_F(Welcome, ASkipStopsTheFirstVoicesCountsTheSkipAndShowsTheHub) {
  P013* scene = openWelcome();
  ASSERT_NE(scene, nullptr);
  tapPlay();
  // Skip takes no tap before it has faded in, 2.8 s after play.
  advance(2.7);
  tapSkip();
  EXPECT_NE(scene->getIntroPage(), P013::kFinalPage);
  advance(0.15);
  ASSERT_TRUE(scene->getSkipButton()->isEnabled());
  EXPECT_EQ(plays("homepage1.mp3"), 1);
  tapSkip();
  EXPECT_EQ(scene->getIntroPage(), P013::kFinalPage);
  EXPECT_EQ(stops("homepage1.mp3"), 1);
  EXPECT_EQ(plays("button1.mp3"), 2);
  EXPECT_EQ(stored("skip_times"), 1);
  EXPECT_EQ(analytics(), std::vector<std::string>{"animation,1/1"});
  EXPECT_FALSE(scene->getSkipButton()->isEnabled());
  // The hub shows once the mask is dark, the hand-over 0.4 s later.
  const double dark = until([&] { return scene->getHub()->isVisible(); });
  EXPECT_NEAR(dark, 0.3, 2 * kFrame);
  EXPECT_EQ(scene->getMask()->getOpacity(), 255);
  const double handOver = until([] { return plays("Common_041.mp3") == 1; });
  EXPECT_NEAR(handOver, 0.4, 3 * kFrame);
  advance(3);
  // Neither the page's second voice nor its title came afterwards.
  EXPECT_EQ(plays("homepage1.mp3"), 1);
  EXPECT_EQ(plays("Voice_001.mp3"), 0);
  EXPECT_EQ(scene->getMask()->getOpacity(), 0);
}

TEST_F(Welcome, ASkipOnPageTwoLeavesItsVoicePlaying) {
  P013* scene = openWelcome();
  ASSERT_NE(scene, nullptr);
  tapPlay();
  until([&] { return scene->getIntroPage() == 3; });
  advance(0.1);
  tapSkip();
  EXPECT_EQ(stops("Common_040.mp3"), 0);
  EXPECT_EQ(scene->getIntroPage(), P013::kFinalPage);
}

// Store and channel: the info button, the more sprite and the interstitial
// at the hand-over ("isFirstPlay" goes false at the first request).
TEST_F(Welcome, StoresAndChannelsChangeTheButtonsAndTheInterstitial) {
  struct Case {
    const char* store;
    const char* channel;
    bool info;
    bool more;
    bool interstitial;
  };
  const Case cases[] = {
      {"GooglePlay", "GOOGLE_PLAY", true, false, true},
      {"Huawei_InTouch", "GOOGLE_PLAY", false, false, true},
      {"China_Telecom", "GOOGLE_PLAY", false, false, true},
      {"GOOGLE_PLAY", "GOOGLE_PLAY", true, false, false},
      {"Oppo", "OPPO", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.store) + " " + c.channel);
    VHUtils::resetServicesForTests();
    engine::UserSettings::getInstance()->setBoolForKey("isFirstPlay", true);
    javaSide().settings().storeName = c.store;
    javaSide().settings().channel = c.channel;
    javaSide().clearCalls();
    P013* scene = openWelcome();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getToolbar()->getButtonByTag(P013::kInfoTag) != nullptr, c.info);
    ASSERT_EQ(scene->getMoreSprite() != nullptr, c.more);
    if (c.more) {
      tap(worldOf(scene->getMoreSprite()));
      EXPECT_EQ(javaSide().callsWithCode(P013::kActionMore).size(), 1u);
    }
    tapPlay();
    if (c.more) EXPECT_FALSE(scene->getMoreSprite()->isVisible());
    advance(3);
    tapSkip();
    advance(1);
    EXPECT_NE(plays("Common_041.mp3"), 0);
    EXPECT_EQ(!engine::UserSettings::getInstance()->getBoolForKey("isFirstPlay", true), c.interstitial);
    runScene(engine::Scene::create());
    P014::resetForTests();
    engine::AudioEngine::clearCallLog();
  }
}

TEST_F(Welcome, TheBackKeyAsksToExitOnTheTitleScreenAndLeavesTheRevealedHubForTheWelcomeScene) {
  P013* scene = openWelcome();
  ASSERT_NE(scene, nullptr);
  advance(1);
  pressBack();
  EXPECT_EQ(javaSide().callsWithCode(PBase::kActionExit).size(), 1u);
  EXPECT_FALSE(Loading::s_isLoading);
  tapPlay();
  advance(3);
  tapSkip();
  ASSERT_TRUE(until([&] { return !scene->getHub()->isFirstArrival(); }, 12) < 12);
  advance(1);
  // The hub's menu presses its home button: the welcome scene 0.2 s later.
  pressBack();
  advance(0.25);
  EXPECT_EQ(javaSide().callsWithCode(PBase::kActionExit).size(), 1u);
  EXPECT_TRUE(Loading::s_isLoading);
  // Through the loading scene, which preloads the title screen and the
  // story first, a new welcome scene with a hub of its own.
  for (int i = 0; i < 60 * 20 && (Loading::s_isLoading || !welcome()); ++i) {
    finishPreloads();
    step();
  }
  P013* again = welcome();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, scene);
  EXPECT_EQ(again->getIntroPage(), 0);
  EXPECT_FALSE(again->getHub()->isVisible());
  EXPECT_TRUE(P014::s_initFromWelcome);
}

TEST_F(Welcome, ThePrivacyButtonOpensThePageOfTheLanguage) {
  EXPECT_EQ(P013::privacyAddress(1), AppSettings::instance().get(AppSetting::PrivacyUrlChinese));
  EXPECT_EQ(P013::privacyAddress(0), AppSettings::instance().get(AppSetting::PrivacyUrl));
  EXPECT_NE(P013::privacyAddress(1), P013::privacyAddress(0));
  P013* scene = openWelcome();
  ASSERT_NE(scene, nullptr);
  advance(1.1);
  javaSide().clearCalls();
  // The button stands on its lower left corner.
  tap(worldOf(scene->getToolbar()->getButtonByTag(P013::kPrivacyTag)) + engine::Vec2(20, 20));
  const std::string page = P013::privacyAddress(ConfigLanguageSetting::instance()->getCurLanguage());
  bool opened = false;
  for (const auto& call : javaSide().calls())
    if (call.text.find(page) != std::string::npos) opened = true;
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace carnival::test
