// The hammer game played through the scene registry: what the scene shows
// when built, the kinds of pets and where they come up, the hammer's hits
// and misses, the score and the pace, the bomb, the clock, the end with its
// prizes and stars, and a photo taken before the pets start.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "HammerFixture.h"
#include "app/DataManager.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "framework/widgets/QBSnapshotLayer.h"
#include "game/hub/P008.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

// Adds the common opening for tests that need pets already coming, and two counters, one of appear
// sounds and one of occupied holes.
class HammerGame : public HammerFixture {
 protected:
  // Opens the game and runs it until the first pet (always a wanted one)
  // has come; fails the test if not.
  P008* started() {
    P008* scene = openGame();
    EXPECT_NE(scene, nullptr);
    if (!scene) return nullptr;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A late start
    // is therefore recorded as a failure but the scene is still returned; null comes back only
    // when the game could not be built.
    EXPECT_TRUE(untilStarted());
    EXPECT_TRUE(until([scene] { return !scene->getPets().empty(); }, 2));
    return scene;
  }
  // Appear sounds (a wanted pet; the other pet or a bomb) since the audio
  // log was cleared.
  static int appearSounds() { return plays("P008_009.mp3") + plays("P008_012.mp3"); }
  // Pets on the field in holes 1 to 5, as a set.
  std::set<int> holes() const {
    std::set<int> out;
    // A set drops duplicates, so two pets sharing a hole make it smaller than the pet list. Tests
    // compare the two sizes to prove that no hole is shared.
    for (const auto& pet : game()->getPets()) out.insert(pet->getlocationTag());
    return out;
  }
};

TEST_F(HammerGame, BuiltTheSceneShowsAFullClockNoScoreAndKeepsItsEffectsQuiet) {
  P008* scene = openGame();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(timeShown(), "60 s");
  EXPECT_EQ(scoreShown(), "0");
  ASSERT_NE(scene->getHammer(), nullptr);
  EXPECT_EQ(scene->getHammer()->getParent(), scene);
  EXPECT_EQ(scene->getHammer()->getLocalZOrder(), P008::kHammerZOrder);
  EXPECT_FALSE(scene->getHammer()->isVisible());
  ASSERT_NE(scene->getExplosion(), nullptr);
  EXPECT_FALSE(scene->getExplosion()->isVisible());
  EXPECT_FALSE(scene->getExplosion()->isActive());
  for (int hole = 1; hole <= P008::kHoleCount; ++hole) {
    VHSprite* mark = scene->getMark(hole);
    ASSERT_NE(mark, nullptr) << hole;
    EXPECT_EQ(mark->getParent(), scene);
    EXPECT_FLOAT_EQ(mark->getScale(), 0.8f);
    // The marks are hidden by opacity, not by the visible flag as the hammer and explosion are, so
    // later checks on a mark read its opacity.
    EXPECT_EQ(mark->getOpacity(), 0);
  }
  EXPECT_TRUE(scene->getPets().empty());
  EXPECT_FALSE(scene->isStarted());
}

TEST_F(HammerGame, AfterTheDialogueTheButtonsComeTheTipShowsAndThePetsStartASecondAfterItCloses) {
  P008* scene = openGame();
  ASSERT_NE(scene, nullptr);
  QBModalDialog* tip = scene->getTipDialog();
  ASSERT_NE(tip, nullptr);
  advance(3);
  EXPECT_EQ(scene->homeButton->getUserString(), PBase::kButtonHidden) << "the dialogue first";
  ASSERT_TRUE(untilDialogueEnded());
  // Cleared here so that the count below covers only what plays once the dialogue has ended.
  engine::AudioEngine::clearCallLog();
  advance(0.55);
  EXPECT_EQ(plays("Common_040.mp3"), 1);
  // The advances add up to 1.40 s with no tip and 1.55 s with it, which brackets its opening at
  // 1.5 s after the dialogue.
  advance(0.85);
  EXPECT_FALSE(tip->isShowing());
  advance(0.15);
  EXPECT_TRUE(tip->isShowing());
  EXPECT_EQ(scene->homeButton->getUserString(), PBase::kButtonVisible);
  EXPECT_EQ(scene->cameraButton->getUserString(), PBase::kButtonVisible);
  // The close button cuts the tip short.
  VHSprite* close = dynamic_cast<VHSprite*>(scene->sceneJson->getSubNode("close"));
  ASSERT_NE(close, nullptr);
  advance(0.6);
  tap(close->getParent()->convertToWorldSpace(close->getPosition()));
  // Measured from the tap on the close button: not started after 0.9 s, started after 1.1 s, so
  // the start lies about one second after the tap.
  advance(0.9);
  EXPECT_FALSE(scene->isStarted());
  advance(0.2);
  EXPECT_TRUE(scene->isStarted());
  EXPECT_FALSE(tip->isVisible());
}

TEST_F(HammerGame, LeftAloneTheTipClosesItselfAfterItsAnimationAndFourSeconds) {
  P008* scene = openGame();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(untilDialogueEnded());
  // Read from the scene so that the timing below follows the animation's real length; a zero
  // length would make the sum meaningless, hence the check.
  const float tipSeconds = scene->sceneJson->getAnimationDuration(P008::kTipAnimation);
  ASSERT_GT(tipSeconds, 0);
  // Shown at 1.5 s, closed 1 s + the animation + 4 s later, started 1 s on.
  advance(1.5 + 1 + tipSeconds + 4 - 0.1);
  EXPECT_TRUE(scene->getTipDialog()->isShowing());
  // With a 2 s animation the tip would close at 8.5 s and the pets start at 9.5 s; the checks then
  // fall at 8.4, 8.6 and 9.6 s.
  advance(0.2);
  EXPECT_FALSE(scene->isStarted());
  advance(1.0);
  EXPECT_TRUE(scene->isStarted());
}

TEST_F(HammerGame, ADrawBelowSixtyBringsAWantedPetBelowNinetyTheOtherPetElseABomb) {
  struct Case {
    int r;
    _npcType kind;
  };
  // These are the values on both sides of the two limits: 59 is the last wanted draw, 60 and 89
  // are the ends of the middle range, and 90 is the first bomb.
  const Case cases[] = {{59, kNpcWanted}, {60, kNpcNotWanted}, {89, kNpcNotWanted}, {90, kNpcBomb}};
  // The first pet must be out already, because it is wanted whatever is drawn and would spoil the
  // first case. It and the four cases fill the five holes, so another case would find no room
  // unless frames ran in between.
  ASSERT_NE(started(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    PetNPC* pet = appearWithDraw(c.r);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->getType(), c.kind);
  }
  // The draw's table as the scene keeps it, the first pet of a game aside.
  EXPECT_EQ(P008::kindForDraw(99, true), kNpcWanted);
}

TEST_F(HammerGame, TheFirstPetOfAGameIsWantedWhateverTheDraw) {
  P008* scene = openGame();
  ASSERT_NE(scene, nullptr);
  // started() would not do here: it waits until the first pet is out, and this test has to make
  // that pet itself, with a draw that would otherwise bring a bomb.
  ASSERT_TRUE(untilStarted());
  PetNPC* pet = appearWithDraw(95);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->getType(), kNpcWanted);
  EXPECT_EQ(plays("P008_009.mp3"), 1);
  // The skeleton is one of the two wanted pets, rising from 270 below.
  VHSkeletonAnimation* skeleton = pet->getSkeleton();
  // No frame has run since the appear step, so the skeleton is still at the very bottom of its
  // rise.
  EXPECT_EQ(skeleton->getSavedPosition().y - skeleton->getPositionY(), 270);
  EXPECT_NE(skeleton->getAnimation("aniHit"), nullptr);
}

TEST_F(HammerGame, FivePetsAtMostAndNeverTwoInAHoleEvenWhileAHitPetPlaysItsHit) {
  ASSERT_NE(started(), nullptr);
  const int hit = game()->getPets().front()->getlocationTag();
  ASSERT_TRUE(hitWhenUp(hit));
  ASSERT_EQ(petIn(hit)->getstate(), kNpcHit);
  // Eight steps are more than the free holes can take, so the surplus ones must add nothing. No
  // frame runs between them, and the hit pet cannot leave meanwhile.
  for (int i = 0; i < 8; ++i) game()->appearPet(0);
  EXPECT_EQ(game()->getPets().size(), 5u);
  EXPECT_EQ(holes().size(), 5u);
  EXPECT_EQ(petIn(hit)->getstate(), kNpcHit) << "the hit pet keeps its hole";
  // Through a long stretch of appear steps the rule holds every frame.
  for (int frame = 0; frame < 20 * 60; ++frame) {
    step();
    ASSERT_LE(game()->getPets().size(), 5u);
    ASSERT_EQ(holes().size(), game()->getPets().size());
  }
}

TEST_F(HammerGame, ATapOnARisingOrSinkingPetMisses) {
  ASSERT_NE(started(), nullptr);
  PetNPC* pet = appearWithDraw(10);
  ASSERT_NE(pet, nullptr);
  // The extra reference keeps the pet alive after the scene lets go of it. Its state can still be
  // read, and no new pet can take its address and upset the comparison at the end.
  engine::RefPtr<PetNPC> held(pet);
  const int hole = pet->getlocationTag();
  ASSERT_EQ(pet->getstate(), kNpcRising);
  engine::AudioEngine::clearCallLog();
  step();
  tap(holePoint(hole));
  EXPECT_EQ(plays("P008_013.mp3"), 1);
  EXPECT_EQ(pet->getstate(), kNpcRising);
  // Covers the rest of the rise, the time spent up and the start of the sinking; the few frames
  // after it put the pet well into its way down.
  ASSERT_TRUE(until([&] { return pet->getstate() == kNpcSinking; }, 4));
  step(3);
  tap(holePoint(hole));
  EXPECT_EQ(plays("P008_013.mp3"), 2);
  EXPECT_EQ(pet->getstate(), kNpcSinking);
  // True both when the hole is empty, where petIn gives null, and when another pet has already
  // taken it.
  ASSERT_TRUE(until([&] { return petIn(hole) != pet; }, 1)) << "the pet sinks and leaves its hole";
}

TEST_F(HammerGame, TheHammerSwingsTwiceWhereTheFingerTapsThenHides) {
  ASSERT_NE(started(), nullptr);
  VHSprite* hammer = game()->getHammer();
  const engine::Vec2 at(681, 650);
  tap(at);
  // The tap is made time zero, so the turn times below count from it.
  markActionStart();
  runActionsTo(0);
  EXPECT_TRUE(hammer->isVisible());
  EXPECT_NEAR(hammer->getParent()->convertToWorldSpace(hammer->getPosition()).x, at.x, 0.01);
  EXPECT_NEAR(hammer->getParent()->convertToWorldSpace(hammer->getPosition()).y, at.y, 0.01);
  // One swing is 0.05 s out to 20 degrees and 0.05 s back; two of them end at 0.2 s, after which
  // the hammer hides within two frames.
  const std::pair<double, float> turns[] = {{0.05, 20}, {0.1, 0}, {0.15, 20}, {0.2, 0}};
  for (const auto& [seconds, degrees] : turns) {
    runActionsTo(seconds);
    EXPECT_NEAR(hammer->getRotation(), degrees, 0.01) << seconds;
  }
  step(2);
  EXPECT_FALSE(hammer->isVisible());
}

TEST_F(HammerGame, WhereTwoTouchAreasOverlapThePetThatCameFirstIsHit) {
  ASSERT_NE(started(), nullptr);
  // Every hole taken: the list's order is the order the pets came in.
  while (holes().size() < 5) appearWithDraw(10);
  ASSERT_EQ(holes().size(), 5u);
  PetNPC* second = petIn(2);
  PetNPC* third = petIn(3);
  ASSERT_TRUE(until([&] { return second->getstate() == kNpcUp && third->getstate() == kNpcUp; }, 1));
  const auto& pets = game()->getPets();
  // Gives a pet's index in the list; the smaller index came first.
  const auto at = [&](PetNPC* p) { return std::find(pets.begin(), pets.end(), p) - pets.begin(); };
  PetNPC* earlier = at(second) < at(third) ? second : third;
  PetNPC* later = earlier == second ? third : second;
  // Both pets accept this point, so only their order in the list can decide which is hit. Without
  // this check a tap outside one of the areas would pass for the right reason only by luck.
  ASSERT_TRUE(second->hitEnable(overlapPoint()) && third->hitEnable(overlapPoint()));
  tap(overlapPoint());
  EXPECT_EQ(earlier->getstate(), kNpcHit);
  EXPECT_EQ(later->getstate(), kNpcUp);
}

TEST_F(HammerGame, AWantedPetScoresWhenItsHeartArrivesAndTheOtherNeverTakesTheScoreBelowZero) {
  ASSERT_NE(started(), nullptr);
  PetNPC* wanted = appearWithDraw(10);
  ASSERT_TRUE(hitWhenUp(wanted->getlocationTag()));
  EXPECT_EQ(game()->getScore(), 0) << "not before the heart arrives";
  // Just over the half second in which the heart flies; the point is added on arrival and not at
  // the tap.
  advance(0.55);
  EXPECT_EQ(game()->getScore(), 1);
  // At 1 and at 0 a bad hit leaves 0.
  for (int expected : {0, 0}) {
    PetNPC* bad = appearWithDraw(70);
    ASSERT_NE(bad, nullptr);
    ASSERT_EQ(bad->getType(), kNpcNotWanted);
    // Cleared in each round so that the sound counts belong to this one hit.
    engine::AudioEngine::clearCallLog();
    ASSERT_TRUE(hitWhenUp(bad->getlocationTag()));
    EXPECT_EQ(game()->getScore(), expected);
    EXPECT_EQ(plays("P008_011.mp3"), 1);
    EXPECT_EQ(plays("Animal_003.mp3"), 1);
    // The mark over its hole shows the wrong picture, rising as it fades.
    VHSprite* mark = game()->getMark(bad->getlocationTag());
    EXPECT_EQ(mark->getOpacity(), 255);
    advance(0.52);
    // By 0.52 s the mark has faded out completely and stands 40 above its saved place, which is
    // the reference for the rise.
    EXPECT_EQ(mark->getOpacity(), 0);
    EXPECT_NEAR(mark->getPositionY() - mark->getSavedPosition().y, 40, 0.01);
  }
}

TEST_F(HammerGame, FiveBadHitsBringThePaceFromOnePointTwoToPointSevenAndThereItStays) {
  ASSERT_NE(started(), nullptr);
  // Each bad hit takes 0.1 s off the interval: 1.2 becomes 1.1 after the first and 0.7 after the
  // fifth. The sixth and seventh show that it goes no lower.
  const float expected[] = {1.1f, 1.0f, 0.9f, 0.8f, 0.7f, 0.7f, 0.7f};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    // Room for the next pets: wait until some have gone down.
    ASSERT_TRUE(until([this] { return game()->getPets().size() < 3; }, 5));
    // Draw 75 lies between 60 and 89, so it brings the pet that must not be hit.
    PetNPC* bad = appearWithDraw(75);
    ASSERT_NE(bad, nullptr);
    ASSERT_EQ(bad->getType(), kNpcNotWanted);
    ASSERT_TRUE(hitWhenUp(bad->getlocationTag()));
    engine::AudioEngine::clearCallLog();
    // The tolerance allows for the rounding that gathers when 0.1 is taken off a float several
    // times.
    EXPECT_NEAR(game()->getAppearInterval(), expected[i], 1e-4);
    // On the fifth hit the interval is 0.7 s: nothing may come by 0.65 s, and exactly one pet by
    // 0.75 s. The log was cleared after the hit, so earlier pets do not count.
    if (i == 4) {
      // The pace restarts: the next pet comes one new interval later.
      advance(0.65);
      EXPECT_EQ(appearSounds(), 0);
      advance(0.1);
      EXPECT_EQ(appearSounds(), 1);
    }
  }
}

TEST_F(HammerGame, ABombLeavesScoreAndPaceAndBlocksTapsAfterTheSwingUntilItsFireIsOut) {
  ASSERT_NE(started(), nullptr);
  PetNPC* bomb = appearWithDraw(95);
  ASSERT_EQ(bomb->getType(), kNpcBomb);
  // The bomb's state, skeleton and hole are read after the hit and up to the moment it leaves the
  // list, so the test holds its own reference.
  engine::RefPtr<PetNPC> held(bomb);
  engine::AudioEngine::clearCallLog();
  ASSERT_TRUE(hitWhenUp(bomb->getlocationTag()));
  EXPECT_EQ(bomb->getstate(), kNpcHit);
  EXPECT_EQ(plays("P008_010.mp3"), 1);
  EXPECT_EQ(bomb->getSkeleton()->getParent(), game()->sceneJson);
  EXPECT_TRUE(game()->getExplosion()->isActive());
  EXPECT_TRUE(game()->getExplosion()->isVisible());
  // While the hammer still swings a tap is handled...
  const engine::Vec2 empty(681, 650);
  // One frame on, the swing of 0.2 s is still running, so this tap on empty ground is taken and
  // sounds as a miss.
  step();
  tap(empty);
  EXPECT_EQ(plays("P008_013.mp3"), 1);
  // ...after it, none until the explosion has burnt out.
  advance(0.3);
  // The count staying at 1 shows that the tap was ignored altogether; a tap that was taken here
  // would sound as a miss.
  tap(empty);
  EXPECT_EQ(plays("P008_013.mp3"), 1);
  // Waits for the explosion itself rather than a fixed time, then taps at once, so the block must
  // end together with the fire.
  ASSERT_TRUE(until([this] { return !game()->getExplosion()->isActive(); }, 2));
  tap(empty);
  EXPECT_EQ(plays("P008_013.mp3"), 2);
  EXPECT_EQ(game()->getScore(), 0);
  // 1.2 is the starting interval, so the bomb did not shorten it as a bad hit does.
  EXPECT_FLOAT_EQ(game()->getAppearInterval(), 1.2f);
  ASSERT_TRUE(until([&] { return petIn(bomb->getlocationTag()) != bomb; }, 2));
}

TEST_F(HammerGame, TheStarsOfAScore) {
  // Limits from both sides: 20 is the lowest score for three stars, 6 the lowest for two, and even
  // 0 earns one.
  const std::pair<int, int> cases[] = {{20, 3}, {19, 2}, {6, 2}, {5, 1}, {0, 1}};
  for (const auto& [score, stars] : cases) EXPECT_EQ(P008::starsForScore(score), stars) << score;
}

TEST_F(HammerGame, TheClockTicksFromTenSecondsAndEndsAtZeroWithTheBearsWaitingOnce) {
  // The three bears start in different states: bear_a already waits, bear_b is untouched and
  // bear_c is already owned. At the end the list must hold bear_a once and not twice, bear_b newly
  // added, and no bear_c.
  DataManager::setItemWaitGet("bear_a", true);
  DataManager::setItemGetted("bear_c");
  P008* scene = openGame();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(untilStarted());
  // The clock starts a second after the pets and ticks a second later.
  EXPECT_EQ(timeShown(), "60 s");
  // 1.5 s after the pets start the clock is running but has not ticked; at 2.1 s the first tick,
  // due at 2 s, has passed.
  advance(1.5);
  EXPECT_EQ(timeShown(), "60 s");
  advance(0.6);
  EXPECT_EQ(timeShown(), "59 s");
  ASSERT_TRUE(until([this] { return timeShown() == "11 s"; }, 60));
  EXPECT_EQ(plays("Common_025.mp3"), 0);
  // Waiting for 9 rather than 10 makes sure the first tick sound has been played, however the
  // label and the sound are ordered within a frame.
  ASSERT_TRUE(until([this] { return timeShown() == "9 s"; }, 3));
  EXPECT_GE(plays("Common_025.mp3"), 1) << "the tick from 10 s left";
  engine::AudioEngine::clearCallLog();
  ASSERT_TRUE(until([scene] { return scene->isEnded(); }, 12));
  EXPECT_EQ(timeShown(), "0 s");
  EXPECT_EQ(plays("Common_015.mp3"), 1) << "at once at the end";
  EXPECT_EQ(plays("Common_024.mp3"), 0) << "with the time-up picture a second later";
  advance(1.1);
  EXPECT_EQ(plays("Common_024.mp3"), 1);
  EXPECT_EQ(scoreShown(), "0");
  EXPECT_TRUE(scene->getPets().size() <= 5u);
  std::vector<std::string> waiting = DataManager::getWaitGetItems();
  EXPECT_EQ(std::count(waiting.begin(), waiting.end(), "bear_a"), 1);
  EXPECT_EQ(std::count(waiting.begin(), waiting.end(), "bear_b"), 1);
  EXPECT_EQ(std::count(waiting.begin(), waiting.end(), "bear_c"), 0);
  // After the end no pet comes and no tap is taken.
  const size_t pets = scene->getPets().size();
  engine::AudioEngine::clearCallLog();
  tap(engine::Vec2(681, 650));
  EXPECT_EQ(plays("P008_013.mp3"), 0);
  advance(1);
  // Pets already out may still sink, so the number may fall but must not grow.
  EXPECT_LE(scene->getPets().size(), pets);
  // Zero stars stand for an event not yet filled in, and the lowest result is one star, so a
  // non-zero value shows that the result has arrived.
  ASSERT_TRUE(until([this] { return MainEvents::getStarEvent().stars != 0; }, 2));
  ASSERT_NE(starDialog(), nullptr);
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P008);
  EXPECT_EQ(MainEvents::getStarEvent().stars, 1);
}

TEST_F(HammerGame, APhotoTakenWhileTheTipShowsLeavesTheWholeMinuteForThePets) {
  P008* scene = openGame();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(untilDialogueEnded());
  // The tip opens at 1.5 s, so at 2.5 s it is still up and the clock has not begun.
  advance(2.5);
  ASSERT_TRUE(scene->getTipDialog()->isShowing());
  VHButton* camera = scene->cameraButton;
  tap(camera->getParent()->convertToWorldSpace(camera->getPosition()));
  step();
  ASSERT_TRUE(scene->snapshotLayer->isVisible()) << "the photo view is open";
  EXPECT_FALSE(camera->isVisible());
  // A second spent in the photo view would show up as lost time if the clock were running behind
  // it.
  advance(1);
  engine::Node* close = scene->snapshotLayer->getChildByTag(PBase::kSnapshotCloseTag);
  ASSERT_NE(close, nullptr);
  tap(close->getParent()->convertToWorldSpace(close->getPosition()));
  step();
  EXPECT_TRUE(camera->isVisible()) << "the photo view is closed";
  ASSERT_TRUE(untilStarted());
  EXPECT_EQ(timeShown(), "60 s");
  // The label shows whole seconds, while the float would also reveal a lost fraction.
  EXPECT_FLOAT_EQ(scene->getTimeLeft(), 60);
}

TEST_F(HammerGame, TappingEveryWantedPetSeenUpForAMinuteEarnsThreeStars) {
  ASSERT_NE(started(), nullptr);
  P008* scene = game();
  int taps = 0;
  // The limit on taps ends the loop if hits stop registering and the same pet is tapped again and
  // again.
  while (!scene->isEnded() && taps < 200) {
    step();
    for (const auto& pet : scene->getPets()) {
      if (pet->getType() != kNpcWanted || pet->getstate() != kNpcUp) continue;
      tap(holePoint(pet->getlocationTag()));
      ++taps;
      // Leaves the loop straight after the tap, since handling it may change the list being
      // walked; another pet that is up gets its turn in the next frame.
      break;
    }
    ASSERT_EQ(holes().size(), scene->getPets().size());
  }
  ASSERT_TRUE(scene->isEnded());
  // Twenty is the lowest score that gives three stars.
  EXPECT_GE(scene->getScore(), 20);
  // The time-up picture, then the star dialog with three stars.
  ASSERT_TRUE(until([this] { return starDialog() != nullptr; }, 3));
  ASSERT_TRUE(until([this] { return MainEvents::getStarEvent().stars != 0; }, 2));
  EXPECT_TRUE(starDialog()->isShowing());
  EXPECT_EQ(MainEvents::getStarEvent().gameNumber, GameNumber::P008);
  EXPECT_EQ(MainEvents::getStarEvent().stars, 3);
  // No bear was prepared in this test, so the three must have been given by the game's own ending.
  for (const char* bear : {"bear_a", "bear_b", "bear_c"}) EXPECT_TRUE(DataManager::isWaitItemGetted(bear)) << bear;
}

}  // namespace
}  // namespace carnival::test
