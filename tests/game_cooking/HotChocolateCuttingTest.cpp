// The hot-chocolate stall's cutting step played through the scene
// registry: real knife drags against the cutting rule, the sugar's cuts and
// jumps, the chocolate's turn and cross cut with the first star, and the
// chosen bar stored for the next steps.
#include <gtest/gtest.h>

#include <vector>

#include "HotChocolateFixture.h"
#include "engine/AudioEngine.h"
#include "engine/UserSettings.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/P011.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class Cutting : public HotChocolateFixture {};

struct Stroke {
  const char* what;
  // Blade positions relative to the first sugar piece's centre: the start,
  // then one per move.
  std::vector<Vec2> blade;
  bool lift;  // lift the finger between the moves at `liftAfter`
  // Counts along `blade` with the start as 0. With 3, points 1 to 3 belong to the first touch and
  // point 4 becomes the start of the second.
  int liftAfter;
  bool cuts;
};

TEST_F(Cutting, KnifeDragsAgainstTheCuttingRule) {
  // The rows pin the rule down as 20 points of vertical travel in one touch, no more than 10
  // points off the piece's line. Row two starts 10 points off and reaches 20 at its fourth move,
  // so it cuts. Row three is already 11 points off after travelling 10, and going on to 25 does
  // not help. Row five would reach 20 at y 70, but leaves the piece before that.
  const std::vector<Stroke> strokes = {
      {"a horizontal drag over the piece", {{-40, 0}, {-20, 0}, {0, 0}, {20, 0}, {40, 0}, {0, 0}}, false, 0, false},
      {"a vertical drag started within 10 points",
       {{10, 0}, {10, -5}, {10, -10}, {10, -15}, {10, -20}, {10, -25}, {10, -30}},
       false,
       0,
       true},
      {"a drag drifting 11 points off the line before 20",
       {{0, 0}, {5, -5}, {11, -10}, {11, -15}, {11, -20}, {11, -25}},
       false,
       0,
       false},
      {"a drag started 11 points off the line", {{11, 0}, {11, -10}, {11, -20}, {11, -30}}, false, 0, false},
      {"a drag leaving the piece before 20", {{0, 50}, {0, 55}, {0, 65}, {0, 70}, {0, 80}}, false, 0, false},
      {"two touches of 15 points each", {{0, 0}, {0, -5}, {0, -10}, {0, -15}, {0, -25}, {0, -30}}, true, 3, false},
  };
  for (const Stroke& stroke : strokes) {
    SCOPED_TRACE(stroke.what);
    P011* scene = openCutting();
    ASSERT_NE(scene, nullptr);
    VHSprite* piece = scene->sugarPiece(4);
    const Vec2 centre = worldOf(piece);
    // Several scenes are cut in this one test, so the log is emptied to count the sounds of the
    // current stroke alone.
    engine::AudioEngine::clearCallLog();
    std::vector<Vec2> first, second;
    for (size_t i = 1; i < stroke.blade.size(); ++i)
      (stroke.lift && static_cast<int>(i) > stroke.liftAfter ? second : first).push_back(centre + stroke.blade[i]);
    if (!stroke.lift) {
      // Watch for the move that completes the cut.
      knifeStroke(centre + stroke.blade[0], first, false);
    } else {
      knifeStroke(centre + stroke.blade[0], first);
      // The first point of the second touch is its starting place, not a move, so it is passed
      // apart from the rest. The finger stays down, and the release after the checks serves both
      // branches.
      knifeStroke(second.front(), std::vector<Vec2>(second.begin() + 1, second.end()), false);
    }
    EXPECT_EQ(piece->getUserTag(), stroke.cuts ? 1 : 0);
    EXPECT_EQ(cutSounds(), stroke.cuts ? 1 : 0);
    EXPECT_EQ(scene->getCutsLeft(), stroke.cuts ? 2 : 3);
    release(1);
    step(40);
  }
}

TEST_F(Cutting, AVerticalStrokeCutsAtTheFirstMoveTwentyPointsFromItsStart) {
  P011* scene = openCutting();
  ASSERT_NE(scene, nullptr);
  VHSprite* piece = scene->sugarPiece(4);
  const Vec2 centre = worldOf(piece);
  engine::AudioEngine::clearCallLog();
  knifeStroke(centre, {centre + Vec2(0, 5), centre + Vec2(0, 10), centre + Vec2(0, 19.5f)}, false);
  EXPECT_EQ(piece->getUserTag(), 0);
  // The knife's user data is the copy in the hand, which stands at the finger. Half a point more
  // takes the blade from 19.5 to 20 points from its start, where the cut is due.
  move(1, worldOf(static_cast<engine::Node*>(scene->getKnife()->getUserData())) + Vec2(0, 0.5f));
  step();
  EXPECT_EQ(piece->getUserTag(), 1);
  EXPECT_EQ(cutSounds(), 1);
  // The next piece is untouched and the arrow stands over it.
  EXPECT_EQ(scene->sugarPiece(3)->getUserTag(), 0);
  release(1);
  step(40);
}

TEST_F(Cutting, TheSugarPiecesAreCutFourThreeTwoAndJumpThirtySixTwentyFourTwelve) {
  P011* scene = openCutting();
  ASSERT_NE(scene, nullptr);
  // Indexed by piece number, so slots 0 and 1 are fillers the loop does not read. Piece n moves 12
  // * (n - 1) points: 36 for piece 4, 24 for piece 3 and 12 for piece 2, which spreads neighbours
  // 12 points further apart.
  const float shifts[5] = {0, 0, 12, 24, 36};
  for (int n = 4; n >= 2; --n) {
    VHSprite* piece = scene->sugarPiece(n);
    const float before = piece->getPositionX();
    cutPiece(piece);
    EXPECT_EQ(piece->getUserTag(), 1) << n;
    EXPECT_NEAR(piece->getPositionX() - before, shifts[n], 0.01f) << n;
    EXPECT_EQ(scene->getCutsLeft(), n - 2);
  }
  EXPECT_EQ(scene->sugarPiece(1)->getUserTag(), 0);
  EXPECT_FALSE(scene->getKnife()->isEnabled());
  // The sugar plate comes in and the cut sugar may be carried to it.
  EXPECT_TRUE(until([scene] { return scene->getSugar()->isEnabled(); }, 5));
}

TEST_F(Cutting, TheCrossCutPlacesThePiecesAsTheReferenceDoes) {
  P011* scene = openCutting();
  ASSERT_NE(scene, nullptr);
  carrySugar();
  chooseBar(2);
  const float shifts[5] = {0, 0, 12, 24, 36};
  for (int n = 4; n >= 2; --n) {
    VHSprite* piece = scene->chocoPiece(n);
    // Piece n + 4 is cut by the same stroke as piece n, so aiming at one of them must mark and
    // shift both.
    VHSprite* twin = scene->chocoPiece(n + 4);
    const float before = piece->getPositionX();
    const float twinBefore = twin->getPositionX();
    cutPiece(piece);
    EXPECT_EQ(twin->getUserTag(), 1) << n;
    EXPECT_NEAR(piece->getPositionX() - before, shifts[n], 0.01f) << n;
    EXPECT_NEAR(twin->getPositionX() - twinBefore, shifts[n], 0.01f) << n;
  }
  // The third cut took the knife away; the board turns and gives it back.
  EXPECT_EQ(scene->getKnife()->getUserData(), nullptr);
  EXPECT_EQ(scene->getProgressBar()->getStarNum(), 0);
  step(40);
  EXPECT_FLOAT_EQ(scene->getBoard()->getRotation(), 90);
  EXPECT_TRUE(scene->getKnife()->isEnabled());
  // Piece 1 was left out of the three earlier strokes. A single stroke on it after the turn is the
  // fourth and last cut, which brings the star.
  cutPiece(scene->chocoPiece(1));
  EXPECT_EQ(scene->getCutsLeft(), 0);
  EXPECT_EQ(scene->getProgressBar()->getStarNum(), 1);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(scene->chocoPiece(n)->getUserTag(), 1) << n;
  engine::Node* reference = scene->getReference();
  ASSERT_EQ(reference->getChildren().size(), 8u);
  for (int n = 1; n <= 8; ++n) {
    VHSprite* piece = scene->chocoPiece(n);
    engine::Node* place = reference->getChildren()[n - 1];
    EXPECT_NEAR(piece->getPositionX(), place->getPositionX(), 0.01f) << n;
    EXPECT_NEAR(piece->getPositionY(), place->getPositionY(), 0.01f) << n;
    EXPECT_FLOAT_EQ(piece->getRotation(), place->getRotation()) << n;
    EXPECT_FLOAT_EQ(piece->getAnchorPoint().x, 0) << n;
    EXPECT_FLOAT_EQ(piece->getAnchorPoint().y, 0.5f) << n;
  }
}

TEST_F(Cutting, TheBarOfPlateThreeStoresChocolateKindThreeAndOpensStepTwo) {
  P011* scene = openCutting();
  ASSERT_NE(scene, nullptr);
  playCutting(3);
  EXPECT_EQ(scene->getChocoKind(), 3);
  for (engine::Node* piece : scene->getChocoPlate()->getChildren())
    EXPECT_EQ(static_cast<VHSprite*>(piece)->getSpriteFileName(), "game/03_minigame/p011/chocoC001.png");
  // The kind is written some time after the block is dropped, so the key is polled for up to 4
  // seconds; the default 0 cannot pass for the awaited 3.
  ASSERT_TRUE(until([] { return engine::UserSettings::getInstance()->getIntegerForKey("chocoColor", 0) == 3; }, 4));
  EXPECT_TRUE(engine::UserSettings::getInstance()->unflushedKeys().empty());
  EXPECT_FALSE(scene->isEnabled());
}

}  // namespace
}  // namespace carnival::test
