// The item list inside every bar: laying out from the top, taking an item
// out (with and without closing the gap, animated or at once) and putting
// one back at a clamped place.
#include <gtest/gtest.h>

#include <vector>

#include "PickerFixture.h"
#include "game/common/VScrollLayer.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Four frames of heights 80, 60, 100 (at y scale 0.5) and 40 in a list whose
// view is (10, 43, 140, 304) of a holder at (300, 100): its top is y 347.
class ItemList : public PickerFixture {
 protected:
  // The top is the view's lower edge plus its height: 43 + 304 = 347. The spacing is added below
  // each item.
  static constexpr float kTop = 347, kSpacing = 1;

  // The base fixture is set up first, because stage() is used right after it.
  void SetUp() override {
    PickerFixture::SetUp();
    holder = VHLayer::create();
    holder->setPosition(300, 100);
    stage()->addChild(holder);
    list = VScrollLayer::create();
    holder->addChild(list);
    const float heights[] = {80, 60, 100, 40};
    for (float h : heights) {
      VHSprite* frame = VHSprite::create();
      frame->setContentSize(engine::Size(80, h));
      frame->setPositionX(80);
      // Only this frame is scaled, so it takes 100 * 0.5 = 50 points of the list, while its item
      // is still created with the height 100.
      if (h == 100) frame->setScaleY(0.5f);
      // The references keep the frames and items alive while a test has them out of the list.
      frames.push_back(frame);
      items.emplace_back(VHScrollItem::create(frame, 80, h));
    }
    // Some tests call this again with the same items to get a full list of four after one was
    // taken out.
    list->initWithItems(items, engine::Rect(10, 43, 140, 304), nullptr, false, 255, engine::Color3B::GRAY, false, false,
                        true, kSpacing, 0);
  }

  // Where each frame's top sits after laying out (in list order).
  std::vector<float> ys() const {
    std::vector<float> out;
    for (const auto& item : list->getItems()) out.push_back(item->getContentNode()->getPositionY());
    return out;
  }
  // Gives the place in the list's current order, or -1 when the item is not listed.
  int indexInList(VHScrollItem* item) const {
    const auto& listed = list->getItems();
    for (size_t i = 0; i < listed.size(); ++i)
      if (listed[i] == item) return static_cast<int>(i);
    return -1;
  }

  VHLayer* holder = nullptr;
  VScrollLayer* list = nullptr;
  std::vector<engine::RefPtr<VHSprite>> frames;
  VHScrollItem::Items items;
};

TEST_F(ItemList, LaysItemsOutFromTheTopByScaledHeightAndSpacing) {
  // Every frame is moved away, made transparent, hidden and disabled, so the checks below show
  // that laying out restores all of it.
  for (const auto& frame : frames) {
    frame->setPositionY(-500);
    frame->setOpacity(0);
    frame->setVisible(false);
    frame->setEnabled(false, true);
  }
  list->refreshCoordinate(false, -1);
  // 347, 266, 205 and 154: each top is the one above it less the scaled height and the spacing of
  // 1, so the third item takes 51 and not 101.
  const std::vector<float> expected = {kTop, kTop - 81, kTop - 81 - 61, kTop - 81 - 61 - 51};
  EXPECT_EQ(ys(), expected);
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i]->getTag(), static_cast<int>(i));
    EXPECT_EQ(frames[i]->getSavedPosition(), Vec2(80, expected[i]));
    EXPECT_EQ(frames[i]->getPositionX(), 80) << "only y changes";
    EXPECT_TRUE(frames[i]->isVisible());
    EXPECT_EQ(frames[i]->getOpacity(), 255);
    EXPECT_TRUE(frames[i]->isEnabled());
  }

  // Animated, item 2 takes its place at once and the others glide in 0.3 s.
  for (const auto& frame : frames) frame->setPositionY(0);
  // The second argument is the index that does not glide. In the call without animation above it
  // is -1, for no item.
  list->refreshCoordinate(true, 2);
  EXPECT_EQ(frames[2]->getPositionY(), expected[2]);
  EXPECT_EQ(frames[0]->getPositionY(), 0);
  // Half of the 0.3 s, so frame 0 must be between its start and its place. The next 0.2 s take it
  // past the end.
  advance(0.15);
  EXPECT_GT(frames[0]->getPositionY(), 0);
  EXPECT_LT(frames[0]->getPositionY(), expected[0]);
  advance(0.2);
  EXPECT_EQ(ys(), expected);
}

TEST_F(ItemList, RemovingFadesTheItemAndClosesTheGapOnlyWhenTakenOut) {
  struct Case {
    bool animated, takeOut;
  } cases[] = {{false, true}, {true, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "animated " << c.animated << " take out " << c.takeOut);
    // The case before may have taken an item out and left its frame hidden, so the list is filled
    // again and then laid out, which shows the frames again.
    list->initWithItems(items, engine::Rect(10, 43, 140, 304), nullptr, false, 255, engine::Color3B::GRAY, false, false,
                        true, kSpacing, 0);
    list->refreshCoordinate(false, -1);
    // Item 2 stands at 205 now and at 266 once the gap is closed.
    const float belowBefore = frames[2]->getPositionY();
    int done = 0;
    list->removeItem(items[1].get(), c.animated, c.takeOut, [&done](VHScrollLayer*) { ++done; });
    EXPECT_FALSE(frames[1]->isEnabled());

    const float closed = kTop - 81;  // item 2 moves up to item 1's place
    if (c.takeOut && !c.animated) {
      EXPECT_EQ(frames[2]->getPositionY(), closed) << "at once";
    }
    advance(0.1);
    if (c.takeOut && c.animated) {
      // At 0.1 s of the 0.3 s glide, item 2 must be strictly between the two places.
      EXPECT_GT(frames[2]->getPositionY(), belowBefore);
      EXPECT_LT(frames[2]->getPositionY(), closed) << "gliding";
    }
    advance(0.1);
    EXPECT_FALSE(frames[1]->isVisible()) << "faded out in 0.15 s";
    EXPECT_EQ(frames[1]->getOpacity(), 0);
    EXPECT_EQ(done, 0) << "not before 0.3 s";
    // This brings the time to 0.35 s, past the 0.3 s after which the item leaves the list and the
    // callback runs.
    advance(0.15);
    if (c.takeOut) {
      EXPECT_EQ(done, 1);
      EXPECT_EQ(list->getItemCount(), 3);
      EXPECT_EQ(frames[2]->getPositionY(), closed);
      // The content height adds the heights the items were created with, so the scaled frame
      // counts as 100: 80 + 100 + 40 + 3 = 223.
      EXPECT_EQ(list->getContentHeight(), 80 + 100 + 40 + 3 * kSpacing);
    } else {
      EXPECT_EQ(list->getItemCount(), 4);
      EXPECT_EQ(frames[2]->getPositionY(), belowBefore) << "the hidden item keeps its place";
    }
    // A second later the callback has still run only once, and not at all when the item was left
    // in the list.
    advance(1);
    EXPECT_EQ(done, c.takeOut ? 1 : 0);
  }
}

TEST_F(ItemList, InsertingClampsTheIndexKeepsTheNodesPlaceAndFadesItIn) {
  // Three items are left when one is put back, so 99 becomes 3, the end of the list, and -3
  // becomes 0.
  struct Case {
    int index, expected;
  } cases[] = {{99, 3}, {-3, 0}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    list->initWithItems(items, engine::Rect(10, 43, 140, 304), nullptr, false, 255, engine::Color3B::GRAY, false, false,
                        true, kSpacing, 0);
    list->removeItem(items[3].get(), false, true, nullptr);
    // The removal has to be finished before the same item goes in again.
    advance(0.5);
    // The frame stands elsewhere on screen meanwhile.
    frames[3]->removeFromParentAndCleanup(false);
    frames[3]->setPosition(500, 20);
    stage()->addChild(frames[3].get());
    int done = 0;
    list->insertItem(c.index, items[3].get(), [&done](VHScrollLayer*) { ++done; });
    EXPECT_EQ(indexInList(items[3].get()), c.expected);
    EXPECT_EQ(frames[3]->getParent(), static_cast<engine::Node*>(list));
    // Only x is compared with the old place, because y is set to the item's new row at once.
    EXPECT_FLOAT_EQ(list->convertToWorldSpace(frames[3]->getPosition()).x, 500) << "keeps its place on screen";
    EXPECT_EQ(frames[3]->getOpacity(), 0) << "fades in from where it was";
    // The expected rows are worked out after inserting, so they include the new item. With index 1
    // they are 347, 266, 225 and 164, as the 40 high frame takes 41 points below the first item.
    std::vector<float> target;
    float y = kTop;
    for (const auto& item : list->getItems()) {
      target.push_back(y);
      engine::Node* node = item->getContentNode();
      y -= node->getContentSize().height * node->getScaleY() + kSpacing;
    }
    EXPECT_EQ(frames[3]->getPositionY(), target[c.expected]) << "placed at once";
    // The callback comes between 0.25 and 0.35 s, when the others have made room and the item is
    // fully visible.
    advance(0.25);
    EXPECT_EQ(done, 0);
    advance(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(frames[3]->getOpacity(), 255);
    EXPECT_EQ(ys(), target);
    EXPECT_EQ(list->getItemCount(), 4);
  }
}

TEST_F(ItemList, RemovingAnItemNotListedStillFadesItAndCallsBack) {
  list->removeItem(items[0].get(), false, true, nullptr);
  advance(0.5);
  int done = 0;
  // The item left the list with the first call. The second one finds nothing to take out, so the
  // count stays at 3, but a caller waiting for the callback still gets it.
  list->removeItem(items[0].get(), false, true, [&done](VHScrollLayer*) { ++done; });
  advance(0.35);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(frames[0]->isVisible());
  EXPECT_EQ(list->getItemCount(), 3);
}

}  // namespace
}  // namespace carnival::test
