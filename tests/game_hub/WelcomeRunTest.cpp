// A first run of the app object as the host starts it, on the virtual clock
// and the bundled placeholders: the splash, the welcome scene at 3 s, play,
// a skip 3 s later, the hub revealed inside the welcome scene, the daily
// gift calendar turned by a drag, the car's arrival, and a booth opening
// its game (a stand-in of this binary) through the loading scene 1.3 s
// after the tap.
#include <string>

#include "HubFixture.h"
#include "app/AppDelegate.h"
#include "app/Loading.h"
#include "app/Splash.h"
#include "engine/Director.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/hub/DailyBonus.h"
#include "game/hub/P013.h"
#include "game/hub/P014.h"
#include "support/Input.h"
#include "support/NodeQueries.h"

namespace carnival::test {
namespace {

class WelcomeRun : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    files->setSearchPaths({scratch(), "resources/"});
    engine::UserSettings::getInstance()->deleteValueForKey("gift_last_date");
    // The launch runs its own first scene.
    engine::Director::resetInstance();
  }
  P013* welcome() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<P013*>(scene->getChildren().front()) : nullptr;
  }
  DailyBonus* calendar(P014* hub) const {
    for (engine::Node* child : hub->getChildren())
      if (auto* found = dynamic_cast<DailyBonus*>(child)) return found;
    return nullptr;
  }
  static int stored(const char* key) { return engine::UserSettings::getInstance()->getIntegerForKey(key, 0); }
  AppDelegate m_app;
};

TEST_F(WelcomeRun, FromTheSplashThroughTheStoryAndTheDailyGiftToABooth) {
  m_app.initGLContextAttrs();
  ASSERT_TRUE(m_app.applicationDidFinishLaunching());
  step();
  EXPECT_NE(dynamic_cast<Splash*>(engine::Director::getInstance()->getRunningScene()->getChildren().front()), nullptr);
  const double shown = 1.0 / 60 + until([this] { return welcome() != nullptr; }, 5);
  EXPECT_NEAR(shown, 3.0, 0.05);
  EXPECT_EQ(javaSide().callsWithCode(Splash::kActionGameReady).size(), 1u);
  P013* scene = welcome();
  ASSERT_NE(scene, nullptr);
  P014* hub = scene->getHub();
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(hub->isVisible());

  advance(2);
  tap(worldOf(scene->getPlayButton()));
  EXPECT_EQ(stored("start_animation_times"), 1);
  advance(3);
  tap(worldOf(scene->getSkipButton()));
  EXPECT_EQ(stored("skip_times"), 1);
  ASSERT_EQ(javaSide().callsWithCode(43).size(), 1u);
  EXPECT_EQ(javaSide().callsWithCode(43)[0].text, "animation,1/1");
  EXPECT_NEAR(until([&] { return hub->isVisible(); }, 1), 0.3, 0.05);
  EXPECT_EQ(welcome(), scene) << "the hub takes over inside the welcome scene";

  // A first run: the calendar comes in the hub's entry chain.
  ASSERT_LT(until([&] { return calendar(hub) != nullptr; }, 5), 5);
  DailyBonus* gift = calendar(hub);
  advance(2);
  const engine::Vec2 centre = worldOf(gift->getWheel());
  drag(1, centre + engine::Vec2(200, 0), centre + engine::Vec2(0, 200), 8, [this] { step(); });
  ASSERT_LT(until([&] { return !hub->isFirstArrival(); }, 20), 20);
  EXPECT_EQ(engine::UserSettings::getInstance()->getStringForKey("gift_last_date", ""), kToday);
  EXPECT_FALSE(DailyBonus::isDailyBonusEnable());
  EXPECT_TRUE(hub->isEnabled());

  // Booth 002, the guest dress-up, opens 1.3 s after the tap.
  VHLayer* booth = hub->sceneJson->getSubLayer("002");
  ASSERT_NE(booth, nullptr);
  const engine::Size size = booth->getContentSize();
  tap(booth->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  advance(1.25);
  EXPECT_FALSE(Loading::s_isLoading);
  advance(0.1);
  EXPECT_TRUE(Loading::s_isLoading);
  untilSwitched();
  ASSERT_NE(shownStandIn(), nullptr);
  EXPECT_EQ(shownStandIn()->game, GameNumber::P002);
}

}  // namespace
}  // namespace carnival::test
