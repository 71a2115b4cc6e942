/*
 * Plays the three hot-chocolate steps by sending touches to the real scenes and running frames
 * between them. An opening helper puts a step on stage and waits until its first item can be
 * taken. The helpers that act on a step look it up on stage again, so they need the matching
 * opener first. Positions are read in world points, a press that starts a drag is followed by 12
 * frames for the item to lift, and slow changes are awaited by polling. A fatal assertion in a
 * void helper leaves that helper alone, so the calling test runs on after it.
 */
#include "HotChocolateFixture.h"

#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "engine/AudioEngine.h"
#include "engine/UserSettings.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHScrollItem.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/NpcTalking.h"
#include "game/common/ScrollBaseLayer.h"
#include "game/common/VScrollLayer.h"
#include "game/cooking/P011.h"
#include "game/cooking/P011_002.h"
#include "game/cooking/P011_003.h"
#include "support/Input.h"
#include "support/SceneStage.h"

namespace carnival::test {

using engine::Vec2;

// A position is given in the parent's space, so the parent does the conversion. The result is the
// node's anchor point, which need not be its centre.
Vec2 worldOf(engine::Node* node) {
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void HotChocolateFixture::SetUp() {
  GameLayerFixture::SetUp();
  files->setSearchPaths({scratch(), "resources/"});
  PBase::s_lastGame = 14;
  runScene(engine::Scene::create());
}

void HotChocolateFixture::TearDown() {
  // Waiting preload tasks are worked off before the stage is emptied, so that they do not run on
  // into the next test. The bound of 20000 turns keeps a stuck task from hanging the run.
  for (int i = 0; i < 20000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) director()->mainLoop(0);
  runScene(engine::Scene::create());
  step(2);
  Loading::resetForTests();
  GameLayerFixture::TearDown();
}

PBase* HotChocolateFixture::open(GameNumber game) {
  engine::Scene* holder = registeredScene(game);
  if (!holder) return nullptr;
  runScene(holder);
  return onStage();
}

PBase* HotChocolateFixture::onStage() const { return dynamic_cast<PBase*>(stageLayer()); }

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame. At 60 frames a second, 5 seconds give up to 300 frames and 301 tests; `done`
// should therefore have no side effects.
bool HotChocolateFixture::until(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

P011* HotChocolateFixture::openCutting() {
  P011* scene = dynamic_cast<P011*>(open(GameNumber::P011));
  if (!scene) return nullptr;
  if (!until([scene] { return scene->getKnife()->isEnabled(); }, 60)) return nullptr;
  step(2);
  return scene;
}

P011* HotChocolateFixture::cutting() const { return dynamic_cast<P011*>(stageLayer()); }

// Pressing the knife leaves a dragged copy in its user data, and the copy's first child is the
// blade. The finger is sent to the wanted blade point minus the blade's offset: with an offset of
// (-30, 40), a blade wanted at (100, 200) needs the finger at (130, 160). Without the final lift,
// touch 1 stays down and the caller must release it.
void HotChocolateFixture::knifeStroke(const Vec2& bladeStart, const std::vector<Vec2>& bladeMoves, bool lift) {
  P011* scene = cutting();
  ASSERT_NE(scene, nullptr);
  VHSprite* knife = scene->getKnife();
  const Vec2 grip = worldOf(knife);
  press(1, grip);
  step(12);  // the copy has been lifted under the finger
  auto* copy = static_cast<engine::Node*>(knife->getUserData());
  ASSERT_NE(copy, nullptr);
  ASSERT_FALSE(copy->getChildren().empty());
  // Where the blade stands relative to the finger.
  const Vec2 offset = worldOf(copy->getChildren().front()) - grip;
  move(1, bladeStart - offset);
  step();
  for (const Vec2& blade : bladeMoves) {
    move(1, blade - offset);
    step();
  }
  if (lift) {
    release(1);
    step(40);  // the copy has flown back
  }
}

// The cut falls due at the fourth move, 20 points down; the fifth is a margin. The centre is read
// once beforehand because the piece jumps when it is cut.
void HotChocolateFixture::cutPiece(engine::Node* piece) {
  ASSERT_NE(piece, nullptr);
  const Vec2 centre = worldOf(piece);
  std::vector<Vec2> moves;
  for (int i = 1; i <= 5; ++i) moves.push_back(centre + Vec2(0, -5.0f * i));
  knifeStroke(centre, moves);
}

// The last move is the full distance: a drag of 200 points goes in steps of 20. One frame follows
// the release, so the caller waits for whatever the drop sets off.
void HotChocolateFixture::dragBy(engine::Node* node, const Vec2& by) {
  const Vec2 start = worldOf(node);
  press(1, start);
  step(12);
  for (int i = 1; i <= 10; ++i) {
    move(1, start + by * (i / 10.0f));
    step();
  }
  release(1);
  step();
}

int HotChocolateFixture::cutSounds() {
  return soundPlays("cutfood_1.mp3") + soundPlays("cutfood_2.mp3") + soundPlays("cutfood_3.mp3");
}

void HotChocolateFixture::carrySugar() {
  P011* scene = cutting();
  ASSERT_NE(scene, nullptr);
  for (int n = 4; n >= 2; --n) cutPiece(scene->sugarPiece(n));
  ASSERT_EQ(scene->getCutsLeft(), 0);
  ASSERT_TRUE(until([scene] { return scene->getSugar()->isEnabled(); }, 5));
  dragBy(scene->getSugar(), worldOf(scene->getSugarPlate()) - worldOf(scene->getSugar()));
}

void HotChocolateFixture::chooseBar(int plate) {
  P011* scene = cutting();
  ASSERT_NE(scene, nullptr);
  // Plates count from 1 and the list from 0, so plate 2 is entry 1.
  engine::Node* bar = scene->getChocoPlates().at(plate - 1)->getChildren().front();
  ASSERT_TRUE(until([bar] { return VHBase::convertToVHBase(bar)->isEnabled(); }, 8));
  step(2);
  const engine::Size barSize = bar->getContentSize();
  const Vec2 barAt = bar->convertToWorldSpace(Vec2(barSize.width / 2, barSize.height / 2));
  press(1, barAt);
  step(12);
  const Vec2 boardAt = worldOf(scene->getBoard());
  for (int i = 1; i <= 10; ++i) {
    move(1, barAt + (boardAt - barAt) * (i / 10.0f));
    step();
  }
  release(1);
  ASSERT_TRUE(until([scene] { return scene->getStage() == 1 && scene->getKnife()->isEnabled(); }, 6));
  step(2);
}

void HotChocolateFixture::playCutting(int plate) {
  P011* scene = cutting();
  ASSERT_NE(scene, nullptr);
  carrySugar();
  chooseBar(plate);
  for (int n = 4; n >= 2; --n) cutPiece(scene->chocoPiece(n));
  // The board turns, then the cross cut.
  step(40);
  // The cut aims at where piece 1 stands when the call begins, so the board must have finished
  // turning.
  cutPiece(scene->chocoPiece(1));
  ASSERT_EQ(scene->getCutsLeft(), 0);
  ASSERT_TRUE(until([scene] { return scene->getFinishedBlock()->isEnabled(); }, 6));
  step(2);
  dragBy(scene->getFinishedBlock(), worldOf(scene->getChocoPlate()) - worldOf(scene->getFinishedBlock()));
}

P011_002* HotChocolateFixture::openMixing() {
  auto* scene = dynamic_cast<P011_002*>(open(GameNumber::P017));
  if (!scene) return nullptr;
  engine::Node* sugar = scene->sceneJson->getSubNode("sugar_cut_plate");
  if (!until([sugar] { return VHBase::convertToVHBase(sugar)->isEnabled(); }, 10)) return nullptr;
  step(2);
  return scene;
}

P011_002* HotChocolateFixture::mixing() const { return dynamic_cast<P011_002*>(stageLayer()); }

void HotChocolateFixture::feed(int index) {
  P011_002* scene = mixing();
  ASSERT_NE(scene, nullptr);
  static const char* const kFoods[3] = {"milk", "choco_cut_plate", "sugar_cut_plate"};
  engine::Node* food = scene->sceneJson->getSubNode(kFoods[index]);
  ASSERT_NE(food, nullptr);
  // Arrival is told by the list of foods getting shorter, so the count is taken before the food is
  // picked up.
  const size_t before = scene->getFoods().size();
  ASSERT_TRUE(VHBase::convertToVHBase(food)->isEnabled());
  const Vec2 start = worldOf(food);
  const Vec2 bowl = worldOf(scene->getMixBowl());
  press(1, start);
  step(12);
  for (int i = 1; i <= 10; ++i) {
    move(1, start + (bowl - start) * (i / 10.0f));
    step();
  }
  release(1);
  ASSERT_TRUE(until([scene, before] { return scene->getFoods().size() < before; }, 8));
  step(2);
}

void HotChocolateFixture::feedAll(const std::vector<int>& order) {
  for (int index : order) feed(index);
  P011_002* scene = mixing();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(until([scene] { return scene->getStickLayer()->isEnabled(); }, 8));
  step(2);
}

Vec2 HotChocolateFixture::stirPoint() const {
  engine::Node* area = mixing()->getStickLayer();
  const engine::Size size = area->getContentSize();
  return area->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

P011_003* HotChocolateFixture::openServing() {
  auto* scene = dynamic_cast<P011_003*>(open(GameNumber::P018));
  if (!scene) return nullptr;
  if (!until([scene] { return scene->getBowl() && scene->getBowl()->isEnabled(); }, 10)) return nullptr;
  step(2);
  return scene;
}

P011_003* HotChocolateFixture::serving() const { return dynamic_cast<P011_003*>(stageLayer()); }

void HotChocolateFixture::carryBowl(const Vec2& world) {
  P011_003* scene = serving();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->getBowl(), nullptr);
  // The skeleton takes touches on its bounds, which stand above its origin;
  // the lift brings the bowl under the finger.
  const engine::Rect bounds = scene->getBowl()->getContentRectInWorld();
  const Vec2 start(bounds.getMidX(), bounds.getMidY());
  press(1, start);
  step(12);
  for (int i = 1; i <= 10; ++i) {
    move(1, start + (world - start) * (i / 10.0f));
    step();
  }
  release(1);
  step();
}

VHSprite* HotChocolateFixture::iconOf(ScrollBaseLayer* bar, int index) {
  if (!bar) return nullptr;
  // The item is found by the tag of its frame, not by its place in the list. Null is also the
  // answer while the bar has no such item, so callers can poll for it.
  for (const auto& item : bar->getCategoryItems()) {
    auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
    if (frame && static_cast<int>(frame->getUserTag()) == index)
      return dynamic_cast<VHSprite*>(frame->getChildByName(ScrollBaseLayer::kIconName));
  }
  return nullptr;
}

void HotChocolateFixture::tapItem(ScrollBaseLayer* bar, int index) {
  VHSprite* icon = iconOf(bar, index);
  ASSERT_NE(icon, nullptr) << index;
  const engine::Size size = icon->getContentSize();
  // A function rather than a value: the bar may still slide in during the wait, and a centre
  // worked out earlier would send the tap to where the icon used to be.
  const auto centre = [icon, size] { return icon->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)); };
  // A bar takes taps once it has slid in and shown its list scrolling.
  ASSERT_TRUE(until([bar, icon] { return icon->isEnabled() && !bar->getItemList()->isScrollPaused(); }, 5)) << index;
  tap(centre());
  step(40);
}

void HotChocolateFixture::pressNext() {
  P011_003* scene = serving();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->nextButton->isVisible());
  tap(worldOf(scene->nextButton));
  step(42);
}

}  // namespace carnival::test
