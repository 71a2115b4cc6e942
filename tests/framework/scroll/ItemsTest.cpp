// Inserting, removing, selecting and clicking items; the texts a view keeps;
// the backgrounds.
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScrollFixture.h"
#include "framework/core/VHSprite.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Four items of 100 fill the width. Six make 600 of content and so a scroll range from -200 to 0,
// the numbers several tests below rely on.
const Rect kView(0, 0, 400, 300);

// Reads the positions in list order, not in the order of the view's children, so one comparison
// checks both where the items stand and how they are sorted.
std::vector<float> xs(VHScrollLayer* view) {
  std::vector<float> out;
  for (const auto& item : view->getItems()) out.push_back(item->getContentNode()->getPositionX());
  return out;
}
// A tag is expected to equal the item's index after each insertion and removal, so 0, 1, 2 and so
// on without a gap shows that the items were renumbered.
std::vector<int> tags(VHScrollLayer* view) {
  std::vector<int> out;
  for (const auto& item : view->getItems()) out.push_back(item->getContentNode()->getTag());
  return out;
}

// A slot is the item plus the spacing, here 110, so three items stand at 0, 110 and 220. Taking
// out the first leaves 2 x 110 = 220 of content, and the others move down to 0 and 110.
TEST_F(ScrollFixture, RemovingSlidesTheRestBackAndRecomputesTheContent) {
  VHHScrollLayer* view = horizontalView({100, 100, 100}, kView, 10);
  Node* first = view->getItem(0)->getContentNode();
  int done = 0;
  // The callback captures locals by reference, so the slide has to end before the test returns.
  // The new content width must already be in force when it runs.
  view->removeItem(0, 0.3f, true, [&](VHScrollLayer* v) {
    ++done;
    EXPECT_EQ(v, view);
    EXPECT_FLOAT_EQ(v->getContentWidth(), 220);
  });
  EXPECT_EQ(view->getItemCount(), 2);
  EXPECT_EQ(tags(view), (std::vector<int>{0, 1}));
  EXPECT_FALSE(view->getChildren().empty());
  // Only the address of the removed node is compared. It is never dereferenced, so the check does
  // not depend on the node still being alive.
  for (Node* child : view->getChildren()) EXPECT_NE(child, first) << "taken from the view at once";
  // 0.25 s falls short of the 0.3 s slide, and the further 0.1 s goes past its end.
  advance(0.25);
  EXPECT_EQ(done, 0);
  advance(0.1);
  EXPECT_EQ(done, 1);
  // Each slid by one slot plus the spacing, and saved where it landed.
  EXPECT_EQ(xs(view), (std::vector<float>{0, 110}));
  EXPECT_EQ(view->getItem(1)->getContentBase()->getSavedPosition(), Vec2(110, kAcross));
}

// Six items give a minimum of 400 - 600 = -200, and five give 400 - 500 = -100. A view resting at
// -200 is thus 100 out of range once the last item is gone.
TEST_F(ScrollFixture, RemovingAtTheEndMidScrollPullsTheContentBackIntoRange) {
  VHHScrollLayer* view = horizontalView({100, 100, 100, 100, 100, 100}, kView);
  view->setPositionX(-200);  // showing the last items
  bool done = false;
  view->removeItem(view->getItem(5), 0.2f, true, [&](VHScrollLayer*) { done = true; });
  advance(0.25);
  ASSERT_TRUE(done);
  EXPECT_FLOAT_EQ(view->getMinPosition(), -100);
  // The first advance covers the 0.2 s slide. This one leaves time for the way back from -200 to
  // -100, which is checked only after it.
  advance(0.25);
  EXPECT_FLOAT_EQ(view->getPositionX(), -100);
}

TEST_F(ScrollFixture, InsertingOpensASlotAndPlacesTheNodeWhenTheSlideIsDone) {
  // Traced for the 80 wide picture: slot 1 runs from 100 to 200, so its centre is 150; flush left
  // in slot 0 the centre is 0 + 40; flush right in slot 4, which ends at 500, it is 500 - 40 =
  // 460.
  struct Case {
    const char* name;
    int asked;
    // Where the item ends up: an index below the list becomes 0, and one beyond it becomes the
    // end, 4 for a list of four.
    int index;
    float placedX;
    std::vector<float> finalXs;
  } table[] = {
      // Between items the node is centred on its slot...
      {"Between", 1, 1, 150, {50, 150, 250, 350, 450}},
      // ...at either end it is flush with the slot's outer edge (the new
      // picture is 80 wide in a slot of 100).
      {"First", -3, 0, 40, {40, 150, 250, 350, 450}},
      {"Last", 99, 4, 460, {50, 150, 250, 350, 460}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    VHHScrollLayer* view = horizontalView({100, 100, 100, 100}, kView);
    view->setPositionX(-50);  // mid-scroll
    VHSprite* sprite = VHSprite::create(picture(80, 50).c_str(), true);
    // The caller sets the cross coordinate; the insertion works out only the one along the axis,
    // as the returned place shows.
    sprite->setPositionY(kAcross);
    VHScrollItem* item = VHScrollItem::create(sprite, 100, 50);
    int done = 0;
    // The final place is returned at once, and the list and tags change at once too, while the
    // node joins the view later. The durations 0.3 and 0.1 add up to 0.4 s, so the callback is
    // still due at 0.35 s and has run by 0.45 s.
    Vec2 placed = view->insertItem(
        c.asked, item, 0.3f, [&](VHScrollLayer*) { ++done; }, 0.1f);
    EXPECT_EQ(placed, Vec2(c.placedX, kAcross));
    EXPECT_EQ(view->getItem(c.index), item);
    EXPECT_EQ(tags(view), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(sprite->getParent(), nullptr) << "placed only after the slide";
    advance(0.35);
    EXPECT_EQ(done, 0);
    advance(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(sprite->getParent(), view);
    EXPECT_EQ(sprite->getSavedPosition(), placed);
    EXPECT_EQ(xs(view), c.finalXs);
    EXPECT_FLOAT_EQ(view->getContentWidth(), 500);
    EXPECT_FLOAT_EQ(view->getPositionX(), -50) << "still within range";
    // Each round builds its own view, so the old one leaves the stage before the next is added.
    view->removeFromParent();
  }
}

// A bad index, an item that is not in the list and a null item leave the list and the children as
// they were, and the completion callback is not called for them.
TEST_F(ScrollFixture, IndexesOutsideTheListAreRefused) {
  VHHScrollLayer* view = horizontalView({100, 100, 100}, kView);
  int done = 0;
  auto count = [&](VHScrollLayer*) { ++done; };
  view->removeItem(-1, 0, true, count);
  view->removeItem(3, 0, true, count);
  VHSprite* stranger = VHSprite::create(picture(100, 50).c_str(), true);
  // No view's list holds this item, so the reference here keeps it alive while its raw pointer is
  // passed on.
  engine::RefPtr<VHScrollItem> unlisted(VHScrollItem::create(stranger, 100, 50));
  view->removeItem(unlisted.get(), 0, true, count);
  EXPECT_EQ(view->getItem(7), nullptr);
  EXPECT_EQ(view->insertItem(0, nullptr, 0, count, 0), Vec2());
  // Gives a callback that was merely delayed the time to show up before the count is checked.
  advance(0.5);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(view->getItemCount(), 3);
  EXPECT_EQ(view->getChildrenCount(), 3u);
  EXPECT_TRUE(platform::log::contains("VHUtils", "index 3 outside 0..2"));
}

TEST_F(ScrollFixture, SelectingMarksOneItemAtATime) {
  VHHScrollLayer* view = horizontalView({100, 100, 100}, kView);
  auto selected = [&] {
    std::vector<bool> out;
    for (const auto& item : view->getItems()) out.push_back(item->getContentBase()->isSelected());
    return out;
  };
  view->setSelectedItem(1);
  view->setSelectedItem(2);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(view->getPreSelectedItem(), 1);
  // An index outside the list deselects all the items, yet it is remembered: the next selection
  // reports 9 as the previous one.
  view->setSelectedItem(9);  // only stored
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, false}));
  view->setSelectedItem(0);
  EXPECT_EQ(view->getPreSelectedItem(), 9);
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
}

TEST_F(ScrollFixture, ItemsOutsideTheTouchRectangleDoNotClick) {
  VHHScrollLayer* view = VHHScrollLayer::create();
  // Filled directly because the fixture's own fill makes items that do not click.
  view->initWithItems(spriteItems(true, {100, 100, 100, 100, 100}), kView, nullptr, false, 180, engine::Color3B::GRAY,
                      true, false, true, 0, 0);
  scene()->addChild(view);
  std::vector<int> clicked;
  view->setOnItemClick([&](Node* node, VHTouchEvent*) { clicked.push_back(node->getTag()); });
  tap(Vec2(150, kAcross));
  // Item 4 runs from 400 to 500, so its centre at 450 lies past the view's right edge at 400,
  // while 150 is the centre of item 1.
  tap(Vec2(450, kAcross));  // item 4, clipped away
  EXPECT_EQ(clicked, (std::vector<int>{1}));
  // A drag over an item scrolls instead of clicking.
  dragBy(Vec2(250, kAcross), Vec2(-60, 0), 6);
  // The drag begins on item 2, which would have added its tag had the release counted as a click.
  EXPECT_EQ(clicked, (std::vector<int>{1}));
  EXPECT_LT(view->getPositionX(), 0);
}

TEST_F(ScrollFixture, SelectedSuffixTextsAreCopied) {
  // Heap buffers can be overwritten and freed. With string literals, which live on, a view that
  // kept just the pointers would pass unnoticed.
  auto marker = std::make_unique<char[]>(8);
  auto suffix = std::make_unique<char[]>(8);
  std::strcpy(marker.get(), "_");
  std::strcpy(suffix.get(), "on");
  VHHScrollLayer* view = VHHScrollLayer::create();
  // Set before the fill, as the items have the texts once initWithItems is done. The buffers are
  // gone by then, so the view has to own its copies.
  view->setSpriteItemSelectedSuffix(marker.get(), suffix.get());
  std::strcpy(marker.get(), "#");
  std::strcpy(suffix.get(), "xx");
  marker.reset();
  suffix.reset();
  view->initWithItems(spriteItems(true, {100, 100}), kView, nullptr, false, 255, engine::Color3B::WHITE, false, false,
                      true, 0, 0);
  for (const auto& item : view->getItems()) {
    ASSERT_FALSE(item->getContentBase()->getSelectedMarker().empty());
    EXPECT_EQ(item->getContentBase()->getSelectedMarker(), "_");
    EXPECT_EQ(item->getContentBase()->getSelectedSuffix(), "on");
  }
}

TEST_F(ScrollFixture, TheFixedBackgroundStaysStillAndTheOtherScrolls) {
  VHHScrollLayer* view = horizontalView({100, 100, 100, 100, 100, 100}, kView);
  Node* fixed = Node::create();
  // The tag alone tells the two children of the protected node apart: the one carrying it is moved
  // against the scroll, the one tagged 7 stays at its origin.
  view->getProtectedNode()->addChild(fixed, 0, VHScrollLayer::kFixedBackgroundTag);
  Node* other = Node::create();
  view->getProtectedNode()->addChild(other, 0, 7);
  VHSprite* moving = VHSprite::create(picture(100, 50).c_str(), true);
  // Keeps the sprite alive after the view lets go of it, so its parent can still be read at the
  // end.
  engine::RefPtr<Node> keep(moving);
  view->setBackground(moving, 10, 20);
  view->lockLayerJsonBackground();
  view->setPositionX(-150);
  // The fixed node is checked after a frame has run. With the view at -150 it needs x = 200 + 150
  // = 350 to look still on screen.
  step();
  // The scroll rectangle's centre (200, 150) in the view's own space.
  EXPECT_EQ(fixed->getPosition(), Vec2(350, 150));
  EXPECT_EQ(other->getPosition(), Vec2());
  EXPECT_EQ(moving->getParent(), view);
  EXPECT_EQ(moving->getLocalZOrder(), -1000);
  EXPECT_EQ(moving->getPosition(), Vec2(10, 20));
  view->setBackground(nullptr, 0, 0);
  EXPECT_EQ(moving->getParent(), nullptr);
}

}  // namespace
}  // namespace carnival::test
