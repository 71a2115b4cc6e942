// The mask menu through the scene registry: the masks wait for the end of
// the dialogue, bounce once per round of six, and a tap stores the choice
// and opens mask making.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MaskFixture.h"
#include "app/KXActionHelper.h"
#include "app/Loading.h"
#include "framework/core/VHSprite.h"
#include "game/dressup/P006_Menu.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

class MaskMenu : public MaskFixture {};

TEST_F(MaskMenu, MasksCarryTheirNumbersAndWaitForTheEndOfTheDialogue) {
  openScene(GameNumber::P006);
  auto* menu = sceneAs<P006_Menu>();
  ASSERT_NE(menu, nullptr);
  for (int n = 1; n <= 6; ++n) {
    VHSprite* mask = menu->getMask(n);
    ASSERT_NE(mask, nullptr) << n;
    EXPECT_EQ(mask->getTag(), n);
    EXPECT_TRUE(mask->isClickAble());
    EXPECT_FALSE(mask->isEnabled()) << n;
  }
  tapNode(menu->getMask(2));
  EXPECT_EQ(storedMaskNum(), 0) << "a mask takes no tap during the dialogue";
  ASSERT_TRUE(skipDialogue());
  // The loop's first step, then the bounce's sound, one frame each.
  step();
  step();
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(menu->getMask(n)->isEnabled()) << n;
  EXPECT_NE(menu->getActionByTag(P006_Menu::kLoopTag), nullptr);
  EXPECT_EQ(plays("P006:005"), 1);
  EXPECT_EQ(plays("Common:001"), 1) << "the first bounce comes at once";
  tapNode(menu->getMask(2));
  EXPECT_EQ(storedMaskNum(), 2);
}

TEST_F(MaskMenu, TwelveBouncesCoverEveryMaskTwiceOncePerRound) {
  P006_Menu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  // The first bounce ran as the loop started; then one every 2.4 s.
  std::vector<int> bounced;
  auto record = [&] {
    ASSERT_GE(menu->getBounceCount(), 1);
    const int n = menu->getBounceOrder()[menu->getBounceCount() - 1];
    EXPECT_NE(menu->getMask(n)->getActionByTag(KXActionHelper::kTagBounce), nullptr) << "mask " << n;
    bounced.push_back(n);
  };
  record();
  for (int i = 1; i < 12; ++i) {
    advance(P006_Menu::kLoopSeconds);
    record();
  }
  ASSERT_EQ(bounced.size(), 12u);
  step();  // the last bounce's sound
  EXPECT_EQ(plays("Common:001"), 12);
  for (int round = 0; round < 2; ++round) {
    std::set<int> masks(bounced.begin() + 6 * round, bounced.begin() + 6 * round + 6);
    EXPECT_EQ(masks, (std::set<int>{1, 2, 3, 4, 5, 6})) << "round " << round;
  }
}

TEST_F(MaskMenu, TheIdleVoiceComesBackAfterTenQuietSeconds) {
  ASSERT_NE(openMenu(), nullptr);
  EXPECT_EQ(plays("P006:005"), 1);
  advance(10.5);
  EXPECT_EQ(plays("P006:005"), 2);
}

TEST_F(MaskMenu, ATapStoresTheMaskStopsTheBouncingAndOpensMaskMakingOnce) {
  P006_Menu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  advance(2.5);  // a second mask is mid-bounce
  VHSprite* four = menu->getMask(4);
  clearSounds();
  tapNode(four);
  EXPECT_EQ(storedMaskNum(), 4);
  // "Common:006" shares its file with the bounce's "Common:001": the
  // chosen mask bounces silently.
  EXPECT_EQ(plays("Common:006"), 1);
  EXPECT_EQ(plays("Common:064"), 1);
  EXPECT_EQ(menu->getActionByTag(P006_Menu::kLoopTag), nullptr);
  for (int n = 1; n <= 6; ++n) {
    VHSprite* mask = menu->getMask(n);
    if (n != 4) {
      EXPECT_EQ(mask->getNumberOfRunningActions(), 0u) << n;
      EXPECT_FLOAT_EQ(mask->getScaleX(), mask->getSavedScaleX()) << n;
    }
    EXPECT_FALSE(mask->isEnabled()) << n;
  }
  EXPECT_NE(four->getActionByTag(KXActionHelper::kTagBounce), nullptr);
  // A second tap in the wait changes nothing.
  advance(0.5);
  tapNode(menu->getMask(2));
  EXPECT_EQ(storedMaskNum(), 4);
  EXPECT_EQ(plays("Common:006"), 1);
  EXPECT_FALSE(Loading::s_isLoading);
  advance(0.85);
  EXPECT_TRUE(Loading::s_isLoading) << "the switch 1.3 s after the tap";
}

}  // namespace
}  // namespace carnival::test
