/*
 * Puts the shop scene on stage with an edited layout and plays it through simulated touches, frame
 * by frame. open writes the layout before the scene is built. The waiting helpers then step frames
 * until a condition holds or their time runs out. The input helpers turn nodes into world points,
 * and carryAlong is the one drag that carry, build and serve all go through. The shop is looked up
 * from the stage on each use, so counter, bottle and serve need it to be there.
 */
#include "IceCreamFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "game/common/Model.h"
#include "game/common/NpcTalking.h"
#include "support/Input.h"
#include "support/PictureFiles.h"
#include "support/SceneStage.h"

namespace carnival::test {

namespace {

// The dialogue's skip button is tapped this long after the dialogue shows.
constexpr int kSkipAfterFrames = 75;

}  // namespace

void IceCreamFixture::SetUp() {
  GameLayerFixture::SetUp();
  // The scratch folder is searched first, so a layout written there hides the bundled one.
  files->setSearchPaths({scratch(), "resources/"});
  engine::AudioEngine::clearCallLog();
  runScene(engine::Scene::create());
}

void IceCreamFixture::TearDown() {
  runScene(engine::Scene::create());
  step(2);
  // Passes of zero time let pending layout preloads finish before the base teardown; the cap ends
  // the wait if a task never does.
  for (int i = 0; i < 20000 && VHLayerJsonPreload::getInstance()->getTaskCount() > 0; ++i) director()->mainLoop(0);
  GameLayerFixture::TearDown();
}

P009* IceCreamFixture::open(const std::string& timeText) {
  // Read from the bundle by its own path, so the search-path cache never
  // points the scene at the bundled file.
  std::string layout = slurp(std::string("resources/") + P009::kLayoutFile);
  // The match is exact, spacing included; without it open returns null before writing a file.
  const std::string bundled = "\"LabelText\": \"60\"";
  const size_t at = layout.find(bundled);
  if (at == std::string::npos) return nullptr;
  layout.replace(at, bundled.size(), "\"LabelText\": \"" + timeText + "\"");
  putFile(P009::kLayoutFile, layout);
  engine::Scene* holder = registeredScene(GameNumber::P009);
  if (!holder) return nullptr;
  runScene(holder);
  return scene();
}

P009* IceCreamFixture::scene() const { return dynamic_cast<P009*>(stageLayer()); }

bool IceCreamFixture::untilDialogueEnded(double seconds) {
  int shownFrames = 0;
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    P009* shop = scene();
    if (!shop) return false;
    if (shop->isDialogueEnded()) return true;
    NpcTalking* dialogue = nullptr;
    for (engine::Node* child : shop->getChildren())
      if (auto* talking = dynamic_cast<NpcTalking*>(child)) dialogue = talking;
    // Only frames with a dialogue present advance the count, and the equality limits this to a
    // single tap.
    if (dialogue && ++shownFrames == kSkipAfterFrames && dialogue->getSkipButton()) tapNode(dialogue->getSkipButton());
    step();
  }
  return scene() && scene()->isDialogueEnded();
}

bool IceCreamFixture::until(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    step();
  }
  // Checks once more, since the last step may have met the condition; with zero seconds this is
  // the only check.
  return done();
}

P009* IceCreamFixture::openStarted(const std::string& timeText) {
  if (!open(timeText) || !untilDialogueEnded()) return nullptr;
  return scene();
}

engine::Vec2 IceCreamFixture::worldOf(engine::Node* node) {
  engine::Node* parent = node->getParent();
  // A node's position is in its parent's space, so the parent converts it.
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Vec2 IceCreamFixture::worldCentre(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

engine::Node* IceCreamFixture::layoutNode(const char* key) const {
  return scene() && scene()->sceneJson ? scene()->sceneJson->getSubNode(key) : nullptr;
}

std::string IceCreamFixture::signNumber(const char* sign) const {
  engine::Node* node = layoutNode(sign);
  auto* label = node ? dynamic_cast<engine::Label*>(node->getChildByName("number")) : nullptr;
  return label ? label->getString() : "";
}

void IceCreamFixture::tapNode(engine::Node* node) { tap(worldCentre(node)); }

bool IceCreamFixture::enabled(engine::Node* node) {
  VHBase* base = VHBase::convertToVHBase(node);
  return base && base->isEnabled();
}

// Tag 0 is waiting; the tests see -1 on a customer walking in and 1 on one just served.
bool IceCreamFixture::waiting(Model* customer) { return customer && customer->getTag() == 0; }

engine::Node* IceCreamFixture::cone(int type) const { return layoutNode(("cone00" + std::to_string(type)).c_str()); }

engine::Node* IceCreamFixture::tub(int flavour) const {
  return layoutNode(("food00" + std::to_string(flavour)).c_str());
}

// Toppings count from 1 and the list from 0, so topping 2 is entry 1.
engine::Node* IceCreamFixture::bottle(int topping) const { return scene()->getBottles()[topping - 1]; }

engine::Vec2 IceCreamFixture::counter() const { return worldOf(scene()->getDiyLayer()); }

void IceCreamFixture::carry(engine::Node* item, const engine::Vec2& to, int afterFrames) {
  carryAlong(item, {to}, afterFrames);
}

void IceCreamFixture::carryAlong(engine::Node* item, const std::vector<engine::Vec2>& path, int afterFrames) {
  engine::Vec2 from = worldOf(item);
  press(1, from);
  step(12);
  for (const engine::Vec2& to : path) {
    for (int i = 1; i <= 10; ++i) {
      // The start stays fixed during a leg, so the ten moves are equal: from 0 to 50 they land on
      // 5, 10 and so on to 50.
      move(1, from + (to - from) * (i / 10.0f));
      step();
    }
    from = to;
  }
  release(1, from);
  step(afterFrames);
}

void IceCreamFixture::build(const std::vector<int>& wish) {
  carry(cone(wish[0]), counter());
  // For the wish [2, 4, 1, 3] this carries tubs 4 and 1, between cone 2 and bottle 3.
  for (size_t k = 1; k + 1 < wish.size(); ++k) carry(tub(wish[k]), counter());
  carry(bottle(wish.back()), counter(), 60 * 3);
}

void IceCreamFixture::serve(Model* customer, const engine::Vec2& offset) {
  const engine::Vec2 to = P009::servingPoint(customer) + offset;
  const float over = counter().y + 300;
  // Goes up, across and down in thirty moves, then runs one frame, so callers can read the
  // customer's tag right after the drop.
  carryAlong(scene()->getDiyLayer(), {engine::Vec2(counter().x, over), engine::Vec2(to.x, over), to}, 1);
}

}  // namespace carnival::test
