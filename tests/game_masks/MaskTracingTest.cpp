// Mask making's first stage through the scene registry: the pen traces the
// outline until 97 % of the line picture is revealed, then the scissors cut
// the four paper pieces away, one cut per 500 ms across all of them.
#include <gtest/gtest.h>

#include "MaskFixture.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/KXDrawLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/dressup/P006.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class MaskTracing : public MaskFixture {
 protected:
  // The touch point whose stroke lands on canvas point `c` (the pen draws
  // 38 left of and 96 above the finger).
  static Vec2 touchFor(const Vec2& c) { return Vec2(c.x + kMaskLeft + 38, c.y + kMaskBottom - 96); }
  // Keeps the finger moving in place for `seconds`, so that coverage
  // checks (one per 0.3 s) see the strokes so far.
  void hold(const Vec2& at, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      move(1, at + Vec2(i % 2 ? 1.0f : 0.0f, 0));
      step();
    }
  }
  void moveAlong(const Vec2& from, const Vec2& to, int steps = 10) {
    for (int k = 1; k <= steps; ++k) {
      move(1, from + (to - from) * (static_cast<float>(k) / steps));
      step();
    }
  }
};

// The line picture is a bar 500 wide and 20 high (y 170 to 190): two rows
// of fifty 10 x 10 check cells, 100 in all. Complete means at most
// 3 % of them left, truncated: 2.
TEST_F(MaskTracing, StrokesRevealingNinetySixPercentDoNotCompleteTheLineAllOfItDoes) {
  ASSERT_TRUE(ensureGL());
  ASSERT_TRUE(writeBarPicture(scratch() + "game/03_minigame/p006/001/line003.png", 500, 360,
                              engine::Rect(0, 170, 500, 20), engine::Color4B(40, 40, 40, 255)));
  storeMaskNum(1);
  openScene(GameNumber::P023);
  P006* scene = making();
  ASSERT_NE(scene, nullptr);
  VHSprite* pen = scene->pen;
  ASSERT_NE(pen, nullptr);
  EXPECT_GT(pen->getPositionX(), 1363) << "the pen waits right of the frame";
  EXPECT_FALSE(pen->isEnabled());
  EXPECT_FALSE(scene->maskPicture->isVisible());
  advance(1.6);
  ASSERT_TRUE(pen->isEnabled());
  EXPECT_FLOAT_EQ(pen->getPositionX(), pen->getSavedPosition().x);
  clearSounds();

  // Up from the pen, round the mask's left side to the bar's start (clear
  // of the bar), then along the bar: 48 of its 50 columns (centres up to
  // x 475; the pen reaches 16 beyond the finger's stroke point).
  const Vec2 start = worldCentre(pen);
  press(1, start);
  step();
  moveAlong(start, touchFor(Vec2(-40, 346)));
  moveAlong(touchFor(Vec2(-40, 346)), touchFor(Vec2(-40, 180)));
  moveAlong(touchFor(Vec2(-40, 180)), touchFor(Vec2(464, 180)), 30);
  hold(touchFor(Vec2(464, 180)), 0.7);
  ASSERT_NE(scene->drawLayer, nullptr) << "96 of 100 cells revealed is not yet the line";
  EXPECT_EQ(scene->progressBar->getStarNum(), 0);

  moveAlong(touchFor(Vec2(464, 180)), touchFor(Vec2(520, 180)));
  hold(touchFor(Vec2(520, 180)), 0.7);
  EXPECT_EQ(scene->drawLayer, nullptr) << "the whole bar is the line";
  EXPECT_EQ(scene->guideLine, nullptr);
  EXPECT_EQ(scene->progressBar->getStarNum(), 1);
  EXPECT_EQ(plays(StarProgressBar::kLightSound), 0) << "the first star lights silently";
  EXPECT_EQ(plays("Common:015"), 1);
  EXPECT_TRUE(scene->maskPicture->isVisible());
  EXPECT_FALSE(pen->isEnabled());
  release(1);
  // The pen leaves in 0.5 s and the scissors come in.
  advance(0.7);
  EXPECT_EQ(scene->pen, nullptr);
  ASSERT_NE(scene->scissors, nullptr);
  advance(1.2);
  EXPECT_TRUE(scene->scissors->isEnabled());
  EXPECT_GE(plays("P006:007"), 1);
}

TEST_F(MaskTracing, LiftingThePenEarlySendsItHomeAndTheHintReturnsFourSecondsLater) {
  // Without a GL context the line picture shows no cells, and any stroke
  // would complete it.
  ASSERT_TRUE(ensureGL());
  P006* scene = openMaking();
  ASSERT_NE(scene, nullptr);
  VHSprite* pen = scene->pen;
  ASSERT_NE(pen, nullptr);
  const Vec2 start = worldCentre(pen);
  press(1, start);
  step();
  moveAlong(start, Vec2(600, 400));
  EXPECT_EQ(scene->getActionByTag(P006::kPenTipTag), nullptr) << "no hint while the pen is held";
  release(1);
  advance(0.6);
  EXPECT_FLOAT_EQ(pen->getPositionX(), pen->getSavedPosition().x);
  EXPECT_NE(scene->drawLayer, nullptr);
  EXPECT_NE(scene->getActionByTag(P006::kPenTipTag), nullptr);
  clearSounds();
  advance(4.1);
  EXPECT_GE(plays("Common:001"), 1) << "the hint bounces the pen again";
}

class MaskCutting : public MaskTracing {
 protected:
  // The finger point that puts the scissors at world point `p`.
  Vec2 fingerFor(const Vec2& p) const { return p + m_grip; }
  void takeScissors(P006* scene) {
    VHSkeletonAnimation* cut = scene->scissors;
    // The blades stand 55 above the skeleton's origin.
    const Vec2 at = worldCentre(cut) + Vec2(0, 55);
    press(1, at);
    advance(0.2);
    move(1, at + Vec2(1, 0));
    step();
    m_grip = at + Vec2(1, 0) - cut->getParent()->convertToWorldSpace(cut->getPosition());
    m_finger = at + Vec2(1, 0);
  }
  // To world point `p` in a few frames, then in place for `seconds`.
  void cutAt(const Vec2& p, double seconds) {
    moveAlong(m_finger, fingerFor(p), 4);
    m_finger = fingerFor(p);
    hold(m_finger, seconds);
  }
  Vec2 m_grip, m_finger;
};

TEST_F(MaskCutting, OneCutPerHalfSecondAcrossAllPiecesEightCutsTakeTheFourAwayAndLightAStar) {
  P006* scene = openMaking();
  ASSERT_NE(scene, nullptr);
  scene->cutAnimation();
  advance(1.2);
  ASSERT_TRUE(scene->scissors->isEnabled());
  ASSERT_EQ(scene->paperPieces.size(), 4u);
  VHSprite* left = scene->paperPieces[0].get();
  VHSprite* right = scene->paperPieces[1].get();
  clearSounds();
  takeScissors(scene);
  EXPECT_EQ(plays("Common:005"), 1) << "the scissors take the touch";
  // Round the pieces to the left one.
  cutAt(Vec2(960, 700), 0);
  cutAt(Vec2(195, 700), 0);
  EXPECT_EQ(plays("P006:009"), 0);
  cutAt(Vec2(195, 400), 0.1);
  EXPECT_EQ(left->getOpacity(), 175);
  EXPECT_EQ(scene->scissors->getPlayingAnimationName(0), "aniCut");
  // Over to the right piece within the 500 ms: no cut there.
  cutAt(Vec2(745, 400), 0.1);
  EXPECT_EQ(right->getOpacity(), 255);
  EXPECT_EQ(plays("P006:009"), 1);
  cutAt(Vec2(745, 400), 0.4);
  EXPECT_EQ(right->getOpacity(), 175);
  // Second cuts take pieces away: 255, 175, then 95.
  cutAt(Vec2(195, 400), 0.45);
  EXPECT_EQ(scene->paperPieces.size(), 3u);
  EXPECT_EQ(plays("Common:057"), 1);
  cutAt(Vec2(745, 400), 0.45);
  cutAt(Vec2(470, 605), 0.45);
  cutAt(Vec2(470, 605), 0.45);
  cutAt(Vec2(470, 195), 0.45);
  EXPECT_EQ(scene->paperPieces.size(), 1u);
  EXPECT_EQ(plays("Common:057"), 3);
  EXPECT_EQ(scene->progressBar->getStarNum(), 0);
  cutAt(Vec2(470, 195), 0.45);
  EXPECT_TRUE(scene->paperPieces.empty());
  EXPECT_EQ(plays("P006:009"), 8);
  EXPECT_EQ(plays("Common:057"), 3) << "the last piece completes the cutting instead";
  EXPECT_EQ(scene->progressBar->getStarNum(), 1);
  EXPECT_EQ(plays(StarProgressBar::kLightSound), 1) << "the cutting's star lights with sound";
  release(1);
  // The scissors leave in 0.5 s; the colour stage begins.
  advance(0.7);
  EXPECT_EQ(scene->scissors, nullptr);
  EXPECT_EQ(scene->stage, 1);
}

}  // namespace
}  // namespace carnival::test
