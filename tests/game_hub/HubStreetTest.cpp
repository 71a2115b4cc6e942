// The hub's street, booths and car: where the street and the car start and
// what a visit keeps, the entry sequence up to the car's first arrival, the
// split of a drive to a booth between the street and the car, booth taps
// opening their game 1.3 s later through the loading scene, the idle drift
// of the street, and the figures standing on it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "app/KXActionHelper.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "bridge/VHUtils.h"
#include "engine/Clock.h"
#include "engine/GLView.h"
#include "engine/ParticleSystem.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/DressUpShared.h"
#include "game/common/KXScrollLayer.h"
#include "game/common/Model.h"
#include "game/hub/P014.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

class HubStreet : public HubFixture {
 protected:
  void useWindow(float width) {
    engine::GLView* view = engine::GLView::createWithRect("Tovra Game", engine::Rect(0, 0, width, 768));
    director()->setOpenGLView(view);
    view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
  }
  // A free hub: built, entered and its car arrived (at the middle, 681.5).
  P014* freeHub() {
    P014* scene = openHub();
    EXPECT_NE(scene, nullptr);
    EXPECT_TRUE(untilArrived());
    return scene;
  }
  // Runs frames while `still` holds, at most `seconds`; the seconds it took.
  template <class Pred>
  double runWhile(Pred still, double seconds) {
    int frames = 0;
    while (still() && frames < seconds * 60) {
      step();
      ++frames;
    }
    return frames / 60.0;
  }
};

TEST_F(HubStreet, TheStreetAndTheCarStartWhereTheVisitBeforeLeftThem) {
  struct Case {
    const char* name;
    float window;
    bool fromWelcome;
    float savedOffset;
    float savedCarX;
    float offset;
    float carX;
    float savedCarAfter;
  };
  const Case cases[] = {
      // The very first hub: the car 400 left of the visible origin, stored back.
      {"first hub", 1363, false, 0, P014::kUnsavedCarX, 0, -400, -400},
      {"first hub, wide window", 1600, false, 0, P014::kUnsavedCarX, 0, 118.5f - 400, 118.5f - 400},
      {"below -8000 is unsaved", 1363, false, 0, -8000.5f, 0, -400, -400},
      {"a later hub", 1363, false, -1000, 300, -1000, 300, 300},
      {"an offset past the end is clamped", 1363, false, -5000, 300, kMinOffset, 300, 300},
      // Inside the welcome scene the street keeps its start and the car waits
      // fully out of view: left edge - half its width - 50.
      {"inside the welcome scene", 1363, true, -1000, 300, 0, -200, 300},
      {"inside the welcome scene, wide window", 1600, true, -1000, 300, 0, 118.5f - 200, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useWindow(c.window);
    P014::s_initFromWelcome = c.fromWelcome;
    P014::s_savedScrollOffset = c.savedOffset;
    P014::s_savedCarX = c.savedCarX;
    ASSERT_NE(openHub(), nullptr);
    EXPECT_FLOAT_EQ(offset(), c.offset);
    EXPECT_NEAR(carX(), c.carX, 0.01);
    EXPECT_FLOAT_EQ(P014::s_savedCarX, c.savedCarAfter);
    leaveHub();
    P014::resetForTests();
  }
}

TEST_F(HubStreet, LeavingKeepsTheStreetAndTheCarAndClearsTheAwardAndTheWelcomeFlag) {
  P014::s_initFromWelcome = true;
  ASSERT_NE(openHub(), nullptr);
  hub()->dealOnEnterFinish();
  ASSERT_TRUE(untilArrived());
  placeStreet(-1234, 420);
  MainEvents::setStarEvent({GameNumber::P005, 2});
  leaveHub();
  EXPECT_FLOAT_EQ(P014::s_savedScrollOffset, -1234);
  EXPECT_FLOAT_EQ(P014::s_savedCarX, 420);
  EXPECT_FALSE(P014::s_initFromWelcome);
  EXPECT_EQ(MainEvents::getStarEvent().stars, 0);
  // The next hub stands exactly there.
  ASSERT_NE(openHub(), nullptr);
  EXPECT_FLOAT_EQ(offset(), -1234);
  EXPECT_FLOAT_EQ(carX(), 420);
}

TEST_F(HubStreet, InsideTheWelcomeSceneTheChainWaitsForTheHandOver) {
  P014::s_initFromWelcome = true;
  ASSERT_NE(openHub(), nullptr);
  advance(6);
  EXPECT_TRUE(hub()->isFirstArrival());
  EXPECT_NEAR(carX(), -200, 0.01);
  // The hand-over: the car drives in from the left edge, uncapped.
  hub()->dealOnEnterFinish();
  const double drive = runWhile([this] { return hub()->isFirstArrival(); }, 10);
  EXPECT_NEAR(drive, 1.5 + (681.5 + 200) / 300.0, 0.1);
  EXPECT_NEAR(carX(), 681.5, 0.01);
}

TEST_F(HubStreet, NothingTakesATapUntilTheCarHasFirstArrived) {
  ASSERT_NE(openHub(), nullptr);
  EXPECT_EQ(plays("Common_045.mp3"), 1);
  EXPECT_EQ(plays("Common_040.mp3"), 0);
  advance(0.55);
  EXPECT_EQ(plays("Common_040.mp3"), 1);
  // The first hub's car drives 1081.5 from x -400 after the 1.5 s of the
  // chain without award, spa photo or calendar.
  advance(1.0);
  tap(boothCentre(9));
  advance(2.0);
  tap(boothCentre(9));
  EXPECT_TRUE(hub()->isFirstArrival());
  EXPECT_FALSE(hub()->isEnabled());
  const double rest = runWhile([this] { return hub()->isFirstArrival(); }, 10);
  EXPECT_NEAR(3.55 + rest, 1.5 + 1081.5 / 300.0, 0.1);
  EXPECT_FALSE(Loading::s_isLoading);
  EXPECT_TRUE(hub()->isEnabled());
  EXPECT_NEAR(carX(), 681.5, 0.01);
  // The wheels turned once round for every 238.76 of the drive.
  EXPECT_NEAR(hub()->getWheel(0)->getRotation(), 1081.5f / P014::kWheelCircumference * 360, 0.05);
  EXPECT_NEAR(hub()->getWheel(1)->getRotation(), 1081.5f / P014::kWheelCircumference * 360, 0.05);
}

TEST_F(HubStreet, AsTheStreetScrollsTheWheelsTurnAsIfTheCarDroveTheOtherWay) {
  ASSERT_NE(freeHub(), nullptr);
  const float before = hub()->getWheel(0)->getRotation();
  // A drag of the street to the left: the content moves left, the car
  // seems to drive right, the wheels turn clockwise.
  drag(1, engine::Vec2(1000, 500), engine::Vec2(700, 500), 10, [this] { step(); });
  advance(1);
  const float moved = offset();
  ASSERT_LT(moved, -100);
  EXPECT_NEAR(hub()->getWheel(0)->getRotation() - before, -moved / P014::kWheelCircumference * 360, 0.05);
  EXPECT_NEAR(hub()->getWheel(1)->getRotation() - before, -moved / P014::kWheelCircumference * 360, 0.05);
}

TEST_F(HubStreet, ADriveToABoothSplitsTheWayBetweenTheStreetAndTheCar) {
  struct Case {
    const char* name;
    int booth;
    float offset;
    float carX;
    float street;  // S: how far the street's content moves left
    float r;       // its seconds
    float rest;    // R: what the car drives
    float t;       // its seconds
  };
  // Booth i stands at world x (its place on the street) + offset.
  const Case cases[] = {
      {"the street takes it all", 5, 0, 681.5f, 818.5f, 1, 0, 0},
      {"the street cannot move right of its start", 1, 0, 681.5f, 0, 0, -481.5f, 1},
      {"the street stops at its end, the car drives the rest", 12, -2000, 681.5f, 637, 637.0f / 1118.5f, 481.5f,
       1 - 637.0f / 1118.5f},
      {"a short rest of the car takes at least 0.3 s", 12, -1000, 681.5f, 1637, 1637.0f / 2118.5f, 481.5f, 0.3f},
      {"the street at its end already", 12, kMinOffset, 681.5f, 0, 0, 481.5f, 1},
      // Booth 002 at 500 - 1000: the street can give back 1000 of the 1181.5.
      {"to the left", 2, -1000, 681.5f, -1000, 1000.0f / 1181.5f, -181.5f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(freeHub(), nullptr);
    placeStreet(c.offset, c.carX);
    step();
    tap(boothCentre(c.booth));
    markActionStart();
    if (c.r > 0.1f) {
      runActionsTo(c.r / 2);
      EXPECT_FLOAT_EQ(carX(), c.carX);
    }
    runActionsTo(c.r);
    step();
    EXPECT_NEAR(offset(), c.offset - c.street, 0.01);
    if (c.t > 0.1f) {
      advance(c.t - 0.05);
      EXPECT_GT(std::fabs(carX() - (c.carX + c.rest)), 1) << "the car arrived early";
      advance(0.05);
    }
    // Still before the booth's game opens, 1.3 s after the tap.
    step(4);
    EXPECT_NEAR(carX(), c.carX + c.rest, 0.01);
    EXPECT_NEAR(offset(), c.offset - c.street, 0.01);
    leaveHub();
    P014::resetForTests();
    Loading::resetForTests();
  }
}

TEST_F(HubStreet, ABoothRightUnderTheCarNeedsNoScrollAndStillOpensItsGame) {
  // With the booth's middle exactly at the car (or less than half a point
  // off) the ratio of the street's share has no value: the street stays and
  // the car drives what is left in the capped time.
  for (float off : {0.0f, 0.3f, -0.4f}) {
    SCOPED_TRACE(off);
    ASSERT_NE(freeHub(), nullptr);
    placeStreet(-1000, 500 + off);  // booth 005 stands at 1500 - 1000
    step();
    tap(boothCentre(5));
    advance(0.2);
    EXPECT_FLOAT_EQ(offset(), -1000);
    EXPECT_NEAR(carX(), 500, 0.01);
    EXPECT_TRUE(std::isfinite(hub()->getCarLayer()->getPositionX()));
    EXPECT_TRUE(std::isfinite(hub()->getStrip()->getContentLayer()->getPositionX()));
    untilSwitched();
    ASSERT_NE(shownStandIn(), nullptr);
    EXPECT_EQ(shownStandIn()->game, GameNumber::P005);
    P014::resetForTests();
    Loading::resetForTests();
  }
}

TEST_F(HubStreet, ABoothTapOpensItsGameThroughTheLoadingScene1Point3SecondsLater) {
  ASSERT_NE(freeHub(), nullptr);
  placeStreet(-2000, 681.5f);
  step();
  VHLayer* booth9 = hub()->sceneJson->getSubLayer("009");
  ASSERT_NE(booth9, nullptr);
  EXPECT_FLOAT_EQ(booth9->getUserTag(), 9);
  const int booths = plays("Common_014.mp3");
  tap(boothCentre(9));
  EXPECT_EQ(plays("Common_014.mp3"), booths + 1);
  // The booth bounces and sparkles, the sparkles moving with it.
  EXPECT_NE(booth9->getActionByTag(KXActionHelper::kTagBounce), nullptr);
  engine::ParticleSystem* magic = nullptr;
  for (engine::Node* child : booth9->getChildren())
    if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) magic = p;
  ASSERT_NE(magic, nullptr);
  EXPECT_EQ(magic->getLocalZOrder(), P014::kBoothParticleZOrder);
  EXPECT_EQ(magic->getPositionType(), engine::ParticleSystem::PositionType::RELATIVE);
  // The hub takes no second tap, and its idle drift is off.
  EXPECT_FALSE(hub()->isEnabled());
  EXPECT_FALSE(hub()->isScheduled(PBase::kIdleTickKey));
  advance(0.5);
  tap(boothCentre(7));
  advance(1.3 - 0.5 - 2.0 / 60);
  EXPECT_FALSE(Loading::s_isLoading);
  advance(4.0 / 60);
  EXPECT_TRUE(Loading::s_isLoading);
  untilSwitched();
  ASSERT_NE(shownStandIn(), nullptr);
  EXPECT_EQ(shownStandIn()->game, GameNumber::P009);
  // The hub kept where it stood: booth 009 (2800 on the street) under the
  // car, the street scrolled by the whole 118.5.
  EXPECT_NEAR(P014::s_savedCarX, 681.5f, 0.01);
  EXPECT_NEAR(P014::s_savedScrollOffset, -2118.5f, 0.01);
}

TEST_F(HubStreet, TheIdleDriveDriftsOneWayAndTurnsBackBefore400AreLeft) {
  struct Case {
    const char* name;
    float offset;
    bool direction;
    // The room d is drawn from (d = randomInt(room - 400) + 400); 0: none.
    float room;
    int sign;  // of the scroll
    bool directionAfter;
  };
  const Case cases[] = {
      {"towards the end", 0, true, 2637, -1, true},
      {"just over 400 left: exactly 400", -2236, true, 401, -1, true},
      {"heading back keeps heading back", -2236, false, 2236, +1, false},
      {"at the end it turns back", kMinOffset, true, 2637, +1, false},
      {"just over 400 back: exactly 400", -401, false, 401, +1, false},
      {"too close to the start it turns again", -200, false, 2437, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(freeHub(), nullptr);
    placeStreet(c.offset, 681.5f);
    // Only the drive under test moves the street.
    hub()->setNoOperationCallback(0, {});
    P014::s_autoMoveDirection = c.direction;
    std::srand(77);
    const float d = static_cast<float>(VHUtils::randomInt(static_cast<int>(c.room - 400))) + 400;
    std::srand(77);
    hub()->autoMoveCar();
    EXPECT_EQ(P014::s_autoMoveDirection, c.directionAfter);
    const float distance = std::min(d, 1000.0f);
    const double seconds = distance / 100;
    advance(seconds / 2);
    EXPECT_GT(std::fabs(offset() - (c.offset + c.sign * distance)), 1) << "arrived before " << seconds << " s";
    advance(seconds / 2 + 2.0 / 60);
    EXPECT_NEAR(offset(), c.offset + c.sign * distance, 0.01);
    leaveHub();
    P014::resetForTests();
  }
}

TEST_F(HubStreet, ANarrowStreetWithFewerThan400EitherWayDoesNotDrift) {
  files->setSearchPaths({scratch(), "tests/fixtures/hub_narrow/", "resources/"});
  // No booths, no car: the hub is freed at once when the chain ends.
  ASSERT_NE(openHub(), nullptr);
  advance(1.6);
  ASSERT_FALSE(hub()->isFirstArrival());
  const float start = offset();
  for (bool direction : {true, false}) {
    P014::s_autoMoveDirection = direction;
    hub()->autoMoveCar();
    advance(1);
    EXPECT_FLOAT_EQ(offset(), start);
    EXPECT_EQ(P014::s_autoMoveDirection, direction);
  }
  EXPECT_TRUE(platform::log::contains("VHUtils", "initRooms: the layout has no booth 1"));
}

TEST_F(HubStreet, AfterFifteenSecondsWithoutATouchTheStreetDrifts) {
  ASSERT_NE(freeHub(), nullptr);  // armed at the entry, the car arrived at 5.1 s
  const float start = offset();
  advance(14.9 - 5.1);
  EXPECT_FLOAT_EQ(offset(), start);
  advance(0.5);
  EXPECT_LT(offset(), start);  // towards the end
  // A drag of the street holds the hub's attention: the next drift comes
  // 15 s after the finger lifts.
  advance(10);
  const float settled = offset();
  drag(1, engine::Vec2(700, 500), engine::Vec2(720, 500), 4, [this] { step(); });
  advance(1);
  const float dragged = offset();
  EXPECT_NE(dragged, settled);
  advance(13.5);
  EXPECT_FLOAT_EQ(offset(), dragged);
  advance(1);
  EXPECT_NE(offset(), dragged);
}

TEST_F(HubStreet, TheGuestsAreShuffledFromTheClockAndTheGuestDressedLastComesFirst) {
  const std::set<std::string> all{"fguest_a", "fguest_b", "fguest_c", "dudu", "mguest_a", "mguest_b"};
  const std::vector<std::string> first = P014::guestOrder(5);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), all);
  // The seed is the low 32 bits of the clock's nanoseconds: 2^26 ms later
  // they are the same, so is the order.
  engine::Clock::advanceMillis(int64_t{1} << 26);
  EXPECT_EQ(P014::guestOrder(5), first);
  std::set<std::vector<std::string>> orders;
  for (int i = 0; i < 8; ++i) {
    engine::Clock::advanceMillis(1);
    orders.insert(P014::guestOrder(5));
  }
  EXPECT_GT(orders.size(), 4u);

  DressUpShared::setCurrentModelName("mguest_b");
  for (int i = 0; i < 8; ++i) {
    engine::Clock::advanceMillis(1);
    const std::vector<std::string> order = P014::guestOrder(2);
    EXPECT_EQ(order.front(), "mguest_b");
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()), all);
  }
  // Until a guest is dressed in this run, the guest dressed last is "fguest_a".
  DressUpShared::resetForTests();
  EXPECT_EQ(P014::guestOrder(2).front(), "fguest_a");
}

TEST_F(HubStreet, PirraTwoGuestsAndTwoDifferentPetsStandOnTheStreet) {
  DressUpShared::setCurrentModelName("dudu");
  for (int visit = 0; visit < 4; ++visit) {
    SCOPED_TRACE(visit);
    // Back from the guest dress-up each time (leaving the hub records 14).
    PBase::s_lastGame = 2;
    engine::Clock::advanceMillis(7);
    ASSERT_NE(openHub(), nullptr);
    std::vector<std::string> models;
    std::vector<const void*> pets;
    KXScrollLayer* strip = hub()->getStrip();
    for (const auto& page : strip->getSubNodes()) {
      for (engine::Node* child : page->getChildren()) {
        if (auto* model = dynamic_cast<Model*>(child)) models.push_back(model->modelName);
        auto* skeleton = dynamic_cast<VHSkeletonAnimation*>(child);
        if (skeleton &&
            (child == hub()->sceneJson->getSubNode("pet001") || child == hub()->sceneJson->getSubNode("pet002"))) {
          pets.push_back(skeleton->getSkeletonDataRecord());
          EXPECT_EQ(skeleton->getPlayingAnimationName(0), "aniHappy");
        }
      }
    }
    // Pages in order: Pirra on page 1, guest place 0 on page 2, place 1 on page 3.
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[0], "pirra");
    EXPECT_EQ(models[1], "dudu");
    EXPECT_NE(models[2], "dudu");
    ASSERT_EQ(pets.size(), 2u);
    EXPECT_NE(pets[0], pets[1]);
    EXPECT_EQ(hub()->sceneJson->getSubNode("pet001")->getScale(), 0.5f);
    leaveHub();
  }
}

}  // namespace
}  // namespace carnival::test
