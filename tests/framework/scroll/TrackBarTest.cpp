// The page indicator, alone and kept in step by a paged view.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScrollFixture.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTrackBar.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

class TrackBarFixture : public ScrollFixture {
 protected:
  // The base comes first, because picture needs the scratch folder and the file access that it
  // prepares.
  void SetUp() override {
    ScrollFixture::SetUp();
    slot = picture(16, 16);
    marker = picture(20, 20);
  }
  // The files are set before the count, because setting the count builds the slots from them.
  VHTrackBar* bar(int count, const std::string& markerFile, float gap = 10) {
    VHTrackBar* b = VHTrackBar::create();
    b->setSpriteFile(slot.c_str(), markerFile.c_str(), 1.0f, gap);
    b->setCount(count);
    scene()->addChild(b);
    return b;
  }
  // Looks the slots up by tag, which equals the slot's index; the marker is a child of the bar as
  // well and is left out this way.
  static std::vector<float> slotXs(VHTrackBar* b) {
    std::vector<float> out;
    for (int i = 0; i < b->getCount(); ++i) out.push_back(b->getChildByTag(i)->getPositionX());
    return out;
  }
  // The visible slots, "o" shown and "." hidden.
  static std::string shown(VHTrackBar* b) {
    std::string out;
    for (int i = 0; i < b->getCount(); ++i) out += b->getChildByTag(i)->isVisible() ? 'o' : '.';
    return out;
  }
  std::string slot, marker;
};

// The marker is wider than the slot picture and sets the pitch: 20 + 10 = 30. Five markers and
// four gaps give a width of 5 x 20 + 4 x 10 = 140.
TEST_F(TrackBarFixture, SlotsAreSpacedByTheMarker) {
  VHTrackBar* b = bar(5, marker);
  EXPECT_EQ(b->getContentSize(), engine::Size(140, 20));
  EXPECT_EQ(slotXs(b), (std::vector<float>{0, 30, 60, 90, 120}));
  EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_FALSE(b->isIgnoreAnchorPointForPosition());
  // A new count selects the second slot.
  EXPECT_EQ(b->getSelectedIndex(), 1);
  // The selected slot is hidden because the marker stands in its place at 1 x 30.
  EXPECT_EQ(shown(b), "o.ooo");
  EXPECT_EQ(b->getMarker()->getPosition(), Vec2(30, 0));
  EXPECT_EQ(b->getMarker()->getLocalZOrder(), 1);
}

TEST_F(TrackBarFixture, SelectingMovesTheMarker) {
  VHTrackBar* b = bar(5, marker);
  b->setSelectIndex(2);
  // Moving on from 2 has to show slot 2 again as well as hide slot 4.
  b->setSelectIndex(4);
  EXPECT_EQ(shown(b), "oooo.");
  EXPECT_TRUE(b->getMarker()->isVisible());
  EXPECT_EQ(b->getMarker()->getPosition(), Vec2(120, 0));
  // Indexes outside 0 to 4 leave the selection as it was, and a count of 0 below likewise leaves
  // the five slots.
  b->setSelectIndex(5);
  b->setSelectIndex(-1);
  EXPECT_EQ(b->getSelectedIndex(), 4);
  b->setCount(0);
  EXPECT_EQ(b->getCount(), 5);
}

// Setting a count normally selects index 1, which a single slot does not have. The selection is
// then -1, the marker is hidden and the slot stays visible.
TEST_F(TrackBarFixture, OneSlotSelectsNothing) {
  VHTrackBar* b = bar(1, marker);
  EXPECT_EQ(b->getSelectedIndex(), -1);
  EXPECT_FALSE(b->getMarker()->isVisible());
  EXPECT_EQ(shown(b), "o");
}

// Without a marker the pitch is the slot's 16 + 10 = 26. Selecting still stores the index, but no
// slot is hidden, as nothing would take its place.
TEST_F(TrackBarFixture, AMissingMarkerLeavesPlainSlots) {
  VHTrackBar* b = bar(3, "no_such_marker.png");
  EXPECT_EQ(b->getMarker(), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "no_such_marker.png"));
  // Spaced by the slot picture instead.
  EXPECT_EQ(slotXs(b), (std::vector<float>{0, 26, 52}));
  b->setSelectIndex(2);
  EXPECT_EQ(b->getSelectedIndex(), 2);
  EXPECT_EQ(shown(b), "ooo");
}

TEST_F(TrackBarFixture, FileNamesAreCopied) {
  VHTrackBar* b = VHTrackBar::create();
  {
    // The strings die with the inner block, before setCount needs the names again, so the bar must
    // have copied them.
    auto slotName = std::make_unique<std::string>(slot);
    auto markerName = std::make_unique<std::string>(marker);
    b->setSpriteFile(slotName->c_str(), markerName->c_str(), 2.0f, 0);
    slotName->assign("overwritten.png");
  }
  b->setCount(3);  // rebuilds from the kept names
  EXPECT_EQ(b->getSlotFile(), slot);
  ASSERT_NE(b->getMarker(), nullptr);
  // Scaled by 2 the marker is 40 wide, and with no gap three of them make 120.
  EXPECT_EQ(b->getContentSize(), engine::Size(120, 40)) << "scaled by 2";
  // Three slots and the marker.
  EXPECT_EQ(b->getChildrenCount(), 4u);
}

TEST_F(TrackBarFixture, AClonePicksUpFilesCountAndSelection) {
  VHTrackBar* b = bar(4, marker);
  // Index 3 differs from the 1 that a new count selects, so the clone can only match if the
  // selection itself is carried over.
  b->setSelectIndex(3);
  auto* copy = dynamic_cast<VHTrackBar*>(b->clone(false, false));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getCount(), 4);
  EXPECT_EQ(copy->getSelectedIndex(), 3);
  EXPECT_EQ(shown(copy), "ooo.");
  EXPECT_EQ(copy->getContentSize(), b->getContentSize());
}

TEST_F(TrackBarFixture, APagedViewKeepsItInStep) {
  // Two items of 100 fit into one page, and a single page hides the indicator.
  VHHScrollLayer* single = horizontalView({100, 100}, Rect(0, 0, 400, 300));
  VHTrackBar* hidden = bar(3, marker);
  single->setPageChangedTrackbar(hidden);
  EXPECT_FALSE(hidden->isVisible());

  VHHScrollLayer* view = horizontalView({400, 400, 400}, Rect(0, 0, 400, 300));
  view->setPaged(true);
  VHTrackBar* b = bar(5, marker);
  // The view imposes its own state on the bar: the count drops from 5 to its 3 pages, and the
  // selection goes from 1 to the current page 0.
  view->setPageChangedTrackbar(b);
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(b->getCount(), 3);
  EXPECT_EQ(b->getSelectedIndex(), 0);
  EXPECT_EQ(view->getPageChangedTrackbar(), b);
  // Dragging 150 of the 400 wide page to the left is enough to turn it, and the bar has followed
  // by the end of the drag, without further frames.
  dragBy(Vec2(200, kAcross), Vec2(-150, 0), 10);
  EXPECT_EQ(b->getSelectedIndex(), 1);
  EXPECT_EQ(shown(b), "o.o");
}

}  // namespace
}  // namespace carnival::test
