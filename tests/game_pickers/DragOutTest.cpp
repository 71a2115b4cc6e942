// Dragging items out of a bar through the dispatcher: sideways toward the
// middle of the screen makes the drag-out node under the finger; a finger
// that went up or down first, or toward the edge, only scrolls; consumable
// items leave an empty place; the scene takes the node when the finger
// lifts and releases the icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickerFixture.h"
#include "app/DataManager.h"
#include "engine/Action.h"
#include "game/common/Model.h"
#include "game/common/VScrollLayer.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Each test drags an icon with dragIcon(), which leaves the finger down, and then checks the node
// hung on the icon, the bar's list and the callbacks. The bar makes the node and hangs it on the
// icon, and it stays there until resumeScroll() is called for that icon.
class DragOut : public PickerFixture {
 protected:
  // Counts the callbacks of a bar.
  struct Calls {
    int out = 0, moving = 0, ended = 0, clicked = 0;
  };
  // The callbacks hold `calls` by reference, so it must live as long as the bar can still call
  // them. With `takeOnEnd` false the end callback is left unset, which is a case of its own below.
  void count(ScrollBaseLayer* bar, Calls& calls, bool takeOnEnd) {
    bar->onItemDragOut = [&calls](engine::Node*, VHTouchEvent* e) {
      EXPECT_NE(e, nullptr);
      ++calls.out;
    };
    bar->onItemDragMoving = [&calls](engine::Node*, VHTouchEvent*) { ++calls.moving; };
    bar->onItemClicked = [&calls](engine::Node*, VHTouchEvent*) { ++calls.clicked; };
    if (takeOnEnd) {
      bar->onItemDragEnded = [&calls, bar](engine::Node* icon, VHTouchEvent*) {
        ++calls.ended;
        // This is what a scene does when it is done with the node: the node is released, and the
        // icon can be touched again.
        bar->resumeScroll(icon);
      };
    }
  }
  // The icon's user data is a plain pointer to the dragged node, and null means that nothing hangs
  // on it.
  static engine::Node* hanging(VHSprite* icon) { return static_cast<engine::Node*>(icon->getUserData()); }
  // Toward the middle of the screen from a bar on `side`.
  static float inward(_eDirection side) { return side == kDirectionLeft ? 1 : -1; }
};

TEST_F(DragOut, ElevenPointsSidewaysTowardTheMiddleDragsTheItemOut) {
  for (_eDirection side : {kDirectionLeft, kDirectionRight}) {
    SCOPED_TRACE(side);
    ScrollLayer* bar = shownBar(side, "pirra_dress");
    Calls calls;
    count(bar, calls, true);
    VHSprite* icon = iconOf(bar, 2);
    const Vec2 start = centre(icon);
    const int soundsBefore = plays("Common:005");
    // One move of 11 points is enough to drag the item out. The finger is still down afterwards.
    dragIcon(1, icon, Vec2(inward(side) * 11, 0), 1);

    engine::Node* node = hanging(icon);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(calls.out, 1);
    EXPECT_EQ(node->getParent(), static_cast<engine::Node*>(bar));
    EXPECT_EQ(node->getLocalZOrder(), 100);
    EXPECT_NE(node->getActionByTag(ScrollBaseLayer::kTagDragOut), nullptr);
    EXPECT_EQ(dynamic_cast<VHSprite*>(node)->getSpriteFileName(), "game/03_minigame/p001/icon/dress/002.png");
    // The node starts tiny and invisible and grows to scale 1.2 within 0.2 s, so these values hold
    // only before the next frame.
    EXPECT_FLOAT_EQ(node->getScale(), 0.01f);
    EXPECT_EQ(node->getOpacity(), 0);
    // At the touch point plus the row's offset {-30, 30}.
    EXPECT_EQ(bar->convertToWorldSpace(node->getPosition()), start + Vec2(inward(side) * 11, 0) + Vec2(-30, 30));
    // The list must not scroll while the item is being dragged. Dragging out also chooses the
    // item, as a tap would.
    EXPECT_TRUE(bar->getItemList()->isScrollPaused());
    EXPECT_EQ(bar->getChoices("pirra_dress"), std::vector<std::string>({"pirra_dress_002"}));
    step();
    EXPECT_EQ(plays("Common:005"), soundsBefore + 1);
    advance(0.2);
    EXPECT_FLOAT_EQ(node->getScale(), 1.2f);
    EXPECT_EQ(node->getOpacity(), 255);

    // It follows the finger, and the scene takes it when the finger lifts.
    const Vec2 before = node->getPosition();
    move(1, start + Vec2(inward(side) * 60, 20));
    // The node moves by the finger's own step and does not jump to it. The finger was already 11
    // points in, so going on to 60 moves the node 49.
    EXPECT_EQ(node->getPosition(), before + Vec2(inward(side) * 49, 20));
    EXPECT_EQ(calls.moving, 1);
    // Releasing takes the node off the bar, so a reference is held for reading its parent
    // afterwards.
    engine::RefPtr<engine::Node> keep(node);
    release(1);
    EXPECT_EQ(calls.ended, 1);
    EXPECT_EQ(node->getParent(), nullptr) << "released by resumeScroll";
    EXPECT_EQ(hanging(icon), nullptr);
    EXPECT_EQ(calls.clicked, 0);
    // The pause of the list is checked a little after the release, when it has to be over.
    advance(0.15);
    EXPECT_FALSE(bar->getItemList()->isScrollPaused());
    bar->removeFromParent();
  }
}

TEST_F(DragOut, AFingerThatWentUpOrDownFirstOrTowardTheEdgeOnlyScrolls) {
  for (_eDirection side : {kDirectionLeft, kDirectionRight}) {
    SCOPED_TRACE(side);
    ScrollLayer* bar = shownBar(side, "pirra_dress");
    Calls calls;
    count(bar, calls, true);
    VScrollLayer* list = bar->getItemList();
    VHSprite* icon = iconOf(bar, 1);
    const Vec2 start = centre(icon);
    const float y0 = list->getPositionY();

    press(1, start);
    // Six moves of 10 points scroll the list by 60 and settle what this touch is for.
    for (int i = 1; i <= 6; ++i) move(1, start + Vec2(0, 10.0f * i));
    EXPECT_FLOAT_EQ(list->getPositionY(), y0 + 60) << "the list scrolls";
    // The finger now goes up to 80 points inward, far more than the 11 that drag an item out, but
    // the touch stays a scroll until it is lifted.
    for (int i = 1; i <= 4; ++i) move(1, start + Vec2(inward(side) * 20.0f * i, 60));
    release(1);
    EXPECT_EQ(hanging(icon), nullptr) << "60 points up first: never dragged out";
    EXPECT_EQ(calls.out, 0);
    // Gives the list time to come to rest before the next icon's centre is used.
    advance(1);

    VHSprite* second = iconOf(bar, 2);
    // 30 points the other way, from the bar toward the nearer edge of the screen.
    dragIcon(2, second, Vec2(-inward(side) * 30, 0), 3);
    EXPECT_EQ(hanging(second), nullptr) << "toward the screen edge: never";
    release(2);
    EXPECT_EQ(calls.out, 0);
    EXPECT_EQ(calls.clicked, 0);
    bar->removeFromParent();
    advance(0.5);
  }
}

TEST_F(DragOut, AConsumableItemLeavesAnEmptyPlaceAndNoChoice) {
  ScrollLayer* bar = shownBar(kDirectionRight, "common_eat");
  Calls calls;
  count(bar, calls, true);
  VHSprite* frame = frameOf(bar, 1);
  VHSprite* icon = iconOf(bar, 1);
  const float nextY = frameOf(bar, 2)->getPositionY();
  dragIcon(1, icon, Vec2(-15, 0), 1);
  auto* model = dynamic_cast<Model*>(hanging(icon));
  ASSERT_NE(model, nullptr) << "a guest of the guests' skeleton";
  EXPECT_EQ(model->skeleton->getAnimationName(0), "aniIdle");
  advance(0.2);
  // The final scale differs by item: this guest ends at 0.4, the dress icon of the first test at
  // 1.2.
  EXPECT_FLOAT_EQ(model->getScale(), 0.4f) << "common_eat_1 grows to its row's scale";
  EXPECT_FALSE(frame->isVisible()) << "its icon faded out";
  // The frame is hidden but stays in the list, so the count does not change and the next item does
  // not move up.
  EXPECT_EQ(bar->getItemList()->getItemCount(), 18) << "its place stays";
  EXPECT_EQ(frameOf(bar, 2)->getPositionY(), nextY);
  EXPECT_TRUE(bar->getChoices("common_eat").empty());
  // The item is recorded as removed and not as chosen. This key has no padded number, unlike
  // "pirra_dress_002".
  EXPECT_EQ(bar->getRemovedKeys(), std::vector<std::string>({"common_eat_1"}));
  release(1);
  EXPECT_EQ(calls.ended, 1);
}

// A scene that keeps the dragged node (a character put on stage) unhangs it
// from the icon first: resuming then forgets the node and leaves it where
// the scene put it, and a later drag of the same icon is a drag of its own.
TEST_F(DragOut, ResumingLeavesANodeTheSceneTookOver) {
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_dress");
  // A node of the test's own, outside the bar, stands for the place where a scene would put the
  // character.
  engine::RefPtr<engine::Node> stage(engine::Node::create());
  bar->onItemDragEnded = [bar, &stage](engine::Node* icon, VHTouchEvent*) {
    auto* node = static_cast<engine::Node*>(icon->getUserData());
    // The node leaves one parent before it gets the next, and this reference keeps it alive in
    // between.
    engine::RefPtr<engine::Node> keep(node);
    node->removeFromParent();
    stage->addChild(node);
    // Clearing the user data must come before resumeScroll(), which removes the node it still
    // finds hung on the icon.
    icon->setUserData(nullptr);
    bar->resumeScroll(icon);
  };
  VHSprite* icon = iconOf(bar, 1);
  dragIcon(1, icon, Vec2(-40, 0), 4);
  engine::RefPtr<engine::Node> first(hanging(icon));
  ASSERT_NE(first, nullptr);
  release(1);
  advance(0.5);
  EXPECT_EQ(first->getParent(), stage.get()) << "the scene keeps it";
  // The same icon can be dragged again because nothing hangs on it any more, and this drag makes a
  // new node.
  dragIcon(1, icon, Vec2(-40, 0), 4);
  engine::RefPtr<engine::Node> second(hanging(icon));
  ASSERT_NE(second, nullptr);
  // This time the node is not unhung first, so resumeScroll() takes it away. The first node must
  // not be touched by that.
  bar->onItemDragEnded = [bar](engine::Node* icon, VHTouchEvent*) { bar->resumeScroll(icon); };
  release(1);
  advance(0.5);
  EXPECT_EQ(second->getParent(), nullptr) << "a node still hung on its icon is removed";
  EXPECT_EQ(first->getParent(), stage.get());
}

TEST_F(DragOut, WithoutAnEndCallbackTheNodeStaysAndTheIconWaitsForItsRelease) {
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_dress");
  Calls calls;
  count(bar, calls, false);
  VHSprite* icon = iconOf(bar, 1);
  dragIcon(1, icon, Vec2(-40, 0), 4);
  engine::Node* node = hanging(icon);
  ASSERT_NE(node, nullptr);
  const Vec2 left = node->getPosition();
  // No end callback is set, so nobody calls resumeScroll(). The list scrolls again by itself, but
  // the node stays on the bar and on its icon.
  release(1);
  advance(0.5);
  EXPECT_EQ(node->getParent(), static_cast<engine::Node*>(bar));
  EXPECT_EQ(node->getPosition(), left) << "where the finger left it";
  EXPECT_FALSE(bar->getItemList()->isScrollPaused()) << "the list scrolls again";

  tap(centre(icon));
  EXPECT_EQ(calls.clicked, 0) << "the icon takes no touch while the node hangs on it";
  advance(0.5);
  engine::RefPtr<engine::Node> keep(node);
  // The scene may release the icon at any later time. After that the same tap that was ignored
  // above counts as a click.
  bar->resumeScroll(icon);
  EXPECT_EQ(node->getParent(), nullptr);
  advance(0.2);
  tap(centre(icon));
  EXPECT_EQ(calls.clicked, 1);
}

TEST_F(DragOut, TheRemoveItemAndAChosenCancelByTapItemCanOnlyBeTapped) {
  // Item 0 is the remove item. The crown is chosen first because it is then waiting for the tap
  // that un-chooses it, and only in that state is the drag refused here.
  struct Case {
    const char* category;
    int index;
    bool chooseFirst;
  } cases[] = {{"p005_littledeco", 0, false}, {"pirra_crown", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    ScrollLayer* bar = shownBar(kDirectionRight, c.category);
    Calls calls;
    count(bar, calls, true);
    if (c.chooseFirst) bar->setItemIsSelected(c.category, c.index, true, nullptr);
    VHSprite* icon = iconOf(bar, c.index);
    // 40 points inward, well over the 11 that are enough for other items.
    dragIcon(1, icon, Vec2(-40, 0), 4);
    EXPECT_EQ(hanging(icon), nullptr);
    release(1);
    EXPECT_EQ(calls.out, 0);
    bar->removeFromParent();
  }
}

}  // namespace
}  // namespace carnival::test
