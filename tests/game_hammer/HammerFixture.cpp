/*
 * Puts the hammer game on a test stage, drives its frames and hands tests its pets, labels and
 * touch points. SetUp leaves an empty scene running, openGame swaps in the registered one, and the
 * helpers then find the game afresh through game(), so no pointer to it is stored. The until
 * helpers move time on with step(), while appearWithDraw makes one pet come at once, with a chosen
 * draw and no frame run.
 */
#include "HammerFixture.h"

#include <cstdlib>

#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/NpcTalking.h"
#include "game/hub/P008.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {

void HammerFixture::SetUp() {
  GameLayerFixture::SetUp();
  files->setSearchPaths({scratch(), "resources/"});
  runScene(engine::Scene::create());
}

void HammerFixture::TearDown() {
  // Lets pending preload tasks finish before the scene goes; the count limit keeps a queue that
  // never empties from hanging the teardown.
  for (int i = 0; i < 20000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) director()->mainLoop(0);
  runScene(engine::Scene::create());
  step(2);
  Loading::resetForTests();
  GameLayerFixture::TearDown();
}

P008* HammerFixture::openGame() {
  engine::Scene* holder = registeredScene(GameNumber::P008);
  if (!holder) return nullptr;
  runScene(holder);
  return game();
}

P008* HammerFixture::game() const { return dynamic_cast<P008*>(stageLayer()); }

bool HammerFixture::until(const std::function<bool()>& done, double seconds) {
  // Sixty steps count as a second, so 2 s gives at most 120 steps. The check after the loop lets a
  // condition met by the last step still count.
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

bool HammerFixture::untilDialogueEnded(double seconds) {
  return until([this] { return game() && game()->homeButton->getActionByTag(PBase::kButtonActionTag); }, seconds);
}

QBModalDialog* HammerFixture::starDialog() const {
  if (!game()) return nullptr;
  for (engine::Node* child : game()->getChildren())
    if (auto* dialog = dynamic_cast<QBModalDialog*>(child))
      if (dialog->getLocalZOrder() == PBase::kStarDialogZOrder) return dialog;
  return nullptr;
}

bool HammerFixture::untilStarted(double seconds) {
  return until([this] { return game() && game()->isStarted(); }, seconds);
}

unsigned HammerFixture::seedForKind(int r) {
  // The discarded draw stands in for the hole draw. Keep r within 0 to 99: no remainder matches
  // another value, and the search would not end.
  for (unsigned seed = 1;; ++seed) {
    std::srand(seed);
    std::rand();
    if (std::rand() % 100 == r) return seed;
  }
}

PetNPC* HammerFixture::appearWithDraw(int r) {
  const size_t before = game()->getPets().size();
  std::srand(seedForKind(r));
  game()->appearPet(0);
  // A full field leaves the count unchanged and gives null; otherwise the newcomer is the last in
  // the list.
  return game()->getPets().size() > before ? game()->getPets().back().get() : nullptr;
}

PetNPC* HammerFixture::petIn(int hole) const {
  for (const engine::RefPtr<PetNPC>& pet : game()->getPets())
    if (pet->getlocationTag() == hole) return pet.get();
  return nullptr;
}

engine::Vec2 HammerFixture::holePoint(int hole) const {
  char key[16];
  std::snprintf(key, sizeof key, "pet_%02i", hole);
  engine::Node* place = game()->sceneJson->getSubNode(key);
  // A node's position is in its parent's space, so the parent converts it.
  return place->getParent()->convertToWorldSpace(place->getPosition()) + engine::Vec2(0, 120);
}

engine::Vec2 HammerFixture::overlapPoint() const {
  VHLayer* second = game()->sceneJson->getSubLayer("pettouch_02");
  VHLayer* third = game()->sceneJson->getSubLayer("pettouch_03");
  const engine::Vec2 left = third->convertToWorldSpace(engine::Vec2(0, 0));
  const engine::Vec2 right = second->convertToWorldSpace(engine::Vec2(second->getContentSize().width, 0));
  // Halfway across the shared strip: with the third area starting at x 400 and the second ending
  // at 460, the tap lands at 430.
  return engine::Vec2((left.x + right.x) / 2, left.y + 120);
}

bool HammerFixture::hitWhenUp(int hole) {
  if (!until([&] { return petIn(hole) && petIn(hole)->getstate() == kNpcUp; }, 1)) return false;
  tap(holePoint(hole));
  return true;
}

int HammerFixture::plays(const std::string& file) { return soundPlays(file); }

std::string HammerFixture::timeShown() const {
  return game() && game()->getTimeLabel() ? game()->getTimeLabel()->getString() : "";
}

std::string HammerFixture::scoreShown() const {
  return game() && game()->getScoreLabel() ? game()->getScoreLabel()->getString() : "";
}

}  // namespace carnival::test
