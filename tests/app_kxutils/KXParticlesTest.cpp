// Particles by name from the bundled lists: name forms, centring, removal
// on finish, turns over a list, and showing or hiding a node's particles.
#include <gtest/gtest.h>

#include "KXFixture.h"
#include "LogCapture.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystemQuad.h"

using engine::Node;
using engine::ParticleSystemQuad;

namespace {

// The bundled lists tell themselves apart by their particle counts.
constexpr int kMagicParticles = 30;
constexpr int kStarParticles = 20;

// The node's content size of 100 x 60 is what the centring check relies on: half of it is the
// expected (50, 30). It hangs in a running scene so that its particle systems are updated as time
// advances.
class KXParticles : public carnival::test::KXFixture {
 protected:
  void SetUp() override {
    KXFixture::SetUp();
    files->setSearchPaths({"resources/"});
    engine::Scene* scene = startScene();
    node = Node::create();
    node->setContentSize(engine::Size(100, 60));
    scene->addChild(node);
  }
  Node* node = nullptr;
};

TEST_F(KXParticles, EveryNameFormLoadsTheSameListCentredOnTheContent) {
  for (const char* name : {"magic", "magic.plist", "particles/magic.plist"}) {
    SCOPED_TRACE(name);
    ParticleSystemQuad* particles = KXUtils::playParticle(name, node, 200);
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getParent(), node);
    EXPECT_EQ(particles->getLocalZOrder(), 200);
    EXPECT_EQ(particles->getTotalParticles(), kMagicParticles);
    EXPECT_EQ(particles->getPosition(), engine::Vec2(50, 30));
  }
  EXPECT_EQ(node->getChildrenCount(), 3u);
  // Emission and the longest life add up to 1.8 s, so 3 s leaves a clear margin for all three
  // systems to finish.
  advance(3);  // half a second of emission, at most 1.3 s of life
  EXPECT_EQ(node->getChildrenCount(), 0u) << "finished systems remove themselves";
}

TEST_F(KXParticles, AMissingListANullNameOrANullNodeGiveNullAndAddNothing) {
  platform::log::startCapture();
  EXPECT_EQ(KXUtils::playParticle("nothing_here", node, 200), nullptr);
  // The name was given bare, yet the logged path has the folder in front and the extension behind,
  // which shows the form the call looks up.
  EXPECT_TRUE(platform::log::contains("VHUtils", "particles/nothing_here.plist"));
  EXPECT_EQ(KXUtils::playParticle(nullptr, node, 200), nullptr);
  EXPECT_EQ(KXUtils::playParticle("magic", nullptr, 200), nullptr);
  EXPECT_EQ(node->getChildrenCount(), 0u);
  // With a count of 0 there is no name to choose from, so the answer is null.
  EXPECT_EQ(KXUtils::orderPlayParticle(node, 0), nullptr);
  platform::log::stopCapture();
}

TEST_F(KXParticles, AListPlaysItsNamesInTurnAndTheOtherOrderHasATurnOfItsOwn) {
  // Null becomes -1, a value neither list can have, so a failed load shows up as a plain mismatch
  // and doesn't crash the test.
  auto played = [&](ParticleSystemQuad* p) { return p ? p->getTotalParticles() : -1; };
  // Two names over five calls give turns 0, 1, 0, 1, 0. The odd number of calls is needed below:
  // it leaves the next turn of this order at 1, which is "star".
  const int expected[] = {kMagicParticles, kStarParticles, kMagicParticles, kStarParticles, kMagicParticles};
  for (int turn : expected) {
    ParticleSystemQuad* particles = KXUtils::orderPlayParticle(node, 2, "magic", "star");
    EXPECT_EQ(played(particles), turn);
    if (particles) {
      EXPECT_EQ(particles->getLocalZOrder(), 200);
    }
  }
  // The turn is kept per joined text of the names. "starmagic" is new, so it starts at its first
  // name and leaves the turn of "magicstar" alone.
  EXPECT_EQ(played(KXUtils::orderPlayParticle(node, 2, "star", "magic")), kStarParticles) << "B, A starts with B";
  EXPECT_EQ(played(KXUtils::orderPlayParticle(node, 2, "magic", "star")), kStarParticles)
      << "A, B went on where it was";
  // "ma" + "gicstar" joins to the same text as "magic" + "star": one turn.
  EXPECT_EQ(played(KXUtils::orderPlayParticle(node, 2, "ma", "gicstar")), -1) << "turn 1 of a missing list";
  // The sixth call of this order took turn 1, the "ma" call took turn 0 of the shared text, and so
  // this one gets turn 1 again.
  EXPECT_EQ(played(KXUtils::orderPlayParticle(node, 2, "magic", "star")), kStarParticles)
      << "the shared turn moved on: alone, A, B would have wrapped round to A";
}

TEST_F(KXParticles, HidingAndShowingTouchesOnlyDirectChildParticles) {
  ParticleSystemQuad* own = KXUtils::playParticle("magic", node, 200);
  Node* holder = Node::create();
  node->addChild(holder);
  ParticleSystemQuad* deeper = KXUtils::playParticle("star", holder, 200);
  ASSERT_TRUE(own && deeper);

  KXUtils::setIsParticlesInNodeVisible(node, false);
  EXPECT_FALSE(own->isVisible());
  EXPECT_FALSE(own->isActive());
  // Hiding also switches off removal on finish. Otherwise the stopped system would remove itself
  // once its last particles died, and nothing would be left to show again.
  EXPECT_FALSE(own->isAutoRemoveOnFinish());
  EXPECT_TRUE(deeper->isVisible()) << "grandchildren are not visited";
  EXPECT_TRUE(deeper->isAutoRemoveOnFinish());

  advance(3);
  ASSERT_EQ(own->getParent(), node) << "a stopped system stays to be restarted";
  EXPECT_EQ(holder->getChildrenCount(), 0u) << "the grandchild finished and went";
  KXUtils::setIsParticlesInNodeVisible(node, true);
  EXPECT_TRUE(own->isVisible());
  EXPECT_TRUE(own->isActive());
  // Being active again is not enough: a few frames have to pass before new particles can be
  // counted.
  step(10);
  EXPECT_GT(own->getParticleCount(), 0);
}

}  // namespace
