#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "NodeFixture.h"
#include "engine/Layer.h"

using namespace skeleton;

namespace {

class NodeGeometry : public test::NodeFixture {};

void expectPoint(const engine::Vec2& actual, float x, float y, const char* what) {
  EXPECT_NEAR(actual.x, x, 1e-3) << what;
  EXPECT_NEAR(actual.y, y, 1e-3) << what;
}

// Angles compared modulo a full turn (180 and -180 are one direction).
void expectAngle(float actual, float expected, const char* what) {
  float diff = std::fmod(actual - expected, 360.0f);
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  EXPECT_NEAR(diff, 0, 1e-3) << what << ": " << actual << " vs " << expected;
}

void expectRect(const engine::Rect& actual, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(actual.origin.x, x, 1e-3) << what;
  EXPECT_NEAR(actual.origin.y, y, 1e-3) << what;
  EXPECT_NEAR(actual.size.width, w, 1e-3) << what;
  EXPECT_NEAR(actual.size.height, h, 1e-3) << what;
}

// The arm sits at (50, 100) in skeleton space, the hand 40 further along it.
TEST_F(NodeGeometry, BoneWorldPlacementGoesThroughTheNodeAndItsParent) {
  struct Case {
    const char* name;
    float rotation, scaleX, scaleY;  // the node's (clockwise degrees)
    float armX, armY;                // expected world position of the arm
    float armRotation, armScaleX, armScaleY;
  };
  // Parent at (100, 50) scaled 2; the node at (10, 20).
  const Case cases[] = {
      {"plain", 0, 1, 1, 100 + 2 * (10 + 50), 50 + 2 * (20 + 100), 0, 2, 2},
      // Clockwise 90: (x, y) -> (y, -x).
      {"rotated and halved", 90, 0.5f, 0.5f, 100 + 2 * (10 + 50), 50 + 2 * (20 - 25), -90, 1, 1},
      {"mirrored", 0, -1, 1, 100 + 2 * (10 - 50), 50 + 2 * (20 + 100), 180, 2, 2},
      {"stretched", 0, 1, 3, 100 + 2 * (10 + 50), 50 + 2 * (20 + 300), 0, 2, 6},
  };
  engine::Layer* parent = engine::Layer::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  scene->addChild(parent);
  for (const Case& c : cases) {
    SkeletonNode* node = addHero(parent);
    node->setPosition(10, 20);
    node->setRotation(c.rotation);
    node->setScale(c.scaleX, c.scaleY);
    const Bone* arm = node->findBone("arm");
    ASSERT_NE(arm, nullptr);
    expectPoint(node->getBonePosition(*arm), 50, 100, c.name);
    expectPoint(node->getBoneWorldPosition("arm"), c.armX, c.armY, c.name);
    expectAngle(node->getBoneWorldRotation("arm"), c.armRotation, c.name);
    EXPECT_NEAR(node->getBoneWorldScaleX("arm"), c.armScaleX, 1e-4) << c.name;
    EXPECT_NEAR(node->getBoneWorldScaleY("arm"), c.armScaleY, 1e-4) << c.name;
    node->removeFromParent();
  }
}

TEST_F(NodeGeometry, AnimatedBoneIsFollowedInWorldSpace) {
  engine::Layer* parent = engine::Layer::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  scene->addChild(parent);
  SkeletonNode* node = addHero(parent);
  node->setPosition(10, 20);
  node->setRotation(90);
  node->setScale(0.5f);
  node->setAnimation(0, "wave", true);
  advance(0.6);  // the arm is keyed to 90 degrees from 0.5 s on
  // The hand is at (50, 140) in skeleton space; the node's clockwise quarter
  // turn cancels the arm's counter-clockwise one.
  expectPoint(node->getBoneWorldPosition("hand"), 100 + 2 * (10 + 70), 50 + 2 * (20 - 25), "hand");
  expectAngle(node->getBoneWorldRotation("hand"), 0, "hand");
  EXPECT_NEAR(node->getBoneWorldScaleX("hand"), 1, 1e-4);
}

TEST_F(NodeGeometry, NodeWithoutParentAnswersWorldQueriesInItsOwnFrame) {
  engine::RefPtr<SkeletonNode> node = SkeletonNode::createWithData(hero.get());
  ASSERT_TRUE(node);
  node->setPosition(5, 7);
  node->setScale(2);
  expectPoint(node->getBoneWorldPosition("hand"), 5 + 2 * 90, 7 + 2 * 100, "hand");
  EXPECT_NEAR(node->getBoneWorldScaleX("hand"), 2, 1e-4);
  node->update(0.6f);                                        // by hand: nothing schedules a node off stage
  EXPECT_NEAR(node->getBoneWorldRotation("hand"), 0, 1e-3);  // nothing plays

  // Unknown names answer neutral values and say so.
  expectPoint(node->getBoneWorldPosition("tail"), 0, 0, "tail");
  EXPECT_FLOAT_EQ(node->getBoneWorldRotation("tail"), 0);
  EXPECT_FLOAT_EQ(node->getBoneWorldScaleX("tail"), 1);
  EXPECT_TRUE(platform::log::contains("skeleton", "bone not found: tail"));
}

// The body region (20 × 30 packed in a 24 × 32 frame, offset 2, 1) is
// centred on the hip: x -10..10, y 85..115 in node space. Nothing else shows
// without a skin.
TEST_F(NodeGeometry, BoundingBoxIsTheSkeletonBoundsInTheParentSpace) {
  struct Case {
    const char* name;
    float x, y, rotation, scale;
    float bx, by, bw, bh;
  };
  const Case cases[] = {
      {"at origin", 0, 0, 0, 1, -10, 85, 20, 30},
      {"moved and scaled", 100, 200, 0, 2, 80, 370, 40, 60},
      {"quarter turn", 100, 200, 90, 1, 185, 190, 30, 20},
  };
  for (const Case& c : cases) {
    SkeletonNode* node = addHero();
    node->setPosition(c.x, c.y);
    node->setRotation(c.rotation);
    node->setScale(c.scale);
    expectRect(node->getSkeletonBounds(), -10, 85, 20, 30, c.name);
    expectRect(node->getBoundingBox(), c.bx, c.by, c.bw, c.bh, c.name);
    node->removeFromParent();
  }

  // With nothing shown: an empty box at the node's position.
  SkeletonNode* node = addHero();
  node->setPosition(30, 40);
  ASSERT_TRUE(node->setAttachment("body", ""));
  expectRect(node->getBoundingBox(), 30, 40, 0, 0, "nothing shown");
}

TEST_F(NodeGeometry, SkinsAttachmentsAndSlotColoursGoThroughTheNode) {
  SkeletonNode* node = addHero();
  EXPECT_EQ(node->findSlot("hat")->attachment(), nullptr);
  ASSERT_TRUE(node->setSkin("girl"));
  // The skin's hat shows, and the box grows to hold it.
  ASSERT_NE(node->findSlot("hat")->attachment(), nullptr);
  EXPECT_GT(node->getSkeletonBounds().getMaxX(), 10);
  EXPECT_FALSE(node->setSkin("pirate"));
  EXPECT_TRUE(platform::log::contains("skeleton", "skin not found: pirate"));

  EXPECT_TRUE(node->setAttachment("body", "cape"));
  EXPECT_EQ(node->findSlot("body")->attachment(), node->getAttachment("body", "cape"));
  EXPECT_FALSE(node->setAttachment("body", "sword"));
  EXPECT_FALSE(node->setAttachment("tail", "cape"));

  const engine::Color4F hat = node->getSlotColor("hat");
  EXPECT_NEAR(hat.r, 1, 1e-6);
  EXPECT_NEAR(hat.g, 0, 1e-6);
  EXPECT_NEAR(hat.a, 128 / 255.0f, 1e-6);
  ASSERT_TRUE(node->setSlotColor("hat", engine::Color4F(0, 1, 0, 1)));
  EXPECT_EQ(node->findSlot("hat")->color, engine::Color4F(0, 1, 0, 1));
  EXPECT_FALSE(node->setSlotColor("tail", engine::Color4F(0, 1, 0, 1)));
  EXPECT_EQ(node->getSlotColor("tail"), engine::Color4F(1, 1, 1, 1));
}

}  // namespace
