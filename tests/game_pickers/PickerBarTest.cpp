// The bar itself: the items a category gives, where the bar sits, how it
// hides and shows for each kind and side, what show answers, the shrink
// button and auto-hide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickerFixture.h"
#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "engine/GLView.h"
#include "game/common/VScrollLayer.h"
#include "support/Input.h"
#include "support/NodeQueries.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Checks a bar from the outside: the numbers of its listed items, how far its panel stands from
// the saved shown place, and the seconds that show returns. indices and shift turn the first two
// into plain values to compare. Slides and timers are sampled shortly before and after they should
// end, so the waits depend on the bar's own durations and have to change with them. The scroll
// demonstration is tested on bars created directly, because shownBar marks its category as already
// demonstrated.
class PickerBar : public PickerFixture {
 protected:
  static std::vector<int> indices(ScrollBaseLayer* bar) {
    std::vector<int> out;
    for (const auto& item : bar->getItemList()->getItems()) out.push_back(item->getContentBase()->getUserTag());
    return out;
  }
  // Where the panel stands relative to its shown place.
  static float shift(ScrollBaseLayer* bar) {
    // The result is 0 when shown, positive when pushed out to the right and negative when pushed
    // out to the left.
    return bar->getPanel()->getPositionX() - bar->getPanel()->getSavedPosition().x;
  }
  static Vec2 worldOfPanelEdge(ScrollBaseLayer* bar) {
    // The panel's outer edge: right for a right bar, left for a left one.
    VHLayer* panel = bar->getPanel();
    const float x = bar->isRightSide() ? panel->getContentSize().width : 0;
    return panel->convertToWorldSpace(Vec2(x, panel->getContentSize().height / 2));
  }
};

// The plate icons run to 006 with 004 left out, so a list ending at 3 shows that loading stops at
// the gap instead of skipping it. An unknown category still gives a bar, with nothing in it.
TEST_F(PickerBar, ACategoryGivesItsNumberedItemsAndStopsAtAMissingIcon) {
  struct Case {
    const char* category;
    std::vector<int> items;
    const char* firstIcon;
  } cases[] = {
      {"p005_littledeco", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "game/01_common/ui/cancel.png"},   // "11+1"
      {"pirra_crown", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "game/03_minigame/p001/icon/crown/001.png"},  // "10"
      {"p007_plate", {1, 2, 3}, "game/03_minigame/p007/icon/plate/001.png"},                         // no fourth icon
      {"no_such_category", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    ScrollLayer* bar = ScrollLayer::create(kDirectionRight, c.category, stage());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(indices(bar), c.items);
    EXPECT_EQ(bar->getCurrentCategory(), c.category);
    // The empty case ends here, since front() on an empty vector is undefined.
    if (c.items.empty()) continue;
    VHSprite* first = iconOf(bar, c.items.front());
    EXPECT_EQ(first->getSpriteFileName(), c.firstIcon);
    for (int index : c.items) {
      SCOPED_TRACE(index);
      VHSprite* frame = frameOf(bar, index);
      VHSprite* icon = iconOf(bar, index);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(frame->getSpriteFileName(), "game/01_common/ui/frame006.png");
      EXPECT_EQ(frame->getUserString(), c.category);
      EXPECT_EQ(icon->getUserString(), c.category);
      EXPECT_EQ(static_cast<int>(icon->getUserTag()), index);
      EXPECT_EQ(icon->isClickAble(), index == 0) << "only the remove item";
      EXPECT_TRUE(icon->isMoveAble());
      EXPECT_FALSE(icon->isTouchSwallowsTouches());
      EXPECT_EQ(frame->getParent(), bar->getItemList());
      EXPECT_EQ(frame->getPositionX(), 80) << "centred on the items background";
    }
    bar->removeFromParent();
  }
}

// Removals are remembered by category and number, apart from the items now loaded. They therefore
// survive a change of category and can be lifted for a category that is not on show.
TEST_F(PickerBar, ARemovedItemStaysOutAcrossCategoriesUntilPutBack) {
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_dress");
  bar->removeScrollItem("pirra_dress", 2, false, true);
  bar->removeScrollItem("pirra_shoes", 4, false, true);  // not shown now: only remembered
  advance(0.5);
  EXPECT_EQ(indices(bar), std::vector<int>({1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // Item 3 has moved up into the second slot, at 507 - 81 = 426.
  EXPECT_EQ(frameOf(bar, 3)->getPositionY(), 507 - 81) << "the gap closed at once";

  bar->loadItemsWithCategory("pirra_shoes");
  EXPECT_EQ(indices(bar), std::vector<int>({1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
  bar->loadItemsWithCategory("pirra_dress");
  EXPECT_EQ(indices(bar), std::vector<int>({1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(bar->getItemIconFramCache(2), nullptr);

  // The answer is false because nothing goes into the list on show, yet the remembered removal of
  // item 4 is dropped: the empty key set and the 11 shoes below confirm it.
  EXPECT_FALSE(bar->insertScrollItem("pirra_shoes", 4)) << "not the current category";
  EXPECT_TRUE(bar->insertScrollItem("pirra_dress", 2));
  EXPECT_EQ(indices(bar), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(bar->getItemIconFramCache(2), iconOf(bar, 2));
  advance(0.35);
  EXPECT_EQ(frameOf(bar, 2)->getPositionY(), 507 - 81);
  EXPECT_EQ(frameOf(bar, 2)->getOpacity(), 255);
  EXPECT_TRUE(bar->getRemovedKeys().empty());
  bar->loadItemsWithCategory("pirra_shoes");
  EXPECT_EQ(indices(bar).size(), 11u) << "put back while another category showed";
}

// partHide is the share of the panel's width that a partial hide pushes outward, and it depends on
// both kind and side. A right bar of kind 1 ends at +0.58 widths, a left bar of kind 2 at -0.92.
TEST_F(PickerBar, StartsHiddenAtTheEdgeAndHidesAndShowsByKindAndSide) {
  struct Case {
    int kind;
    _eDirection side;
    float width, partHide;
  } cases[] = {
      {1, kDirectionRight, kPanelWidth1, 0.58f},
      {1, kDirectionLeft, kPanelWidth1, 0.82f},
      {2, kDirectionRight, kPanelWidth2, 0.75f},
      {2, kDirectionLeft, kPanelWidth2, 0.92f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " side " << c.side);
    // The branches give different pointer types, so one is cast to the shared base to give the
    // conditional a common type.
    ScrollBaseLayer* bar = c.kind == 1
                               ? static_cast<ScrollBaseLayer*>(ScrollLayer::create(c.side, "pirra_crown", stage()))
                               : ScrollDoubleLayer::create(c.side, stage());
    ASSERT_NE(bar, nullptr);
    const bool right = c.side == kDirectionRight;
    const float out = right ? 1 : -1;
    EXPECT_EQ(bar->getParent(), stage());
    EXPECT_EQ(bar->getLocalZOrder(), 300);
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(right ? 1 : 0, 0.5f));
    EXPECT_EQ(worldOf(bar), Vec2(right ? 1363 : 0, 384));
    EXPECT_EQ(bar->getContentSize(), engine::Size(c.width, kPanelHeight));
    EXPECT_EQ(bar->getShrinkButton()->getLocalZOrder(), -1);
    EXPECT_EQ(shift(bar), out * c.width) << "hidden one panel width outward";

    bar->show(true, 0);
    EXPECT_FALSE(bar->getPanel()->isEnabled());
    // The slide takes 0.6 s: 0.3 s is halfway and 0.65 s in total is just past the end. The panel
    // is disabled when the slide starts and enabled again once it is over.
    advance(0.3);
    EXPECT_NE(shift(bar), 0) << "still sliding";
    advance(0.35);
    EXPECT_EQ(shift(bar), 0);
    EXPECT_EQ(worldOfPanelEdge(bar).x, right ? 1363 : 0) << "at the play frame's edge";
    EXPECT_TRUE(bar->getPanel()->isEnabled());
    EXPECT_EQ(bar->getShrinkButton()->getSpriteFileName(), ScrollBaseLayer::kDownPicture);

    bar->hide(true, false, 0);
    EXPECT_EQ(bar->getShrinkButton()->getSpriteFileName(), ScrollBaseLayer::kUpPicture);
    advance(0.65);
    EXPECT_FLOAT_EQ(shift(bar), out * c.partHide * c.width);
    EXPECT_TRUE(bar->getShrinkButton()->isEnabled()) << "the shrink button stays usable";
    EXPECT_FALSE(bar->getItemsBackground()->isEnabled());

    // Without a slide the place changes within the call, so it is read with no advance. A full
    // hide goes to 1.2 widths, farther out than the one width a new bar starts at.
    bar->hide(false, true, 0);
    EXPECT_FLOAT_EQ(shift(bar), out * 1.2f * c.width);
    bar->show(false, 0);
    EXPECT_EQ(shift(bar), 0);
    bar->removeFromParent();
  }
}

// At a design height of 768, a 2400 by 1080 screen is about 1707 units wide, some 344 more than
// the play frame's 1363. The bars have to keep to the frame's edges, not the screen's.
TEST_F(PickerBar, SitsAtThePlayFrameEdgeOfAWideScreen) {
  engine::GLView* view = engine::GLView::createWithRect("Tovra Game", engine::Rect(0, 0, 2400, 1080));
  director()->setOpenGLView(view);
  view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
  const float left = Common::getVisibleOrigin().x;
  // With an origin of 0 the expected places would be the same as on the normal screen.
  ASSERT_GT(left, 0);
  ScrollLayer* right = ScrollLayer::create(kDirectionRight, "pirra_crown", stage());
  ScrollLayer* leftBar = ScrollLayer::create(kDirectionLeft, "pirra_crown", stage());
  EXPECT_EQ(worldOf(right), Vec2(left + 1363, 384));
  EXPECT_EQ(worldOf(leftBar), Vec2(left, 384));
}

TEST_F(PickerBar, ShowAnswersWhenItsScrollDemonstrationEnds) {
  ScrollLayer* bar = ScrollLayer::create(kDirectionRight, "pirra_hair", stage());
  VScrollLayer* list = bar->getItemList();
  // The demonstration scrolls back from the list's end in distance / 600 s.
  const float distance = list->getMaxPosition() - list->getMinPosition();
  ASSERT_GT(distance, 180) << "long enough to take more than 0.3 s";
  // 1.1 is the 0.6 s slide plus a 0.5 s wait, and the scroll back comes on top. A distance of 240,
  // for example, gives 1.1 + 0.4 = 1.5 s.
  EXPECT_FLOAT_EQ(bar->show(true, 0), 1.1f + distance / 600);
  EXPECT_TRUE(list->isScrollPaused());
  advance(1.1 + distance / 600 + 0.2);
  EXPECT_FALSE(list->isScrollPaused());
  EXPECT_FLOAT_EQ(list->getPositionY(), list->getMinPosition()) << "back at its start";

  // Shown before in this run: only the slide and the wait.
  bar->hide(false, false, 0);
  EXPECT_FLOAT_EQ(bar->show(true, 0), 1.1f);
  ScrollLayer* other = ScrollLayer::create(kDirectionLeft, "pirra_hair", stage());
  // Delay, slide and wait make 0.5 + 0.6 + 0.5 = 1.6; without the slide, 0.5 + 0.5 = 1.0 remains.
  // This is a new bar on the other side, but the demonstration is remembered by category name and
  // is left out.
  EXPECT_FLOAT_EQ(other->show(true, 0.5f), 1.6f) << "one demonstration per category name";
  EXPECT_FLOAT_EQ(other->show(false, 0.5f), 1.0f);

  ScrollDoubleLayer* two = ScrollDoubleLayer::create(kDirectionRight, stage());
  // Delay plus slide, 0.25 + 0.6, with no wait added; without the slide just the delay remains.
  EXPECT_FLOAT_EQ(two->show(true, 0.25f), 0.85f) << "a two-level bar answers its slide";
  EXPECT_FLOAT_EQ(two->show(false, 0.25f), 0.25f);
}

TEST_F(PickerBar, TheShrinkButtonHidesAndShowsWithItsSound) {
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_crown");
  const Vec2 button = centre(bar->getShrinkButton());
  tap(button);
  EXPECT_EQ(plays("Common:002"), 1);
  EXPECT_EQ(bar->getShrinkButton()->getSpriteFileName(), ScrollBaseLayer::kUpPicture);
  advance(0.7);
  EXPECT_FLOAT_EQ(shift(bar), 0.58f * kPanelWidth1);

  // The centre is measured again instead of reused, since hiding has shifted the panel.
  tap(centre(bar->getShrinkButton()));
  EXPECT_EQ(plays("Common:002"), 2) << "the show does not play it again while it sounds";
  EXPECT_EQ(bar->getShrinkButton()->getSpriteFileName(), ScrollBaseLayer::kDownPicture);
  advance(0.7);
  EXPECT_EQ(shift(bar), 0);
}

// Both rounds run the same steps: hide after 6 s, show again, hold an item, let go. With keep
// false the first hide uses up the timer and the bar then stays shown; with keep true the release
// starts another 6 s.
TEST_F(PickerBar, AutoHideFiresOnceOrAfterEveryTouchWhenKept) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    ScrollLayer* bar = shownBar(kDirectionRight, "pirra_dress");
    bar->setAutoHide(6, keep);
    advance(5.9);
    EXPECT_EQ(shift(bar), 0);
    // 5.9 + 0.75 = 6.65 s covers the 6 s timer and the 0.6 s slide.
    advance(0.75);
    EXPECT_FLOAT_EQ(shift(bar), 0.58f * kPanelWidth1) << "hidden partly 6 s after the call";
    EXPECT_EQ(bar->isAutoHideArmed(), keep);

    bar->show(false, 0);
    advance(0.2);
    VHSprite* icon = iconOf(bar, 1);
    press(1, centre(icon));
    // Longer than the 6 s limit, so a timer that ignored the finger would have hidden the bar by
    // now.
    advance(7);
    EXPECT_EQ(shift(bar), 0) << "no hiding while a finger is on an item";
    release(1);
    advance(5.9);
    EXPECT_EQ(shift(bar), 0);
    advance(0.75);
    EXPECT_FLOAT_EQ(shift(bar), keep ? 0.58f * kPanelWidth1 : 0) << "again 6 s after the touch ended";
    bar->removeFromParent();
    advance(0.5);  // past the fast-click throttle
  }
}

}  // namespace
}  // namespace carnival::test
