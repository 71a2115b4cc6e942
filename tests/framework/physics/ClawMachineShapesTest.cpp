// The claw machine's shape files of the bundled resources, loaded as the
// scene loads them, and a toy dropped in a real world.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "PhysicsWorld.h"
#include "engine/FileUtils.h"
#include "framework/widgets/PhysicsLoader.h"
#include "support/FilesFixture.h"

using carnival::test::FilesFixture;
using carnival::test::PhysicsWorld;

namespace {

constexpr float kRatio = 32;

class ClawMachineShapes : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    files->setSearchPaths({"resources/"});
    PhysicsLoader* loader = PhysicsLoader::getInstance();
    loader->reset();
    for (const char* file : {"game/03_minigame/p004/toys_shape.plist", "game/03_minigame/p004/props_shape.plist",
                             "game/03_minigame/p004/machine_shape.plist"})
      loader->addShapesWithFile(file);
  }
  void TearDown() override {
    PhysicsLoader::getInstance()->reset();
    FilesFixture::TearDown();
  }

  // The box around the shape's fixtures on a body at the origin, in points.
  static b2AABB boundsInPoints(const std::string& shape) {
    PhysicsWorld physics;
    b2Body* body = physics.body();
    PhysicsLoader::getInstance()->addFixturesToBodyWithFilter(body, shape);
    b2AABB box;
    box.lowerBound.Set(1e9f, 1e9f);
    box.upperBound.Set(-1e9f, -1e9f);
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      b2AABB part;
      f->GetShape()->ComputeAABB(&part, identity, 0);
      box.Combine(part);
    }
    box.lowerBound *= kRatio;
    box.upperBound *= kRatio;
    return box;
  }
};

TEST_F(ClawMachineShapes, EveryShapeTheSceneNamesLoadsCleanly) {
  EXPECT_TRUE(platform::log::capturedWithTag("VHUtils").empty());
  EXPECT_FLOAT_EQ(PhysicsLoader::getInstance()->getPtmRatio(), kRatio);
  for (const char* name : {"point", "claw", "main2", "hook001", "hook002", "001", "002", "003", "004", "005", "006",
                           "007", "008", "009", "boom", "light", "magnet"}) {
    SCOPED_TRACE(name);
    const BodyDef* body = PhysicsLoader::getInstance()->getBodyDef(name);
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->fixtures, nullptr);
  }
}

TEST_F(ClawMachineShapes, ToysFitBetweenTheOpenHooks) {
  // The hooks hang from the claw head's ends; their tips reach in under it.
  const b2AABB head = boundsInPoints("main2");
  const b2AABB left = boundsInPoints("hook001");
  const float headWidth = head.upperBound.x - head.lowerBound.x;
  const float reach = left.upperBound.y - left.lowerBound.y;
  EXPECT_GT(reach, 60) << "long enough to hold a toy";
  for (const char* toy : {"001", "002", "003", "004", "005", "006", "007", "008", "009", "boom", "light", "magnet"}) {
    SCOPED_TRACE(toy);
    const b2AABB box = boundsInPoints(toy);
    const float width = box.upperBound.x - box.lowerBound.x;
    const float height = box.upperBound.y - box.lowerBound.y;
    EXPECT_GT(width, 60);
    EXPECT_LT(width, headWidth + 2 * reach) << "narrower than the open claw";
    EXPECT_GT(height, 60);
    EXPECT_LT(height, 130);
  }
}

TEST_F(ClawMachineShapes, ADroppedToyComesToRestWhereItDidBefore) {
  PhysicsWorld physics;
  physics.ground();
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(10, 8);
  def.angle = 0.3f;
  b2Body* toy = physics.world().CreateBody(&def);
  PhysicsLoader::getInstance()->addFixturesToBody(toy, "001", 1, 0xFFFF, 0);
  physics.step(300);
  // Recorded from this same drop; Box2D steps deterministically. It tipped
  // back onto its flat foot, 52 points below its centre.
  EXPECT_NEAR(toy->GetPosition().x, 10.956769, 1e-4);
  EXPECT_NEAR(toy->GetPosition().y, 1.640357, 1e-4);
  EXPECT_NEAR(toy->GetAngle(), 0.000382, 1e-4);
  EXPECT_FALSE(toy->IsAwake()) << "at rest";
}

}  // namespace
