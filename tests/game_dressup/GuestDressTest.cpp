// The guests' dress-up through the scene registry: the mode choice, the
// run-long rotations of guests, the guest shown last, the guest column and
// what each guest keeps during a visit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DressFixture.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/common/Model.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/dressup/P002.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

// The rotations live in P002's statics, so within one test the order of visits decides which guest
// appears, and a visit added in the middle changes the names expected after it.
class GuestDress : public DressFixture {
 protected:
  // The guest a visit in `mode` shows first.
  std::string visit(const char* mode) {
    P002* scene = openGuests(mode);
    const std::string shown = scene && scene->currentModel ? scene->currentModel->modelName : "<none>";
    runScene(engine::Scene::create());
    return shown;
  }
  VHSprite* pictureOf(P002* scene, const std::string& guest) {
    for (const auto& picture : scene->guestIcons)
      if (picture->getUserString() == guest) return picture.get();
    return nullptr;
  }
  // Looks at the scene's children because scrollMenu can point to one picker only and would hide a
  // second.
  int pickers(P002* scene) {
    int n = 0;
    for (engine::Node* child : scene->getChildren()) n += dynamic_cast<ScrollDoubleLayer*>(child) != nullptr;
    return n;
  }
};

TEST_F(GuestDress, NoGuestAndNoPickerBeforeAModeIsChosen) {
  P002* scene = openModeChoice();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->currentModel, nullptr);
  EXPECT_EQ(scene->scrollMenu, nullptr);
  EXPECT_EQ(plays("P002:007"), 2) << "both buttons flew in";
  VHSprite* princess = scene->princessButton;
  // The resting place is checked relative to the saved position, so the test does not depend on
  // where the layout puts the button.
  EXPECT_FLOAT_EQ(princess->getPositionX(), princess->getSavedPosition().x + 10);
  EXPECT_FLOAT_EQ(princess->getPositionY(), princess->getSavedPosition().y + 160);
  EXPECT_TRUE(princess->isEnabled());
}

// The two kinds are interleaved so that a counter shared between them would show: the second
// princess visit follows a prince and must still give fguest_c. The fifth princess visit and the
// third prince visit prove that the rotations of four and of two start over.
TEST_F(GuestDress, FivePrincessAndThreePrinceVisitsFollowTheirOwnRotations) {
  std::vector<std::string> princesses, princes;
  princesses.push_back(visit("princess"));
  princes.push_back(visit("prince"));
  princesses.push_back(visit("princess"));
  princesses.push_back(visit("princess"));
  princes.push_back(visit("prince"));
  princesses.push_back(visit("princess"));
  princesses.push_back(visit("princess"));
  princes.push_back(visit("prince"));
  EXPECT_EQ(princesses, (std::vector<std::string>{"fguest_b", "fguest_c", "dudu", "fguest_a", "fguest_b"}));
  EXPECT_EQ(princes, (std::vector<std::string>{"mguest_b", "mguest_a", "mguest_b"}));
}

TEST_F(GuestDress, TheCurrentGuestIsFguestAUntilOneIsShownThenTheLastShownForTheRun) {
  EXPECT_EQ(P002::getCurrentModelName(), "fguest_a");
  // Opening the mode choice alone must not change the name; only showing a guest does.
  openModeChoice();
  EXPECT_EQ(P002::getCurrentModelName(), "fguest_a");
  runScene(engine::Scene::create());
  visit("prince");
  EXPECT_EQ(P002::getCurrentModelName(), "mguest_b");
  P002* scene = openGuests("princess");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(P002::getCurrentModelName(), "fguest_b");
  // A tap in the column changes the name at once, with no time advanced and no new visit.
  tapNode(pictureOf(scene, "dudu"));
  EXPECT_EQ(P002::getCurrentModelName(), "dudu");
  runScene(engine::Scene::create());
  EXPECT_EQ(P002::getCurrentModelName(), "dudu") << "it outlives the scene";
}

TEST_F(GuestDress, TheGuestColumnStandsAtTheLeftEdgeTopPictureFirst) {
  P002* scene = openGuests("princess");
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->guestIcons.size(), 4u);
  std::vector<std::string> order;
  for (const auto& picture : scene->guestIcons) order.push_back(picture->getUserString());
  // Index 0 is the lowest picture. Read from the top down, the column is fguest_b, fguest_c, dudu,
  // fguest_a, the same order as the visits' rotation.
  EXPECT_EQ(order, (std::vector<std::string>{"fguest_a", "dudu", "fguest_c", "fguest_b"}));
  const float w = scene->guestIcons[0]->getContentSize().width;
  const float h = scene->guestIcons[0]->getContentSize().height;
  // Four pictures and three gaps of 30 are centred in the height of 768. With h = 100 the column
  // is 490 high and starts at 139, so the centres lie at 189, 319, 449 and 579.
  const float bottom = (768 - (4 * h + 90)) / 2;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const engine::Vec2 at = scene->guestIcons[i]->getSavedPosition();
    EXPECT_FLOAT_EQ(at.x, w / 2 + 20);
    EXPECT_FLOAT_EQ(at.y, bottom + h / 2 + i * (h + 30));
    EXPECT_TRUE(scene->guestIcons[i]->isEnabled());
  }
}

TEST_F(GuestDress, ATapOnTheShownGuestsPicturePlaysOnlyTheTapSound) {
  P002* scene = openGuests("princess");
  ASSERT_NE(scene, nullptr);
  Model* shown = scene->currentModel;
  // Lets the sounds of the guest's arrival pass before the record is cleared, so that the counts
  // below belong to the tap alone. fguest_b is the guest a first princess visit shows.
  advance(1.0);
  clearSounds();
  tapNode(pictureOf(scene, "fguest_b"));
  step();
  EXPECT_EQ(plays("Common:016"), 1);
  EXPECT_EQ(plays("P002:008"), 0);
  EXPECT_EQ(plays("Common:014"), 0) << "no new display";
  EXPECT_EQ(scene->currentModel, shown);
  EXPECT_EQ(scene->guestModels.size(), 1u);
}

TEST_F(GuestDress, ASecondModeTapBeforeTheModeLayerHasGoneBuildsNoSecondPicker) {
  P002* scene = openModeChoice();
  ASSERT_NE(scene, nullptr);
  tapNode(scene->princessButton);
  // At 0.2 s the mode layer, which goes after 1.3 s, is still there and the prince button can
  // still be tapped.
  advance(0.2);
  tapNode(scene->princeButton);
  advance(3.0);
  EXPECT_EQ(pickers(scene), 1);
  EXPECT_EQ(scene->dressMode, kDressModePrincess);
  EXPECT_EQ(plays("P002:009"), 1);
  // The counters show that the second tap did not use up a turn of the prince rotation either.
  EXPECT_EQ(P002::s_princessCounter, 1);
  EXPECT_EQ(P002::s_princeCounter, 0);
  EXPECT_EQ(scene->sceneJson->getSubNode("mode_layer")->getParent(), nullptr) << "the mode layer has gone";
}

TEST_F(GuestDress, GoingBackToAGuestShowsTheSameGuestInWhatItWasGiven) {
  P002* scene = openGuests("princess");
  ASSERT_NE(scene, nullptr);
  Model* first = scene->currentModel;
  dressWith("fguest_crown", 1);
  EXPECT_EQ(first->getCategorySelectedIndex("fguest_crown"), 1);
  tapNode(pictureOf(scene, "fguest_c"));
  EXPECT_EQ(plays("P002:008"), 1);
  EXPECT_EQ(scene->currentModel->modelName, "fguest_c");
  EXPECT_FALSE(first->isVisible());
  advance(0.5);
  tapNode(pictureOf(scene, "fguest_b"));
  // Compares pointers, so a new model dressed in the same things would not pass. Three showings of
  // two guests leave two models in guestModels.
  EXPECT_EQ(scene->currentModel, first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->getCategorySelectedIndex("fguest_crown"), 1);
  EXPECT_EQ(scene->guestModels.size(), 2u);
}

TEST_F(GuestDress, ThePrinceModeShowsTwoPicturesThatComeIn1Point4And1Point1SecondsAfterTheGuest) {
  P002* scene = openModeChoice();
  ASSERT_NE(scene, nullptr);
  tapNode(scene->princeButton);
  // Stops at the first frame that has pictures, so the times below count from the guest's
  // appearance and not from the tap.
  ASSERT_TRUE(runUntil([scene] { return !scene->guestIcons.empty(); }, 2));
  ASSERT_EQ(scene->guestIcons.size(), 2u);
  VHSprite* low = scene->guestIcons[0].get();
  VHSprite* high = scene->guestIcons[1].get();
  const float away = low->getPositionX();
  EXPECT_LT(away, 0) << "just off the left edge";
  // 1.25 s lies between the two delays: the upper picture has been moving for 0.15 s and the lower
  // one has 0.15 s left to wait. The next wait ends at 1.75 s, which gives the lower one 0.35 s to
  // arrive.
  advance(1.25);
  EXPECT_FLOAT_EQ(low->getPositionX(), away) << "the lower one waits 1.4 s";
  EXPECT_GT(high->getPositionX(), away) << "the upper one set off after 1.1 s";
  advance(0.5);
  EXPECT_FLOAT_EQ(low->getPositionX(), low->getSavedPosition().x);
  EXPECT_FLOAT_EQ(high->getPositionX(), high->getSavedPosition().x);
}

}  // namespace
}  // namespace carnival::test
