// The panini's second step played through the scene registry: the bread
// and the dishes come in, the fillings go onto the bread in any order as
// lifted copies (a drop beside it flies back), the hint sign only before
// the first, then the sauce by squeezes at most one a second, the upper
// bread and the press step.
#include <gtest/gtest.h>

#include "PaniniFixture.h"
#include "app/PBase.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/P010_002.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Vec2;

const char* const kFillings[3] = {"dishlayer001", "egg", "dishlayer003"};

class Filling : public PaniniFixture {
 protected:
  P010_002* scene() const { return shown<P010_002>(); }
  engine::Node* key(const std::string& name) const { return scene()->sceneJson->getSubNode(name); }
  VHBase* filling(int k) const { return scene()->sceneJson->getSubBase(kFillings[k]); }
  P010_002* ready() {
    auto* s = static_cast<P010_002*>(open(GameNumber::P019));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    EXPECT_TRUE(until([this] { return filling(2)->isEnabled(); }, 5));
    return s;
  }
  void place(int k) { dragAlong(worldOf(filling(k)->nodeInstance()), centreOf(scene()->getBread())); }
};

TEST_F(Filling, TheFillingsGoOnTheBreadInAnyOrderAndTheSauceTakesOneSqueezeASecond) {
  P010_002* s = ready();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getStarProgressBar()->getStarNum(), 1);
  for (const char* name : kFillings) EXPECT_FALSE(key(std::string(name) + "_json")->isVisible());
  // The hint sign blinks with the first tips.
  EXPECT_TRUE(until([this] { return key("tips")->getNumberOfRunningActions() > 0; }, 2));

  // A drop beside the bread flies the copy back and shows the filling again.
  const Vec2 dish = worldOf(filling(2)->nodeInstance());
  dragAlong(dish, dish + Vec2(-200, 0));
  step(32);
  EXPECT_TRUE(filling(2)->nodeInstance()->isVisible());
  EXPECT_EQ(filling(2)->nodeInstance()->getUserData(), nullptr);
  EXPECT_EQ(s->getPlacedCount(), 0);

  int placed = 0;
  for (int k : {2, 0, 1}) {
    place(k);
    EXPECT_EQ(s->getPlacedCount(), ++placed);
    EXPECT_FALSE(filling(k)->isEnabled());
    ASSERT_TRUE(until([&] { return key(std::string(kFillings[k]) + "_json")->isVisible(); }, 1.2));
    EXPECT_EQ(s->getFoods().size(), static_cast<size_t>(3 - placed));
    EXPECT_EQ(key("tips")->getNumberOfRunningActions(), 0u);
  }
  // No more hint sign at the next tip, only the finger.
  step(60 * 5 + 10);
  EXPECT_FALSE(key("tips")->isVisible());

  // The bottle comes in from the left 2 s after the third and floats.
  VHSprite* bottle = s->getBottle();
  ASSERT_TRUE(until([bottle] { return bottle->isEnabled(); }, 3));
  step(30);
  press(1, worldOf(bottle));
  step(12);
  ASSERT_NE(bottle->getUserData(), nullptr);  // its sauce particles
  Vec2 finger = centreOf(s->getBread());
  move(1, finger);
  step();
  EXPECT_EQ(s->getSauce()->getOpacity(), 0);
  // Squeezes 0.6 s apart: every other one counts.
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    finger += Vec2(i % 2 ? -2 : 2, 0);
    move(1, finger);
    seen.push_back(s->getSauce()->getOpacity());
    step(36);
  }
  EXPECT_EQ(seen, (std::vector<int>{50, 50, 100, 100, 150, 150, 255}));
  EXPECT_FALSE(bottle->isEnabled());
  EXPECT_EQ(bottle->getUserData(), nullptr);
  release(1);
  // The bottle leaves, the upper bread comes down, and 2.5 s later game 20.
  ASSERT_TRUE(until([this] { return loadingTo() == 20; }, 5));
}

TEST_F(Filling, ABottleLetGoEarlyGoesHomeWithItsSauceStoppedAndKeepsTheSauce) {
  P010_002* s = ready();
  ASSERT_NE(s, nullptr);
  for (int k = 0; k < 3; ++k) place(k);
  VHSprite* bottle = s->getBottle();
  ASSERT_TRUE(until([bottle] { return bottle->isEnabled(); }, 5));
  step(30);
  press(1, worldOf(bottle));
  step(12);
  move(1, centreOf(s->getBread()));
  step();
  move(1, centreOf(s->getBread()) + Vec2(2, 0));
  step();
  EXPECT_EQ(s->getSauce()->getOpacity(), 50);
  release(1);
  step(32);
  EXPECT_EQ(bottle->getUserData(), nullptr);
  EXPECT_EQ(bottle->getPosition().distance(bottle->getSavedPosition()) < 1, true);
  EXPECT_EQ(s->getSauce()->getOpacity(), 50);
  // Taken again, it starts new particles.
  press(1, worldOf(bottle));
  step(2);
  EXPECT_NE(bottle->getUserData(), nullptr);
  release(1);
}

}  // namespace
}  // namespace carnival::test
