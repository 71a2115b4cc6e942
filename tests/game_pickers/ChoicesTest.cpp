// Taps choose items: single and multi choice, cancel-by-tap, the remove
// item, the fast-click throttle, the chosen looks; and the finger drag tip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickerFixture.h"
#include "engine/Action.h"
#include "game/common/KXTipHelper.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;
using Keys = std::vector<std::string>;

// The tests show a bar of one category, tap its icons by item index and compare the choices the
// bar keeps with what its frames and icons look like. The finger tip of the same bar is driven
// with startDragTip() and stopDragTip().
class Choices : public PickerFixture {
 protected:
  // Taps the items in turn, 0.35 s apart (past the fast-click throttle).
  void tapItems(ScrollBaseLayer* bar, const std::vector<int>& indices) {
    for (int index : indices) {
      // The centre is asked for at each tap, so a tap still hits its icon if the bar has moved
      // since the last one.
      tap(centre(iconOf(bar, index)));
      advance(0.35);
    }
  }
};

TEST_F(Choices, TapsChooseByTheCategorysRules) {
  // `taps` are item indices in order, and the expected keys carry the same numbers: taps on 2 and
  // 5 give "_002" and "_005". `cancelAble` lists the categories the scene adds to those that can
  // already be un-chosen by a second tap, which is why pirra_crown cancels with an empty list.
  struct Case {
    const char* name;
    const char* category;
    std::vector<int> taps;
    Keys cancelAble;
    Keys chosen;
  } cases[] = {
      {"single choice keeps the last", "pirra_dress", {2, 5}, {}, {"pirra_dress_005"}},
      {"single choice stays on a second tap", "pirra_dress", {2, 2}, {}, {"pirra_dress_002"}},
      {"multi choice keeps both", "p005_npc", {2, 5}, {}, {"p005_npc_002", "p005_npc_005"}},
      {"multi choice with cancel-by-tap", "p005_npc", {2, 5, 2}, {}, {"p005_npc_005"}},
      {"cancel-by-tap un-chooses", "pirra_crown", {2, 2}, {}, {}},
      {"a cancel-able category set by the scene", "pirra_dress", {2, 2}, {"pirra_shoes", "pirra_dress"}, {}},
      {"the remove item chooses nothing", "p005_littledeco", {2, 0}, {}, {"p005_littledeco_002"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollLayer* bar = shownBar(kDirectionRight, c.category);
    int clicked = 0;
    bar->onItemClicked = [&clicked](engine::Node*, VHTouchEvent* event) {
      EXPECT_NE(event, nullptr);
      ++clicked;
    };
    bar->setClickCancelAbleCategories(c.cancelAble);
    // Sounds add up over all the cases, so the count before the taps is subtracted later.
    const int taps = plays("Common:016");
    tapItems(bar, c.taps);
    EXPECT_EQ(bar->getChoices(c.category), c.chosen);
    EXPECT_EQ(clicked, static_cast<int>(c.taps.size())) << "every tap reaches the scene";
    // Item 0 is the remove item. Its tap reaches the scene but plays no choose sound, so the taps
    // {2, 0} give two clicks and one sound.
    const int removeTaps = static_cast<int>(std::count(c.taps.begin(), c.taps.end(), 0));
    EXPECT_EQ(plays("Common:016") - taps, static_cast<int>(c.taps.size()) - removeTaps);
    for (const auto& item : bar->getCategoryItems()) {
      auto* frame = dynamic_cast<VHSprite*>(item->getContentNode());
      char key[64];
      // The frame's user tag is the item number. Padded to three digits it gives the key the bar
      // uses, for example pirra_dress and 5 make "pirra_dress_005".
      std::snprintf(key, sizeof key, "%s_%03d", c.category, static_cast<int>(frame->getUserTag()));
      const bool chosen = std::find(c.chosen.begin(), c.chosen.end(), key) != c.chosen.end();
      EXPECT_EQ(frame->isSelected(), chosen) << key;
      EXPECT_EQ(frame->getSpriteFileName(),
                chosen ? "game/01_common/ui/frame006_l.png" : "game/01_common/ui/frame006.png")
          << key;
    }
    std::vector<engine::Node*> icons;
    // Collected in list order, because comparing vectors also compares the order. Item 3 is tapped
    // in none of the cases.
    for (int index : {2, 3, 5})
      if (frameOf(bar, index)->isSelected()) icons.push_back(iconOf(bar, index));
    EXPECT_EQ(bar->getSelectedIcons(), icons);
    bar->removeFromParent();
  }
}

TEST_F(Choices, AChosenIconShowsItsChosenPictureWhenThereIsOne) {
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_dress");
  tapItems(bar, {5});
  // Item 5 has a second picture with "_s" in its name and changes to it. Item 2 has none and keeps
  // its plain picture when chosen.
  EXPECT_EQ(iconOf(bar, 5)->getSpriteFileName(), "game/03_minigame/p001/icon/dress/005_s.png");
  EXPECT_NE(iconOf(bar, 5)->getActionByTag(32137), nullptr) << "it bounces";
  tapItems(bar, {2});
  EXPECT_EQ(iconOf(bar, 5)->getSpriteFileName(), "game/03_minigame/p001/icon/dress/005.png");
  EXPECT_EQ(iconOf(bar, 2)->getSpriteFileName(), "game/03_minigame/p001/icon/dress/002.png") << "no 002_s.png";
}

TEST_F(Choices, ASecondTapWithin300MsIsIgnoredAndChoicesAreKeptOnce) {
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_dress");
  int clicked = 0;
  bar->onItemClicked = [&clicked](engine::Node*, VHTouchEvent*) { ++clicked; };
  tap(centre(iconOf(bar, 2)));
  // At 0.25 s the second tap is still inside the throttle, so it neither reaches the scene nor
  // moves the choice.
  advance(0.25);
  tap(centre(iconOf(bar, 5)));
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(bar->getChoices("pirra_dress"), Keys({"pirra_dress_002"}));

  ScrollLayer* pets = shownBar(kDirectionLeft, "p005_npc");
  // Set directly and not by taps, so the throttle plays no part. Choosing item 4 twice must leave
  // its key in the list once.
  pets->setItemIsSelected("p005_npc", 4, true, nullptr);
  pets->setItemIsSelected("p005_npc", 4, true, nullptr);
  // The last argument takes the place of the category in the key, so item 6 is kept as "mask_006"
  // and not as "p005_npc_006".
  pets->setItemIsSelected("p005_npc", 6, true, "mask");
  EXPECT_EQ(pets->getChoices("p005_npc"), Keys({"p005_npc_004", "mask_006"}));
  pets->setItemIsSelected("common_eat", 2, true, nullptr);
  EXPECT_TRUE(pets->getChoices("common_eat").empty()) << "consumables are never chosen";
}

TEST_F(Choices, TheDragTipShowsOncePerKeyFromTheFirstFreeItemInView) {
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_crown");
  const Vec2 target(400, 300);
  auto finger = [bar]() { return bar->getChildByName(KXTipHelper::kDragTipName); };
  // The rows run in order on one bar. The second "p001_tip" is refused because the first was
  // shown, while null and "x" show both times.
  struct Case {
    const char* key;
    bool shows;
  } cases[] = {{"p001_tip", true}, {"p001_tip", false}, {nullptr, true}, {nullptr, true}, {"x", true}, {"x", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key ? c.key : "null");
    // The delay is 0.5 s. The action that waits is there at once, at 0.45 s no finger may be seen,
    // and at 0.65 s it must be dragging.
    bar->startDragTip(c.key, target, 0.5f);
    EXPECT_EQ(bar->getActionByTag(ScrollBaseLayer::kTagDragTip) != nullptr, c.shows);
    advance(0.45);
    if (c.shows) {
      // The finger may not exist yet, or may be left transparent from an earlier row. Either
      // counts as waiting.
      EXPECT_TRUE(!finger() || finger()->getOpacity() == 0) << "waits";
    }
    advance(0.2);
    if (c.shows) {
      ASSERT_NE(finger(), nullptr);
      EXPECT_NE(finger()->getActionByTag(KXTipHelper::kTagFingerDrag), nullptr);
    }
    bar->stopDragTip();
    advance(0.3);
  }
  // It slides from item 1's centre to the target.
  bar->startDragTip(nullptr, target, 0);
  advance(0.05);
  ASSERT_NE(finger(), nullptr);
  // The finger is a child of the bar, so its position is converted before it is compared with a
  // place on the screen. Item 0 is passed over as the start, and 0.05 s is early enough to find
  // the finger still there.
  EXPECT_EQ(bar->convertToWorldSpace(finger()->getPosition()), centre(frameOf(bar, 1)));
  // A touch on an item ends the tip.
  tap(centre(iconOf(bar, 2)));
  EXPECT_EQ(finger()->getActionByTag(KXTipHelper::kTagFingerDrag), nullptr);
}

TEST_F(Choices, NoDragTipWhenNoFreeItemIsInView) {
  ScrollLayer* bar = shownBar(kDirectionRight, "pirra_crown");
  // Items 1 to 6 are all in view and are given the minigame state, so none of them is free. Item 7
  // is left as it was but lies out of view, so it may not be used either.
  for (int index = 1; index <= 6; ++index) {
    ASSERT_TRUE(bar->isIconVisible(frameOf(bar, index)));
    bar->refreshItem(frameOf(bar, index), kItemStateMinigame, "8", false);
  }
  ASSERT_FALSE(bar->isIconVisible(frameOf(bar, 7)));
  bar->startDragTip(nullptr, Vec2(400, 300), 0);
  step(2);
  EXPECT_EQ(bar->getChildByName(KXTipHelper::kDragTipName), nullptr);
}

}  // namespace
}  // namespace carnival::test
