/*
 * Checks particle systems by loading descriptions, putting the system on a running scene and
 * advancing time by frames or seconds, then reading the live particles back. Pool size and
 * emission rate are often overridden so that the count, position, colour and size after a known
 * number of frames can be worked out by hand. Further tests cover the ways a system stops,
 * restarts or removes itself, and descriptions that must be refused with a logged reason.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "NodesFixture.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

using namespace engine;

namespace carnival::test {
namespace {

class ParticleSystemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    stage = runScene(Scene::create());
  }
  ParticleSystem* load(const char* name) {
    // A failed load is recorded here but null is still returned, so callers that go on to use the
    // system need an ASSERT of their own.
    ParticleSystem* p = ParticleSystem::create(nodesFixture(std::string("particles/") + name));
    EXPECT_NE(p, nullptr) << name;
    return p;
  }
  // Positions of the live particles, for comparing runs.
  static std::vector<Vec2> positions(const ParticleSystem* p) {
    std::vector<Vec2> out;
    // Live particles fill the front of the pool, so the first getParticleCount() entries are
    // exactly those in use.
    for (int i = 0; i < p->getParticleCount(); ++i) out.push_back(p->getParticles()[i].pos);
    return out;
  }
  Scene* stage = nullptr;
};

TEST_F(ParticleSystemTest, ReadsTheEditorsPropertyList) {
  ParticleSystem* p = load("fountain.plist");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getTotalParticles(), 30);
  EXPECT_EQ(p->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
  EXPECT_EQ(p->getDuration(), ParticleSystem::DURATION_INFINITY);
  // The rate is not read but derived: 30 particles over a life of 1 second give 30 a second.
  EXPECT_FLOAT_EQ(p->getEmissionRate(), 30) << "maxParticles per lifespan";
  EXPECT_EQ(p->getPosition(), Vec2(100, 50)) << "the source position places the emitter";
  EXPECT_EQ(p->getBlendFunc(), (BlendFunc{gl::SRC_ALPHA, gl::ONE}));
  EXPECT_EQ(p->getStartColor(), Color4F(1, 0, 0, 1));
  EXPECT_EQ(p->getEndColor(), Color4F(0, 0, 1, 0));
  EXPECT_EQ(p->getStartSize(), 8);
  EXPECT_EQ(p->getEndSpin(), 90);

  ParticleSystem* swirl = load("swirl.plist");
  ASSERT_TRUE(swirl);
  EXPECT_EQ(swirl->getEmitterMode(), ParticleSystem::Mode::RADIUS);
  EXPECT_EQ(swirl->getStartRadius(), 40);
  EXPECT_EQ(swirl->getEndRadius(), 10);
  EXPECT_EQ(swirl->getRotatePerSecond(), 90);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUntilThePoolIsFull) {
  ParticleSystem* p = load("fountain.plist");
  ASSERT_TRUE(p);
  p->setLife(10);  // nothing dies during the test
  p->setEmissionRate(20);
  stage->addChild(p);
  struct Checkpoint {
    double seconds;
    int count;
  };
  // The times add up: at 20 a second the counts are 10, 20 and 25. The last second would bring 45,
  // but the pool stops at 30.
  for (Checkpoint c : {Checkpoint{0.5, 10}, Checkpoint{0.5, 20}, Checkpoint{0.25, 25}, Checkpoint{1, 30}}) {
    advance(c.seconds);
    EXPECT_EQ(p->getParticleCount(), c.count) << "after another " << c.seconds << " s";
  }
  EXPECT_TRUE(p->isFull());
}

TEST_F(ParticleSystemTest, OffStageNothingHappens) {
  ParticleSystem* p = load("fountain.plist");
  ASSERT_TRUE(p);
  // Without a parent, the system would be released during the frames below; this reference keeps
  // it valid for the check.
  RefPtr<ParticleSystem> keep(p);
  advance(1);
  EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityModeMovesAlongTheAngleAndAgesColourAndSize) {
  ParticleSystem* p = load("fountain.plist");
  ASSERT_TRUE(p);
  p->setPositionType(ParticleSystem::PositionType::GROUPED);
  p->setEmissionRate(1000);
  // A pool of one with a very high rate emits its only particle in the very first frame, which
  // fixes its age for the sums below.
  p->setTotalParticles(1);
  stage->addChild(p);
  step(1);  // emitted, stepped once
  advance(0.5);
  ASSERT_EQ(p->getParticleCount(), 1);
  const ParticleSystem::Particle& q = p->getParticles()[0];
  // One frame from step(1) and 30 from half a second make 31 frames. Life is 1 second, so t is
  // also the share of life passed: size is 8 - 4 * 0.517, about 5.93.
  const float t = 31.0f / 60;  // the first frame steps it too
  EXPECT_NEAR(q.pos.x, 0, 1e-3);
  EXPECT_NEAR(q.pos.y, 100 * t, 1e-2) << "straight up at 100 per second";
  EXPECT_NEAR(q.color.r, 1 - t, 1e-3);
  EXPECT_NEAR(q.color.b, t, 1e-3);
  EXPECT_NEAR(q.size, 8 - 4 * t, 1e-3);
  EXPECT_NEAR(q.rotation, 90 * t, 1e-2);
  // Grouped particles are stored in the emitter's own space, so no conversion is applied.
  EXPECT_EQ(p->particlePositionInNode(q), q.pos);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesWhileTheRadiusShrinks) {
  ParticleSystem* p = load("swirl.plist");
  ASSERT_TRUE(p);
  p->setTotalParticles(1);
  p->setEmissionRate(1000);
  stage->addChild(p);
  step(1);
  advance(0.5);
  ASSERT_EQ(p->getParticleCount(), 1);
  const ParticleSystem::Particle& q = p->getParticles()[0];
  const float t = 31.0f / 60;
  // The radius falls from 40 to 10 over a life of 1 second: after 31 frames it is 40 - 15.5 =
  // 24.5.
  EXPECT_NEAR(q.radius, 40 - 30 * t, 1e-2);
  // The position is derived from angle and radius, so its distance from the emitter must equal the
  // radius at whatever angle it has reached.
  EXPECT_NEAR(q.pos.length(), q.radius, 1e-2);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindWhenTheEmitterMoves) {
  struct Case {
    ParticleSystem::PositionType type;
    Vec2 expected;  // where the particle shows, in the moved emitter's space
  };
  // The holder itself stays put, so particles fixed in the world and those fixed in the parent's
  // space both appear 30 behind. Grouped ones travel with the emitter.
  const Case cases[] = {
      {ParticleSystem::PositionType::FREE, Vec2(-30, 0)},
      {ParticleSystem::PositionType::RELATIVE, Vec2(-30, 0)},
      {ParticleSystem::PositionType::GROUPED, Vec2(0, 0)},
  };
  for (const Case& c : cases) {
    ParticleSystem* p = ParticleSystem::createWithTotalParticles(1);
    p->setLife(10);
    p->setEmissionRate(1000);
    p->setPositionType(c.type);
    Node* holder = Node::create();
    holder->setPosition(5, 5);
    stage->addChild(holder);
    holder->addChild(p);
    step(1);
    ASSERT_EQ(p->getParticleCount(), 1);
    // No frame runs between the move and the reading, so the offset comes from the conversion
    // alone.
    p->setPosition(p->getPosition() + Vec2(30, 0));
    Vec2 at = p->particlePositionInNode(p->getParticles()[0]);
    EXPECT_NEAR(at.x, c.expected.x, 1e-3) << static_cast<int>(c.type);
    EXPECT_NEAR(at.y, c.expected.y, 1e-3) << static_cast<int>(c.type);
    // Removed so that the next case starts with an empty stage.
    holder->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameRun) {
  auto run = [&]() {
    // Seeded inside the run, so both runs draw the same random numbers. The angle and speed
    // variances below make the positions depend on them.
    std::srand(1234);
    ParticleSystem* p = load("fountain.plist");
    p->setAngleVar(180);
    p->setSpeedVar(50);
    stage->addChild(p);
    advance(0.5);
    // Copied out before the removal, which may destroy the system.
    std::vector<Vec2> out = positions(p);
    p->removeFromParent();
    return out;
  };
  std::vector<Vec2> first = run();
  // Two empty runs would compare equal and prove nothing.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(run(), first);
}

TEST_F(ParticleSystemTest, DurationStopsEmissionAndAutoRemoveTakesTheSystemAway) {
  ParticleSystem* p = load("fountain.plist");
  ASSERT_TRUE(p);
  p->setDuration(0.5f);
  p->setAutoRemoveOnFinish(true);
  stage->addChild(p);
  advance(0.5);
  // At exactly the duration the system is still active, with 0.5 * 30 = 15 particles emitted; the
  // next frame ends emission.
  EXPECT_TRUE(p->isActive());
  EXPECT_EQ(p->getParticleCount(), 15);
  step(1);
  EXPECT_FALSE(p->isActive());
  EXPECT_EQ(p->getParticleCount(), 15) << "live particles finish their lives";
  EXPECT_EQ(p->getParent(), stage);
  // Particles live for 1 second, so by now even the youngest has died, and only then may the
  // system leave the stage.
  advance(1);
  EXPECT_EQ(stage->getChildrenCount(), 0u) << "removed once the last particle died";
}

TEST_F(ParticleSystemTest, StopAndReset) {
  ParticleSystem* p = load("fountain.plist");
  ASSERT_TRUE(p);
  stage->addChild(p);
  advance(0.5);
  p->stopSystem();
  int live = p->getParticleCount();
  advance(0.25);
  EXPECT_LE(p->getParticleCount(), live) << "no new particles while stopped";
  // After 1.25 seconds without emission, no particle with a life of 1 second is left.
  advance(1);
  EXPECT_EQ(p->getParticleCount(), 0);
  EXPECT_EQ(p->getParent(), stage) << "auto-remove is off";
  // A reset also restarts a stopped system, and emission begins again from zero: 15 after half a
  // second.
  p->resetSystem();
  EXPECT_TRUE(p->isActive());
  advance(0.5);
  EXPECT_EQ(p->getParticleCount(), 15);
  p->resetSystem();
  EXPECT_EQ(p->getParticleCount(), 0) << "a reset drops the live particles";
}

TEST_F(ParticleSystemTest, BadPropertyListsGiveNullAndALogLine) {
  std::string folder = scratch();
  auto plist = [](const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
  };
  struct Case {
    const char* what;
    std::string content;
    const char* logged;
  };
  // Each text has one defect and the message expected for it. 1e30 does not fit an int, so its
  // range has to be judged before it is converted.
  const Case cases[] = {
      {"not xml", "<plist><dict>", "not a property list"},
      {"empty dict", plist(""), "not a property list"},
      {"no maxParticles", plist("<key>angle</key><real>1</real>"), "no maxParticles"},
      {"zero particles", plist("<key>maxParticles</key><integer>0</integer>"), "out of range"},
      {"absurd particles", plist("<key>maxParticles</key><real>1e30</real>"), "out of range"},
      {"unknown mode", plist("<key>maxParticles</key><integer>5</integer><key>emitterType</key><integer>7</integer>"),
       "unknown emitterType"},
  };
  for (const Case& c : cases) {
    // The same path is rewritten for each case, so the loader has to read the file afresh.
    std::string path = folder + "bad.plist";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(c.content, path));
    platform::log::clearCapture();
    EXPECT_EQ(ParticleSystem::create(path), nullptr) << c.what;
    EXPECT_TRUE(platform::log::contains("engine", c.logged)) << c.what << ": expected \"" << c.logged << "\"";
  }
  // A missing file takes a different route from a bad one, and its message names the path.
  EXPECT_EQ(ParticleSystem::create("nowhere.plist"), nullptr);
  EXPECT_TRUE(platform::log::contains("engine", "nowhere.plist not found"));
}

}  // namespace
}  // namespace carnival::test
