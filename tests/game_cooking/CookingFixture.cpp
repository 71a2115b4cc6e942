/*
 * Opens cooking games by number and drives them frame by frame. openGame stages a scene and hands
 * back its layer; until is the waiting loop, and skipDialogue uses it to find a talk among the
 * stage layer's children. The hand-overs are static, so they are reset both before and after each
 * test.
 */
#include "CookingFixture.h"

#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "engine/AudioEngine.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "game/common/NpcTalking.h"
#include "game/cooking/CommonEat.h"
#include "support/SceneStage.h"

namespace carnival::test {

void CookingFixture::resetHandOvers() { CommonEat::setFromScene(GameNumber::P010, 1, 1); }

void CookingFixture::SetUp() {
  GameLayerFixture::SetUp();
  files->setSearchPaths({scratch(), "resources/"});
  resetHandOvers();
  runScene(engine::Scene::create());
}

void CookingFixture::TearDown() {
  // Pending preloads are drained before the scene is replaced; the cap ends the wait if the count
  // never reaches zero.
  for (int i = 0; i < 20000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) director()->mainLoop(0);
  runScene(engine::Scene::create());
  step(2);
  Loading::resetForTests();
  resetHandOvers();
  GameLayerFixture::TearDown();
}

PBase* CookingFixture::openGame(GameNumber game) {
  engine::Scene* holder = registeredScene(game);
  if (!holder) return nullptr;
  runScene(holder);
  return dynamic_cast<PBase*>(stageLayer());
}

bool CookingFixture::until(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    step();
  }
  // Asked once more after the last step, so a condition met by the final frame still counts.
  return done();
}

bool CookingFixture::skipDialogue() {
  NpcTalking* talk = nullptr;
  const bool found = until(
      [&] {
        engine::Node* scene = stageLayer();
        if (!scene) return false;
        for (engine::Node* child : scene->getChildren())
          if ((talk = dynamic_cast<NpcTalking*>(child))) return true;
        return false;
      },
      2);
  if (!found) return false;
  step(70);
  talk->skipTalking(nullptr, nullptr);
  return true;
}

engine::Vec2 CookingFixture::worldOf(engine::Node* node) {
  return node->getParent()->convertToWorldSpace(node->getPosition());
}

}  // namespace carnival::test
