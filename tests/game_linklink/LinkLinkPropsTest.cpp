// The link-link props and the end: refresh and hint with their counters,
// looks and throttles, award flights, a hint overtaken by the end of the
// time, and the stars of each end.
#include <gtest/gtest.h>

#include <string>

#include "LinkLinkFixture.h"
#include "app/KXActionHelper.h"
#include "engine/AudioEngine.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "support/Input.h"
#include "support/NodeQueries.h"

namespace carnival::test {
namespace {

using LinkLinkProps = LinkLinkFixture;

const BoardDrawing kRow = {"######....", "..........", "..........", "..........", "..........", ".........."};
// No two blocks alike.
const BoardDrawing kNoPair = {"abcdef....", "..........", "..........", "..........", "..........", ".........."};
// A pair of neighbours at the start of the row, then two odd ones and a
// pair with two blocks between.
const BoardDrawing kNeighbours = {"aabcdb....", "..........", "..........", "..........", "..........", ".........."};

bool bouncing(engine::Node* node) { return node->getActionByTag(KXActionHelper::kTagBounce) != nullptr; }

engine::ParticleSystemQuad* particle(P012* game, const char* key) { return game->sceneJson->getSubParticle(key); }

TEST_F(LinkLinkProps, RefreshAtZeroIsDisabledLooksPressedStopsItsEffectAndAnAwardBringsItBack) {
  P012* game = openPlaying(kRow, kNeighbours);
  ASSERT_NE(game, nullptr);
  VHSprite* refresh = game->getRefreshButton();
  ASSERT_TRUE(particle(game, "refresh_particle")->isActive());
  for (int left = 2; left >= 0; --left) {
    tapNode(refresh);
    EXPECT_EQ(game->getRefreshCount(), left);
    EXPECT_EQ(labelShown("refresh_lbl"), std::to_string(left));
    advance(1.1);
  }
  EXPECT_EQ(soundPlays("P012_011.mp3"), 3);
  EXPECT_FALSE(refresh->isEnabled());
  EXPECT_TRUE(refresh->isSelected());
  EXPECT_FALSE(particle(game, "refresh_particle")->isActive());
  // A fourth press does nothing, not even its sound.
  tapNode(refresh);
  EXPECT_EQ(soundPlays("P012_011.mp3"), 3);
  EXPECT_EQ(game->getRefreshCount(), 0);

  // An award pair of kind 103 (neighbours): its picture flies to the button.
  advance(4);  // the last press's bounce has ended
  ASSERT_FALSE(bouncing(refresh));
  game->updateTimeProgress(45 - game->getTimeLeft());
  setTypes({"RR........", "..........", "..........", "..........", "..........", ".........."});
  const int effectsBefore = particlesIn(refresh);
  tapBlock(1, 1);
  tapBlock(1, 2);
  EXPECT_EQ(game->getTimeLeft(), 45);  // no +3 s for an award
  EXPECT_EQ(game->getRefreshCount(), 0);
  advance(0.35);
  EXPECT_EQ(game->getRefreshCount(), 1);
  EXPECT_EQ(labelShown("refresh_lbl"), "1");
  EXPECT_TRUE(refresh->isEnabled());
  EXPECT_FALSE(refresh->isSelected());
  EXPECT_TRUE(particle(game, "refresh_particle")->isActive());
  EXPECT_TRUE(bouncing(refresh));
  EXPECT_GT(particlesIn(refresh), effectsBefore);
}

TEST_F(LinkLinkProps, AHintWithoutAPairUsesNothingAndPressesWithinASecondCountOnce) {
  P012* game = openPlaying(kRow, kNoPair);
  ASSERT_NE(game, nullptr);
  VHSprite* hint = game->getHintButton();
  tapNode(hint);
  // Its sound ("P012:006") and bounce, but nothing used and input stays on.
  EXPECT_EQ(soundPlays("P012_007.mp3"), 1);
  EXPECT_TRUE(bouncing(hint));
  EXPECT_EQ(game->getHintCount(), 3);
  EXPECT_TRUE(game->isInputEnabled());
  advance(0.9);
  tapNode(hint);
  EXPECT_EQ(soundPlays("P012_007.mp3"), 1);
  advance(0.2);
  tapNode(hint);
  EXPECT_EQ(soundPlays("P012_007.mp3"), 2);
  EXPECT_EQ(game->getHintCount(), 3);
}

TEST_F(LinkLinkProps, AHintFliesToTheFirstPairAndLinksItAfterASecond) {
  P012* game = openPlaying(kRow, kNeighbours);
  ASSERT_NE(game, nullptr);
  VHSprite* hint = game->getHintButton();
  // A block picked before the hint, outside the hinted pair, stays picked.
  tapBlock(1, 3);
  ASSERT_TRUE(isHighlighted(1, 3));
  tapNode(hint);
  EXPECT_EQ(game->getHintCount(), 2);
  EXPECT_EQ(labelShown("hint_lbl"), "2");
  EXPECT_EQ(hint->getSpriteFileName(), "game/03_minigame/p012/hint_2.png");
  EXPECT_FALSE(game->isInputEnabled());
  EXPECT_EQ(soundPlays("P012_006.mp3"), 1);  // "P012:014", the wands set off
  tapBlock(1, 4);                            // input is off during the flight
  EXPECT_FALSE(isHighlighted(1, 4));
  advance(0.95);
  EXPECT_TRUE(isShown(1, 1));
  advance(0.1);
  // The hinted pair was neighbours: gone on arrival.
  EXPECT_FALSE(isShown(1, 1));
  EXPECT_FALSE(isShown(1, 2));
  EXPECT_TRUE(game->isInputEnabled());
  EXPECT_TRUE(isHighlighted(1, 3));
  EXPECT_EQ(game->getFirstBlock(), game->getBlockItem(1, 3));

  // Hint awards bring the counter back up; the picture stops at hint_3.
  tapBlock(1, 3);  // unpicked
  setTypes({"..HHHH....", "..........", "..........", "..........", "..........", ".........."});
  tapBlock(1, 3);
  tapBlock(1, 4);
  advance(0.35);
  EXPECT_EQ(game->getHintCount(), 3);
  EXPECT_EQ(hint->getSpriteFileName(), "game/03_minigame/p012/hint_3.png");
  tapBlock(1, 5);
  tapBlock(1, 6);
  advance(0.35);
  EXPECT_EQ(game->getHintCount(), 4);
  EXPECT_EQ(labelShown("hint_lbl"), "4");
  EXPECT_EQ(hint->getSpriteFileName(), "game/03_minigame/p012/hint_3.png");
}

TEST_F(LinkLinkProps, ATimeAwardAddsFiveSecondsOnArrivalUpToSixty) {
  P012* game = openPlaying(kRow, {"TTTT......", "..........", "..........", "..........", "..........", ".........."});
  ASSERT_NE(game, nullptr);
  tapBlock(1, 1);
  tapBlock(1, 2);
  EXPECT_EQ(game->getTimeLeft(), 45);
  advance(0.35);
  EXPECT_EQ(game->getTimeLeft(), 50);
  EXPECT_EQ(soundPlays("P012_018.mp3"), 1);
  game->updateTimeProgress(58 - game->getTimeLeft());
  tapBlock(1, 3);
  tapBlock(1, 4);
  advance(0.35);
  EXPECT_EQ(game->getTimeLeft(), 60);
}

TEST_F(LinkLinkProps, AHintInFlightWhenTheTimeRunsOutEndsTheGameOnceAndInputStaysOff) {
  P012* game = openPlaying(kRow, kNeighbours);
  ASSERT_NE(game, nullptr);
  advance(1.25);  // the clock ticks from 1.2 s after the start
  game->updateTimeProgress(1.1f - game->getTimeLeft());
  tapNode(game->getHintButton());
  ASSERT_FALSE(game->isInputEnabled());
  advance(0.3);  // the next tick leaves 0.9 s
  ASSERT_TRUE(game->isGameOver());
  EXPECT_EQ(game->getEndResult(), 1);
  advance(0.8);  // the wands arrive: the pair only goes
  EXPECT_FALSE(isShown(1, 1));
  EXPECT_FALSE(isShown(1, 2));
  EXPECT_FALSE(game->isInputEnabled());
  EXPECT_EQ(game->getTimeLeft(), 0);
  EXPECT_EQ(game->getGameOverCount(), 1);
  // The props and the board refuse from now on.
  tapBlock(1, 3);
  EXPECT_FALSE(isHighlighted(1, 3));
  tapNode(game->getRefreshButton());
  EXPECT_EQ(game->getRefreshCount(), 3);
  advance(1);
  EXPECT_EQ(game->getStarsShown(), 1);
}

TEST_F(LinkLinkProps, ALineRemovalThatEndsAfterTheTimeDoesNotEndTheGameAgain) {
  // The last pair of the board is linked with 0.9 s showing on the next tick.
  P012* game = openPlaying({"####......", "..........", "..........", "..........", "..........", ".........."},
                           {"abba......", "..........", "..........", "..........", "..........", ".........."});
  ASSERT_NE(game, nullptr);
  advance(1.25);  // the clock ticks from 1.2 s after the start
  tapBlock(1, 2);
  tapBlock(1, 3);  // neighbours
  game->updateTimeProgress(1.1f - game->getTimeLeft());
  tapBlock(1, 1);
  tapBlock(1, 4);  // a line through the cleared cells
  advance(0.3);
  ASSERT_TRUE(game->isGameOver());
  advance(0.3);  // the line's removal empties the board
  EXPECT_TRUE(game->remainingBlocks().empty());
  EXPECT_EQ(game->getEndResult(), 1);
  EXPECT_EQ(game->getGameOverCount(), 1);
  EXPECT_FALSE(game->isInputEnabled());
  EXPECT_EQ(soundPlays("Common_015.mp3"), 0);
  advance(1.5);
  EXPECT_EQ(game->getStarsShown(), 1);
}

struct EndCase {
  const char* name;
  int refresh, hint;  // counters at the end
  const char* types;  // the first row (ten marks); the rest of the board is empty
  int result, stars;
  const char* picture;
};

class LinkLinkEnds : public LinkLinkFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LinkLinkEnds, TheEndShowsItsPictureAndHandsItsStarsOn) {
  const EndCase& c = GetParam();
  P012* game = openPlaying({"####......", "..........", "..........", "..........", "..........", ".........."},
                           {c.types, "..........", "..........", "..........", "..........", ".........."});
  ASSERT_NE(game, nullptr);
  game->updatePropNumber(ePropTypeRefresh, c.refresh - game->getRefreshCount());
  game->updatePropNumber(ePropTypeHint, c.hint - game->getHintCount());
  tapBlock(1, 1);
  tapBlock(1, 2);
  if (game->remainingBlocks().size() == 2 && c.result == 0) {
    tapBlock(1, 3);
    tapBlock(1, 4);
  }
  ASSERT_TRUE(game->isGameOver());
  EXPECT_EQ(game->getEndResult(), c.result);
  // The picture in the middle at z-order 9010, growing after 1 s.
  VHSprite* picture = nullptr;
  for (engine::Node* child : game->getChildren())
    if (auto* sprite = dynamic_cast<VHSprite*>(child); sprite && child->getLocalZOrder() == P012::kResultZOrder)
      picture = sprite;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getSpriteFileName(), std::string("game/03_minigame/p012/") + c.picture);
  EXPECT_EQ(picture->getScale(), 0);
  advance(1.6);
  EXPECT_NEAR(picture->getScale(), 1, 1e-3);
  EXPECT_EQ(game->getStarsShown(), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Table, LinkLinkEnds,
                         ::testing::Values(EndCase{"ClearedWithBothPropsAtThree", 3, 3, "aabb......", 0, 3, "win.png"},
                                           EndCase{"ClearedWithPropsAboveThree", 5, 4, "aabb......", 0, 3, "win.png"},
                                           EndCase{"ClearedWithTwoRefreshes", 2, 3, "aabb......", 0, 2, "win.png"},
                                           EndCase{"ClearedWithTwoHints", 3, 2, "aabb......", 0, 2, "win.png"},
                                           EndCase{"NoPairAndNoRefreshLeft", 0, 3, "aabc......", 2, 1, "lose.png"}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace carnival::test
