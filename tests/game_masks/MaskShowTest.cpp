// The mask show through the scene registry: the saved mask on every
// character, the slots new characters take, the stage area a drag keeps
// to, and the star dialog of the stars mask making lit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MaskFixture.h"
#include "app/Common.h"
#include "app/MainEvents.h"
#include "engine/FileUtils.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/Model.h"
#include "game/common/ParticleLayer.h"
#include "game/dressup/P006_Show.h"
#include "support/Input.h"
#include "support/PictureFiles.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class MaskShow : public MaskFixture {
 protected:
  P006_Show* openShow() {
    openScene(GameNumber::P024);
    // The characters fade in after 1 s; the picker comes 1.5 s in.
    advance(2.0);
    return sceneAs<P006_Show>();
  }
  // Null when the skeleton has no child of that name or the child is not a VHSprite, which is how
  // a character without a mask shows up.
  static VHSprite* maskOf(Model* model) {
    return dynamic_cast<VHSprite*>(model->skeleton->getChildByName(P006_Show::kMaskName));
  }
};

TEST_F(MaskShow, AllSevenCharactersWearTheSavedMaskOnTheirMaskBone) {
  // Written before the show opens, in a size of its own, so that the width of 26 below identifies
  // this picture.
  ASSERT_TRUE(writePicture(writable(), P006_Show::kMaskFile, 26, 18, engine::Color4B(20, 200, 90, 255)));
  P006_Show* show = openShow();
  ASSERT_NE(show, nullptr);
  // Fatal, since the loop below would pass without checking anything on an empty stage.
  ASSERT_EQ(show->stage.size(), 7u);
  std::vector<std::string> names;
  for (const auto& model : show->stage) {
    names.push_back(model->modelName);
    VHSprite* mask = maskOf(model.get());
    ASSERT_NE(mask, nullptr) << model->modelName;
    EXPECT_EQ(mask->getContentSize().width, 26) << "the picture of mask.png";
    const Vec2 bone = model->skeleton->getBonePosition("mask");
    EXPECT_NEAR(mask->getPositionX(), bone.x, 0.5) << model->modelName;
    EXPECT_NEAR(mask->getPositionY(), bone.y, 0.5) << model->modelName;
    EXPECT_TRUE(model->isVisible());
  }
  // Compares the order as well as the names.
  EXPECT_EQ(names, P006_Show::characterNames());
}

// Writes no picture beforehand, so this relies on the writable folder holding no mask file.
TEST_F(MaskShow, WithoutASavedMaskTheCharactersWearNone) {
  P006_Show* show = openShow();
  ASSERT_NE(show, nullptr);
  ASSERT_EQ(show->stage.size(), 7u);
  for (const auto& model : show->stage) EXPECT_EQ(maskOf(model.get()), nullptr) << model->modelName;
}

TEST_F(MaskShow, TheGuestsTakeTheMiddleSlotsOutwardAndACrowdedStageTheFarthestSlot) {
  // Seven equal slots of about 194.7 across a width of 1363; slot k is centred at (k - 0.5) * s,
  // so slot 4 lies at 681.5, the middle.
  const float s = 1363.0f / 7;
  auto centre = [s](int k) { return (k - 0.5f) * s; };
  struct Case {
    std::vector<float> taken;
    float expected;
  };
  // A figure 20 off a slot's centre still occupies it, so the fourth case skips slot 3. In the
  // fifth, each slot has a figure near it: slot 1 (97.4) is 2.6 from the one at 100, while slot 7
  // (1265.6) is 34.4 from the one at 1300, the widest gap, and wins. With every centre taken
  // exactly no slot stands out, and the middle of the width is expected.
  const Case cases[] = {
      {{}, centre(4)},
      {{centre(4)}, centre(3)},
      {{centre(4), centre(3)}, centre(5)},
      {{centre(4), centre(3) + 20}, centre(5)},
      {{100, 300, 500, 700, 900, 1100, 1300}, centre(7)},
      {{centre(1), centre(2), centre(3), centre(4), centre(5), centre(6), centre(7)}, 1363.0f / 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(P006_Show::slotX(1363, c.taken), c.expected, 0.01) << c.taken.size();

  P006_Show* show = openShow();
  ASSERT_NE(show, nullptr);
  // Pirra in the middle, then the guests in the slot order 3, 5, 2, 6, 1, 7.
  const int slots[] = {3, 5, 2, 6, 1, 7};
  // stage[0] is Pirra, so guest i is at stage[i + 1].
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(worldCentre(show->stage[i + 1].get()).x, centre(slots[i]), 1.0) << show->stage[i + 1]->modelName;
}

TEST_F(MaskShow, ADragBelowTheBannerStopsAtTheStageAreasEdge) {
  P006_Show* show = openShow();
  ASSERT_NE(show, nullptr);
  Model* pirra = show->stage.front().get();
  const Vec2 from = worldCentre(pirra);
  // Measured before the drag, as the lowest place depends on it: a figure 400 high may have its
  // centre 60 below the banner's height.
  const float h = pirra->getBoundingBox().size.height;
  // Aims far past both the left and the lower limit, so one drag tests the two together. The
  // limits hold for the figure's centre, which is why x ends at 0.
  drag(1, from, Vec2(from.x - 2000, -600), 10, [this] { step(); });
  advance(0.2);
  EXPECT_NEAR(worldCentre(pirra).y, Common::getAdsSize().height - 0.15f * h, 1.0) << "the lowest place";
  EXPECT_NEAR(worldCentre(pirra).x, 0, 1.0) << "the left edge";
}

TEST_F(MaskShow, ATapOnAPickedGuestTakesItOffAndAnotherPutsItBackWithTheNextButton) {
  P006_Show* show = openShow();
  ASSERT_NE(show, nullptr);
  advance(3.0);
  // Checked here because a failed ASSERT inside tapItem would not end this test.
  VHSprite* dudu = itemIcon(show->modelPicker, 4);
  ASSERT_NE(dudu, nullptr);
  // The same item works as a toggle: the first tap takes dudu off the stage, the second brings it
  // back. It returns at the end of `stage`, whatever place it had before.
  tapItem(show->modelPicker, 4);
  EXPECT_EQ(show->stage.size(), 6u);
  EXPECT_NE(show->nextButton->getUserString(), PBase::kButtonVisible);
  tapItem(show->modelPicker, 4);
  ASSERT_EQ(show->stage.size(), 7u);
  EXPECT_EQ(show->stage.back()->modelName, "dudu");
  advance(0.5);
  EXPECT_EQ(show->nextButton->getUserString(), PBase::kButtonVisible);
}

TEST_F(MaskShow, TheNextButtonOpensTheStarDialogWithTheStarsMaskMakingLit) {
  struct Case {
    int lit;
    int awarded;
  };
  // Without a mask making visit the count is 0: the dialog gives at least 1.
  for (const Case& c : {Case{2, 2}, Case{0, 1}}) {
    // A static count outlives the scenes, so each case sets it before its show opens.
    P006_Show::m_siMaskStarNum = c.lit;
    P006_Show* show = openShow();
    ASSERT_NE(show, nullptr);
    ASSERT_NE(show->particleLayer, nullptr);
    advance(1.0);
    tapNode(show->particleLayer->getButton(1));
    advance(0.5);
    ASSERT_EQ(show->nextButton->getUserString(), PBase::kButtonVisible) << "the first particle brings it";
    tapNode(show->nextButton);
    EXPECT_EQ(untilStarsAwarded(12), c.awarded) << c.lit;
    // An empty scene replaces the finished show and the events are cleared, so that the second
    // case starts afresh; `show` must not be used after this.
    runScene(engine::Scene::create());
    MainEvents::clear();
  }
}

}  // namespace
}  // namespace carnival::test
