// The throw: the start velocity's bounding, the flight's spin and offset
// under fixed steps, and the thrown node's fade and removal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ActionFixture.h"
#include "app/KXActionHelper.h"
#include "app/ParabolaMove.h"

namespace carnival::test {
namespace {

using engine::Vec2;

// Checks a throw from its start velocity to the removal of the thrown node. The velocity is
// bounded when the move is created, the move then carries and spins the node along a parabola, and
// the helper wraps it in a short wait before and a fade after.
TEST_F(ActionFixture, TheThrowsStartVelocityIsBoundedOnce) {
  // The larger component is brought between 500 and 1000 and the other scaled with it: (100, 200)
  // times 2.5 gives (250, 500). Values as small as 0.09 count as zero, and a lone component is
  // clamped with its sign, so -700 becomes 500.
  struct Case {
    Vec2 given, bounded;
  } cases[] = {
      {{0, -700}, {0, 500}},    {{0, 700}, {0, 700}},       {{0, 1000}, {0, 1000}},         {{0.05f, 5000}, {0, 1000}},
      {{-3000, 0}, {500, 0}},   {{800, 0.09f}, {800, 0}},   {{100, 200}, {250, 500}},       {{2000, 500}, {1000, 250}},
      {{600, 100}, {600, 100}}, {{-400, 300}, {-500, 375}}, {{-1200, -600}, {-1000, -500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.given.x << ", " << c.given.y);
    ParabolaMove* move = ParabolaMove::create(1, c.given);
    ASSERT_NE(move, nullptr);
    EXPECT_NEAR(move->getVelocity().x, c.bounded.x, 1e-3);
    EXPECT_NEAR(move->getVelocity().y, c.bounded.y, 1e-3);
  }
}

TEST_F(ActionFixture, AStillThrowGetsTwoRandomComponents) {
  // A fixed seed makes the 200 draws repeatable.
  std::srand(7);
  bool negative[2] = {false, false}, positive[2] = {false, false};
  for (int i = 0; i < 200; ++i) {
    const Vec2 v = ParabolaMove::boundVelocity(Vec2(0.05f, -0.05f));
    const float components[2] = {v.x, v.y};
    for (int k = 0; k < 2; ++k) {
      ASSERT_GE(std::fabs(components[k]), 300);
      ASSERT_LT(std::fabs(components[k]), 800);
      (components[k] < 0 ? negative : positive)[k] = true;
    }
  }
  EXPECT_TRUE(negative[0] && negative[1] && positive[0] && positive[1]);
}

// The flight starts 0.1 s after the call, from where the node then is.
TEST_F(ActionFixture, AThrowSpinsEveryStepAndEndsOnTheParabolasEnd) {
  // The extra reference keeps the node alive after its removal, for the last three checks.
  engine::RefPtr<engine::Node> thrown(plainNode(Vec2(300, 400)));
  KXActionHelper::playThrowAction(thrown.get(), Vec2(600, 800), 1.2f);
  markActionStart();
  runActionsTo(0.05);
  thrown->setPosition(320, 420);  // moved before the flight begins
  runActionsTo(0.1);
  // The flight's first step, update(0): in place, 15 degrees turned.
  EXPECT_EQ(thrown->getPosition(), Vec2(320, 420));
  EXPECT_FLOAT_EQ(thrown->getRotation(), 15);
  // 72 steps of 1/60 s make up the 1.2 s flight.
  for (int frame = 1; frame <= 72; ++frame) {
    const float before = thrown->getRotation();
    step();
    ASSERT_FLOAT_EQ(thrown->getRotation(), before + 15) << frame;
  }
  EXPECT_NEAR(thrown->getPositionX(), 320 + 600, 1e-2);
  // The drop follows the share of the flight, not the seconds: it is 245 at the end although the
  // flight lasts 1.2 s.
  EXPECT_NEAR(thrown->getPositionY(), 420 + 800 - 245, 1e-2);
  EXPECT_NE(thrown->getParent(), nullptr);
  // 0.1 s wait, 1.2 s flight and 0.5 s fade.
  runActionsTo(1.3 + 0.5);
  EXPECT_EQ(thrown->getParent(), nullptr);
  EXPECT_EQ(thrown->getOpacity(), 0);
  EXPECT_EQ(thrown->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, HalfwayTheFlightIsOnTheParabola) {
  engine::Node* thrown = plainNode(Vec2(0, 0));
  thrown->runAction(ParabolaMove::create(1, Vec2(700, 900)));
  markActionStart();
  runActionsTo(0.5);
  EXPECT_NEAR(thrown->getPositionX(), 350, 1e-3);
  // Half the flight gives a quarter of the drop, 61.25, so y is 388.75.
  EXPECT_NEAR(thrown->getPositionY(), 450 - 245 * 0.25, 1e-3);
}

}  // namespace
}  // namespace carnival::test
