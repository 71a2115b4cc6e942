// The two-level bar: choosing categories by tap and by a side drag, the
// 400-ms throttle, the banner for shoes and socks, the shrink-load-grow of
// the items, and rebuilding the column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickerFixture.h"
#include "bridge/VHUtils.h"
#include "engine/Action.h"
#include "game/common/VScrollLayer.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Five keys that each have an icon in the fixture's pictures; the tests find icons by key, never
// by position, so the order here is free.
const std::vector<std::string> kPirra = {"pirra_hair", "pirra_crown", "pirra_dress", "pirra_socks", "pirra_shoes"};

class TwoLevel : public PickerFixture {
 protected:
  // The chosen state belongs to the frame, which is the icon's parent, so the icon itself must not
  // be asked.
  static bool frameChosen(VHSprite* icon) { return VHBase::convertToVHBase(icon->getParent())->isSelected(); }
  // The count runs over the whole call log, so a test either clears the log first or compares
  // running totals.
  size_t callsOf(int code) { return javaSide().callsWithCode(code).size(); }
};

TEST_F(TwoLevel, TheColumnHoldsTheCategoryIconsAndTheItemsStartCollapsed) {
  ScrollDoubleLayer* bar = ScrollDoubleLayer::create(kDirectionRight, stage());
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->getItemsBackground()->getScale(), 0.01f);
  // Five keys follow the two numbers, and the fourth is unknown on purpose: it still takes its
  // place, so the list keeps five items and index 3 is the empty frame.
  bar->initCategoryIcons(5, 20, "pirra_hair", "pirra_crown", "pirra_dress", "no_such_category", "pirra_shoes");
  const auto& items = bar->getCategoryList()->getItems();
  ASSERT_EQ(items.size(), 5u);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* frame = dynamic_cast<VHSprite*>(items[i]->getContentNode());
    SCOPED_TRACE(i);
    EXPECT_EQ(frame->getSpriteFileName(), ScrollDoubleLayer::kCategoryFramePicture);
    EXPECT_EQ(frame->getPositionX(), 50) << "half the column's width";
    EXPECT_EQ(frame->getChildrenCount(), i == 3 ? 0u : 1u) << "an unknown key leaves an empty frame";
  }
  EXPECT_EQ(categoryIcon(bar, "pirra_crown")->getSpriteFileName(), "game/03_minigame/p001/icon/crown.png");
  // In the 100 x 560 column this leaves 10 free on either side (10 + 80 + 10), 40 below and 50
  // above (40 + 470 + 50).
  EXPECT_EQ(bar->getCategoryList()->getScrollRect(), engine::Rect(10, 40, 80, 470));
  EXPECT_EQ(bar->getCurrentCategory(), "");
  EXPECT_TRUE(bar->getItemList()->getItems().empty());
}

TEST_F(TwoLevel, ATapShrinksLoadsAndGrowsTheItemsAndASecondTapWithin400MsDoesNothing) {
  ScrollDoubleLayer* bar = shownDoubleBar(kDirectionRight, kPirra);
  VHSprite* crown = categoryIcon(bar, "pirra_crown");
  VHSprite* dress = categoryIcon(bar, "pirra_dress");
  tap(centre(crown));
  EXPECT_EQ(plays("Common:016"), 1);
  EXPECT_EQ(bar->selectedCategoryIcon, crown);
  EXPECT_TRUE(frameChosen(crown));
  EXPECT_NE(crown->getActionByTag(32137), nullptr) << "it bounces";
  // The category changes with the tap itself, while its items arrive only after the shrink; that
  // is why the item count is checked later.
  EXPECT_EQ(bar->getCurrentCategory(), "pirra_crown");

  advance(0.3);
  tap(centre(dress));
  EXPECT_EQ(plays("Common:016"), 1) << "300 ms later: not even its sound";
  EXPECT_EQ(bar->selectedCategoryIcon, crown);

  // About 0.55 s after the first tap the shrink, load and growth are over, and so is the throttle,
  // so the next tap counts.
  advance(0.25);
  EXPECT_EQ(bar->getItemList()->getItemCount(), 10) << "crown's items";
  EXPECT_FLOAT_EQ(bar->getItemsBackground()->getScale(), 1);

  // The chosen category again: only a bounce.
  crown->stopAllActions();
  // The earlier actions were stopped, so a bounce found now can only come from this tap. The
  // missing resize action shows that the items are not loaded a second time.
  tap(centre(crown));
  EXPECT_EQ(plays("Common:016"), 2);
  EXPECT_NE(crown->getActionByTag(32137), nullptr);
  EXPECT_EQ(bar->getItemsBackground()->getActionByTag(ScrollDoubleLayer::kTagItemsResize), nullptr);
}

TEST_F(TwoLevel, ARestartWhileTheItemsGrowLoadsTheCategoryChosenLast) {
  ScrollDoubleLayer* bar = shownDoubleBar(kDirectionLeft, kPirra);
  tap(centre(categoryIcon(bar, "pirra_crown")));
  // The moment has to fit two limits: past the 400-ms throttle, so the next tap is accepted, yet
  // before the panel is back at scale 1.
  advance(0.45);  // loaded, growing
  const float growing = bar->getItemsBackground()->getScale();
  EXPECT_GT(growing, 0.01f);
  EXPECT_LT(growing, 1);
  tap(centre(categoryIcon(bar, "pirra_hair")));
  EXPECT_EQ(bar->getItemsBackground()->getScale(), growing) << "shrinks again from where it was";
  // What loads is the icon chosen when the panel has shrunk.
  advance(0.1);
  // Setting the choice directly avoids the throttle, which would swallow a tap 0.1 s after the
  // last one. Hair was tapped, yet the list ends with the 7 socks and not hair's 14 items, and
  // choosing socks also releases hair's frame.
  bar->setCategoryIconIsSelected(categoryIcon(bar, "pirra_socks"), true);
  advance(0.6);
  EXPECT_EQ(bar->getItemList()->getItemCount(), 7) << "the socks";
  EXPECT_EQ(bar->getCurrentCategory(), "pirra_socks");
  EXPECT_FALSE(frameChosen(categoryIcon(bar, "pirra_hair")));
  EXPECT_TRUE(frameChosen(categoryIcon(bar, "pirra_socks")));
}

TEST_F(TwoLevel, ShoesHideTheBannerAndALaterCategoryShowsItWhenItIsNotVisible) {
  VHUtils::start();
  ScrollDoubleLayer* bar = shownDoubleBar(kDirectionRight, kPirra);
  javaSide().clearCalls();
  tap(centre(categoryIcon(bar, "pirra_dress")));
  EXPECT_EQ(callsOf(13), 0u) << "no banner business before a shoes or socks category";
  EXPECT_EQ(callsOf(12), 0u);
  advance(0.5);
  tap(centre(categoryIcon(bar, "pirra_shoes")));
  EXPECT_EQ(callsOf(13), 1u) << "hidden";
  EXPECT_TRUE(bar->bannerHiddenByPicker);
  // Each wait of 0.5 s outlasts the throttle; a tap that came sooner would be ignored and the
  // counts would stay as they were.
  advance(0.5);
  // The reply to code 36 decides what the next category does: after "N" the dress tap sends one
  // call 12, after "Y" the hair tap sends none and the total stays at 1.
  javaSide().setReply(36, "N");
  tap(centre(categoryIcon(bar, "pirra_dress")));
  EXPECT_EQ(callsOf(12), 1u) << "shown again";
  // The flag stays set after the banner is shown again, so it does not tell whether the banner is
  // hidden at this moment.
  EXPECT_TRUE(bar->bannerHiddenByPicker);
  advance(0.5);
  javaSide().setReply(36, "Y");
  tap(centre(categoryIcon(bar, "pirra_hair")));
  EXPECT_EQ(callsOf(12), 1u) << "visible already";
}

TEST_F(TwoLevel, ADragTowardTheMiddleChoosesACategoryAndOtherDragsScrollTheColumn) {
  for (_eDirection side : {kDirectionLeft, kDirectionRight}) {
    SCOPED_TRACE(side);
    ScrollDoubleLayer* bar = shownDoubleBar(side, kPirra);
    // The middle of the stage lies to the right of a left bar and to the left of a right bar, so
    // this sign turns one set of offsets into both cases.
    const float inward = side == kDirectionLeft ? 1 : -1;
    VHSprite* crown = categoryIcon(bar, "pirra_crown");
    const Vec2 start = centre(crown);
    press(1, start);
    move(1, start + Vec2(-inward * 30, 0));
    release(1);
    EXPECT_EQ(bar->selectedCategoryIcon, nullptr) << "toward the edge";
    press(1, start);
    // Six moves of 10 upwards settle the touch as a scroll; the 40 inward that follow in the same
    // touch then no longer choose anything.
    for (int i = 1; i <= 6; ++i) move(1, start + Vec2(0, 10.0f * i));
    move(1, start + Vec2(inward * 40, 60));
    release(1);
    EXPECT_EQ(bar->selectedCategoryIcon, nullptr) << "up and down first";
    // Gives the scrolled column time to come to rest; the centre is read afresh below because the
    // icon may have moved.
    advance(1);
    press(1, centre(crown));
    move(1, centre(crown) + Vec2(inward * 11, 0));
    // Checked before the release: the inward move alone makes the choice.
    EXPECT_EQ(bar->selectedCategoryIcon, crown);
    release(1);
    bar->removeFromParent();
    advance(0.5);
  }
}

TEST_F(TwoLevel, TheScenesCallbackReplacesTheChoiceAndRebuildingForgetsEveryChoice) {
  ScrollDoubleLayer* bar = shownDoubleBar(kDirectionRight, kPirra);
  std::vector<std::string> asked;
  // The callback takes the place of the bar's own choice, so it has to call clickedCategory
  // itself; the item tap further down needs the dress items that this loads.
  bar->onCategoryClicked = [&asked, bar](engine::Node* icon, VHTouchEvent* event) {
    EXPECT_NE(event, nullptr);
    asked.push_back(VHBase::convertToVHBase(icon)->getUserString());
    bar->clickedCategory(dynamic_cast<VHSprite*>(icon));
  };
  tap(centre(categoryIcon(bar, "pirra_dress")));
  EXPECT_EQ(asked, std::vector<std::string>({"pirra_dress"}));
  advance(1.7);  // loaded, grown and past the list's scroll demonstration
  tap(centre(iconOf(bar, 2)));
  // A choice is stored as the category key plus the item's index in three digits, so item 2 gives
  // "pirra_dress_002".
  EXPECT_EQ(bar->getChoices("pirra_dress"), std::vector<std::string>({"pirra_dress_002"}));

  // The keys are the same as before, so whatever is gone afterwards was cleared by the rebuilding
  // and not by a changed column.
  bar->initCategoryIcons(kPirra, 20);
  EXPECT_EQ(bar->selectedCategoryIcon, nullptr);
  EXPECT_TRUE(bar->getChoices("pirra_dress").empty());
  EXPECT_FALSE(bar->bannerHiddenByPicker);
}

}  // namespace
}  // namespace carnival::test
