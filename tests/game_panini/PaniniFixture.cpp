/*
 * Runs a registered step under the test's control: open() puts its scene on stage, current() finds
 * its layer, until() runs frames against a condition, and dragAlong() plays finger 1 between world
 * points that worldOf() and centreOf() supply.
 */
#include "PaniniFixture.h"

#include <chrono>
#include <thread>

#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "bridge/VHUtils.h"
#include "engine/AudioEngine.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "game/common/NpcTalking.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {

void PaniniFixture::SetUp() {
  GameLayerFixture::SetUp();
  files->setSearchPaths({scratch(), "resources/"});
  // The map is static, so entries from an earlier test would otherwise still be there.
  VHUtils::s_canClickLastTimeMap.clear();
  runScene(engine::Scene::create());
}

void PaniniFixture::TearDown() {
  // Preload tasks are drained before the scene goes; the cap ends the loop if the count never
  // reaches zero.
  for (int i = 0; i < 20000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) director()->mainLoop(0);
  runScene(engine::Scene::create());
  step(2);
  Loading::resetForTests();
  GameLayerFixture::TearDown();
}

PBase* PaniniFixture::open(GameNumber game) {
  engine::Scene* holder = registeredScene(game);
  if (!holder) return nullptr;
  runScene(holder);
  return current();
}

PBase* PaniniFixture::current() const { return dynamic_cast<PBase*>(stageLayer()); }

// The condition is asked before each frame and once after the last, so one that already holds
// costs no frame; 1.5 s allows 90 frames.
bool PaniniFixture::until(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

bool PaniniFixture::untilButtonsCome(double seconds) {
  return until([this] { return current() && current()->homeButton->getActionByTag(PBase::kButtonActionTag); }, seconds);
}

void PaniniFixture::finishPreloads() {
  for (int i = 0; i < 5000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) {
    director()->mainLoop(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int PaniniFixture::loadingTo() const {
  auto* loading = dynamic_cast<Loading*>(stageLayer());
  return loading ? static_cast<int>(loading->getGameNumber()) : -1;
}

// With the defaults the moves land at 1/10, 2/10 and so on up to `to`, and the press lasts 12 + 10
// + 1 = 23 frames.
void PaniniFixture::dragAlong(const engine::Vec2& from, const engine::Vec2& to, int steps, int hold) {
  press(1, from);
  // The lifted node reaches the finger in 0.15 s before the finger moves on.
  step(12);
  for (int i = 1; i <= steps; ++i) {
    move(1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    step();
  }
  // The drop zones are tested before each step moves: one more step tests the end.
  move(1, to + engine::Vec2(1, 0));
  step(hold + 1);
  release(1);
}

engine::Vec2 PaniniFixture::worldOf(engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Half the content size is a point in the node's own space, so the result is its middle wherever
// its anchor lies, while worldOf() gives the node's position.
engine::Vec2 PaniniFixture::centreOf(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

int PaniniFixture::plays(const std::string& file) { return soundPlays(file); }

}  // namespace carnival::test
