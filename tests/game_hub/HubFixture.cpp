/*
 * Drives the hub scene for the tests one virtual frame at a time. Setup lays out pictures, search
 * paths and stored settings, then leaves an empty scene on stage. Scenes come from the registry,
 * and the queries look up the stage again on each call, so they follow a scene change. Waiting
 * helpers count 60 frames to the second, while preload workers run in real time and are pumped
 * with zero-length frames.
 */
#include "HubFixture.h"

#include <chrono>
#include <thread>

#include "app/AppDelegate.h"
#include "app/DataManager.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "game/common/KXScrollLayer.h"
#include "game/common/StarBar.h"
#include "game/hub/P014.h"
#include "support/NodeQueries.h"
#include "support/PictureFiles.h"
#include "support/SceneStage.h"

namespace carnival::test {

namespace {

// The number is a template argument because the table below holds plain function pointers, which
// cannot carry it as state.
template <int N>
engine::Node* makeStandIn(void*) {
  StandInScene* scene = engine::createObject<StandInScene>();
  if (scene) scene->game = static_cast<GameNumber>(N);
  return scene;
}

const PLoader s_standIns[] = {
    {GameNumber::P001, &makeStandIn<1>, nullptr},  {GameNumber::P002, &makeStandIn<2>, nullptr},
    {GameNumber::P003, &makeStandIn<3>, nullptr},  {GameNumber::P005, &makeStandIn<5>, nullptr},
    {GameNumber::P006, &makeStandIn<6>, nullptr},  {GameNumber::P007, &makeStandIn<7>, nullptr},
    {GameNumber::P009, &makeStandIn<9>, nullptr},  {GameNumber::P010, &makeStandIn<10>, nullptr},
    {GameNumber::P011, &makeStandIn<11>, nullptr},
};

engine::UserSettings* store() { return engine::UserSettings::getInstance(); }

}  // namespace

void HubFixture::SetUp() {
  GameLayerFixture::SetUp();
  files->setSearchPaths({scratch(), "tests/fixtures/hub/", "resources/"});
  const std::string pics = scratch() + "pics";
  ASSERT_TRUE(writePicture(pics, "car.png", 300, 120, engine::Color4B(230, 80, 80, 255)));
  // 76 across gives a circumference of 76 × pi = 238.76, the distance per turn the wheel tests
  // reckon with.
  ASSERT_TRUE(writePicture(pics, "wheel.png", 76, 76, engine::Color4B(60, 60, 60, 255)));
  ASSERT_TRUE(writePicture(pics, "icon.png", 60, 60, engine::Color4B(255, 255, 255, 255)));
  ASSERT_TRUE(writePicture(pics, "box.png", 80, 60, engine::Color4B(230, 110, 170, 255)));

  g_is5StarsRate = false;
  g_isGameInBackGround = false;
  storeGiftDate(kToday);
  runScene(engine::Scene::create());
}

void HubFixture::TearDown() {
  // The loading scene's preloads must not outlive this director.
  for (int i = 0; i < 20000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) director()->mainLoop(0);
  GameLayerFixture::TearDown();
}

engine::Node* HubFixture::openScene(GameNumber game) {
  engine::Scene* holder = registeredScene(game);
  if (!holder) return nullptr;
  runScene(holder);
  return stageLayer();
}

// A failed lookup leaves the earlier scene on stage, so the result is checked before hub() could
// return an older hub.
P014* HubFixture::openHub() { return openScene(GameNumber::P014) ? hub() : nullptr; }

P014* HubFixture::hub() const { return dynamic_cast<P014*>(stageLayer()); }

bool HubFixture::untilArrived(double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (hub() && !hub()->isFirstArrival()) return true;
    step();
  }
  return hub() && !hub()->isFirstArrival();
}

// `done` is asked before the first frame, so a condition that already holds gives 0. A timeout
// gives the limit itself: 5 s is 300 frames and returns 5.0, which is why callers assert a result
// below the limit.
double HubFixture::until(const std::function<bool()>& done, double seconds) {
  int frames = 0;
  while (!done() && frames < seconds * 60) {
    step();
    ++frames;
  }
  return frames / 60.0;
}

void HubFixture::leaveHub() { runScene(engine::Scene::create()); }

float HubFixture::carX() const { return hub() ? hub()->carWorldX() : 0; }

// 0 is also the street's start, so a test should first make sure that a hub is on stage.
float HubFixture::offset() const { return hub() && hub()->getStrip() ? hub()->getStrip()->getScrollOffset() : 0; }

engine::Vec2 HubFixture::boothCentre(int game) const {
  char key[8];
  std::snprintf(key, sizeof key, "%03i", game);
  engine::Node* booth = hub() && hub()->sceneJson ? hub()->sceneJson->getSubNode(key) : nullptr;
  if (!booth) return engine::Vec2(-1, -1);
  const engine::Size size = booth->getContentSize();
  // The conversion includes the street's scroll: booth 5 at 1500 on the street, scrolled by -1000,
  // gives x 500.
  return booth->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

StandInScene* HubFixture::shownStandIn() const { return dynamic_cast<StandInScene*>(stageLayer()); }

void HubFixture::untilSwitched(double seconds) {
  // The hub stays on stage for a while after a tap and the loading scene follows it, so both are
  // ruled out. A timeout is not reported; callers check shownStandIn().
  auto switched = [this] {
    return !Loading::s_isLoading && stageLayer() && !hub() && !dynamic_cast<Loading*>(stageLayer());
  };
  for (int i = 0; i < static_cast<int>(seconds * 60) && !switched(); ++i) {
    finishPreloads();
    step();
  }
}

void HubFixture::finishPreloads() {
  // The workers of the loading scene's preload take real time; the virtual
  // clock waits for them, as a device's frames would.
  for (int i = 0; i < 5000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) {
    director()->mainLoop(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void HubFixture::placeStreet(float streetOffset, float carWorldX) {
  P014* scene = hub();
  // A failure here ends only this helper, and the calling test runs on.
  ASSERT_NE(scene, nullptr);
  KXScrollLayer* strip = scene->getStrip();
  // The strip takes a difference, not a target.
  strip->scrollWithOffset(streetOffset - strip->getScrollOffset(), 0, false);
  VHLayer* car = scene->getCarLayer();
  // The layer's own x is not the car's world x, so it is shifted by the gap: from 681.5 to 420
  // adds -261.5.
  car->setPositionX(car->getPositionX() + carWorldX - scene->carWorldX());
}

int HubFixture::storedStars() { return DataManager::getTotalStars(); }

std::string HubFixture::counterShows() const {
  StarBar* counter = hub() ? hub()->getStarBar() : nullptr;
  engine::Label* label = counter ? counter->getStarLabel() : nullptr;
  return label ? label->getString() : "";
}

void HubFixture::storeStars(int stars) {
  store()->setIntegerForKey("total_stars", stars);
  store()->flush();
}

void HubFixture::storeGiftDate(const std::string& date) {
  store()->setStringForKey("gift_last_date", date);
  store()->flush();
}

int HubFixture::plays(const std::string& file) { return soundPlays(file); }

}  // namespace carnival::test
