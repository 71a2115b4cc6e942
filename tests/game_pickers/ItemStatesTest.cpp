// Item states and what they open: price badges, gift and mini-game looks,
// an item becoming available, the star dialogs and paying, gift items
// collected once visible at rest, and the bar's dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickerFixture.h"
#include "app/DataManager.h"
#include "app/Loading.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "framework/core/VHLayerJson.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/VScrollLayer.h"
#include "support/Input.h"
#include "support/NodeQueries.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Drives real picker bars and their dialogs with simulated taps and time, then compares what the
// icons show with what DataManager stores. A typical test sets stars or gift marks, builds a bar,
// taps an icon, answers the dialog through tapInDialog and lets time pass so that animations and
// checks can run. Sound plays add up within a test, so expected counts are totals.
// listenForStarNotices has to run before the stars change, because `notices` counts events from
// then on.
class ItemStates : public PickerFixture {
 protected:
  static VHSprite* badgeOf(ScrollBaseLayer* bar, int index) {
    return dynamic_cast<VHSprite*>(frameOf(bar, index)->getChildByName(ScrollBaseLayer::kBadgeName));
  }
  // Taps a node of the dialog showing `layout`.
  void tapInDialog(const std::string& layout, const std::string& key) {
    auto* dialog = dynamic_cast<QBModalDialog*>(dialogShowing(layout));
    ASSERT_NE(dialog, nullptr) << layout;
    auto* content = dynamic_cast<VHLayerJson*>(dialog->getContentNode());
    engine::Node* node = content->getSubNode(key);
    ASSERT_NE(node, nullptr) << key;
    tap(centre(node));
  }
  int notices = 0;
  void listenForStarNotices() {
    director()->getEventDispatcher()->addCustomEventListener("star_change_notify",
                                                             [this](engine::EventCustom*) { ++notices; });
  }
};

// The bars stay hidden here: create() alone loads the items and gives their icons the look of
// their state.
TEST_F(ItemStates, EachStateShowsOnTheIcon) {
  ScrollLayer* dress = ScrollLayer::create(kDirectionRight, "pirra_dress", stage());
  // Item 3 costs 5 stars: a star badge with its price.
  VHSprite* badge = badgeOf(dress, 3);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->getSpriteFileName(), ScrollBaseLayer::kStarBadgePicture);
  EXPECT_EQ(badge->getAnchorPoint(), Vec2(1, 0));
  EXPECT_EQ(badge->getPosition(), Vec2(kFrameSide - 10, 0));
  ASSERT_EQ(badge->getChildrenCount(), 1u);
  auto* price = dynamic_cast<engine::Label*>(badge->getChildren()[0]);
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->getString(), "5");
  EXPECT_EQ(price->getFontFileInUse(), ScrollBaseLayer::kBadgeFont);
  EXPECT_FLOAT_EQ(price->getScale(), 0.5f);
  // The badge picture is 30 by 20, so the label sits at x = 30 * 0.26 = 7.8 and y = 20 / 2 - 2 =
  // 8.
  EXPECT_EQ(price->getPosition(), Vec2(30 * 0.26f, 20 / 2.0f - 2));
  EXPECT_EQ(dress->getItemState("pirra_dress_3"), kItemStateStarPrice);
  // Item 11 comes with the daily gift.
  EXPECT_EQ(iconOf(dress, 11)->getSpriteFileName(), "game/03_minigame/p001/icon/bonus_pirra_dress.png");
  EXPECT_EQ(badgeOf(dress, 11), nullptr);
  EXPECT_EQ(badgeOf(dress, 1), nullptr) << "free items have none";

  // Items 10 and 11 of the pets are won in the hammer game: 11 has a locked
  // picture, 10 has none and shows grey and translucent.
  ScrollLayer* pets = ScrollLayer::create(kDirectionLeft, "p005_npc", stage());
  // The fixture writes an 011_n.png but no 010_n.png, which is why the two locked items look
  // different.
  EXPECT_EQ(iconOf(pets, 11)->getSpriteFileName(), "game/03_minigame/p005/icon/npc/011_n.png");
  EXPECT_EQ(iconOf(pets, 11)->getOpacity(), 255);
  EXPECT_EQ(iconOf(pets, 10)->getOpacity(), ScrollBaseLayer::kLockedOpacity);
  EXPECT_EQ(iconOf(pets, 10)->getColor(), engine::Color3B::GRAY);

  // The same state again changes nothing.
  iconOf(pets, 10)->setOpacity(77);
  // 77 serves as a marker: had the refresh applied the locked look again, the opacity would be
  // back at kLockedOpacity.
  pets->refreshItem(frameOf(pets, 10), kItemStateMinigame, "8", true);
  EXPECT_EQ(iconOf(pets, 10)->getOpacity(), 77);

  // Earning "bear_a" (the model of item 10) frees it within 0.5 s.
  DataManager::setItemGetted("bear_a");
  // Nothing is called on the bar, which has to notice the stored change by itself.
  advance(0.55);
  EXPECT_EQ(pets->getItemState("p005_npc_10"), kItemStateAvailable);
  EXPECT_EQ(iconOf(pets, 10)->getSpriteFileName(), "game/03_minigame/p005/icon/npc/010.png");
  EXPECT_EQ(iconOf(pets, 10)->getOpacity(), 255);
  EXPECT_EQ(iconOf(pets, 10)->getColor(), engine::Color3B::WHITE);
  EXPECT_EQ(plays("Common:058"), 1);
  EXPECT_EQ(pets->getItemState("p005_npc_11"), kItemStateMinigame);
}

// The price is 3, so 2 stars is the last amount that is too few and 3 the first that is enough.
// Both dialogs are cancelled, which has to leave the stars as they were.
TEST_F(ItemStates, APricedItemOpensTheDialogThatItsStarsAllow) {
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_crown");  // item 3 costs 3
  struct Case {
    int stars;
    const char* layout;
  } cases[] = {{2, ScrollBaseLayer::kNoStarLayout}, {3, ScrollBaseLayer::kUseStarLayout}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    // addStars takes a difference, so the second round adds 3 - 2 = 1.
    DataManager::addStars(c.stars - DataManager::getTotalStars(), false);
    const int popups = plays("Common:popup");
    tap(centre(iconOf(bar, 3)));
    auto* dialog = dialogShowing(c.layout);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialogCount(), 1);
    EXPECT_EQ(dialog->getLocalZOrder(), ScrollBaseLayer::kDialogZOrder);
    engine::Node* content = dynamic_cast<QBModalDialog*>(dialog)->getContentNode();
    EXPECT_EQ(content->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(content->getPosition(), Vec2(1363 / 2.0f, 768 / 2.0f));
    step();
    EXPECT_EQ(plays("Common:popup"), popups + 1);
    EXPECT_EQ(plays("Common:016"), 0) << "no tap sound for a priced item";
    advance(0.6);
    tapInDialog(c.layout, "cancel");
    step();
    // One close per round so far: 1 + 0 in the first, 1 + 1 = 2 in the second.
    EXPECT_EQ(plays("Common:close"), 1 + (c.stars - 2));
    advance(0.8);
    // dialogCount includes dialogs that are no longer showing, so 0 means the node has left the
    // stage.
    EXPECT_EQ(dialogCount(), 0) << "the dialog removes itself";
    EXPECT_EQ(DataManager::getTotalStars(), c.stars);
    advance(0.3);
  }
}

// The stars match the price exactly, so the purchase ends at 0. Tapping the icon just opens the
// dialog; the click callback comes later, from "sure", and therefore without a touch event.
TEST_F(ItemStates, PayingUnlocksTheItemAndChoosesItWithoutTheTapSound) {
  listenForStarNotices();
  // Passing false adds the stars without a notice, so the one counted below comes from spending.
  DataManager::addStars(3, false);
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_crown");
  int clicked = 0;
  bar->onItemClicked = [&clicked](engine::Node*, VHTouchEvent* event) {
    EXPECT_EQ(event, nullptr) << "chosen by the bar itself";
    ++clicked;
  };
  VHSprite* badge = badgeOf(bar, 3);
  ASSERT_NE(badge, nullptr);
  const float badgeX = badge->getPositionX();
  tap(centre(iconOf(bar, 3)));
  advance(0.6);
  tapInDialog(ScrollBaseLayer::kUseStarLayout, "sure");
  step();
  EXPECT_EQ(plays("Common:button"), 1);
  EXPECT_EQ(DataManager::getTotalStars(), 0);
  EXPECT_EQ(notices, 1) << "spent with notice";
  EXPECT_TRUE(DataManager::isItemGetted("pirra_crown_3"));
  EXPECT_EQ(bar->getItemState("pirra_crown_3"), kItemStateAvailable);
  EXPECT_EQ(plays("Common:058"), 1);
  EXPECT_EQ(plays("Common:016"), 0);
  EXPECT_EQ(clicked, 1);
  // The same item has two spellings: states and ownership use the plain number, pirra_crown_3,
  // while choices use three digits, pirra_crown_003.
  EXPECT_EQ(bar->getChoices("pirra_crown"), std::vector<std::string>({"pirra_crown_003"}));
  EXPECT_EQ(particlesIn(bar), 1) << "the unlock burst over a visible item";
  advance(0.15);
  EXPECT_GT(badge->getPositionX(), badgeX + 5);
  EXPECT_LT(badge->getOpacity(), 255);
  // Leaving the frame drops the frame's reference; this one keeps the badge alive so that its
  // final position and missing parent can still be read.
  engine::RefPtr<VHSprite> keep(badge);
  advance(0.2);
  EXPECT_FLOAT_EQ(badge->getPositionX(), badgeX + 25);
  EXPECT_EQ(badge->getParent(), nullptr) << "the badge slid off";
  EXPECT_EQ(badgeOf(bar, 3), nullptr);
}

// With 2 stars against a price of 3, "sure" has to close the dialog without spending, granting or
// announcing anything, even though the layout offers the button.
TEST_F(ItemStates, ASureOnTheTooFewStarsDialogGrantsNothing) {
  searchFirst("tests/fixtures/pickers_nostar_sure/");  // a "nostar.json" with a "sure"
  listenForStarNotices();
  DataManager::addStars(2, false);
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_crown");
  tap(centre(iconOf(bar, 3)));
  advance(0.6);
  tapInDialog(ScrollBaseLayer::kNoStarLayout, "sure");
  advance(1);
  EXPECT_EQ(DataManager::getTotalStars(), 2);
  EXPECT_EQ(notices, 0);
  EXPECT_FALSE(DataManager::isItemGetted("pirra_crown_3"));
  EXPECT_EQ(bar->getItemState("pirra_crown_3"), kItemStateStarPrice);
  EXPECT_NE(badgeOf(bar, 3), nullptr);
  EXPECT_EQ(plays("Common:058"), 0);
  EXPECT_EQ(dialogCount(), 0) << "it still closes";
}

TEST_F(ItemStates, DraggingALockedItemOutOpensItsDialogAndEndsTheTouch) {
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_crown");
  int out = 0;
  bar->onItemDragOut = [&out](engine::Node*, VHTouchEvent*) { ++out; };
  VHSprite* icon = iconOf(bar, 3);
  // A single move of 15 units to the left, away from a right-hand bar, is enough to open the
  // dialog while the finger is still down.
  dragIcon(1, icon, Vec2(-15, 0), 1);
  EXPECT_NE(dialogShowing(ScrollBaseLayer::kNoStarLayout), nullptr);
  // The finger goes on to 60 units and lifts, but the touch is already over for the bar: no
  // drag-out is reported and no second dialog opens.
  move(1, centre(icon) + Vec2(-60, 0));
  release(1);
  EXPECT_EQ(icon->getUserData(), nullptr);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(dialogCount(), 1);
}

// Collecting needs three things together: the item marked as waiting, its icon in view, and the
// list at rest. The checks add them one after the other.
TEST_F(ItemStates, AGiftItemIsCollectedOnlyWhenTheListRestsWithItInView) {
  DataManager::setItemWaitGet("pirra_dress_11", true);
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_dress");
  int clicked = 0;
  bar->onItemClicked = [&clicked](engine::Node*, VHTouchEvent*) { ++clicked; };
  VScrollLayer* list = bar->getItemList();
  ASSERT_FALSE(bar->isIconVisible(frameOf(bar, 11)));
  // The mark is set and the list rests, so being out of view is what holds the gift back.
  advance(2);
  EXPECT_FALSE(DataManager::isItemGetted("pirra_dress_11")) << "out of view";

  // A slow drag up brings it into view; nothing happens while the finger holds.
  const Vec2 start = centre(iconOf(bar, 2));
  press(1, start);
  // Twenty moves of 28 units add up to 560, the height of the items background, spread over 2 s.
  for (int i = 1; i <= 20; ++i) {
    move(1, start + Vec2(0, 28.0f * i));
    advance(0.1);
  }
  ASSERT_TRUE(bar->isIconVisible(frameOf(bar, 11)));
  EXPECT_FALSE(DataManager::isItemGetted("pirra_dress_11"));
  release(1);
  advance(1);
  EXPECT_FALSE(list->isScrollPaused());
  EXPECT_TRUE(DataManager::isItemGetted("pirra_dress_11"));
  // The item goes from waiting to owned, and the bar then chooses it without a tap.
  EXPECT_FALSE(DataManager::isWaitItemGetted("pirra_dress_11"));
  EXPECT_EQ(bar->getItemState("pirra_dress_11"), kItemStateAvailable);
  EXPECT_EQ(bar->getChoices("pirra_dress"), std::vector<std::string>({"pirra_dress_011"}));
  EXPECT_EQ(iconOf(bar, 11)->getSpriteFileName(), "game/03_minigame/p001/icon/dress/011.png");
  EXPECT_GE(clicked, 1);
}

TEST_F(ItemStates, TheGiftDialogsAndTheMiniGameDialogOpenTheirGame) {
  ScrollLayer* bar = shownBar(kDirectionLeft, "pirra_dress");
  // Called directly because a tap could not reach an item below the view.
  bar->clickedItem(iconOf(bar, 11), nullptr);  // the gift item, below the view
  ASSERT_NE(dialogShowing(ScrollBaseLayer::kDailyTipsLayout), nullptr);
  advance(0.6);
  // A tap beside the dialog closes it.
  tap(Vec2(700, 700));
  advance(0.8);
  EXPECT_EQ(dialogCount(), 0);

  ScrollBaseLayer::showGetFromMinigameDialog(8, stage());
  auto* dialog = dynamic_cast<QBModalDialog*>(dialogShowing(ScrollBaseLayer::kGetPetLayout));
  ASSERT_NE(dialog, nullptr);
  auto* layout = dynamic_cast<VHLayerJson*>(dialog->getContentNode());
  for (const char* name : {"p004_icon", "p008_icon", "p009_icon"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(layout->getSubNode(name)->isVisible(), std::string(name) == "p008_icon");
  }
  advance(0.6);
  // Checked before the tap so that the true below can be credited to "sure". The flag is static
  // and would outlast the test; the fixture's TearDown calls Loading::resetForTests.
  EXPECT_FALSE(Loading::s_isLoading);
  tapInDialog(ScrollBaseLayer::kGetPetLayout, "sure");
  EXPECT_TRUE(Loading::s_isLoading) << "on its way to the game";
  step();
  EXPECT_EQ(plays("Common:button"), 1);
  advance(1);
  engine::Scene* running = director()->getRunningScene();
  ASSERT_NE(running, nullptr);
  Loading* loading = nullptr;
  for (engine::Node* child : running->getChildren())
    if (auto* l = dynamic_cast<Loading*>(child)) loading = l;
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getGameNumber(), GameNumber::P008);
}

// The first call has a parent but no content, the second a layout but no parent. Neither may add a
// dialog or play the popup sound.
TEST_F(ItemStates, ADialogWithoutItsLayoutOrParentShowsNothing) {
  ScrollBaseLayer::showDialog(nullptr, "x", nullptr, stage());
  ScrollBaseLayer::showDialog(VHLayerJson::create(ScrollBaseLayer::kUseStarLayout), "x", nullptr, nullptr);
  step();
  EXPECT_EQ(dialogCount(), 0);
  EXPECT_EQ(plays("Common:popup"), 0);
}

}  // namespace
}  // namespace carnival::test
