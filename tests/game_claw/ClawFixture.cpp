/*
 * Drives the claw scenes for the tests: a scene is built by its registered loader, put on stage,
 * and then looked up afresh from the stage by the query helpers. Waiting is done by stepping
 * frames and polling a condition, so a test advances only as far as it needs. Teardown lets
 * preloading finish and swaps the stage before it resets the shared statics.
 */
#include "ClawFixture.h"

#include "app/Common.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "app/PLoader.h"
#include "engine/AudioEngine.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "game/common/NpcTalking.h"
#include "game/hub/P004.h"
#include "game/hub/P004Show.h"
#include "game/hub/P014.h"
#include "support/Input.h"
#include "support/NodeQueries.h"

namespace carnival::test {

void ClawFixture::SetUp() {
  GameLayerFixture::SetUp();
  files->setSearchPaths({scratch(), "resources/"});
  runScene(engine::Scene::create());
}

void ClawFixture::TearDown() {
  // Pending preload tasks are run down with zero-time loops; the cap of 20000 keeps a task that
  // never ends from hanging the run.
  for (int i = 0; i < 20000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) director()->mainLoop(0);
  runScene(engine::Scene::create());
  Loading::resetForTests();
  P014::resetForTests();
  GameLayerFixture::TearDown();
}

engine::Node* ClawFixture::openScene(GameNumber game) {
  const PLoader* loader = PLoader::getLoader(game);
  if (!loader) return nullptr;
  engine::Node* node = loader->getCreateSceneSelector()(nullptr);
  if (!node) return nullptr;
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(node);
  runScene(holder);
  return stageLayer();
}

P004* ClawFixture::openMachine() { return dynamic_cast<P004*>(openScene(GameNumber::P004)); }
P004Show* ClawFixture::openRoom() { return dynamic_cast<P004Show*>(openScene(GameNumber::P022)); }
P004Show* ClawFixture::room() const { return dynamic_cast<P004Show*>(stageLayer()); }
P004* ClawFixture::machine() const { return dynamic_cast<P004*>(stageLayer()); }

// Climbs from the stage layer to the root, checking only the direct children at each level, so a
// dialogue beside the layer is found too.
NpcTalking* ClawFixture::talking() const {
  engine::Node* scene = stageLayer();
  for (engine::Node* node = scene; node; node = node->getParent())
    for (engine::Node* child : node->getChildren())
      if (auto* found = dynamic_cast<NpcTalking*>(child)) return found;
  return nullptr;
}

// The condition itself taps the skip button, at most once, as it is polled before every frame.
bool ClawFixture::untilPlaying(double seconds) {
  bool skipped = false;
  return until(
      [this, &skipped] {
        NpcTalking* dialogue = talking();
        if (!skipped && dialogue && dialogue->getSkipButton() && dialogue->getSkipButton()->isEnabled()) {
          tap(worldOf(dialogue->getSkipButton()));
          skipped = true;
        }
        return machine() && machine()->isPlaying();
      },
      seconds);
}

P004* ClawFixture::playing() {
  P004* scene = openMachine();
  return scene && untilPlaying() ? scene : nullptr;
}

// Checks before each frame and once after the last: 0.5 s means up to 30 steps and 31 checks, and
// a condition that already holds costs no frame.
bool ClawFixture::until(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

engine::Node* ClawFixture::layoutNode(const std::string& name) const {
  engine::Node* layer = stageLayer();
  PBase* scene = dynamic_cast<PBase*>(layer);
  return scene && scene->sceneJson ? scene->sceneJson->getSubNode(name) : nullptr;
}

// Compares path endings; the size test comes first because the unsigned subtraction would wrap for
// a shorter path.
int ClawFixture::plays(const std::string& file) {
  int n = 0;
  for (const engine::AudioEngine::Call& call : engine::AudioEngine::callLog())
    if (call.op == "play" && call.path.size() >= file.size() &&
        call.path.compare(call.path.size() - file.size(), file.size(), file) == 0)
      ++n;
  return n;
}

bool ClawFixture::isSoundPlaying(const std::string& key) { return Common::sound.isPlaying(key); }

}  // namespace carnival::test
