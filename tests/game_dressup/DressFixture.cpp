/*
 * Brings a dress-up scene to the point where a test can act on it, then plays it by taps and drags
 * on its nodes. The openers wait out the scenes' own delays, so a longer delay in a scene needs a
 * longer wait here. dress(), picker() and model() look at the running scene on each call, and the
 * last two answer null when it is no DressLayer.
 */
#include "DressFixture.h"

#include "app/KXActionHelper.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHScrollLayer.h"
#include "framework/core/VHSprite.h"
#include "game/common/Model.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/VScrollLayer.h"
#include "game/dressup/P001.h"
#include "game/dressup/P002.h"
#include "support/Input.h"
#include "support/PictureFiles.h"

namespace carnival::test {

void DressFixture::SetUp() {
  // The base comes first, and the pictures are written before any test opens a scene. A failed
  // write ends SetUp() at that line, and gtest then leaves out the test body.
  SceneFixture::SetUp();
  const std::string pics = scratch() + "pics";
  ASSERT_TRUE(writePicture(pics, "light.png", 100, 300, engine::Color4B(255, 250, 180, 255)));
  ASSERT_TRUE(writePicture(pics, "light_mask.png", 200, 200, engine::Color4B(255, 255, 255, 255)));
  ASSERT_TRUE(writePicture(pics, "princess.png", 100, 100, engine::Color4B(240, 160, 210, 255)));
  ASSERT_TRUE(writePicture(pics, "prince.png", 100, 100, engine::Color4B(140, 180, 240, 255)));
  // The atlas pages of the fixture skeletons.
  const engine::Color4B grey(128, 128, 128, 255);
  ASSERT_TRUE(writePicture(scratch() + "game/skeleton/p001", "pirra.png", 32, 32, grey));
  ASSERT_TRUE(writePicture(scratch() + "game/skeleton/p002/fguest", "fguest.png", 32, 16, grey));
  ASSERT_TRUE(writePicture(scratch() + "game/skeleton/p002/mguest", "mguest.png", 8, 8, grey));
  ASSERT_TRUE(writePicture(scratch() + "game/skeleton/common/air", "air.png", 8, 8, grey));
  searchPaths({"tests/fixtures/dressup/", "tests/fixtures/model/", "resources/"});
}

// P002 keeps its guest rotations and the last shown guest in statics that outlive a scene, so one
// test's visits would otherwise shift the guests of the next.
void DressFixture::resetRunValues() { P002::resetForTests(); }

P001* DressFixture::openPirra() {
  // The three times add up to 2.1 s, so the wait leaves 0.2 s to spare.
  openScene(GameNumber::P001);
  // The display 0.5 s in, the picker 1.0 s later, sliding 0.6 s.
  advance(2.3);
  return sceneAs<P001>();
}

P002* DressFixture::openModeChoice() {
  openScene(GameNumber::P002);
  // The prince button arrives 2.8 s in, and both take taps.
  advance(3.0);
  return sceneAs<P002>();
}

P002* DressFixture::openGuests(const char* mode) {
  P002* scene = openModeChoice();
  if (!scene) return nullptr;
  // The mode's name is also the name of its button in the layout. The longest chain after the tap
  // is 1.3 + 1.7 = 3.0 s, again with 0.2 s to spare.
  tapNode(scene->sceneJson->getSubNode(mode));
  // The mode layer goes after 1.3 s; the picker slides in 1.0 s after the
  // guest and the lowest picture arrives 1.7 s after it.
  advance(3.2);
  return scene;
}

DressLayer* DressFixture::dress() const { return sceneAs<DressLayer>(); }

// Category and item helpers reach the bar through this virtual method, so a fixture for another
// scene overrides it and keeps them all.
ScrollDoubleLayer* DressFixture::picker() const { return dress() ? dress()->scrollMenu : nullptr; }

Model* DressFixture::model() const { return dress() ? dress()->currentModel : nullptr; }

// Finds the category's icon by its user string. A failed assertion here returns from this helper
// only, and the calling test goes on.
void DressFixture::openCategory(const std::string& category) {
  ScrollDoubleLayer* bar = picker();
  ASSERT_NE(bar, nullptr);
  VHSprite* icon = nullptr;
  for (const auto& item : bar->getCategoryList()->getItems())
    for (engine::Node* child : item->getContentNode()->getChildren()) {
      auto* sprite = dynamic_cast<VHSprite*>(child);
      if (sprite && sprite->getUserString() == category) icon = sprite;
    }
  ASSERT_NE(icon, nullptr) << category;
  // The category throttle is 400 ms.
  advance(0.45);
  tapNode(icon);
  advance(0.6);
  ASSERT_EQ(bar->getCurrentCategory(), category);
  // A category's first opening in the run shows its scroll demonstration:
  // the list waits at its far end, then scrolls back to its start.
  VScrollLayer* list = bar->getItemList();
  // The result is not checked: after 3 s the helper goes on even if the list is still moving.
  runUntil([list] { return !list->isScrollPaused() && !list->getActionByTag(KXActionHelper::kTagScrollBarDemo); }, 3);
  advance(0.15);
}

// The index is compared with the frame's user tag, so it is the item's own number and not its
// place in the list.
VHSprite* DressFixture::itemIcon(int index) const {
  ScrollDoubleLayer* bar = picker();
  if (!bar) return nullptr;
  for (const auto& item : bar->getCategoryItems()) {
    auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
    if (frame && static_cast<int>(frame->getUserTag()) == index)
      return dynamic_cast<VHSprite*>(frame->getChildByName(ScrollBaseLayer::kIconName));
  }
  return nullptr;
}

void DressFixture::tapItem(int index) {
  VHSprite* icon = itemIcon(index);
  ASSERT_NE(icon, nullptr) << "item " << index;
  tapNode(icon);
}

void DressFixture::dropItemAt(int index, const engine::Vec2& to) {
  VHSprite* icon = itemIcon(index);
  ASSERT_NE(icon, nullptr) << "item " << index;
  dragNodeTo(icon, to, 20);
  advance(0.6);
}

void DressFixture::dressWith(const std::string& category, int index) {
  openCategory(category);
  tapItem(index);
  advance(0.6);
}

engine::Vec2 DressFixture::modelCentre() const { return worldCentre(model()); }

// ASSERT macros need a void function, hence EXPECT and an early return of 0. A button that exists
// but is hidden fails the test and is tapped all the same.
int DressFixture::finish() {
  VHButton* next = dress() ? dress()->nextButton : nullptr;
  EXPECT_TRUE(next && next->isVisible()) << "the next button is not in";
  if (!next) return 0;
  tapNode(next);
  return untilStarsAwarded(12);
}

}  // namespace carnival::test
