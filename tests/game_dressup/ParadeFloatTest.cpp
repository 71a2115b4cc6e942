// What the player puts on the parade float, through the scene registry:
// characters in their slots, the crowd refusal, the stage area of a
// person and an animal, and stickers of both sizes with where they may lie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParadeFixture.h"
#include "app/Common.h"
#include "app/DataManager.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/DecorationLayer.h"
#include "game/common/Model.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/dressup/P005.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class ParadeFloat : public ParadeFixture {
 protected:
  // The files of the stickers in adding order, as the save file has them.
  std::vector<std::string> stickerFiles() {
    // Goes through a real save, so each call also writes check.plist. An entry is cut at its first
    // '#', and one without a '#' is kept whole. A failed save gives an empty list.
    std::vector<std::string> files;
    if (!parade()->decoLayer->saveToFile("check")) return files;
    engine::ValueMap saved = writablePlist("check.plist");
    for (const engine::Value& entry : saved["decos"].asValueVector())
      files.push_back(entry.asString().substr(0, entry.asString().find('#')));
    return files;
  }
};

TEST_F(ParadeFloat, SlotsAreTriedFromTheMiddleOutAndACrowdedFloatTakesTheFarthestPlace) {
  // Nine slots share the width less 200: c is about 129.2, slot 1 lies at 64.6 and slot 5 at
  // 581.5. The slots are tried in the order 5, 4, 6, 3, 7, 2, 8, 1, 9.
  const float width = 1363, c = (width - 200) / 9;
  auto slot = [c](int k) { return (k - 0.5f) * c; };
  // In the fifth case the character stands 0.6 c from slot 5, which is too near, while a whole c
  // is enough, as the second case shows. When all are crowded, slot 3 wins because its nearest
  // neighbour is 0.4 c away and the others have one at 0. In the tie, slots 2 and 8 both have 0.3
  // c and 2 is tried earlier. The last case gives 681.5, which is no slot at all.
  struct Case {
    std::vector<float> standing;
    float expected;
  } cases[] = {
      {{}, slot(5)},
      {{slot(5)}, slot(4)},
      {{slot(5), slot(4)}, slot(6)},
      {{slot(5), slot(4), slot(6), slot(3), slot(7), slot(2), slot(8), slot(1)}, slot(9)},
      // A character dragged onto slot 4 takes it; slot 5 is free but too near.
      {{slot(4) + 0.4f * c}, slot(6)},
      // Every slot crowded: the one whose nearest neighbour is farthest ...
      {{slot(1), slot(2), slot(3) + 0.4f * c, slot(4), slot(5), slot(6), slot(7), slot(8), slot(9)}, slot(3)},
      // ... the earliest tried on a tie.
      {{slot(1), slot(2) + 0.3f * c, slot(3), slot(4), slot(5), slot(6), slot(7), slot(8) + 0.3f * c, slot(9)},
       slot(2)},
      // Every slot taken exactly, nine times: the middle of the scene.
      {{slot(1), slot(2), slot(3), slot(4), slot(5), slot(6), slot(7), slot(8), slot(9)}, width / 2},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    EXPECT_FLOAT_EQ(P005::chooseSlotX(cases[i].standing, width), cases[i].expected) << "case " << i;
}

TEST_F(ParadeFloat, TappedCharactersStandInTheMiddleSlotsFirstAndTheTenthIsRefused) {
  DataManager::setItemGetted("bear_a");
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  openCategory("p005_npc");
  // Item numbers start at 1, and models keeps the order of the taps, so entry 0 is item 1 and
  // entry 8 is item 9.
  for (int item = 1; item <= 9; ++item) {
    pickItem(item);
    advance(0.4);
  }
  ASSERT_EQ(scene->models.size(), 9u);
  EXPECT_EQ(scene->models[0]->modelName, "pirra");
  EXPECT_EQ(scene->models[8]->modelName, "squirrel");
  EXPECT_FLOAT_EQ(scene->models[0]->getScaleX(), 0.5f);
  EXPECT_EQ(scene->models[0]->getParent(), scene->sceneJson);
  EXPECT_TRUE(scene->nextButton->isVisible());
  // Cleared so that the refusal sound counted below can only come from the tenth item.
  clearSounds();
  pickItem(10);
  advance(0.4);
  EXPECT_EQ(scene->models.size(), 9u);
  EXPECT_EQ(plays("Common:033"), 1);
  EXPECT_TRUE(scene->crowdDialog->isShowing());
  EXPECT_EQ(picker()->getChoices("p005_npc").size(), 9u) << "the tenth item is not marked";
  // Gives the dialog time to come in before its cancel button is tapped.
  advance(0.6);
  auto* crowd = dynamic_cast<VHLayerJson*>(scene->crowdDialog->getContentNode());
  ASSERT_NE(crowd, nullptr);
  tapNode(crowd->getSubSprite("cancel"));
  advance(0.8);
  EXPECT_FALSE(scene->crowdDialog->isShowing());
  EXPECT_EQ(plays("Common:close"), 1);

  // The item of a character on the float takes it off and unmarks it.
  pickItem(1);
  advance(0.4);
  EXPECT_EQ(scene->models.size(), 8u);
  // The count alone would not show who left, so the names are checked as well.
  for (const auto& model : scene->models) EXPECT_NE(model->modelName, "pirra");
  EXPECT_EQ(picker()->getChoices("p005_npc").size(), 8u);
}

TEST_F(ParadeFloat, CharactersTakeTheSlotsInTurnAndAPrinceStandsTwentyHigher) {
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  openCategory("p005_npc");
  // fguest_a, fguest_b, mguest_a.
  for (int item : {2, 3, 6}) {
    clearSounds();
    pickItem(item);
    advance(0.4);
  }
  ASSERT_EQ(scene->models.size(), 3u);
  // Slots are one c apart, so the second and third characters stand one c to the left and right of
  // the first.
  const float c = (scene->getContentSize().width - 200) / 9;
  auto x = [](Model* m) { return m->getBoundingBox().getMidX(); };
  EXPECT_NEAR(x(scene->models[1].get()) - x(scene->models[0].get()), -c, 0.5f) << "slot 4 after slot 5";
  // The tolerance is wider here because a prince and a princess are different skeletons, whose
  // boxes need not be centred alike on their slots; the two princesses above are held to 0.5.
  EXPECT_NEAR(x(scene->models[2].get()) - x(scene->models[0].get()), c, 20) << "slot 6";
  auto bottom = [](Model* m) { return m->getBoundingBox().getMinY(); };
  EXPECT_NEAR(bottom(scene->models[2].get()) - bottom(scene->models[0].get()), 20, 0.5f);
  EXPECT_NEAR(bottom(scene->models[1].get()), bottom(scene->models[0].get()), 0.5f);
  EXPECT_EQ(scene->models[0]->clickVoice, "Common:036");
  EXPECT_EQ(scene->models[2]->autoVoice, "Common:038");
}

// Where a dragged character may stand: a person's centre down to 0.15 of
// its height below the banner's top, an animal's 0.1 above it; the screen's
// sides for both.
TEST_F(ParadeFloat, TheStageAreaOfAPersonAndOfAnAnimal) {
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  openCategory("p005_npc");
  pickItem(1);
  advance(0.4);
  pickItem(8);
  advance(0.4);
  ASSERT_EQ(scene->models.size(), 2u);
  Model* person = scene->models[0].get();
  Model* animal = scene->models[1].get();
  // The limits depend on the kind of character, so the test first makes sure that items 1 and 8
  // are a person and an animal.
  ASSERT_FALSE(person->isAnimal());
  ASSERT_TRUE(animal->isAnimal());
  const float banner = Common::getAdsSize().height;
  const engine::Size size = scene->getContentSize();
  // The factors are shares of the character's height, added to the banner's top for the lower
  // limit and to the scene's height for the upper one. With a banner of 90, a scene of 768 and a
  // character 400 high, a person's centre may lie from 30 to 868 and an animal's from 130 to 728.
  struct Case {
    Model* model;
    Vec2 wanted;
    float lowerFactor, upperFactor;
  } cases[] = {{person, Vec2(-500, -500), -0.15f, 0.25f},
               {person, Vec2(5000, 5000), -0.15f, 0.25f},
               {animal, Vec2(-500, -500), 0.1f, -0.1f},
               {animal, Vec2(5000, 5000), 0.1f, -0.1f}};
  // Each wanted point is far outside on both axes, so one call checks a side limit and a height
  // limit together.
  for (const Case& c : cases) {
    const float h = c.model->getBoundingBox().size.height;
    const Vec2 got = scene->moveTouchArea(c.wanted, c.model);
    const bool low = c.wanted.y < 0;
    EXPECT_FLOAT_EQ(got.x, low ? 0 : size.width);
    EXPECT_NEAR(got.y, low ? banner + c.lowerFactor * h : size.height + c.upperFactor * h, 0.01f);
  }
  // A point within the limits must come back exactly as it was given.
  const Vec2 inside(600, 400);
  EXPECT_EQ(scene->moveTouchArea(inside, person), inside);
}

TEST_F(ParadeFloat, StickerItemsAddTheirSkeletonsAndItemZeroThrowsAwayTheLatest) {
  if (!ensureGL()) GTEST_SKIP() << "no GL";
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  useItem("p005_littledeco", 5);
  useItem("p005_littledeco", 7);
  useItem("p005_bigdeco", 1);
  // The skeleton's number follows the item in the small category, but the first large item is
  // deco012. The list also proves that the save keeps the adding order across both categories.
  EXPECT_EQ(stickerFiles(), (std::vector<std::string>{"game/skeleton/p005/deco005", "game/skeleton/p005/deco007",
                                                      "game/skeleton/p005/deco012"}));
  // A null category asks for the stickers of both sizes.
  for (const auto& sticker : scene->decoLayer->getDecorations(nullptr)) {
    EXPECT_FLOAT_EQ(sticker->getScaleX(), 0.6f);
    auto* skeleton = dynamic_cast<VHSkeletonAnimation*>(sticker.get());
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getPlayingAnimationName(0), "aniIdle");
  }
  // Small stickers lie on the float's body.
  for (const auto& sticker : scene->decoLayer->getDecorations(P005::kLittleDecoCategory))
    EXPECT_TRUE(scene->decoLayer->isAddDecorationEnable(worldCentre(sticker.get())));
  // Item 0 works within its own category: the large sticker was added last of all, yet it stays,
  // and the small ones go from two to one.
  useItem("p005_littledeco", 0);
  EXPECT_EQ(scene->decoLayer->getDecorationsCount(P005::kLittleDecoCategory), 1);
  EXPECT_EQ(scene->decoLayer->getDecorationsCount(P005::kBigDecoCategory), 1);
}

TEST_F(ParadeFloat, ASmallStickerDroppedOffTheFloatFliesBackAndALargeOneStays) {
  if (!ensureGL()) GTEST_SKIP() << "no GL";
  P005* scene = openParade();
  ASSERT_NE(scene, nullptr);
  const Vec2 offFloat(200, 650);
  // Makes sure the point really is off the float, or the refusal below would prove nothing.
  ASSERT_FALSE(scene->decoLayer->isAddDecorationEnable(offFloat));
  openCategory("p005_littledeco");
  dropItemAt(4, offFloat);
  EXPECT_EQ(scene->decoLayer->getDecorationsCount(nullptr), 0);
  // The same item is accepted on the float, so it was the place and not the item that was refused.
  dropItemAt(4, floatCentre());
  EXPECT_EQ(scene->decoLayer->getDecorationsCount(P005::kLittleDecoCategory), 1);
  openCategory("p005_bigdeco");
  // The large sticker goes to the very point that refused the small one, which leaves size as the
  // only difference.
  dropItemAt(2, offFloat);
  ASSERT_EQ(scene->decoLayer->getDecorationsCount(P005::kBigDecoCategory), 1);
  engine::Node* large = scene->decoLayer->getDecorations(P005::kBigDecoCategory).front().get();
  EXPECT_NEAR(worldCentre(large).x, offFloat.x, 40);
  EXPECT_EQ(litStars(), 1) << "the second category lights nothing";
}

}  // namespace
}  // namespace carnival::test
