// Dragging copies of layout items through the scene base, with injected
// touches: the lift (a copy in the scene, the item and its shadow hidden),
// the refused second lift, the drag by the finger's world motion, the flight
// back and the restored item; plus the tip voice and the crowd notice.
#include "ServicesFixture.h"
#include "app/KXUtils.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

// Touches on the item run through the scene's three drag functions, and the node each one returns
// is kept so that a test can compare them.
class DragItem : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the set-up
    // would go on with no scene running.
    if (IsSkipped()) return;
    scene = openScene(GameNumber::P004);
    ASSERT_NE(scene, nullptr);
    item = scene->sceneJson->getSubSprite("item");
    shadow = scene->sceneJson->getSubSprite("item_shadow");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(shadow, nullptr);
    item->saveCurrentProperties();
    item->setOnTouchAble([this](engine::Node*, VHTouchEvent* event) {
      // The copy grows to 1.5 and sits 40 above the finger: a press at (310, 290) brings it to
      // (310, 330).
      lifted = scene->touchAbleWithDragItem(item, event, 1.5f, engine::Vec2(0, 40), "Common:015");
      return true;
    });
    item->setOnMoving(
        [this](engine::Node*, VHTouchEvent* event) { moved = scene->touchMoveWithDragItem(item, event); });
    item->setOnTouchEnded([this](engine::Node*, VHTouchEvent*) {
      ended = scene->touchEndedWithDragItem(item, 3.0f, [this] { ++dropped; });
    });
  }
  // The scene's children at the copies' z-order.
  int copies() const {
    int n = 0;
    // Each comparison adds 0 or 1; a copy on its flight back still counts until it leaves the
    // scene.
    for (engine::Node* child : scene->getChildren()) n += child->getLocalZOrder() == PBase::kDragCopyZOrder;
    return n;
  }

  ServiceScene* scene = nullptr;
  VHSprite* item = nullptr;
  VHSprite* shadow = nullptr;
  engine::Node* lifted = nullptr;
  engine::Node* moved = nullptr;
  engine::Node* ended = nullptr;
  // Counts the callbacks of finished flights, not releases: it is still 0 shortly after the finger
  // lifts.
  int dropped = 0;
};

TEST_F(DragItem, ALiftedCopyFollowsTheFingerAndFliesBackRestoringTheItem) {
  // The press is 10 off the item's centre (300, 300) on both axes, which shows that the copy lines
  // up with the finger and does not keep the grab offset.
  press(1, engine::Vec2(310, 290));
  ASSERT_NE(lifted, nullptr);
  EXPECT_EQ(lifted->getParent(), scene);
  EXPECT_EQ(copies(), 1);
  EXPECT_FALSE(item->isVisible());
  EXPECT_FALSE(shadow->isVisible());
  // The lift sound is started with a delay, so it is absent right after the press and present 0.2
  // s later.
  EXPECT_EQ(plays("sound/Common_015.mp3"), 0);
  advance(0.2);
  EXPECT_EQ(plays("sound/Common_015.mp3"), 1);
  EXPECT_NEAR(lifted->getPositionX(), 310, 0.5);
  EXPECT_NEAR(lifted->getPositionY(), 330, 0.5);
  EXPECT_NEAR(lifted->getScale(), 1.5, 1e-3);

  // A second lift of the same item is refused and makes no copy.
  EXPECT_EQ(scene->touchAbleWithDragItem(item, nullptr, 1, engine::Vec2(), nullptr), nullptr);
  EXPECT_EQ(copies(), 1);

  // The finger travels (200, -40) in two moves, and the copy adds that to where it hung: (310,
  // 330) becomes (510, 290).
  move(1, engine::Vec2(410, 290));
  step();
  move(1, engine::Vec2(510, 250));
  step();
  EXPECT_EQ(moved, lifted);
  EXPECT_NEAR(lifted->getPositionX(), 510, 0.5);
  EXPECT_NEAR(lifted->getPositionY(), 290, 0.5);

  release(1, engine::Vec2(510, 250));
  EXPECT_EQ(ended, lifted);
  // The flight back ends between 0.45 s and 0.55 s after the release. Until then the item stays
  // hidden, so it is never seen together with its copy.
  advance(0.45);
  EXPECT_EQ(dropped, 0);
  EXPECT_FALSE(item->isVisible());
  advance(0.1);
  EXPECT_EQ(dropped, 1);
  EXPECT_TRUE(item->isVisible());
  EXPECT_TRUE(shadow->isVisible());
  EXPECT_EQ(copies(), 0);
  EXPECT_NEAR(item->getPositionX(), 300, 1e-3);
  EXPECT_NEAR(item->getPositionY(), 300, 1e-3);
  // The item's user data has to be null again after the landing; the next press then lifts the
  // item once more.
  EXPECT_EQ(item->getUserData(), nullptr);

  // Lifted again once back.
  lifted = nullptr;
  // The pointer was cleared just before, since it still held the first copy, which has left the
  // scene; a value found now comes from this press.
  press(2, engine::Vec2(300, 300));
  EXPECT_NE(lifted, nullptr);
  release(2, engine::Vec2(300, 300));
  advance(0.6);
  EXPECT_EQ(dropped, 2);
}

TEST_F(DragItem, MoveAndEndWithoutALiftDoNothing) {
  EXPECT_EQ(scene->touchMoveWithDragItem(item, nullptr), nullptr);
  EXPECT_EQ(scene->touchEndedWithDragItem(item, 0, [this] { ++dropped; }), nullptr);
  EXPECT_EQ(scene->touchMoveWithDragItem(nullptr, nullptr), nullptr);
  EXPECT_EQ(scene->touchEndedWithDragItem(nullptr, 0, {}), nullptr);
  EXPECT_EQ(scene->touchAbleWithDragItem(nullptr, nullptr, 1, engine::Vec2(), nullptr), nullptr);
  // Waits longer than a flight back takes, so a callback that had been scheduled by mistake would
  // show up in the count.
  advance(1);
  EXPECT_EQ(dropped, 0);
  EXPECT_TRUE(item->isVisible());
}

TEST_F(DragItem, TheTipVoiceRepeatsUntilTurnedOff) {
  const char* voice = "sound/Pirra_057.mp3";  // "Common:047", 1 s long
  // Later times are all measured from this frame, so rounding in one wait does not add to the
  // next.
  const uint64_t start = frame();
  // The first play comes after the 0.5-s delay, the second near 3 s and not 3.5 s: the 3-s period
  // counts from the call, not from the first play.
  scene->setIsRepeatTipVoice("Common:047", true, 0.5f, 3);
  runTo(start, 0.45);
  EXPECT_EQ(plays(voice), 0);
  runTo(start, 0.6);
  EXPECT_EQ(plays(voice), 1);
  runTo(start, 2.95);
  EXPECT_EQ(plays(voice), 1);
  runTo(start, 3.1);
  EXPECT_EQ(plays(voice), 2);
  runTo(start, 6.1);
  EXPECT_EQ(plays(voice), 3);
  scene->setIsRepeatTipVoice("Common:047", false, 0, 3);
  // Runs past two more periods, at about 9 s and 12 s, in which a voice still repeating would be
  // heard.
  runTo(start, 12.5);
  EXPECT_EQ(plays(voice), 3);
  EXPECT_EQ(scene->getActionByTag(PBase::kTipVoiceTag), nullptr);
}

TEST_F(DragItem, TheCrowdNoticeOpensWithItsSoundsAndClosesByCancel) {
  scene->showCrowdDialog();
  QBModalDialog* dialog = nullptr;
  // The scene hands out no pointer to the notice, so it is found by its type among the children.
  for (engine::Node* child : scene->getChildren())
    if (auto* found = dynamic_cast<QBModalDialog*>(child)) dialog = found;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLocalZOrder(), PBase::kCrowdDialogZOrder);
  advance(0.6);
  EXPECT_TRUE(dialog->isShowing());
  EXPECT_EQ(plays("sound/popup.mp3"), 1);
  EXPECT_EQ(plays("sound/Pirra_057.mp3"), 1);
  auto* layout = dynamic_cast<VHLayerJson*>(dialog->getContentNode());
  ASSERT_NE(layout, nullptr);
  engine::Node* cancel = layout->getSubNode("cancel");
  ASSERT_NE(cancel, nullptr);
  const engine::Size size = cancel->getContentSize();
  // Taps take world points, so the middle of the button is converted from the button's own space.
  tap(cancel->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  EXPECT_EQ(plays("sound/close.mp3"), 1);
  advance(1);
  // The old pointer may be stale once the notice has closed, so the children are searched again
  // instead of asking it.
  for (engine::Node* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<QBModalDialog*>(child), nullptr);
}

}  // namespace
}  // namespace carnival::test
