// Nodes bound to bones and slot attachments follow them every frame, in
// position, rotation and scale, wherever the bound node sits in the tree.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SkeletonFixture.h"
#include "engine/Node.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Vec2;

const float kPi = 3.14159265358979f;

// Reports its own destruction.
class Watched : public Node {
 public:
  // The flag is written from the destructor, so it must outlive the node.
  static Watched* create(bool* destroyed) {
    Watched* node = engine::createObject<Watched>();
    node->m_destroyed = destroyed;
    return node;
  }
  ~Watched() override {
    if (m_destroyed) *m_destroyed = true;
  }

 private:
  bool* m_destroyed = nullptr;
};

class SkeletonBindingTest : public SkeletonFixture {
 protected:
  // The hero at (400, 300), scaled by 2 and turned 30° clockwise, waving
  // with the arm up (90°) once 0.6 s have passed.
  void SetUp() override {
    // The fixture's own set-up has to run before addHero() is used.
    SkeletonFixture::SetUp();
    hero = addHero();
    hero->setPosition(Vec2(400, 300));
    hero->setScale(2);
    hero->setRotation(30);
    hero->playAnimation("wave", false, 0);
  }

  // A point of the hero's node space on screen, worked out by hand.
  static Vec2 onScreen(const Vec2& p) {
    // Scales, then turns clockwise, then moves. The hip at (0, 100) becomes (0, 200), then (100,
    // 173.2), and lands at (500, 473.2).
    const float r = 30 * kPi / 180;
    const Vec2 scaled(p.x * 2, p.y * 2);
    return Vec2(400 + scaled.x * std::cos(r) + scaled.y * std::sin(r),
                300 - scaled.x * std::sin(r) + scaled.y * std::cos(r));
  }

  VHSkeletonAnimation* hero = nullptr;
};

// Allows a hundredth of a unit, for float error gathered over the chain of transforms.
void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

TEST_F(SkeletonBindingTest, ANodeBoundToABoneLandsWhereTheBoneIsWithItsTurnAndScale) {
  struct Case {
    const char* name;
    float parentScale, parentRotation;
  };
  // The second parent shows that the follower's values are worked out in its parent's space: it
  // must undo a scale of 0.5 and a turn of 10° to look the same on screen.
  const Case cases[] = {{"plain parent", 1, 0}, {"scaled and turned parent", 0.5f, 10}};
  for (const Case& c : cases) {
    Node* holder = Node::create();
    holder->setPosition(Vec2(100, 50));
    holder->setScale(c.parentScale);
    holder->setRotation(c.parentRotation);
    scene()->addChild(holder);
    Node* follower = Node::create();
    holder->addChild(follower);
    const float angle = 15, factor = 0.5f;
    ASSERT_TRUE(hero->bindNodeToBone(follower, "hand", Vec2(), true, angle, true, factor));
    // Rewinds the wave, so that each case reaches the raised arm after the same 0.6 s.
    hero->seekAnimation(hero->getCurrent(0), 0);
    advance(0.6);

    // The arm points straight up from (50, 100): the hand is 40 above it.
    const Vec2 hand = onScreen(Vec2(50, 140));
    // The follower's position is in the holder's space, so it is taken to world space before
    // comparing.
    expectNear(holder->convertToWorldSpace(follower->getPosition()), hand, c.name);
    // Node rotation counts clockwise and bone rotation counter-clockwise, hence the minus. On
    // screen the sum is 30 - 90 + 15 = -45, so under the turned holder the follower itself has
    // -55.
    EXPECT_NEAR(follower->getRotation() + c.parentRotation, 30 - 90 + angle, 1e-3f) << c.name;
    // On screen the scale is 2 * 0.5 = 1, so under the holder scaled by 0.5 the follower needs a
    // scale of 2.
    EXPECT_NEAR(follower->getScaleX() * c.parentScale, 2 * factor, 1e-4f) << c.name;
    EXPECT_NEAR(follower->getScaleY() * c.parentScale, 2 * factor, 1e-4f) << c.name;

    // Unbound first, so the hero no longer tracks this follower when the next case begins.
    hero->removeBindNode(follower);
    holder->removeFromParent();
  }
}

TEST_F(SkeletonBindingTest, AnOffsetIsAddedInTheSkeletonsSpaceAndFlagsLeaveTurnAndScaleAlone) {
  Node* follower = Node::create();
  follower->setRotation(7);
  scene()->addChild(follower);
  ASSERT_TRUE(hero->bindNodeToBone(follower, "hip", Vec2(10, -20)));
  step();
  // The hip is at (0, 100), and the offset makes it (10, 80) before the hero's scale and turn
  // apply. Added on screen instead, it would land elsewhere.
  expectNear(follower->getPosition(), onScreen(Vec2(10, 80)), "hip with offset");
  EXPECT_EQ(follower->getRotation(), 7.0f);
  EXPECT_EQ(follower->getScaleX(), 1.0f);
}

TEST_F(SkeletonBindingTest, RemovingABindingStopsOnlyTheFirstOneMadeForThatNode) {
  Node* follower = Node::create();
  scene()->addChild(follower);
  // The order matters: the hip is bound first, so the first removal drops it and the hand remains.
  ASSERT_TRUE(hero->bindNodeToBone(follower, "hip"));
  ASSERT_TRUE(hero->bindNodeToBone(follower, "hand"));
  hero->removeBindNode(follower);
  advance(0.6);
  expectNear(follower->getPosition(), onScreen(Vec2(50, 140)), "follows the hand");
  hero->removeBindNode(follower);
  const Vec2 stays = follower->getPosition();
  // Moves the arm away from its raised pose, so a binding still in place would show as a moved
  // node.
  hero->seekAnimation(hero->getCurrent(0), 0);
  step();
  EXPECT_EQ(follower->getPosition(), stays);
}

TEST_F(SkeletonBindingTest, ABoundNodeThatGoesAwayIsLetGoOnTheNextFrame) {
  bool destroyed = false;
  Watched* follower = Watched::create(&destroyed);
  scene()->addChild(follower);
  ASSERT_TRUE(hero->bindNodeToBone(follower, "hip"));
  // Two bindings on one node: both have to let go in the same frame for the node to be destroyed.
  ASSERT_TRUE(hero->bindNodeToBone(follower, "hand"));
  step(3);
  follower->removeFromParent();  // nothing but the bindings holds it now
  EXPECT_FALSE(destroyed);
  step();
  EXPECT_TRUE(destroyed);
  // Further frames after the node is gone, to show that no binding still reaches for it.
  step(3);
}

TEST_F(SkeletonBindingTest, ABoundNodeOffTheTreeWaitsAndFollowsAgainOnceItHasAParent) {
  // The test holds its own reference, because the node has no parent at first and loses it again
  // later. With only the bindings holding it, it would be let go, as in the test above.
  engine::RefPtr<Node> follower(Node::create());
  ASSERT_TRUE(hero->bindNodeToBone(follower.get(), "hip"));
  step(2);
  EXPECT_EQ(follower->getPosition(), Vec2());  // no parent yet: skipped
  scene()->addChild(follower.get());
  step();
  expectNear(follower->getPosition(), onScreen(Vec2(0, 100)), "hip");
  follower->removeFromParent();
  // A position no bone would give, so any further following would be noticed.
  follower->setPosition(Vec2(1, 1));
  step(2);
  EXPECT_EQ(follower->getPosition(), Vec2(1, 1));
}

TEST_F(SkeletonBindingTest, ASlotAttachmentBindingTakesTheAttachmentsPlacement) {
  ASSERT_TRUE(hero->setSkin("girl"));  // the girl's hat is turned by 90°
  Node* follower = Node::create();
  scene()->addChild(follower);
  ASSERT_TRUE(hero->bindNodeToSlotAttachment(follower, "hat", true, false));
  // Takes the wave out of play, so the bones stand in their setup pose and the expected numbers
  // are fixed.
  hero->stopAllAnimation();
  hero->setToSetupPose();
  step();
  expectNear(follower->getPosition(), onScreen(Vec2(50, 100)), "hat");
  // The hero's 30, less the bone's 0, less the attachment's own 90, gives -60.
  EXPECT_NEAR(follower->getRotation(), 30 - 0 - 90, 1e-3f);
}

TEST_F(SkeletonBindingTest, BindingsAreRefusedForWhatCannotBeFollowed) {
  Node* follower = Node::create();
  scene()->addChild(follower);
  Node* holder = Node::create();
  scene()->addChild(holder);
  // The inner skeleton hangs below holder, which makes holder its ancestor for the check further
  // down.
  VHSkeletonAnimation* inner = addHero(holder);
  EXPECT_FALSE(hero->bindNodeToBone(follower, "tail"));
  EXPECT_FALSE(hero->bindNodeToBone(nullptr, "hip"));
  // A skeleton cannot follow its own bone, nor can a node above it: moving either would move the
  // bone too, and the target would shift every frame.
  EXPECT_FALSE(hero->bindNodeToBone(hero, "hip"));
  EXPECT_FALSE(inner->bindNodeToBone(holder, "hip"));
  EXPECT_FALSE(hero->bindNodeToSlotAttachment(follower, "tail", false, false));
  EXPECT_FALSE(hero->bindNodeToSlotAttachment(follower, "body", "hit", false, false));     // a bounding box
  EXPECT_TRUE(hero->bindNodeToSlotAttachment(follower, "body", "missing", false, false));  // the current one
}

}  // namespace
}  // namespace carnival::test
