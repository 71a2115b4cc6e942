// Stickers under the player's fingers, through the event dispatcher: drops
// that stay, drops that throw the sticker away, one sticker at a time, the
// two-finger gestures, and deleting.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StickerFixture.h"
#include "app/KXActionHelper.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "support/Input.h"
#include "support/SoundFiles.h"

using carnival::test::nearly;
using carnival::test::press;
using carnival::test::release;
using carnival::test::timesPlayed;
using engine::Node;
using engine::Vec2;

namespace {

// Inside the mask's opaque box, and well clear of every opaque pixel.
const Vec2 kInBox(90.5f, 60.5f);
// Both points have some room around them in the box, which spans x = 80 to 120 and y = 50 to 90,
// so the short drags below end inside it.
const Vec2 kInBox2(110.5f, 80.5f);
const Vec2 kClear(100.5f, 15.0f);

// Fingers are played with press, move and release, each with an id, on the mask layer the base
// class provides. Pressing a movable sticker makes it the layer's touching sticker, and its
// release asks the drop test. An accepted sticker stays; a refused one is thrown: it is marked as
// selected, disabled and flies off. While it flies it counts only in the total over all
// categories, which is why the tests ask for the default category and for null separately.
class Gesture : public carnival::test::OnMaskLayer {
 protected:
  // Takes a point local to the layer and turns it into the world point addDecoration expects. The
  // add sound is off, and the sticker goes to the default category.
  Node* add(const Vec2& local, bool movable = true, const char* file = kSticker) {
    return layer->addDecoration(file, world(layer, local), movable, nullptr, false);
  }
  // Where a finger takes the sticker: its centre (a picture) or its face (the
  // toy skeleton).
  static Vec2 grip(Node* sticker) {
    if (dynamic_cast<VHSkeletonAnimation*>(sticker)) return sticker->convertToWorldSpace(Vec2(50, 50));
    return worldOf(sticker);
  }
  // Goes there in two moves, halfway and then the full way, both measured from the finger's
  // starting point.
  static void moveBy(int id, Node* sticker, const Vec2& from, const Vec2& by) {
    carnival::test::move(id, from + by * 0.5f);
    carnival::test::move(id, from + by);
  }
  // Unwraps the list to plain pointers so it can be compared with the expected stickers, order
  // included.
  static std::vector<Node*> raw(const DecorationLayer::NodeList& list) {
    std::vector<Node*> out;
    for (const auto& node : list) out.push_back(node.get());
    return out;
  }
  bool isLast(Node* sticker) const {
    // The children are sorted first, because their stored order may lag behind a change until
    // then.
    layer->getDecosLayer()->sortAllChildren();
    return layer->getDecosLayer()->getChildren().back() == sticker;
  }
};

TEST_F(Gesture, ADropWhereTheStickerMayLieKeepsItInFrontAndSwingsPicturesOnly) {
  struct Case {
    const char* file;
    bool swings;
  } cases[] = {{kSticker, true}, {kSkeleton, false}};
  for (const Case& c : cases) {
    Node* sticker = add(kInBox, true, c.file);
    // Added second, so it lies in front at first; only the drag can bring the other one to the
    // end.
    add(kInBox2);
    ASSERT_NE(sticker, nullptr) << c.file;
    advance(1.0);  // the placement swing is over
    auto* tips = VHLayer::create();
    layer->addChild(tips, 5, DecorationLayer::kFingerTipsName);

    const Vec2 from = grip(sticker);
    press(1, from);
    EXPECT_EQ(layer->getTouchingDeco(), sticker);
    // The raised global order draws the held sticker above the others, and the drop sets it back
    // to 0.
    EXPECT_EQ(sticker->getGlobalZOrder(), 100);
    EXPECT_EQ(layer->getChildByName(DecorationLayer::kFingerTipsName), nullptr) << "the layer's hint goes";
    moveBy(1, sticker, from, Vec2(15, 10));
    sticker->setRotation(30);  // as a turn with a second finger would leave it
    release(1);

    EXPECT_EQ(layer->getTouchingDeco(), nullptr) << c.file;
    EXPECT_TRUE(nearly(sticker->getPosition(), kInBox + Vec2(15, 10))) << c.file;
    EXPECT_EQ(sticker->getGlobalZOrder(), 0) << c.file;
    EXPECT_TRUE(isLast(sticker)) << c.file;
    // The drop saves the rotation, and the swing needs it as its middle: it ends at 30 degrees,
    // not at 0.
    EXPECT_EQ(VHBase::convertToVHBase(sticker)->getSavedRotation(), 30) << c.file;
    EXPECT_EQ(sticker->getActionByTag(KXActionHelper::kTagClockSwing) != nullptr, c.swings) << c.file;
    EXPECT_EQ(layer->getDecorationsCount(DecorationLayer::kDefaultCategory), 2) << c.file;
    advance(1.0);
    EXPECT_NEAR(sticker->getRotation(), 30, 1e-3) << c.file << ": it swings about its rotation";
    layer->deleteAllDecorations();
  }
}

TEST_F(Gesture, ADropOutsideThrowsTheStickerAwayAndLeavesItOutOfASaveDuringItsFlight) {
  Node* resting = add(kInBox2);
  Node* thrown = add(kInBox);
  advance(1.0);
  const Vec2 from = grip(thrown);
  press(1, from);
  // Ends at (100.5, 15), 35 below the box.
  moveBy(1, thrown, from, kClear - kInBox);
  release(1);

  // The thrown sticker leaves its category at once but remains a child until its flight ends.
  EXPECT_EQ(layer->getDecorationsCount(DecorationLayer::kDefaultCategory), 1);
  EXPECT_EQ(layer->getDecorationsCount(nullptr), 2) << "still flying";
  EXPECT_EQ(layer->getDecorations(DecorationLayer::kDefaultCategory).front(), resting);
  auto* base = VHBase::convertToVHBase(thrown);
  EXPECT_TRUE(base->isSelected());
  EXPECT_FALSE(base->isEnabled());
  EXPECT_EQ(thrown->getGlobalZOrder(), 100);
  EXPECT_EQ(thrown->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(timesPlayed(kThrowSoundFile), 1);
  EXPECT_EQ(layer->getTouchingDeco(), nullptr);

  advance(0.5);
  EXPECT_FALSE(nearly(thrown->getPosition(), kClear, 5)) << "it flies";
  ASSERT_TRUE(layer->saveToFile("p005_deco"));
  const std::string file = saved("p005_deco.plist");
  // A second occurrence of the category would mean that the flying sticker had been saved too.
  EXPECT_EQ(file.find("#common_category", file.find("#common_category") + 1), std::string::npos) << file;
  // The resting sticker is saved in world coordinates: (110.5, 80.5) plus the layer's corner (300,
  // 250).
  EXPECT_NE(file.find("{410.5,330.5}"), std::string::npos) << file;

  // This hides only stickers on their way out; the resting one stays visible.
  layer->setDecorationsDeletingIsVisible(false);
  EXPECT_FALSE(thrown->isVisible());
  EXPECT_TRUE(resting->isVisible());
  layer->setDecorationsDeletingIsVisible(true);
  EXPECT_TRUE(thrown->isVisible());

  advance(1.2);  // 1.7 s since the drop
  EXPECT_EQ(layer->getDecorationsCount(nullptr), 2);
  advance(0.2);
  EXPECT_EQ(layer->getDecorationsCount(nullptr), 1) << "gone 1.8 s after the drop";
}

TEST_F(Gesture, TheAcceptanceCallbackJudgesDropsInPlaceOfTheMask) {
  Node* sticker = add(kInBox);
  std::vector<std::pair<Vec2, std::string>> asked;
  // Refuses every drop, while the mask would accept this one, so being thrown proves that the
  // callback decides alone. It is asked once, on release, and not during the moves.
  layer->addEnableCallback = [&asked](const Vec2& point, const std::string& file) {
    asked.emplace_back(point, file);
    return false;
  };
  const Vec2 from = grip(sticker);
  press(1, from);
  moveBy(1, sticker, from, Vec2(4, 0));
  release(1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(nearly(asked[0].first, world(layer, kInBox + Vec2(4, 0))));
  EXPECT_EQ(asked[0].second, kSticker);
  EXPECT_TRUE(VHBase::convertToVHBase(sticker)->isSelected()) << "refused inside the box: thrown";
}

TEST_F(Gesture, WhileOneStickerIsHeldAnotherFingerCannotTakeAnother) {
  Node* held = add(kInBox);
  Node* other = add(kInBox2 + Vec2(0, 5));
  const Vec2 otherAt = other->getPosition();
  const Vec2 from = grip(held), otherFrom = grip(other);
  press(1, from);
  press(2, otherFrom);
  moveBy(2, other, otherFrom, Vec2(-12, 0));
  moveBy(1, held, from, Vec2(6, 6));
  // Lifting the second finger must not end the hold of the first.
  release(2);
  EXPECT_EQ(other->getPosition(), otherAt);
  EXPECT_EQ(layer->getTouchingDeco(), held);
  release(1);
  EXPECT_TRUE(nearly(held->getPosition(), kInBox + Vec2(6, 6)));

  press(3, otherFrom);  // free again
  moveBy(3, other, otherFrom, Vec2(-12, 0));
  release(3);
  EXPECT_TRUE(nearly(other->getPosition(), otherAt + Vec2(-12, 0)));
}

TEST_F(Gesture, AStickerThatStaysPutTakesTouchesButNeverMovesAndIsNeverThrown) {
  Node* fixed = add(kInBox, false);
  const Vec2 from = grip(fixed);
  press(1, from);
  EXPECT_EQ(layer->getTouchingDeco(), nullptr);
  // A movable sticker dropped there would be thrown, so this shows that a fixed one skips the drop
  // test as well.
  moveBy(1, fixed, from, kClear - kInBox);
  release(1);
  EXPECT_TRUE(nearly(fixed->getPosition(), kInBox));
  EXPECT_FALSE(VHBase::convertToVHBase(fixed)->isSelected());
  EXPECT_EQ(fixed->getGlobalZOrder(), 0);
}

TEST_F(Gesture, TwoFingersTurnAndScaleOnlyAsTheLayerAllowsWithinHalfToOneAndAHalf) {
  struct Case {
    bool rotateAble, zoomAble;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    // Each case needs a layer of its own, since the two abilities are passed at creation.
    DecorationLayer* pinched = DecorationLayer::create(addArea("mask.png", kAreaX, kAreaY), c.rotateAble, c.zoomAble);
    Node* sticker = pinched->addDecoration(kSticker, world(pinched, kInBox), true, nullptr, false);
    advance(1.0);
    const Vec2 centre = grip(sticker);
    press(1, centre);
    press(2, centre + Vec2(60, 0));
    // Spread far apart, turning a quarter: the scale stops at 1.5.
    for (int i = 1; i <= 10; ++i) carnival::test::move(2, centre + Vec2::forAngle(0.157f * i) * (60 + 90 * i));
    // The finger has gone from 60 to 960 away, 16 times the distance, and turned by 0.157 x 10 =
    // 1.57 radians, about 90 degrees.
    const float spread = sticker->getScale(), turned = sticker->getRotation();
    // Pinch together: the scale stops at 0.5.
    for (int i = 1; i <= 10; ++i) carnival::test::move(2, centre + Vec2(950 - 90 * i, 0));
    // The last distance is 50, still 0.83 of the first 60. Reaching 0.5 therefore means that the
    // scale follows the changes during the gesture, not the ratio to its start.
    const float pinchedScale = sticker->getScale();
    release(2);
    release(1);
    if (c.zoomAble) {
      EXPECT_FLOAT_EQ(spread, 1.5f);
      EXPECT_FLOAT_EQ(pinchedScale, 0.5f);
    } else {
      EXPECT_EQ(spread, 1);
      EXPECT_EQ(pinchedScale, 1);
    }
    if (c.rotateAble)
      EXPECT_GT(std::fabs(turned), 30) << "turned";
    else
      EXPECT_EQ(turned, 0);
    EXPECT_TRUE(nearly(sticker->getPosition(), kInBox)) << "about its own anchor";
  }
}

TEST_F(Gesture, TheLatestDecorationIsTheLastAddedWhateverWasDraggedSince) {
  // Dragging the first sticker brings it to the end of the children, so the latest one cannot be
  // found by drawing order. The lists keep the order of adding too: a still comes before b.
  Node* a = add(kInBox);
  Node* b = add(kInBox2);
  Node* c = add(kInBox + Vec2(10, 0));
  const Vec2 from = grip(a);
  press(1, from);
  moveBy(1, a, from, Vec2(3, 3));
  release(1);
  layer->deleteLatestDecoration(nullptr);
  EXPECT_TRUE(VHBase::convertToVHBase(c)->isSelected());
  EXPECT_EQ(layer->getDecorations(nullptr).size(), 3u) << "c flies off";
  EXPECT_EQ(raw(layer->getDecorations(DecorationLayer::kDefaultCategory)), (std::vector<Node*>{a, b}));

  // None of these calls does anything: the category is unknown, index 2 is past the two stickers
  // left once c is flying, and -1 is below the range.
  layer->deleteLatestDecoration("never_used");
  layer->deleteDecoration(nullptr, 2, true);
  layer->deleteDecoration(nullptr, -1, false);
  EXPECT_EQ(layer->getDecorationsCount(DecorationLayer::kDefaultCategory), 2);
  layer->delteFirstDecoration(nullptr, false);
  EXPECT_EQ(a->getParent(), nullptr) << "removed at once";
  // What remains is b and the flying c.
  EXPECT_EQ(layer->getDecorations(nullptr).size(), 2u);
}

// The player holds a sticker while it is deleted: the mask maker's undo item
// tapped with a second finger, or a deletion without animation.
TEST_F(Gesture, AHeldStickerThatIsDeletedLeavesTheNextStickerDraggable) {
  struct Case {
    const char* what;
    bool undoItem;
  } cases[] = {{"undo item, thrown", true}, {"removed at once", false}};
  VHSprite* undo = VHSprite::create(kSticker, true);
  undo->setPosition(1000, 600);
  undo->setTouchOneNodeOnce(false);
  // Undo removes the sticker added last, and in each round that is the held one.
  undo->setOnClick([this](Node*, VHTouchEvent*) { layer->deleteLatestDecoration(nullptr); });
  scene()->addChild(undo, 20);
  for (const Case& c : cases) {
    // The order matters: it gives the held sticker index 1, which the direct deletion below uses.
    Node* next = add(kInBox2);
    Node* held = add(kInBox);
    const Vec2 from = grip(held);
    press(1, from);
    EXPECT_EQ(layer->getTouchingDeco(), held) << c.what;
    moveBy(1, held, from, Vec2(5, 0));
    if (c.undoItem) {
      press(2, Vec2(1000, 600));
      release(2);
    } else {
      layer->deleteDecoration(nullptr, 1, false);
    }
    // The deletion itself must end the hold, before the finger is lifted. A hold left behind would
    // block every later drag, since only one sticker can be held at a time.
    EXPECT_EQ(layer->getTouchingDeco(), nullptr) << c.what;
    advance(2.0);  // the thrown one is gone too
    // The finger is lifted only after its sticker has gone, which must neither fail nor disturb
    // the next drag.
    release(1);

    const Vec2 at = next->getPosition(), nextFrom = grip(next);
    press(3, nextFrom);
    moveBy(3, next, nextFrom, Vec2(-8, 4));
    release(3);
    EXPECT_TRUE(nearly(next->getPosition(), at + Vec2(-8, 4))) << c.what;
    layer->deleteAllDecorations();
  }
}

}  // namespace
