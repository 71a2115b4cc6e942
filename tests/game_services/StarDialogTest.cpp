// The star dialog that ends a game, in a registered test scene: when the
// reveal comes, what it leaves for the hub, the finish count and its
// milestone events, the pets in turn, the way back on the clock and by the
// back key.
#include <string>

#include "ServicesFixture.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/widgets/QBModalDialog.h"
#include "support/GLFixture.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

// Each test puts a P012 scene on stage, calls showStarDialog(stars, delay) and steps the clock
// with runTo, counting from the frame number taken just before the call. The finish count and its
// event are checked right after the call, while the award, the sound and the animations are due
// only after the delay. Results are read from the stored settings, the pending star event, the pet
// counter, the sound plays and the Java calls. These outlive a single scene, so tests that open
// several scenes reset the loading flag, and where needed the event or the calls, before each one.
class StarDialog : public ServicesFixture {
 protected:
  // Searches only the scene's direct children, by type, and returns the first match. It is null
  // until showStarDialog has added the dialog.
  QBModalDialog* dialog(PBase* scene) const {
    for (engine::Node* child : scene->getChildren())
      if (auto* found = dynamic_cast<QBModalDialog*>(child)) return found;
    return nullptr;
  }
  // Null when there is no dialog or when its content is not a json layer, so tests assert on it
  // before reaching for the skeletons.
  VHLayerJson* layout(PBase* scene) const {
    QBModalDialog* d = dialog(scene);
    return d ? dynamic_cast<VHLayerJson*>(d->getContentNode()) : nullptr;
  }
  // The game number is padded to three digits: 12 gives "p012_finish_times". Even an int of 11
  // characters needs only 26 bytes with the terminator, so the buffer holds any game number.
  static void storeFinishes(int game, int count) {
    char key[32];
    std::snprintf(key, sizeof key, "p%03i_finish_times", game);
    engine::UserSettings::getInstance()->setIntegerForKey(key, count);
  }
  // A game that was never finished reads as 0, so one dialog brings it to 1.
  static int storedFinishes(int game) {
    char key[32];
    std::snprintf(key, sizeof key, "p%03i_finish_times", game);
    return engine::UserSettings::getInstance()->getIntegerForKey(key, 0);
  }
};

TEST_F(StarDialog, RevealsAfterTheDelayLeavesTheAwardAndOpensTheHub) {
  PBase* scene = openScene(GameNumber::P012);
  ASSERT_NE(scene, nullptr);
  const uint64_t start = frame();
  scene->showStarDialog(2, 1.0f);
  // No frame has run yet: the finish is counted by the call itself, not by the reveal, so it holds
  // even if the player leaves early.
  EXPECT_EQ(storedFinishes(12), 1);
  ASSERT_NE(dialog(scene), nullptr);
  EXPECT_EQ(dialog(scene)->getLocalZOrder(), PBase::kStarDialogZOrder);
  // The scene is disabled from the call on, although the dialog stays hidden until the delay is
  // over.
  EXPECT_FALSE(scene->isEnabled());

  // 0.95 s and 1.05 s lie three frames either side of the 1 s delay. Zero stars stands for no
  // award pending.
  runTo(start, 0.95);
  EXPECT_EQ(MainEvents::getStarEvent().stars, 0);
  EXPECT_EQ(plays("sound/P012_015.mp3"), 0);
  EXPECT_FALSE(dialog(scene)->isShowing());
  runTo(start, 1.05);
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P012);
  EXPECT_EQ(MainEvents::getStarEvent().stars, 2);
  EXPECT_EQ(plays("sound/P012_015.mp3"), 1);
  EXPECT_TRUE(dialog(scene)->isShowing());
  ASSERT_NE(layout(scene), nullptr);
  VHSkeletonAnimation* star = layout(scene)->getSubSkeleton("star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->getPlayingAnimationName(0), "aniStar02");
  VHSkeletonAnimation* pet = layout(scene)->getSubSkeleton("pets");
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->getPlayingAnimationName(0), "aniHappy");
  // Only the range is checked here, because this test does not set the counter first.
  EXPECT_GE(PBase::s_starPetCounter, 1);
  EXPECT_LE(PBase::s_starPetCounter, 12);

  // One "Common:008" per star, the first 0.3 s after x - 1.3 (x = 1.9 s).
  runTo(start, 1.85);
  EXPECT_EQ(plays("sound/Common_008.mp3"), 0);
  runTo(start, 2.3);
  EXPECT_EQ(plays("sound/Common_008.mp3"), 2);

  // The way back starts at delay + 5.0 s + 0.7 s per star shown: 1 + 5 + 1.4 = 7.4 s for two
  // stars. The switch starts first and the hub is built some frames later, hence the separate
  // wait.
  runTo(start, 7.38);
  EXPECT_FALSE(switching());
  runTo(start, 7.42);
  EXPECT_TRUE(switching());
  EXPECT_TRUE(untilHub());
}

TEST_F(StarDialog, TheCountIsLimitedToOneToThreeStars) {
  struct Case {
    int stars;
    float delay;
    int shown;
    double back;
  };
  // Asking for 0 shows 1 star and asking for 5 shows 3. The time of the way back follows the shown
  // count: 1 + 5 + 0.7 = 6.7 s for the first case, 0 + 5 + 2.1 = 7.1 s for the second.
  for (const Case& c : {Case{0, 1.0f, 1, 6.7}, Case{5, 0, 3, 7.1}, Case{3, 0.5f, 3, 7.6}}) {
    SCOPED_TRACE(c.stars);
    Loading::resetForTests();
    // The last two cases both expect 3 stars, so an award left by the earlier one would hide a
    // missing one.
    MainEvents::clear();
    PBase* scene = openScene(GameNumber::P012);
    ASSERT_NE(scene, nullptr);
    const uint64_t start = frame();
    scene->showStarDialog(c.stars, c.delay);
    runTo(start, c.delay + 0.05);
    EXPECT_EQ(MainEvents::getStarEvent().stars, c.shown);
    ASSERT_NE(layout(scene), nullptr);
    char name[16];
    std::snprintf(name, sizeof name, "aniStar%02i", c.shown);
    EXPECT_EQ(layout(scene)->getSubSkeleton("star")->getPlayingAnimationName(0), name);
    runTo(start, c.back - 0.03);
    EXPECT_FALSE(switching());
    runTo(start, c.back + 0.03);
    EXPECT_TRUE(switching());
  }
}

// What a player sees once the stars have come and their sparkles have died:
// as many gold stars as awarded, left to right, the others unlit.
TEST_F(StarDialog, TheDialogLightsAsManyStarsAsItAwards) {
  for (int stars = 1; stars <= 3; ++stars) {
    SCOPED_TRACE(stars);
    Loading::resetForTests();
    PBase* scene = openScene(GameNumber::P012);
    ASSERT_NE(scene, nullptr);
    const uint64_t start = frame();
    scene->showStarDialog(stars, 0);
    // With no delay the earliest way back is at 5.7 s, for one star, so at 4.5 s the dialog still
    // stands.
    runTo(start, 4.5);
    ASSERT_FALSE(switching());
    ASSERT_NE(layout(scene), nullptr);
    VHSkeletonAnimation* star = layout(scene)->getSubSkeleton("star");
    ASSERT_NE(star, nullptr);
    // The texture has the size of the play frame, so the world coordinates of a star serve
    // directly as pixel coordinates.
    engine::RefPtr<engine::RenderTexture> shot = GLFixture::drawInto(1363, 768, engine::Color4F(0, 0, 0, 1), scene);
    // The middles lie at x = -130, 0 and 130 in the skeleton's own space. With two stars awarded,
    // the first two must be gold and the third must not; an unlit star may have any other colour.
    for (int i = 1; i <= 3; ++i) {
      // The star's middle: its bone in the star skeleton, 130 apart.
      const engine::Vec2 middle = star->convertToWorldSpace(engine::Vec2((i - 2) * 130.0f, 80.0f));
      const engine::Color4B pixel =
          GLFixture::pixelAt(shot.get(), static_cast<int>(middle.x), static_cast<int>(middle.y));
      const bool gold = near(pixel, engine::Color4B(0xff, 0xd2, 0x3c, 255), 12);
      EXPECT_EQ(gold, i <= stars) << "star " << i << " at " << middle.x << "," << middle.y << ": " << int(pixel.r)
                                  << "," << int(pixel.g) << "," << int(pixel.b);
    }
  }
}

TEST_F(StarDialog, TheBackKeyOpensTheHubAtOnce) {
  PBase* scene = openScene(GameNumber::P012);
  ASSERT_NE(scene, nullptr);
  const uint64_t start = frame();
  scene->showStarDialog(2, 1.0f);
  // At 2 s the dialog is showing and the timed way back is still more than 5 s off, so a switch
  // right after the key can only come from the key.
  runTo(start, 2);
  EXPECT_FALSE(switching());
  pressBack();
  EXPECT_TRUE(switching());
  EXPECT_TRUE(untilHub());
}

TEST_F(StarDialog, MilestoneFinishesSendTheirEvent) {
  struct Case {
    int before;
    bool sent;
  };
  // The call adds one to the stored count, so the finishes tested are 5, 10, 15, 30, 90, 100 and
  // 1. Of these, 5, 10, 30 and 90 send an event; a count of 4 before the call gives "game_5,p012".
  for (const Case& c : {Case{4, true}, Case{9, true}, Case{14, false}, Case{29, true}, Case{89, true}, Case{99, false},
                        Case{0, false}}) {
    SCOPED_TRACE(c.before);
    javaSide().clearCalls();
    Loading::resetForTests();
    storeFinishes(12, c.before);
    PBase* scene = openScene(GameNumber::P012);
    ASSERT_NE(scene, nullptr);
    scene->showStarDialog(1, 0);
    EXPECT_EQ(storedFinishes(12), c.before + 1);
    EXPECT_EQ(analytics("game_" + std::to_string(c.before + 1) + ",p012"), c.sent ? 1 : 0);
    // Counting all calls with code 43 also catches an event sent with a different text.
    EXPECT_EQ(javaSide().callsWithCode(43).size(), c.sent ? 1u : 0u);
  }
}

TEST_F(StarDialog, SuccessiveDialogsShowThePetsInTurn) {
  // The counter moves on before the pet is shown and wraps after 12: 11 gives 12, then 1, then 2.
  PBase::s_starPetCounter = 11;
  for (int expected : {12, 1, 2}) {
    Loading::resetForTests();
    PBase* scene = openScene(GameNumber::P012);
    ASSERT_NE(scene, nullptr);
    scene->showStarDialog(1, 0);
    step(2);
    EXPECT_EQ(PBase::s_starPetCounter, expected);
  }
}

}  // namespace
}  // namespace carnival::test
