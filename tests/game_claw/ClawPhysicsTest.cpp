// The claw machine's world at the frame rate of the tests (1/60 s): the
// rig's limits, the chute, the motor sound, the toys' choice and the
// determinism of the step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ClawFixture.h"
#include "engine/Clock.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/hub/P004.h"

namespace carnival::test {
namespace {

constexpr float kPtm = 32;

class ClawPhysics : public ClawFixture {
 protected:
  static std::vector<std::string> toyKeys(P004* scene) {
    std::vector<std::string> keys;
    for (int k = 1; k <= 6; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "toy_%03i", k);
      VHSprite* toy = scene->sceneJson->getSubSprite(name);
      keys.push_back(toy ? toy->getUserString() : "");
    }
    return keys;
  }
  static VHSprite* toy(P004* scene, int k) {
    char name[16];
    std::snprintf(name, sizeof name, "toy_%03i", k);
    return scene->sceneJson->getSubSprite(name);
  }
};

TEST_F(ClawPhysics, TheRigHangsFromTheCarriageAndTheTableOfTypesHolds) {
  P004* scene = openMachine();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->getWorld(), nullptr);
  EXPECT_EQ(scene->getWorld()->GetGravity().y, -10);
  EXPECT_EQ(scene->getCarriageBody()->GetType(), b2_kinematicBody);
  for (b2Body* body : {scene->getClawBody(), scene->getHeadBody(), scene->getHook1Body(), scene->getHook2Body()}) {
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_EQ(body->GetFixtureList()->GetFilterData().groupIndex, -1);
    // Body and node reach each other.
    EXPECT_EQ(P004::bodyOfNode(P004::spriteOfBody(body)), body);
  }
  EXPECT_EQ(scene->getHeadBody()->GetAngularDamping(), 0.5f);
  EXPECT_TRUE(scene->getHook1Joint()->IsMotorEnabled());
  EXPECT_FALSE(scene->getHook2Joint()->IsMotorEnabled());
  // The world stands still until play begins.
  const b2Vec2 before = scene->getHook1Body()->GetPosition();
  step(10);
  EXPECT_EQ(scene->getHook1Body()->GetPosition(), before);

  for (auto [key, type] : std::vector<std::pair<std::string, int>>{
           {"001", 0}, {"009", 0}, {"boom", 1}, {"light", 2}, {"magnet", 3}, {"", 0}, {"Boom", 0}})
    EXPECT_EQ(P004::getToyType(key), type) << key;
}

TEST_F(ClawPhysics, TheClawSinksAtMost384PointsBelowTheCarriageAndTheHeadTurnsAtMostOneDegree) {
  P004* scene = playing();
  ASSERT_NE(scene, nullptr);
  b2Body* carriage = scene->getCarriageBody();
  b2Body* claw = scene->getClawBody();
  const float hang = (carriage->GetPosition().y - claw->GetPosition().y) * kPtm;
  // The carriage rises 16 m while the lowering motor runs, so the claw sinks
  // until the slide's limit holds it; the carriage then swings it sideways.
  carriage->SetAwake(true);
  carriage->SetLinearVelocity(b2Vec2(0, 8));
  scene->getSlideJoint()->SetMotorSpeed(-4);
  float deepest = 0;
  float widestTurn = 0;
  for (int i = 0; i < 360; ++i) {
    if (i == 120) carriage->SetLinearVelocity(b2Vec2(0, 0));
    if (i == 180) carriage->SetLinearVelocity(b2Vec2(4, 0));
    if (i == 240) carriage->SetLinearVelocity(b2Vec2(-4, 0));
    if (i == 300) carriage->SetLinearVelocity(b2Vec2(0, 0));
    step();
    deepest = std::fmax(deepest, (carriage->GetPosition().y - claw->GetPosition().y) * kPtm - hang);
    widestTurn = std::fmax(widestTurn, std::fabs(scene->getHeadBody()->GetAngle() - claw->GetAngle()));
  }
  EXPECT_GT(deepest, 380);
  // Within the solver's position tolerances (a few hundredths of a point,
  // a tenth of a degree).
  EXPECT_LE(deepest, 384.1f);
  EXPECT_GT(widestTurn, 0.01f);
  EXPECT_LE(widestTurn, 0.017453292f * 1.1f);
}

TEST_F(ClawPhysics, AToyWhoseCentreEntersTheChuteIsWonInThatFrame) {
  P004* scene = playing();
  ASSERT_NE(scene, nullptr);
  step(5);
  VHSprite* doll = scene->getMachineDolls().front().get();
  b2Body* body = P004::bodyOfNode(doll);
  ASSERT_NE(body, nullptr);
  VHLayer* box = scene->getBoxLayer();
  const engine::Vec2 inside = box->convertToWorldSpace(engine::Vec2(100, 120));
  body->SetTransform(b2Vec2(inside.x / kPtm, inside.y / kPtm), 0);
  body->SetAwake(true);
  const int left = scene->getToysLeft();
  step();
  EXPECT_EQ(P004::bodyOfNode(doll), nullptr);
  EXPECT_EQ(scene->getToysLeft(), left - 1);
  EXPECT_EQ(scene->getPrizeSlot(), 1);
  EXPECT_TRUE(scene->isWonThisTry());
  EXPECT_EQ(std::count_if(scene->getMachineDolls().begin(), scene->getMachineDolls().end(),
                          [doll](const auto& held) { return held.get() == doll; }),
            0);
  // It flies to the first prize place, beside the strip under the case.
  EXPECT_EQ(doll->getParent(), layoutNode("back")->getParent());
  advance(0.6);
  EXPECT_NEAR(doll->getPosition().x, layoutNode("toy_001_0")->getPosition().x, 0.01f);
  EXPECT_NEAR(doll->getScale(), 0.7f, 0.001f);
  // A chute doll is not counted for the result.
  EXPECT_TRUE(scene->getWonDolls().empty());
}

TEST_F(ClawPhysics, TheMotorSoundStartsWithinAFrameOfMovementAndStops200MsAfter) {
  P004* scene = playing();
  ASSERT_NE(scene, nullptr);
  // Let the rig come to rest first.
  ASSERT_TRUE(until([] { return !isSoundPlaying(P004::kMotorSound); }, 3));
  b2Body* carriage = scene->getCarriageBody();
  const float x0 = carriage->GetPosition().x;
  carriage->SetAwake(true);
  carriage->SetLinearVelocity(b2Vec2(4, 0));
  int frames = 0;
  while (std::fabs(carriage->GetPosition().x - x0) <= 0.3f && frames < 60) {
    EXPECT_FALSE(isSoundPlaying(P004::kMotorSound)) << frames;
    step();
    ++frames;
  }
  EXPECT_EQ(frames, 5);  // 0.3 m at 4 m/s is 4.5 frames
  EXPECT_TRUE(isSoundPlaying(P004::kMotorSound));
  step(5);  // the next movement is noticed at 0.67 m, five frames later
  carriage->SetLinearVelocity(b2Vec2(0, 0));
  // The last movement was noticed in the frame just run; more than 200 ms
  // have passed 13 frames later.
  int quiet = 0;
  while (isSoundPlaying(P004::kMotorSound) && quiet < 60) {
    step();
    ++quiet;
  }
  EXPECT_EQ(quiet, 13);
}

TEST_F(ClawPhysics, ThreeSetUpsInOneRunTakeTheThreePropsInTurn) {
  P004::setLastPropForTests(2);
  std::vector<std::string> props;
  for (int visit = 0; visit < 3; ++visit) {
    P004* scene = playing();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getPropSprite(), nullptr);
    props.push_back(scene->getPropSprite()->getUserString());
  }
  EXPECT_EQ(props, (std::vector<std::string>{"boom", "light", "magnet"}));
}

TEST_F(ClawPhysics, TheSixToysAreFiveDifferentDollsAndOnePropWithTheFirstThreeDollsAsTargets) {
  P004* scene = playing();
  ASSERT_NE(scene, nullptr);
  const std::vector<std::string> keys = toyKeys(scene);
  std::set<std::string> dolls;
  std::vector<std::string> inOrder;
  int props = 0;
  for (const std::string& key : keys) {
    if (P004::getToyType(key) != 0) {
      ++props;
      continue;
    }
    ASSERT_EQ(key.size(), 3u);
    EXPECT_GE(key, "001");
    EXPECT_LE(key, "009");
    dolls.insert(key);
    inOrder.push_back(key);
  }
  EXPECT_EQ(props, 1);
  EXPECT_EQ(dolls.size(), 5u);
  ASSERT_EQ(scene->getMachineDolls().size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->getMachineDolls()[i]->getUserString(), inOrder[i]);
  for (int i = 1; i <= 3; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "icon_%03i", i);
    VHSprite* icon = scene->sceneJson->getSubSprite(name);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getUserString(), inOrder[i - 1]);
    EXPECT_TRUE(icon->isSelected());
    EXPECT_EQ(icon->getSpriteFileName(), "game/03_minigame/p004/icon/" + inOrder[i - 1] + ".png");
  }
  // The prop shows only its skeleton: the toy sprite is clear, its child is not.
  VHSprite* prop = scene->getPropSprite();
  EXPECT_EQ(prop->getOpacity(), 0);
  engine::Node* skeleton = prop->getChildByName("prop");
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->getDisplayedOpacity(), 255);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(static_cast<int>(toy(scene, k)->getUserTag()), P004::kToyUserTag);
    EXPECT_TRUE(toy(scene, k)->isVisible());
    EXPECT_NE(P004::bodyOfNode(toy(scene, k)), nullptr);
  }
  EXPECT_EQ(scene->getToysLeft(), 6);
  EXPECT_EQ(plays("P004_021.mp3"), 1);
}

TEST_F(ClawPhysics, TheSameStartGivesTheSameWorldAfterManySteps) {
  auto run = [this] {
    P004::setLastPropForTests(0);
    P004* scene = openMachine();
    std::vector<float> state;
    if (!scene) return state;
    // Play begins at once, at the same clock and with the same generator
    // each time (the dialogue then ends into a game already playing).
    engine::Clock::setWallMillis(engine::Clock::kDefaultVirtualWallMillis);
    std::srand(7);
    scene->readyGame();
    b2Body* carriage = scene->getCarriageBody();
    carriage->SetAwake(true);
    carriage->SetLinearVelocity(b2Vec2(2, 0));
    scene->getSlideJoint()->SetMotorSpeed(-4);
    step(240);
    for (b2Body* body = scene->getWorld()->GetBodyList(); body; body = body->GetNext()) {
      state.push_back(body->GetPosition().x);
      state.push_back(body->GetPosition().y);
      state.push_back(body->GetAngle());
    }
    return state;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace carnival::test
