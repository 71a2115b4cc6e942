// The hub's entry chain and gifts: a game's star award flying from its
// booth to the counter, the spa photo offered after the spa game, the idea
// bubble's suggestion and its icon, and the rating gift that pays 30 stars
// after a long enough visit to the store page.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/DataManager.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "bridge/VHUtils.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/DressUpShared.h"
#include "game/common/StarBar.h"
#include "game/hub/P014.h"
#include "skeleton/Animation.h"
#include "support/Input.h"
#include "support/NodeQueries.h"
#include "support/PictureFiles.h"

namespace carnival::test {
namespace {

constexpr double kFrame = 1.0 / 60;
// The rating settings the Java side answers: the gift shown.
constexpr int kActionRateSettings = 148;
constexpr const char* kShowRateGift = "{\"ifButtShow\":true,\"buttCloseCountdown\":7}";

class HubAwards : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    g_isShowDuduDialog = false;
  }
  void TearDown() override {
    g_isShowDuduDialog = false;
    HubFixture::TearDown();
  }
  // The award's star sprites on the hub (shown or not).
  std::vector<engine::Node*> stars() const {
    std::vector<engine::Node*> found;
    if (!hub()) return found;
    for (engine::Node* child : hub()->getChildren())
      if (child->getLocalZOrder() == P014::kStarZOrder && dynamic_cast<engine::Sprite*>(child)) found.push_back(child);
    return found;
  }
  bool carMoving() const { return hub() && hub()->getCarLayer()->getNumberOfRunningActions() > 0; }
};

// An award of 3 from game 5: read 1.3 s into the entry (the menu's 1 s and
// the award's 0.3 s); its stars show 1, 1.35 and 1.7 s after that, land
// 0.35 s after showing, and the chain goes on 0.3 s after the last landing
// (then 0.5 s to the spa photo check, and the car drives).
TEST_F(HubAwards, AThreeStarAwardFromGameFiveFliesFromItsBoothStarByStar) {
  storeStars(10);
  MainEvents::setStarEvent({GameNumber::P005, 3});
  ASSERT_NE(openHub(), nullptr);
  double t = until([this] { return storedStars() == 13; });
  EXPECT_NEAR(t, 1.3, 2 * kFrame);
  ASSERT_EQ(stars().size(), 3u);
  // They wait, hidden, on the booth of game 5.
  for (engine::Node* star : stars()) {
    EXPECT_FALSE(star->isVisible());
    EXPECT_NEAR(star->getPositionX(), boothCentre(5).x, 0.01);
    EXPECT_NEAR(star->getPositionY(), boothCentre(5).y, 0.01);
  }
  EXPECT_EQ(counterShows(), "10");

  std::vector<engine::Node*> flying = stars();
  std::vector<double> shown(3, -1);
  std::vector<std::string> counter;
  std::map<std::string, double> counted;
  const double start = t;
  while (t < start + 3) {
    step();
    t += kFrame;
    for (size_t i = 0; i < flying.size(); ++i)
      if (shown[i] < 0 && flying[i]->getParent() && flying[i]->isVisible()) shown[i] = t - start;
    if (counted.emplace(counterShows(), t - start).second) counter.push_back(counterShows());
  }
  EXPECT_NEAR(shown[0], 1.0, 2 * kFrame);
  EXPECT_NEAR(shown[1], 1.35, 2 * kFrame);
  EXPECT_NEAR(shown[2], 1.7, 2 * kFrame);
  EXPECT_EQ(counter, (std::vector<std::string>{"10", "11", "12", "13"}));
  EXPECT_NEAR(counted["11"], 1.35, 2 * kFrame);
  EXPECT_NEAR(counted["13"], 2.05, 2 * kFrame);
  EXPECT_TRUE(stars().empty());
  // The take-off sound at most once in 2 s; every landing sounds.
  EXPECT_EQ(plays("Common_004.mp3"), 1);
  EXPECT_EQ(plays("Common_007.mp3"), 3);
  EXPECT_EQ(storedStars(), 13);
}

TEST_F(HubAwards, TheChainGoesOnThreeTenthsAfterTheLastLandingAndThenTheCarDrives) {
  MainEvents::setStarEvent({GameNumber::P005, 1});
  ASSERT_NE(openHub(), nullptr);
  // Read at 1.3 s, landed at 2.65 s; 0.3 s plus the 0.5 s before the spa
  // photo check, which lets the car go at 3.45 s.
  const double drive = until([this] { return carMoving(); });
  EXPECT_NEAR(drive, 1.3 + 1.35 + 0.3 + 0.5, 0.1);
  EXPECT_EQ(counterShows(), "1");
}

TEST_F(HubAwards, AnAwardOfAGameWithoutABoothStartsInTheMiddleOfTheWindow) {
  MainEvents::setStarEvent({GameNumber::P013, 2});
  ASSERT_NE(openHub(), nullptr);
  until([this] { return !stars().empty(); });
  ASSERT_EQ(stars().size(), 2u);
  for (engine::Node* star : stars()) {
    EXPECT_NEAR(star->getPositionX(), 1363 / 2.0, 0.01);
    EXPECT_NEAR(star->getPositionY(), 768 / 2.0, 0.01);
  }
}

// The spa photo is offered only when the spa game has just been finished
// (its flag), it was the last game and its photo exists.
TEST_F(HubAwards, TheSpaPhotoIsOfferedOnlyAfterAFinishedSpaGameWithItsPhoto) {
  struct Case {
    bool flag;
    int lastGame;
    bool photo;
    bool offered;
  };
  const Case cases[] = {
      {true, 3, true, true}, {false, 3, true, false}, {true, 2, true, false}, {true, 3, false, false}};
  const std::string photo = DressUpShared::spaPhotoPath();
  const size_t slash = photo.rfind('/');
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.flag << " " << c.lastGame << " " << c.photo);
    engine::FileUtils::getInstance()->removeFile(photo);
    if (c.photo)
      ASSERT_TRUE(
          writePicture(photo.substr(0, slash), photo.substr(slash + 1), 140, 105, engine::Color4B(200, 120, 60, 255)));
    g_isShowDuduDialog = c.flag;
    PBase::s_lastGame = c.lastGame;
    ASSERT_NE(openHub(), nullptr);
    advance(1.55);
    QBModalDialog* dialog = hub()->getSpaDialog();
    EXPECT_EQ(dialog != nullptr, c.offered);
    EXPECT_EQ(carMoving(), !c.offered);
    if (dialog) {
      EXPECT_EQ(dialog->getLocalZOrder(), P014::kSpaDialogZOrder);
      ASSERT_NE(dialog->getMaskLayer(), nullptr);
      EXPECT_EQ(plays("Common_015.mp3"), 1);
      advance(1);
      // The back key leaves it open; the photo fills the placeholder's box.
      pressBack();
      advance(0.5);
      ASSERT_EQ(hub()->getSpaDialog(), dialog);
      VHLayerJson* content = dynamic_cast<VHLayerJson*>(dialog->getContentNode());
      ASSERT_NE(content, nullptr);
      VHSprite* frame = content->getSubSprite("snap_content");
      EXPECT_NEAR(frame->getContentSize().width * frame->getScaleX(), 560, 0.01);
      EXPECT_NEAR(frame->getContentSize().height * frame->getScaleY(), 420, 0.01);
      tap(worldOf(content->getSubSprite("off")));
      EXPECT_EQ(hub()->getSpaDialog(), nullptr);
      // 0.8 s after closing the chain goes on: the car drives.
      const double rest = until([this] { return carMoving(); });
      EXPECT_NEAR(rest, 0.8, 2 * kFrame);
    }
    leaveHub();
    P014::resetForTests();
    engine::AudioEngine::clearCallLog();
  }
}

TEST_F(HubAwards, TheIdeaBubbleSuggestsAnotherGameAndEachGameHasItsVoice) {
  const std::vector<int> after4 = P014::ideaCandidates(4);
  EXPECT_EQ(after4, (std::vector<int>{1, 5, 6, 11, 2, 3, 7, 8, 9, 10, 12}));
  const std::vector<int> after2 = P014::ideaCandidates(2);
  EXPECT_EQ(after2, (std::vector<int>{1, 4, 5, 6, 11, 2, 3, 7, 8, 9, 10, 12}));
  const std::map<int, std::string> voices = {{1, "Home:001"}, {2, "Home:001"},  {3, "Home:002"},  {4, "Home:006"},
                                             {5, "Home:003"}, {6, "Home:004"},  {7, "Home:005"},  {8, "Home:006"},
                                             {9, "Home:007"}, {10, "Home:005"}, {11, "Home:005"}, {12, "Home:006"},
                                             {0, ""},         {13, ""}};
  for (const auto& [game, voice] : voices) EXPECT_EQ(P014::ideaVoice(game), voice) << game;
  // Whatever the generator draws, game 4 never comes after game 4.
  PBase::s_lastGame = 4;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::srand(seed);
    ASSERT_NE(openHub(), nullptr);
    EXPECT_NE(static_cast<int>(hub()->getIdeaIcon()->getUserTag() + 0.1f), 4);
    leaveHub();
    P014::resetForTests();
  }
}

TEST_F(HubAwards, TheIdeaBubbleOpensAtTheFirstArrivalAndItsIconStartsTheGame2Point8SecondsLater) {
  ASSERT_NE(openHub(), nullptr);
  VHSkeletonAnimation* air = hub()->getIdeaAir();
  VHSprite* icon = hub()->getIdeaIcon();
  EXPECT_FALSE(air->isVisible());
  EXPECT_EQ(icon->getOpacity(), 0);
  ASSERT_TRUE(untilArrived());
  EXPECT_TRUE(air->isVisible());
  // The icon fades in after the bubble's opening and the game's voice plays
  // (the bubble's sound keeps the table's start delay of 0.3 s).
  const int suggested = static_cast<int>(icon->getUserTag() + 0.1f);
  advance(std::max(0.35, air->getAnimation("aniStart")->duration() + 0.25));
  EXPECT_EQ(plays("Common_032.mp3"), 1);
  EXPECT_EQ(icon->getOpacity(), 255);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_TRUE(Common::sound.isPlaying(P014::ideaVoice(suggested))) << suggested;
  // A game with a stand-in here.
  icon->setUserTag(5);
  tap(worldOf(icon));
  EXPECT_FALSE(hub()->isEnabled());
  advance(2.7);
  EXPECT_FALSE(Loading::s_isLoading);
  advance(0.15);
  EXPECT_TRUE(Loading::s_isLoading);
  untilSwitched();
  ASSERT_NE(shownStandIn(), nullptr);
  EXPECT_EQ(shownStandIn()->game, GameNumber::P005);
}

class HubRating : public HubAwards {
 protected:
  void SetUp() override {
    HubAwards::SetUp();
    javaSide().setReply(kActionRateSettings, kShowRateGift);
  }
  // A free hub with its rating gift shown; the gift box tapped.
  void tapGiftBox() {
    ASSERT_NE(openHub(), nullptr);
    ASSERT_TRUE(untilArrived());
    VHSkeletonAnimation* gift = hub()->getRateGift();
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(gift->isVisible());
    EXPECT_NEAR(worldOf(gift).x, 120, 0.01);
    EXPECT_NEAR(worldOf(gift).y, 768 - 260, 0.01);
    javaSide().clearCalls();
    tap(worldOf(hub()->sceneJson->getSubNode("box")));
  }
  // The app in the background for `ms` with the frames stopped, then back.
  void away(int64_t ms) {
    m_app.applicationDidEnterBackground();
    engine::Clock::advanceMillis(ms);
    m_app.applicationWillEnterForeground();
    step();
  }
  AppDelegate m_app;
};

TEST_F(HubRating, TheGiftBoxOpensTheStorePageAndALongEnoughVisitPaysThirtyStarsOnce) {
  struct Case {
    int64_t awayMs;
    bool paid;
  };
  for (const Case& c : {Case{4999, false}, Case{5000, true}}) {
    SCOPED_TRACE(c.awayMs);
    storeStars(5);
    engine::UserSettings::getInstance()->setBoolForKey("Is_Reviewed_Store", false);
    tapGiftBox();
    EXPECT_TRUE(g_is5StarsRate);
    bool opened = false;
    for (const auto& call : javaSide().calls())
      if (call.text.find("details?id=") != std::string::npos) opened = true;
    EXPECT_TRUE(opened);
    away(c.awayMs);
    EXPECT_FALSE(g_is5StarsRate);
    EXPECT_EQ(engine::UserSettings::getInstance()->getBoolForKey("Is_Reviewed_Store", false), c.paid);
    EXPECT_EQ(storedStars(), c.paid ? 35 : 5);
    EXPECT_EQ(hub()->getRateGift()->isVisible(), !c.paid);
    advance(8);
    EXPECT_EQ(counterShows(), c.paid ? "35" : "5");
    leaveHub();
    P014::resetForTests();
  }
}

TEST_F(HubRating, BackWithinTwoSecondsWithoutLeavingTheAppPaysNothingLater) {
  tapGiftBox();
  EXPECT_TRUE(g_is5StarsRate);
  advance(2.05);
  EXPECT_FALSE(g_is5StarsRate);
  away(6000);
  EXPECT_EQ(storedStars(), 0);
}

TEST_F(HubRating, TheCloseButtonComesAfterItsCountdownAndHidesTheGiftForTheRun) {
  ASSERT_NE(openHub(), nullptr);
  VHSkeletonAnimation* gift = hub()->getRateGift();
  ASSERT_NE(gift, nullptr);
  VHSprite* close = nullptr;
  for (engine::Node* child : gift->getChildren())
    if (VHSprite* sprite = dynamic_cast<VHSprite*>(child); sprite && child->getLocalZOrder() == 2) close = sprite;
  ASSERT_NE(close, nullptr);
  advance(6.9);
  EXPECT_FALSE(close->isVisible());
  advance(0.2);
  ASSERT_TRUE(close->isVisible());
  ASSERT_TRUE(untilArrived());
  tap(worldOf(close));
  EXPECT_FALSE(gift->isVisible());
  EXPECT_FALSE(P014::s_rateGiftFlag);
  // The next hub of this run keeps it hidden.
  leaveHub();
  ASSERT_NE(openHub(), nullptr);
  EXPECT_FALSE(hub()->getRateGift()->isVisible());
}

TEST_F(HubRating, ARatedAppShowsNoGiftAndTheBoxDoesNothingWithoutNetwork) {
  engine::UserSettings::getInstance()->setBoolForKey("Is_Reviewed_Store", true);
  ASSERT_NE(openHub(), nullptr);
  EXPECT_FALSE(hub()->getRateGift()->isVisible());
  leaveHub();
  P014::resetForTests();
  engine::UserSettings::getInstance()->setBoolForKey("Is_Reviewed_Store", false);
  javaSide().setReply(64, "N");
  tapGiftBox();
  EXPECT_FALSE(g_is5StarsRate);
}

}  // namespace
}  // namespace carnival::test
