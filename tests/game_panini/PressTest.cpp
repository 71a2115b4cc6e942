// The panini's third step played through the scene registry: the switch
// wakes a second after the entry, one tap closes the press, the bar fills
// over the press's close and two work rounds while its sound loops, star 2
// and the decorating step follow.
#include <gtest/gtest.h>

#include "PaniniFixture.h"
#include "app/Common.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "engine/ProgressTimer.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/P010_003.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

class Press : public PaniniFixture {};

TEST_F(Press, OneTapFillsTheBarOverTheCloseAndTwoWorkRoundsThenStarTwoAndDecorating) {
  auto* s = static_cast<P010_003*>(open(GameNumber::P020));
  ASSERT_NE(s, nullptr);
  VHSprite* sw = s->getSwitch();
  ASSERT_NE(sw, nullptr);
  ASSERT_NE(s->getTimer(), nullptr);
  EXPECT_EQ(s->getStarProgressBar()->getStarNum(), 1);
  EXPECT_FALSE(sw->isEnabled());
  EXPECT_FALSE(sw->getChildren().front()->isVisible());
  EXPECT_EQ(s->getBarFrame()->getOpacity(), 0);
  EXPECT_FLOAT_EQ(s->getTimer()->getPercentage(), 0);
  // The switch is inert until a second after the entry.
  tap(worldOf(sw));
  step(2);
  EXPECT_FALSE(sw->getChildren().front()->isVisible());
  ASSERT_TRUE(until([sw] { return sw->isEnabled(); }, 2));

  tap(worldOf(sw));
  EXPECT_FALSE(sw->isEnabled());
  EXPECT_EQ(s->getMachine()->getPlayingAnimationName(0), "aniClose");
  step(60 * 2.5);
  EXPECT_NEAR(s->getTimer()->getPercentage(), 50, 1);
  EXPECT_EQ(s->getBarFrame()->getOpacity(), 255);
  EXPECT_TRUE(Common::sound.isPlaying("P010:017"));
  EXPECT_EQ(s->getStarProgressBar()->getStarNum(), 1);
  step(60 * 2.5 + 1);
  EXPECT_FLOAT_EQ(s->getTimer()->getPercentage(), 100);
  EXPECT_FALSE(Common::sound.isPlaying("P010:017"));
  EXPECT_EQ(s->getStarProgressBar()->getStarNum(), 2);
  // Game 21 1.5 s after the bar is full; another tap changes nothing.
  tap(worldOf(sw));
  step(60 * 1.5 - 3);
  EXPECT_FALSE(Loading::s_isLoading);
  step(4);
  EXPECT_TRUE(Loading::s_isLoading);
  EXPECT_TRUE(until([this] { return loadingTo() == 21; }, 1.5));
}

}  // namespace
}  // namespace carnival::test
