// The link-link scene through the registry: the start up to play, the tip,
// taps and links with their lines, the clock, the end and its stars, and a
// whole game played through the dispatcher.
#include <gtest/gtest.h>

#include "LinkLinkFixture.h"
#include "app/MainEvents.h"
#include "engine/AudioEngine.h"
#include "engine/ProgressTimer.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "support/Input.h"
#include "support/NodeQueries.h"

namespace carnival::test {
namespace {

using LinkLinkScene = LinkLinkFixture;

// One row of six cells: a pair of neighbours (a), a pair with two blocks
// between (b) that links through the ring above, and two odd ones.
const BoardDrawing kRowBoard = {"##.####...", "..........", "..........", "..........", "..........", ".........."};
const BoardDrawing kRowTypes = {"aa.bcdb...", "..........", "..........", "..........", "..........", ".........."};

float foodScale(P012* game, int row, int col) {
  engine::Node* food = game->getBlockItem(row, col)->sprite->getChildByName("food");
  return food ? food->getScale() : -1;
}

TEST_F(LinkLinkScene, StartsWithPropsAndTimerAboveThePicturesPoppingInColumnByColumnThenTheTipThenPlay) {
  P012* game = openScene();
  ASSERT_NE(game, nullptr);
  // Built: the props and the timer wait above the screen, the pictures at 0.
  EXPECT_GT(worldOf(game->getRefreshButton()).y, 768);
  EXPECT_GT(worldOf(game->getHintButton()).y, 768);
  EXPECT_EQ(foodScale(game, 1, 1), 0);
  EXPECT_FALSE(game->isInputEnabled());
  EXPECT_EQ(game->remainingBlocks().size(), 60u);
  // The pre-game dialogue first: nothing flies in while it runs.
  ASSERT_TRUE(untilDialogueEnded());
  EXPECT_GT(worldOf(game->getRefreshButton()).y, 768);

  markActionStart();
  runActionsTo(1.1);  // props in after 0.5 + 0.5 s
  EXPECT_NEAR(worldOf(game->getRefreshButton()).y, 430, 0.5);
  EXPECT_NEAR(worldOf(game->getHintButton()).y, 290, 0.5);
  // The pop-in starts at 1.5 s: column 1 after 0.4 s more, column 10 after 2.2 s.
  runActionsTo(1.5 + 0.4 + 0.25);
  EXPECT_NEAR(foodScale(game, 3, 1), 1.0, 1e-3);
  EXPECT_EQ(foodScale(game, 3, 10), 0);
  runActionsTo(1.5 + 2.2 + 0.25);
  EXPECT_NEAR(foodScale(game, 3, 10), 1.0, 1e-3);

  // The tip opens 3.2 s after the pop-in began and closes itself 7 s later.
  ASSERT_NE(game->getTipDialog(), nullptr);
  runActionsTo(1.5 + 3.1);
  EXPECT_FALSE(game->getTipDialog()->isVisible());
  runActionsTo(1.5 + 3.3);
  EXPECT_TRUE(game->getTipDialog()->isVisible());
  // A tap on a picture under the tip does nothing.
  tapBlock(1, 1);
  step();
  EXPECT_FALSE(isHighlighted(1, 1));
  runActionsTo(1.5 + 3.2 + 7 + 0.1);
  EXPECT_EQ(game->getTipDialog(), nullptr);
  // Play starts 1 s after the close.
  runActionsTo(1.5 + 3.2 + 7 + 0.9);
  EXPECT_FALSE(game->isPlaying());
  runActionsTo(1.5 + 3.2 + 7 + 1.1);
  EXPECT_TRUE(game->isPlaying());
  EXPECT_TRUE(game->isInputEnabled());
  EXPECT_EQ(game->getTimeLeft(), 45);
}

TEST_F(LinkLinkScene, TheTipsCloseButtonStartsPlayASecondLaterAndCancelsTheAutomaticClose) {
  P012* game = openScene();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(untilDialogueEnded());
  advance(1.5 + 3.2 + 0.6);
  QBModalDialog* tip = game->getTipDialog();
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(tip->isShown());
  engine::AudioEngine::clearCallLog();
  tapNode(tip->getContentNode()->getChildByName("cancle"));
  EXPECT_EQ(game->getTipDialog(), nullptr);
  EXPECT_EQ(plays("close.mp3"), 1);
  advance(0.9);
  EXPECT_FALSE(game->isPlaying());
  advance(0.2);
  EXPECT_TRUE(game->isPlaying());
  // Where the automatic close would have come, nothing starts again.
  advance(7);
  EXPECT_TRUE(game->isPlaying());
  EXPECT_FALSE(game->isGameOver());
}

TEST_F(LinkLinkScene, NeighboursVanishAtOnceAndOtherPairsAfterTheirLineInsideThePlanArea) {
  P012* game = openPlaying(kRowBoard, kRowTypes);
  ASSERT_NE(game, nullptr);

  tapBlock(1, 1);
  EXPECT_TRUE(isHighlighted(1, 1));
  tapBlock(1, 2);
  // Neighbours: gone at once, no line, 3 s more on the clock.
  EXPECT_FALSE(isShown(1, 1));
  EXPECT_FALSE(isShown(1, 2));
  EXPECT_EQ(game->getTimeLeft(), 45 + 3);
  EXPECT_EQ(plays("P012_009.mp3"), 1);
  EXPECT_EQ(plays("P012_007.mp3"), 2);
  if (hasGL()) EXPECT_EQ(linePixels(), 0);
  EXPECT_TRUE(game->isInputEnabled());

  // Two blocks between: through ring row 0, the line drawn for 0.5 s.
  tapBlock(1, 4);
  tapBlock(1, 7);
  EXPECT_TRUE(isShown(1, 4));
  EXPECT_TRUE(isShown(1, 7));
  EXPECT_FALSE(game->isInputEnabled());
  if (hasGL()) {
    int outside = -1;
    EXPECT_GT(linePixels(&outside), 100);
    EXPECT_EQ(outside, 0);
  }
  advance(0.45);
  EXPECT_TRUE(isShown(1, 4));
  advance(0.1);
  EXPECT_FALSE(isShown(1, 4));
  EXPECT_FALSE(isShown(1, 7));
  EXPECT_TRUE(game->isInputEnabled());
  if (hasGL()) EXPECT_EQ(linePixels(), 0);
  // The two odd blocks left link nowhere, and a refresh is left: play goes on.
  EXPECT_EQ(game->remainingBlocks().size(), 2u);
  EXPECT_FALSE(game->isGameOver());
}

TEST_F(LinkLinkScene, AFailedPairIsUnpickedAfterItsPauseAndATapInThePauseIsIgnored) {
  P012* game = openPlaying(kRowBoard, kRowTypes);
  ASSERT_NE(game, nullptr);

  tapBlock(1, 1);
  tapBlock(1, 4);  // a and b
  EXPECT_TRUE(isHighlighted(1, 1));
  EXPECT_TRUE(isHighlighted(1, 4));
  advance(0.3);
  tapBlock(1, 5);  // in the pause: nothing, not even its sound
  EXPECT_FALSE(isHighlighted(1, 5));
  EXPECT_EQ(plays("P012_007.mp3"), 2);
  advance(0.25);
  EXPECT_FALSE(isHighlighted(1, 1));
  EXPECT_FALSE(isHighlighted(1, 4));
  EXPECT_EQ(plays("P012_010.mp3"), 1);
  EXPECT_FALSE(game->isInputEnabled());
  advance(0.2);
  EXPECT_TRUE(game->isInputEnabled());
  tapBlock(1, 5);
  EXPECT_TRUE(isHighlighted(1, 5));
  // The picked block again: unpicked.
  tapBlock(1, 5);
  EXPECT_FALSE(isHighlighted(1, 5));
  EXPECT_EQ(game->getFirstBlock(), nullptr);
}

TEST_F(LinkLinkScene, TheClockTicksFromASecondAfterPlayCapsAtSixtyAndEndsBelowOneWholeSecond) {
  P012* game = openPlaying(kRowBoard, kRowTypes);
  ASSERT_NE(game, nullptr);
  markActionStart();
  runActionsTo(1.1);
  EXPECT_EQ(timeShown(), "45 s");  // the layout's text until the first tick
  runActionsTo(1.25);
  EXPECT_EQ(timeShown(), "44 s");
  EXPECT_NEAR(game->getTimeBar()->getPercentage(), 44.8f * 100 / 45, 0.1);

  // 59 s and a food pair: 60 s, the bar full.
  game->updateTimeProgress(59 - game->getTimeLeft());
  tapBlock(1, 1);
  tapBlock(1, 2);
  EXPECT_EQ(game->getTimeLeft(), 60);
  EXPECT_EQ(timeShown(), "60 s");
  EXPECT_EQ(game->getTimeBar()->getPercentage(), 100);

  // 1.1 s left shows 1 s; the next tick leaves 0.9 s: 0 s and the end.
  game->updateTimeProgress(1.1f - game->getTimeLeft());
  EXPECT_EQ(timeShown(), "1 s");
  EXPECT_FALSE(game->isGameOver());
  advance(0.25);
  EXPECT_EQ(timeShown(), "0 s");
  EXPECT_TRUE(game->isGameOver());
  EXPECT_EQ(game->getEndResult(), 1);
  EXPECT_EQ(game->getTimeLeft(), 0);
  EXPECT_FALSE(game->isInputEnabled());
  // The tick has stopped; the time-up picture, then 1 star.
  advance(1);
  EXPECT_EQ(timeShown(), "0 s");
  advance(1);
  EXPECT_EQ(game->getStarsShown(), 1);
  EXPECT_EQ(game->getGameOverCount(), 1);
}

TEST_F(LinkLinkScene, AWholeGameTappedPairByPairClearsTheBoardForThreeStars) {
  P012* game = openScene();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(untilPlaying());
  engine::AudioEngine::clearCallLog();
  for (int pair = 0; pair < 30 && !game->isGameOver(); ++pair) {
    BlockItem* a = nullptr;
    BlockItem* b = nullptr;
    ASSERT_TRUE(game->getLinkMatchBlocks(&a, &b)) << "stuck after " << pair << " pairs";
    tapBlock(a);
    tapBlock(b);
    advance(0.6);  // a line's 0.5 s and an award's 0.3-s flight
  }
  EXPECT_TRUE(game->remainingBlocks().empty());
  EXPECT_TRUE(game->isGameOver());
  EXPECT_EQ(game->getEndResult(), 0);
  EXPECT_EQ(plays("Common_015.mp3"), 1);
  advance(1.3);
  EXPECT_EQ(plays("P012_015.mp3"), 1);  // the win voice 1.2 s after the end
  EXPECT_GE(game->getRefreshCount(), 3);
  EXPECT_GE(game->getHintCount(), 3);
  // The picture grows for 1.5 s, then the star dialog reveals its 3 stars
  // 0.5 s later and leaves them for the hub.
  advance(0.8);
  EXPECT_EQ(game->getStarsShown(), 3);
  const EventAddStar award = MainEvents::getStarEvent();
  EXPECT_EQ(award.gameNumber, GameNumber::P012);
  EXPECT_EQ(award.stars, 3);
}

}  // namespace
}  // namespace carnival::test
