// The ice-cream shop played from the hub: the booth opens the shop through
// the loading scene, the tutorial's wish is built and served, then every
// wish that shows in the timed round is built and served until the time is
// up. The star dialog awards the stars the hearts earned and leads back to
// the hub, which stores them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "IceCreamFixture.h"
#include "app/DataManager.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "engine/GLContext.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "game/common/Model.h"
#include "game/hub/P014.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class IceCreamRun : public IceCreamFixture {
 protected:
  void SetUp() override {
    IceCreamFixture::SetUp();
    // The hub's dressed characters write their pictures into textures.
    if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no EGL / OpenGL ES 2.0 here";
    DataManager::setCurrentGiftDate();  // no daily gift in the way
  }
  static P014* hub() { return dynamic_cast<P014*>(stageLayer()); }
  // The loading scene's preloads run on workers and its textures arrive in
  // real time; the virtual clock waits for them, as a device's frames would.
  void frameAfterPreloads() {
    for (int i = 0; i < 5000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) {
      director()->mainLoop(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (dynamic_cast<Loading*>(stageLayer())) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    step();
  }
  bool untilLoaded(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      frameAfterPreloads();
    }
    return done();
  }
  // Drags the street until booth `game` stands in the window and answers
  // its middle.
  Vec2 boothOnScreen(int game) {
    char key[8];
    std::snprintf(key, sizeof key, "%03i", game);
    engine::Node* booth = hub()->sceneJson->getSubNode(key);
    if (!booth) return Vec2(-1, -1);
    for (int i = 0; i < 5 && (worldCentre(booth).x < 250 || worldCentre(booth).x > 1110); ++i) {
      const float dx = std::max(-900.0f, std::min(900.0f, 681.5f - worldCentre(booth).x));
      drag(1, Vec2(681.5f - dx / 2, 450), Vec2(681.5f + dx / 2, 450), 12);
      step(120);
    }
    return worldCentre(booth);
  }
  static int starsFor(int hearts) { return hearts <= 3 ? 1 : hearts <= 6 ? 2 : 3; }
  // Builds and serves the wish of whichever customer waits, fully shown.
  bool serveAWaitingCustomer() {
    P009* shop = scene();
    for (Model* customer : {shop->getLeftCustomer(), shop->getRightCustomer()}) {
      const std::vector<int>& wish = customer == shop->getLeftCustomer() ? shop->getLeftWish() : shop->getRightWish();
      if (!waiting(customer) || wish.empty() || customer->getOpacity() != 255 || !enabled(cone(wish[0]))) continue;
      const std::vector<int> copy = wish;
      // A cone left on the counter (a serve that came too late) goes in the
      // bin first.
      if (shop->getConeType() != 0) carry(shop->getDiyLayer(), worldCentre(shop->getRecycleLayer()), 60 * 2);
      build(copy);
      if (shop->isOver()) return false;
      serve(customer);
      step(30);
      return true;
    }
    step();
    return false;
  }
};

TEST_F(IceCreamRun, FromTheHubTheTutorialAndOneTimedRoundOfReadWishesEarnTheStarsOfTheirHearts) {
  const int before = DataManager::getTotalStars();
  runScene(registeredScene(GameNumber::P014));
  ASSERT_NE(hub(), nullptr);
  ASSERT_TRUE(until([] { return hub() && !hub()->isFirstArrival(); }, 12));
  const Vec2 booth = boothOnScreen(9);
  ASSERT_GT(booth.x, 250);
  ASSERT_LT(booth.x, 1110);
  tap(booth);
  ASSERT_TRUE(untilLoaded([this] { return scene() != nullptr && !Loading::s_isLoading; }, 20));
  ASSERT_TRUE(untilDialogueEnded());
  P009* shop = scene();

  // The tutorial: one ball, built as the spotlight leads, served left.
  ASSERT_TRUE(until([this] { return waiting(scene()->getLeftCustomer()); }, 8));
  ASSERT_TRUE(P009::s_isNovice);
  step(40);
  build(shop->getLeftWish());
  serve(shop->getLeftCustomer());
  ASSERT_TRUE(until([] { return !P009::s_isNovice; }, 6));
  EXPECT_EQ(signNumber("heart"), "0");

  // The timed round: every wish that shows is read, built and served.
  int served = 0;
  for (int i = 0; i < 60 * 90 && !shop->isOver(); ++i)
    if (serveAWaitingCustomer()) ++served;
  ASSERT_TRUE(shop->isOver());
  EXPECT_GE(served, 3);

  // The star dialog awards the stars of the hearts on the sign; the last
  // serve may have come after the time was up.
  ASSERT_TRUE(until([] { return MainEvents::getStarEvent().stars != 0; }, 8));
  const int hearts = std::atoi(signNumber("heart").c_str());
  EXPECT_GE(hearts, served - 1);
  EXPECT_LE(hearts, served);
  EXPECT_EQ(MainEvents::getStarEvent().stars, starsFor(hearts)) << hearts << " hearts";
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P009);
  // The dialog leads back to the hub, which stores them.
  ASSERT_TRUE(untilLoaded([] { return hub() != nullptr; }, 30));
  EXPECT_TRUE(until([&] { return DataManager::getTotalStars() == before + starsFor(hearts); }, 30))
      << DataManager::getTotalStars() << " after " << before;
}

}  // namespace
}  // namespace carnival::test
