// The ice-cream shop played through the scene registry with the player's
// drags: the tutorial from its first spotlight to the countdown, building a
// wished cone and serving it for a heart, a wrong cone breaking the heart,
// the serving reach, the bin, the build rules, the countdown with its
// stars and collected animals, and two customers' footsteps.
#include <gtest/gtest.h>

#include <algorithm>

#include "IceCreamFixture.h"
#include "app/DataManager.h"
#include "engine/AudioEngine.h"
#include "engine/GLContext.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "game/common/Model.h"
#include "game/common/StarProgressBar.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class IceCreamPlay : public IceCreamFixture {
 protected:
  // A normal play with both customers waiting.
  P009* openPlaying(const std::string& time = "60") {
    P009::s_isNovice = false;
    P009* shop = openStarted(time);
    if (!shop) return nullptr;
    if (!until([this] { return waiting(scene()->getLeftCustomer()); }, 6)) return nullptr;
    return shop;
  }
};

TEST_F(IceCreamPlay, TheMaskIsTheShadeWithAClearSpotlight) {
  // Pixels only here: the mask is redrawn every frame of the tutorial.
  if (!engine::GLContext::ensure(1363, 768)) GTEST_SKIP() << "no GL context";
  P009* shop = openStarted();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(until([this] { return waiting(scene()->getLeftCustomer()); }, 6));
  const std::vector<int> wish = shop->getLeftWish();
  ASSERT_EQ(wish.size(), 3u);
  step(40);
  ASSERT_NE(shop->getTipMask(), nullptr);
  engine::RefPtr<engine::Image> mask = engine::adopt(shop->getTipMask()->newImage(false));
  ASSERT_TRUE(mask);
  const Vec2 hole = shop->sceneJson->convertToNodeSpace(worldOf(cone(wish[0])));
  const unsigned char* px = mask->getData();
  auto alpha = [&](int x, int y) { return px[(y * mask->getWidth() + x) * 4 + 3]; };
  EXPECT_NEAR(alpha(60, 60), 190, 3);
  EXPECT_NEAR(alpha(1300, 700), 190, 3);
  EXPECT_LE(alpha(static_cast<int>(hole.x), static_cast<int>(hole.y)), 3) << hole.x << "," << hole.y;
  // A snapshot stops the redraw: the mask keeps its last picture.
  shop->onSnapshotBefore();
  shop->getTipCircle()->setPosition(Vec2(60, 60));
  step(2);
  mask = engine::adopt(shop->getTipMask()->newImage(false));
  EXPECT_NEAR(mask->getData()[(60 * mask->getWidth() + 60) * 4 + 3], 190, 3);
  shop->onSnapshotClosed();
  step(2);
  mask = engine::adopt(shop->getTipMask()->newImage(false));
  EXPECT_LE(mask->getData()[(60 * mask->getWidth() + 60) * 4 + 3], 3);
}

TEST_F(IceCreamPlay, TheTutorialSpotlightsEachStepAndEndsInTheCountdown) {
  P009* shop = openStarted();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(until([this] { return waiting(scene()->getLeftCustomer()); }, 6));
  const std::vector<int> wish = shop->getLeftWish();
  ASSERT_EQ(wish.size(), 3u);  // one ball in the tutorial
  step(40);                    // the mask fades in
  ASSERT_NE(shop->getTipMask(), nullptr);
  EXPECT_TRUE(shop->getTipMask()->isVisible());
  // Step 1: only the wished cone moves.
  const int other = wish[0] == 1 ? 2 : 1;
  EXPECT_FALSE(enabled(cone(other)));
  EXPECT_TRUE(enabled(cone(wish[0])));
  carry(cone(other), counter());
  EXPECT_EQ(shop->getConeType(), 0);
  carry(cone(wish[0]), counter());
  EXPECT_EQ(shop->getConeType(), wish[0]);
  // Step 2: the tub; step 3: the bottle.
  EXPECT_TRUE(enabled(tub(wish[1])));
  EXPECT_FALSE(enabled(tub(wish[1] % 5 + 1)));
  carry(tub(wish[1] % 5 + 1), counter());
  EXPECT_EQ(shop->getBallCount(), 0);
  carry(tub(wish[1]), counter());
  EXPECT_EQ(shop->getBallCount(), 1);
  EXPECT_TRUE(enabled(bottle(wish[2])));
  EXPECT_FALSE(enabled(bottle(wish[2] % 5 + 1)));
  carry(bottle(wish[2]), counter(), 60 * 3);
  EXPECT_EQ(shop->getBallTopping(), wish[2]);
  // Step 4: the counter cone to the customer, who counts it right.
  EXPECT_TRUE(enabled(shop->getDiyLayer()));
  engine::AudioEngine::clearCallLog();
  serve(shop->getLeftCustomer());
  EXPECT_EQ(shop->getLeftCustomer()->getTag(), 1);
  step(60 * 1);
  EXPECT_EQ(shop->getLeftCustomer()->skeleton->getAnimationName(0), "aniEat");
  ASSERT_TRUE(until([] { return !P009::s_isNovice; }, 5));
  EXPECT_EQ(signNumber("heart"), "0");
  // The signs come in and the countdown runs; the right customer 5 s later.
  step(60 * 2);
  EXPECT_EQ(signNumber("time"), "11");
  Model* placeholder = shop->getRightCustomer();
  step(60 * 2);
  EXPECT_EQ(shop->getRightCustomer(), placeholder);
  step(60 * 2);
  EXPECT_NE(shop->getRightCustomer(), placeholder);
}

TEST_F(IceCreamPlay, ABuiltWishWinsAHeartAndAWrongConeBreaksIt) {
  P009* shop = openPlaying();
  ASSERT_NE(shop, nullptr);
  const std::vector<int> wish = shop->getLeftWish();
  ASSERT_GE(wish.size(), 3u);
  build(wish);
  EXPECT_EQ(shop->getConeType(), wish[0]);
  EXPECT_EQ(shop->getBallCount(), static_cast<int>(wish.size()) - 2);
  serve(shop->getLeftCustomer());
  ASSERT_TRUE(until([this] { return signNumber("heart") == "1"; }, 4));
  VHSkeletonAnimation* heart = shop->sceneJson->getSubSkeleton("left_heart");
  EXPECT_TRUE(until([heart] { return heart->getAnimationName(0) == "aniBeat"; }, 2));
  // The counter cone is empty again and the wish gone.
  EXPECT_EQ(shop->getConeType(), 0);
  EXPECT_TRUE(shop->getLeftWish().empty());

  // A wrong cone (the other cone type) breaks the new customer's heart.
  ASSERT_TRUE(until(
      [this] {
        return waiting(scene()->getLeftCustomer()) && scene()->getLeftCustomer()->isVisible() &&
               scene()->getLeftCustomer()->getOpacity() == 255;
      },
      8));
  std::vector<int> wrong = shop->getLeftWish();
  wrong[0] = wrong[0] == 1 ? 2 : 1;
  build(wrong);
  serve(shop->getLeftCustomer());
  heart = shop->sceneJson->getSubSkeleton("left_heart");
  EXPECT_TRUE(until([heart] { return heart->getAnimationName(0) == "aniBroken"; }, 3));
  step(60);
  EXPECT_EQ(signNumber("heart"), "1");
}

TEST_F(IceCreamPlay, ACopyAtTheReachIsServedAndJustBeyondItIsNot) {
  P009* shop = openPlaying();
  ASSERT_NE(shop, nullptr);
  std::vector<int> wish = shop->getLeftWish();
  build(wish);
  serve(shop->getLeftCustomer(), Vec2(100.5f, 0));
  EXPECT_EQ(shop->getLeftCustomer()->getTag(), 0);
  step(40);  // the copy flies back
  serve(shop->getLeftCustomer(), Vec2(100, 0));
  EXPECT_EQ(shop->getLeftCustomer()->getTag(), 1);
}

TEST_F(IceCreamPlay, AWalkingCustomerIsNeverServed) {
  P009* shop = openPlaying();
  ASSERT_NE(shop, nullptr);
  build(shop->getLeftWish());
  // A new right customer walks in for 2.5 s.
  shop->modelMoveInAni(P009::kModelRight);
  step(60);
  Model* walker = shop->getRightCustomer();
  ASSERT_EQ(walker->getTag(), -1);
  serve(walker);
  EXPECT_EQ(walker->getTag(), -1);
  EXPECT_EQ(shop->getConeType(), shop->getLeftWish()[0]);
}

TEST_F(IceCreamPlay, TheBinEmptiesTheCounterConeAndLeavesBothWishes) {
  P009* shop = openPlaying();
  ASSERT_NE(shop, nullptr);
  const std::vector<int> wish = shop->getLeftWish();
  build(wish);
  ASSERT_NE(shop->getConeType(), 0);
  carry(shop->getDiyLayer(), worldCentre(shop->getRecycleLayer()), 60 * 2);
  EXPECT_EQ(shop->getConeType(), 0);
  EXPECT_EQ(shop->getBallCount(), 0);
  EXPECT_TRUE(shop->getBallFlavours().empty());
  EXPECT_EQ(shop->getLeftWish(), wish);
  EXPECT_EQ(shop->getLeftCustomer()->getTag(), 0);
}

TEST_F(IceCreamPlay, TheBuildRulesFollowTheCounterCone) {
  P009* shop = openPlaying();
  ASSERT_NE(shop, nullptr);
  struct Row {
    const char* state;
    bool cones, tubs, bottles, counter;
  };
  auto check = [&](const Row& row) {
    EXPECT_EQ(enabled(cone(1)), row.cones) << row.state;
    EXPECT_EQ(enabled(tub(1)), row.tubs) << row.state;
    EXPECT_EQ(enabled(bottle(1)), row.bottles) << row.state;
    EXPECT_EQ(enabled(shop->getDiyLayer()), row.counter) << row.state;
  };
  check({"waiting, empty", true, false, false, false});
  carry(cone(1), counter());
  check({"bare cone", true, true, true, false});
  carry(bottle(2), counter(), 60 * 3);
  check({"bare cone with topping", true, true, true, true});
  carry(tub(1), counter());
  check({"one ball", true, true, true, true});
  carry(tub(2), counter());
  carry(tub(3), counter());
  check({"three balls", true, false, true, true});
  // With three balls a tap on the tub tray asks for the cone to be served.
  engine::AudioEngine::clearCallLog();
  tapNode(shop->getFoodSoundLayer());
  step();
  EXPECT_EQ(soundPlays("Pirra_043.mp3"), 1);
}

TEST_F(IceCreamPlay, TheCountdownEndsAfterItsTicksWithStarsAndCollectedAnimals) {
  P009::s_isNovice = false;
  P009* shop = openStarted("12");
  ASSERT_NE(shop, nullptr);
  // The time sign comes in with the move-in; count from its first tick.
  ASSERT_TRUE(until([this] { return signNumber("time") == "11"; }, 3));
  engine::AudioEngine::clearCallLog();
  ASSERT_TRUE(until([shop] { return shop->isOver(); }, 12));
  EXPECT_EQ(signNumber("time"), "0");
  EXPECT_EQ(soundPlays("Common_025.mp3"), 10);
  const std::vector<std::string> waiting = DataManager::getWaitGetItems();
  for (const char* animal : {"fox", "elephant", "deer", "dog", "pig", "lion", "cat"})
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), animal), waiting.end()) << animal;
  for (const char* animal : {"pug", "squirrel"})
    EXPECT_EQ(std::find(waiting.begin(), waiting.end(), animal), waiting.end()) << animal;
  step(60 * 3);
  EXPECT_EQ(shop->getStarBar()->getStarNum(), 1);
}

TEST_F(IceCreamPlay, HeartsGiveTheirStars) {
  struct Case {
    const char* hearts;
    int stars;
  };
  for (const Case& c : {Case{"3", 1}, Case{"4", 2}, Case{"6", 2}, Case{"7", 3}}) {
    P009* shop = openPlaying("3");
    ASSERT_NE(shop, nullptr);
    auto* label = dynamic_cast<engine::Label*>(layoutNode("heart")->getChildByName("number"));
    ASSERT_NE(label, nullptr);
    label->setString(c.hearts);
    ASSERT_TRUE(until([shop] { return shop->isOver(); }, 6)) << c.hearts;
    step(60 * 3);
    EXPECT_EQ(shop->getStarBar()->getStarNum(), c.stars) << c.hearts;
    runScene(engine::Scene::create());
    step(2);
  }
}

TEST_F(IceCreamPlay, ATimeLabelOfZeroStillEndsTheGame) {
  P009* shop = openPlaying("0");
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(until([shop] { return shop->isOver(); }, 3));
  EXPECT_EQ(signNumber("time"), "0");
}

TEST_F(IceCreamPlay, TwoCustomersWalkingInAtOnceEachStopTheirFootsteps) {
  P009* shop = openPlaying();
  ASSERT_NE(shop, nullptr);
  step(60 * 6);  // the right customer has arrived too
  shop->modelMoveInAni(P009::kModelLeft);
  shop->modelMoveInAni(P009::kModelRight);
  step(60 * 4);
  EXPECT_EQ(shop->getLeftCustomer()->getTag(), 0);
  EXPECT_EQ(shop->getRightCustomer()->getTag(), 0);
  int playing = 0;
  for (int id : engine::AudioEngine::liveIds())
    for (const engine::AudioEngine::Call& call : engine::AudioEngine::callLog())
      if (call.op == "play" && call.id == id && call.path.find("P009_008") != std::string::npos &&
          engine::AudioEngine::getState(id) == engine::AudioEngine::AudioState::PLAYING)
        ++playing;
  EXPECT_EQ(playing, 0);
}

}  // namespace
}  // namespace carnival::test
