// Pirra's dress-up through the scene registry: the stars for the categories
// changed, the 1000-ms throttle of the change effects, taps and drops on
// the character, the outfit kept between visits and the spotlight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DressFixture.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/MainEvents.h"
#include "engine/RenderTexture.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/common/Model.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/dressup/P001.h"
#include "support/GLFixture.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Plays Pirra's dress-up by opening a category, tapping or dropping items and finishing with the
// next button. A change goes to the model and to the stored outfit, and is recorded among the
// changed categories that decide the stars. Two throttles shape the waits: the picker ignores taps
// within 300 ms, and a category's sound and record are held back for 1000 ms. A wait that is
// shortened can therefore change what a test proves.
class PirraDress : public DressFixture {};

TEST_F(PirraDress, EntersWithPirraInvisibleThenFadesHerInWithThePicker) {
  // Opened directly and not through openPirra, so that the state before the fade can be seen.
  ASSERT_NE(openScene(GameNumber::P001), nullptr);
  P001* scene = sceneAs<P001>();
  ASSERT_NE(scene->currentModel, nullptr);
  EXPECT_EQ(scene->currentModel->modelName, "pirra");
  EXPECT_EQ(scene->currentModel->getOpacity(), 0);
  EXPECT_EQ(scene->currentModel->clickVoice, "P001:001");
  EXPECT_FALSE(scene->nextButton->isVisible());
  EXPECT_FALSE(scene->sceneJson->getSubNode("light_mask")->isVisible());
  EXPECT_EQ(scene->sceneJson->getSubNode("light")->getOpacity(), 0);
  // The wait is split to bracket the moment: nothing has played after 0.45 s, and by 0.9 s she is
  // fully visible and the sound has played once.
  advance(0.45);
  EXPECT_EQ(plays("Common:014"), 0);
  advance(0.45);
  EXPECT_EQ(scene->currentModel->getOpacity(), 255);
  EXPECT_EQ(plays("Common:014"), 1);
  EXPECT_EQ(plays("Common:040"), 1);
  EXPECT_TRUE(scene->currentModel->clickAnimationEnabled);
  advance(1.5);
  VHLayer* panel = picker()->getPanel();
  EXPECT_EQ(panel->getPosition(), panel->getSavedPosition()) << "the picker has slid in";
  EXPECT_TRUE(panel->isEnabled());
  EXPECT_EQ(scene->noOperationInterval, 15);
  EXPECT_EQ(KXActionHelper::s_demoedNames.count("dress_0"), 1u);
}

// Stars after 0 to 4 recorded categories (item 2 of each: Pirra's default
// outfit wears item 1 of some). A category whose throttle is spent still
// dresses and brings the next button, but records nothing.
TEST_F(PirraDress, TheStarDialogGetsOneStarUpToTwoCategoriesTwoForThreeAndThreeForFour) {
  const std::vector<std::string> categories = {"pirra_crown", "pirra_dress", "pirra_shoes", "pirra_hair"};
  // Indexed by the number of categories recorded: even none gives one star, the third brings the
  // second star and the fourth the third.
  const int expected[] = {1, 1, 1, 2, 3};
  for (int n = 0; n <= 4; ++n) {
    SCOPED_TRACE(n);
    KXUtils::resetForTests();
    MainEvents::clear();
    // Otherwise the outfit of the round before would be worn again, and item 2 would no longer be
    // a change.
    files->removeFile(writable() + "dress_pirra.plist");
    ASSERT_NE(openPirra(), nullptr);
    if (n == 0) {
      openCategory("pirra_socks");
      // Asking spends the category's 1000 ms, so the tap that follows falls inside them. This is
      // how the next button can appear with nothing recorded.
      KXUtils::canClick("pirra_socks", 1000);
      tapItem(2);
      advance(0.6);
      EXPECT_EQ(model()->getCategorySelectedIndex("pirra_socks"), 2);
    }
    for (int i = 0; i < n; ++i) dressWith(categories[i], 2);
    EXPECT_EQ(dress()->changedCategories.size(), static_cast<size_t>(n));
    clearSounds();
    EXPECT_EQ(finish(), expected[n]);
    EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P001);
    EXPECT_EQ(plays("P001:002"), 1) << "Pirra's ending voice";
    // An empty scene takes the place of the dress-up, so the next round does not reset values
    // under a running one.
    runScene(engine::Scene::create());
  }
}

TEST_F(PirraDress, ASecondChangeWithin1000MsDressesButRecordsAndPlaysNothing) {
  ASSERT_NE(openPirra(), nullptr);
  openCategory("pirra_crown");
  tapItem(1);
  // Past the picker's 300-ms tap throttle, within the change throttle.
  advance(0.4);
  EXPECT_EQ(plays("Common:019"), 1);
  EXPECT_TRUE(DataManager::isPirraDressChanged());
  tapItem(2);
  step();
  EXPECT_EQ(model()->getCategorySelectedIndex("pirra_crown"), 2) << "it dresses";
  // The outfit is stored on a throttled change too, so the file follows what she wears and not
  // what was recorded.
  EXPECT_EQ(writablePlist("dress_pirra.plist")["pirra_crown"].asInt(), 2);
  EXPECT_EQ(plays("Common:019"), 1) << "but plays nothing";
  EXPECT_EQ(dress()->changedCategories.size(), 1u);
  // Now 1.1 s have passed since the first change but only 0.7 s since the second, so a throttled
  // change must not start the 1000 ms again.
  advance(0.7);
  tapItem(1);
  step();
  EXPECT_EQ(plays("Common:019"), 2) << "a change after 1000 ms plays again";
  EXPECT_EQ(dress()->changedCategories.size(), 1u) << "and counts once";
}

TEST_F(PirraDress, TheItemWornInTheCategoryDressedLastChangesNothing) {
  ASSERT_NE(openPirra(), nullptr);
  openCategory("pirra_shoes");
  tapItem(1);
  // Longer than the change throttle, so the silence checked below cannot come from it and must
  // come from the item being worn already.
  advance(1.2);
  clearSounds();
  // The shoes are the last category dressed; putting the same item on
  // again through the scene's own path does nothing.
  dress()->changeDressup("pirra_shoes", 1);
  step();
  EXPECT_EQ(plays("Common:019"), 0);
}

TEST_F(PirraDress, ADropOnPirraFliesToTheAnchorAndDressesAndADropBesideHerDoesNot) {
  ASSERT_NE(openPirra(), nullptr);
  openCategory("pirra_crown");
  dropItemAt(2, Vec2(900, 600));
  EXPECT_EQ(model()->getCategorySelectedIndex("pirra_crown"), 0) << "beside her";
  EXPECT_FALSE(dress()->nextButton->isVisible());
  advance(0.5);
  // The icon's user data holds the dragged copy while there is one, so null means that it has been
  // removed.
  EXPECT_EQ(itemIcon(2)->getUserData(), nullptr) << "the copy has come back and gone";
  // The picker keeps the item it chose by the drag from being dragged again.
  dropItemAt(1, modelCentre());
  EXPECT_EQ(model()->getCategorySelectedIndex("pirra_crown"), 1) << "on her";
  EXPECT_EQ(plays("Common:019"), 1);
  EXPECT_EQ(itemIcon(1)->getUserData(), nullptr) << "the copy is gone";
  advance(0.6);
  EXPECT_TRUE(dress()->nextButton->isVisible());
}

TEST_F(PirraDress, TheOutfitIsWornAgainAtTheNextVisit) {
  ASSERT_NE(openPirra(), nullptr);
  dressWith("pirra_crown", 2);
  dressWith("pirra_shoes", 1);
  // Ends the first visit, so the outfit must come from what was stored and not from the old model.
  runScene(engine::Scene::create());
  ASSERT_NE(openScene(GameNumber::P001), nullptr);
  EXPECT_EQ(model()->getCategorySelectedIndex("pirra_crown"), 2);
  EXPECT_EQ(model()->getCategorySelectedIndex("pirra_shoes"), 1);
  EXPECT_TRUE(dress()->changedCategories.empty()) << "a new visit counts afresh";
}

TEST_F(PirraDress, TheSpotlightKeepsTheMaskClearAndDarkensTheRestBy65Percent) {
  if (!ensureGL()) GTEST_SKIP() << "no GL";
  ASSERT_NE(openPirra(), nullptr);
  // The next button needs a change first, and the wait after it gives the button time to appear.
  dressWith("pirra_crown", 1);
  advance(0.6);
  tapNode(dress()->nextButton);
  EXPECT_EQ(plays("Common:018"), 1);
  engine::RenderTexture* spot = dress()->spotlight;
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->getParent(), dress()->sceneJson);
  // The spotlight takes the hidden mask's place in the drawing order, so it covers the same
  // layers.
  EXPECT_EQ(spot->getLocalZOrder(), dress()->sceneJson->getSubNode("light_mask")->getLocalZOrder());
  EXPECT_FALSE(dress()->sceneJson->getSubNode("light_mask")->isVisible());
  EXPECT_TRUE(near(GLFixture::pixelAt(spot, static_cast<int>(kMaskX), static_cast<int>(kMaskY)),
                   engine::Color4B(0, 0, 0, 0), 2))
      << "inside the mask nothing darkens";
  // 65 % of 255 is 165.75, rounded to an alpha of 166. The texture's own pixels are read, so the
  // node's opacity of 0 does not matter yet.
  EXPECT_TRUE(near(GLFixture::pixelAt(spot, 1000, 600), engine::Color4B(0, 0, 0, 166), 2)) << "65 % black";
  EXPECT_EQ(spot->getOpacity(), 0);
  advance(0.6);
  EXPECT_EQ(spot->getOpacity(), 255);
  EXPECT_EQ(dress()->sceneJson->getSubNode("light")->getOpacity(), 255);
  EXPECT_FALSE(picker()->isEnabled());
}

TEST_F(PirraDress, ThePhotoHidesThePickerAndClosingItOnTheShoesKeepsTheBannerHidden) {
  ASSERT_NE(openPirra(), nullptr);
  openCategory("pirra_shoes");
  dress()->onSnapshotBefore();
  EXPECT_FALSE(picker()->isVisible());
  // Counted first because entering may already have hidden the banner; only the one call added by
  // closing matters.
  const size_t hides = javaSide().callsWithCode(13).size();
  dress()->onSnapshotClosed();
  EXPECT_TRUE(picker()->isVisible());
  EXPECT_EQ(javaSide().callsWithCode(13).size(), hides + 1) << "the banner is hidden again";
}

}  // namespace
}  // namespace carnival::test
