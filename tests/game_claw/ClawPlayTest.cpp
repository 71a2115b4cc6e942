// The claw machine played through the event dispatcher: the coins, the
// direction buttons and the stick. Frames are 1/60 s on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ClawFixture.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/hub/P004.h"
#include "support/Input.h"
#include "support/NodeQueries.h"

namespace carnival::test {
namespace {

using engine::Vec2;

constexpr float kPtm = 32;
constexpr int kFinger = 1;
// The coin sits this far from the finger once it has been picked up.
const Vec2 kCoinFromFinger(-30, 30);

class ClawPlay : public ClawFixture {
 protected:
  VHSprite* coin(int i) const { return dynamic_cast<VHSprite*>(layoutNode("coin_" + std::to_string(i))); }
  Vec2 slot() const { return worldOf(layoutNode("coin_s")); }
  // Picks the coin up and drags it, a frame per move, so that it is let go
  // `offset` from the slot; the finger moves while the coin still flies to it.
  void dragCoin(int i, const Vec2& offset) {
    const Vec2 from = worldOf(coin(i));
    drag(kFinger, from, slot() + offset - kCoinFromFinger, 6, [this] { step(); });
  }
  // A coin into the slot, and the frames until the claw has opened.
  void insertCoin(P004* scene) {
    dragCoin(6 - scene->getCoinsLeft(), Vec2(20, 0));
    advance(1);
  }
  float carriageX(P004* scene) const { return scene->carriageX(); }
};

TEST_F(ClawPlay, ACoinLetGo99PointsFromTheSlotGoesInAnd100PointsGoesBack) {
  struct Case {
    float distance;
    bool goesIn;
  } cases[] = {{99, true}, {100, false}, {60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    P004* scene = playing();
    ASSERT_NE(scene, nullptr);
    VHSprite* first = coin(1);
    const Vec2 home = first->getPosition();
    engine::AudioEngine::clearCallLog();
    const Vec2 from = worldOf(first);
    const Vec2 finger = slot() + Vec2(c.distance, 0) - kCoinFromFinger;
    // The whole drag happens while the coin still flies to the finger
    // (0.2 s); the drag is kept, so it ends beside the finger.
    press(kFinger, from);
    for (int i = 1; i <= 6; ++i) {
      step();
      move(kFinger, from + (finger - from) * (i / 6.0f));
    }
    advance(0.2);
    EXPECT_NEAR(worldOf(first).distance(finger + kCoinFromFinger), 0, 0.01f);
    EXPECT_NEAR(worldOf(first).distance(slot()), c.distance, 0.01f);
    release(kFinger, finger);
    if (c.goesIn) {
      EXPECT_EQ(scene->getStep(), P004::kWaitControl);
      EXPECT_EQ(scene->getCoinsLeft(), 4);
      EXPECT_FALSE(first->isEnabled());
      advance(0.85);
      EXPECT_EQ(soundPlays("P004_009.mp3"), 1);
      EXPECT_EQ(first->getParent(), nullptr);  // it removed itself
      EXPECT_TRUE(scene->getHook2Joint()->IsMotorEnabled());
      EXPECT_EQ(scene->getHook1Joint()->GetMotorSpeed(), 20);
      EXPECT_EQ(scene->getHook2Joint()->GetMotorSpeed(), -20);
      // A second coin is refused until the try is over.
      const Vec2 second = worldOf(coin(2));
      drag(kFinger, second, slot(), 3, [this] { step(); });
      EXPECT_EQ(scene->getCoinsLeft(), 4);
      advance(0.6);
      EXPECT_EQ(worldOf(coin(2)), second);
    } else {
      EXPECT_EQ(scene->getStep(), P004::kWaitCoin);
      EXPECT_EQ(scene->getCoinsLeft(), 5);
      EXPECT_TRUE(first->isEnabled());
      advance(0.6);
      EXPECT_NEAR(first->getPosition().distance(home), 0, 0.01f);
      EXPECT_EQ(soundPlays("P004_009.mp3"), 0);
      EXPECT_FALSE(scene->getHook2Joint()->IsMotorEnabled());
      // The coin tip runs again: the slot bounces, the voice goes on.
      EXPECT_GT(layoutNode("coin_s")->getNumberOfRunningActions(), 0u);
      EXPECT_NE(scene->getActionByTag(P004::kCoinActionTag), nullptr);
    }
  }
}

TEST_F(ClawPlay, HoldingTheRightButtonReaches4MetresASecondAndStopsDeadAtTheLimit) {
  P004* scene = playing();
  ASSERT_NE(scene, nullptr);
  // No direction before a coin.
  press(kFinger, worldOf(layoutNode("rightbutton")));
  step(30);
  release(kFinger);
  EXPECT_EQ(scene->getStep(), P004::kWaitCoin);
  EXPECT_EQ(scene->getCarriageBody()->GetLinearVelocity().x, 0);

  insertCoin(scene);
  ASSERT_EQ(scene->getStep(), P004::kWaitControl);
  const float start = carriageX(scene);
  press(kFinger, worldOf(layoutNode("rightbutton")));
  EXPECT_EQ(scene->getStep(), P004::kMoving);
  // 25 m/s per second: 25/60 a frame, so 4 m/s in the tenth frame.
  step(9);
  EXPECT_NEAR(scene->getCarriageSpeed(), 9 * 25 / 60.0f, 1e-4f);
  step();
  EXPECT_EQ(scene->getCarriageSpeed(), 4);
  EXPECT_EQ(scene->getCarriageBody()->GetLinearVelocity().x, 4);
  step(30);
  EXPECT_EQ(layoutNode("stick")->getRotation(), 10);
  EXPECT_EQ(scene->getCarriageSpeed(), 4);

  // Held on, it runs into the right limit (the case width - 85) and stops
  // there within a frame's travel (4 m/s is 2.13 points a frame).
  const float limit = scene->getMachineArea()->getContentSize().width - 85;
  ASSERT_TRUE(until([&] { return carriageX(scene) > limit; }, 6));
  step();
  const float stopped = carriageX(scene);
  EXPECT_LT(stopped, limit + 2 * 4 * kPtm / 60);
  step(60);
  // The kept speed brakes past zero for one frame (-0.17 m/s): a tenth of a point.
  EXPECT_NEAR(carriageX(scene), stopped, 0.1f);
  EXPECT_EQ(scene->getCarriageBody()->GetLinearVelocity().x, 0);
  release(kFinger);
  EXPECT_GT(stopped - start, 400);

  // Back left: held for 20 frames and let go, it brakes at the same rate.
  press(kFinger, worldOf(layoutNode("leftbutton")));
  step(20);
  EXPECT_EQ(scene->getCarriageSpeed(), -4);
  release(kFinger);
  step(5);
  EXPECT_NEAR(scene->getCarriageSpeed(), -4 + 5 * 25 / 60.0f, 1e-4f);
  step(10);
  EXPECT_EQ(scene->getCarriageSpeed(), 0);
  const float rest = carriageX(scene);
  step(30);
  EXPECT_EQ(carriageX(scene), rest);
}

TEST_F(ClawPlay, TheStickDragged40PointsTurns10DegreesAndMovesTheCarriage16PointsTurns4AndMovesNothing) {
  struct Case {
    float points;
    float degrees;
    bool moves;
  } cases[] = {{40, 10, true}, {16, 4, false}, {60, 10, true}, {-40, -10, true}, {-20, -5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    P004* scene = playing();
    ASSERT_NE(scene, nullptr);
    insertCoin(scene);
    // Start in the middle of the case, so either way has room.
    scene->getCarriageBody()->SetTransform(scene->getCarriageBody()->GetPosition() + b2Vec2(5, 0), 0);
    step();
    engine::Node* stick = layoutNode("stick");
    const Vec2 home = stick->getPosition();
    const Vec2 from = worldOf(stick);
    const float x0 = carriageX(scene);
    press(kFinger, from);
    for (int i = 1; i <= 4; ++i) {
      move(kFinger, from + Vec2(c.points * i / 4, 0));
      step();
    }
    step(30);
    EXPECT_NEAR(stick->getRotation(), c.degrees, 1e-4f);
    // The stick turns but never moves.
    EXPECT_EQ(stick->getPosition(), home);
    if (c.moves) {
      EXPECT_GT(std::fabs(carriageX(scene) - x0), 20);
      EXPECT_EQ(carriageX(scene) > x0, c.points > 0);
    } else {
      EXPECT_EQ(carriageX(scene), x0);
    }
    release(kFinger);
    advance(0.3);
    EXPECT_EQ(stick->getRotation(), 0);
  }
}

}  // namespace
}  // namespace carnival::test
