// Frame-exact timing under 1/60-s steps: when actions end, what they show at
// each boundary, how composites hand time over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"

using namespace engine;
using namespace actiontest;

namespace {

// Each case moves the node along x, 100 points a second of motion, and may
// mark steps with closures.
struct TimingCase {
  const char* name;
  // Takes a maker of closures, not a single one, so a case can place several separate marks in its
  // sequence.
  std::function<FiniteTimeAction*(std::function<CallFunc*()>)> make;
  // Steps count from 1 and the first one shows time 0, so step s shows (s - 1) / 60 s. A 1-s move
  // therefore ends on step 61, and 0.5 s falls on step 31.
  int doneStep;
  // Pairs of step and expected x. The loop stops where the action ends, so a pair with a later
  // step would go unchecked.
  std::vector<std::pair<int, float>> xAtStep;
  std::vector<int> marks;
};

// x depends on elapsed time alone: two moves of 0.25 s must have covered the same 50 points at
// step 31 as half of a single 1-s move.
MoveBy* move(float seconds) { return MoveBy::create(seconds, Vec2(100 * seconds, 0)); }

class TimingTest : public ActionTest {};

// Compares x at the listed steps, the steps the closures ran on and the step that leaves the node
// without actions. Instants take no time: after 0.25 s and 0.5 s, or 45 steps, both closing marks
// land on step 46.
TEST_F(TimingTest, SequenceBoundariesUnderFixedSteps) {
  const TimingCase cases[] = {
      {"one 1-s move", [](auto) { return move(1); }, 61, {{1, 0}, {31, 50}, {60, 100 * 59.0f / 60}, {61, 100}}, {}},
      {"two 0.5-s moves end with one 1-s move",
       [](auto) { return Sequence::create(move(0.5f), move(0.5f)); },
       61,
       {{1, 0}, {16, 25}, {31, 50}, {46, 75}, {61, 100}},
       {}},
      {"three thirds",
       [](auto) { return Sequence::create(move(1 / 3.0f), move(1 / 3.0f), move(1 / 3.0f)); },
       61,
       {{21, 100 / 3.0f}, {41, 200 / 3.0f}, {61, 100}},
       {}},
      {"nested sequences add up",
       [](auto) { return Sequence::create(Sequence::create(move(0.25f), move(0.25f)), move(0.5f)); },
       61,
       {{31, 50}, {61, 100}},
       {}},
      {"instant parts run where they stand",
       [](auto m) { return Sequence::create(m(), DelayTime::create(0.25f), move(0.5f), m(), m()); },
       46,
       {{16, 0}, {31, 25}, {46, 50}},
       {1, 46, 46}},
      {"a zero-length move ends on its first step",
       [](auto) { return MoveBy::create(0, Vec2(100, 0)); },
       1,
       {{1, 100}},
       {}},
      {"a one-frame move", [](auto) { return MoveBy::create(kDt, Vec2(100, 0)); }, 2, {{1, 0}, {2, 100}}, {}},
      {"a sequence of instants only",
       [](auto m) { return Sequence::create(m(), Place::create(Vec2(7, 0)), m()); },
       1,
       {{1, 7}},
       {1, 1}},
      {"an empty sequence", [](auto) { return Sequence::create(); }, 1, {{1, 0}}, {}},
      {"spawn lasts as long as its longest part",
       [](auto m) { return Spawn::create(move(1), Sequence::create(DelayTime::create(0.5f), m())); },
       61,
       {{31, 50}, {61, 100}},
       {31}},
      {"eased sequence still ends on time",
       [](auto) { return EaseSineInOut::create(Sequence::create(move(0.5f), move(0.5f))); },
       61,
       {{31, 50}, {61, 100}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = addNode();
    std::vector<int> marks;
    resetSteps();
    node->runAction(c.make([&] { return mark(&marks); }));
    std::vector<std::pair<int, float>> seen;
    int done = -1;
    // An action that never ends leaves the loop after 200 steps with done still -1, which fails
    // the check below instead of hanging.
    for (int s = 1; s <= 200 && done < 0; ++s) {
      tick();
      // Checked before the end test, so the step on which the action ends still has its x
      // compared.
      for (auto& [at, x] : c.xAtStep)
        if (at == s) {
          EXPECT_NEAR(node->getPositionX(), x, 1e-3) << "step " << s;
        }
      if (node->getNumberOfRunningActions() == 0) done = s;
    }
    EXPECT_EQ(done, c.doneStep);
    EXPECT_EQ(marks, c.marks);
    node->removeFromParent();
  }
}

TEST_F(TimingTest, EndValuesAreExact) {
  // Long chains of short parts must still land on the exact target.
  Node* node = addNode();
  std::vector<FiniteTimeAction*> parts;
  for (int i = 0; i < 12; ++i) parts.push_back(MoveTo::create(0.1f, Vec2(10.0f * (i + 1), 0)));
  node->runAction(Sequence::createWithVector(parts));
  EXPECT_EQ(runUntilIdle(node), 73);  // 1.2 s: 72 steps after the first
  EXPECT_EQ(node->getPosition(), Vec2(120, 0));
}

TEST_F(TimingTest, RepeatRoundsFollowWithoutDrift) {
  Node* node = addNode();
  std::vector<int> marks;
  node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.5f), mark(&marks)), 3));
  EXPECT_EQ(runUntilIdle(node), 91);
  // Rounds of 30 steps share their boundary: the next one starts within the step that ended the
  // last. A step lost at each boundary would give 31, 62, 93.
  EXPECT_EQ(marks, (std::vector<int>{31, 61, 91}));

  marks.clear();
  resetSteps();
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), mark(&marks))));
  for (int i = 0; i < 600; ++i) tick();
  ASSERT_EQ(marks.size(), 39u);  // steps 16, 31, ... 586
  for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i], 16 + 15 * static_cast<int>(i));
  // The endless repeat would keep the node busy, and runUntilIdle below needs it to go idle.
  node->stopAllActions();

  // A repeated move ends exactly three moves away.
  node->setPosition(Vec2::ZERO);
  node->runAction(Repeat::create(MoveBy::create(0.3f, Vec2(10, 5)), 3));
  EXPECT_EQ(runUntilIdle(node), 55);
  EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(30, 15), 1e-4f));
}

TEST_F(TimingTest, RepeatCounts) {
  struct Case {
    const char* name;
    unsigned times;
    float roundSeconds;
    int steps;
    // Closure calls expected within the given steps. Rounds of one frame first finish on step 2,
    // so 600 steps give 599 calls.
    size_t calls;
    bool done;
  } cases[] = {
      {"instant rounds all run on the first step", 5, 0, 1, 5, true},
      {"no rounds", 0, 0.5f, 1, 0, true},
      {"one round", 1, 0.5f, 31, 1, true},
      {"the largest count runs on and on", 4294967294u, kDt, 600, 599, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = addNode();
    size_t calls = 0;
    auto* count = CallFunc::create([&] { ++calls; });
    FiniteTimeAction* round =
        c.roundSeconds > 0 ? static_cast<FiniteTimeAction*>(Sequence::create(DelayTime::create(c.roundSeconds), count))
                           : count;
    auto* repeat = Repeat::create(round, c.times);
    node->runAction(repeat);
    for (int i = 0; i < c.steps; ++i) tick();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(node->getNumberOfRunningActions() == 0, c.done);
    // Off the stage a node's actions hold, so the endless repeat can't reach calls after this pass
    // of the loop.
    node->removeFromParent();
  }
  // Billions of rounds keep an exact total length.
  auto* big = Repeat::create(DelayTime::create(0.5f), 4294967294u);
  // The product is 2147483647, which a float would round to 2147483648, so the length has to be
  // kept in double precision.
  EXPECT_EQ(big->getDurationExact(), 4294967294.0 * 0.5);
  EXPECT_EQ(big->getTimes(), 4294967294u);
}

// Repeat runs all its instant rounds within one step, but a repeat without an end would never
// leave that step, so it takes one round a step.
TEST_F(TimingTest, RepeatForeverOfAnInstantRunsOncePerStep) {
  Node* node = addNode();
  int calls = 0;
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  for (int i = 0; i < 10; ++i) tick();
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(TimingTest, SpeedScalesTimeLive) {
  struct Case {
    float speed;
    int done;
  } cases[] = {{2, 31}, {0.5f, 121}, {1, 61}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    Node* node = addNode();
    // The factor divides the length: 1 s at speed 2 takes 30 steps and at 0.5 takes 120, plus the
    // first step at time 0.
    node->runAction(Speed::create(move(1), c.speed));
    EXPECT_EQ(runUntilIdle(node), c.done);
    EXPECT_EQ(node->getPositionX(), 100);
    node->removeFromParent();
  }
  // Changed half-way: 30 steps at 1 (0.5 s), then 0.25 s more at speed 2.
  Node* node = addNode();
  auto* speed = Speed::create(move(1), 1);
  node->runAction(speed);
  for (int i = 0; i < 31; ++i) tick();
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
  speed->setSpeed(2);
  // Half the move is left. At speed 2 it takes 15 steps with no extra one, as the action is
  // already under way.
  EXPECT_EQ(runUntilIdle(node), 15);
}

TEST_F(TimingTest, RandomLengthPartsAreMeasuredWhenTheyStart) {
  // A delay that picks its length as it starts, the way a random wait does.
  struct Growing : DelayTime {
    static Growing* create() { return createObject<Growing>(0.25f); }
    // The length is set before the base class starts the delay. Repeat starts the same object
    // again each round, so m_next carries over and gives 0.25, 0.5 and 0.75 s.
    void startWithTarget(Node* target) override {
      m_next += 0.25f;
      setDuration(m_next);
      DelayTime::startWithTarget(target);
    }
    float m_next = 0;
  };
  Node* node = addNode();
  std::vector<int> marks;
  node->runAction(Repeat::create(Sequence::create(Growing::create(), mark(&marks)), 3));
  EXPECT_EQ(runUntilIdle(node), 91);  // 0.25 + 0.5 + 0.75 s
  // The lengths must be read as each delay starts; the 0.25 s known at creation would give 16, 31,
  // 46.
  EXPECT_EQ(marks, (std::vector<int>{16, 46, 91}));
}

TEST_F(TimingTest, InvisibleNodesRunAndOffStageNodesWait) {
  Node* node = addNode();
  node->setVisible(false);
  node->runAction(move(0.5f));
  EXPECT_EQ(runUntilIdle(node), 31);
  EXPECT_EQ(node->getPositionX(), 50);

  // Off the stage the action holds; back on, it goes on where it was.
  RefPtr<Node> keep(node);
  std::vector<int> marks;
  resetSteps();
  // RemoveSelf takes the node out of the scene on step 1, where keep holds it alive. Passing false
  // leaves its actions in place, so the rest of the sequence can go on later.
  node->runAction(Sequence::create(RemoveSelf::create(false), move(0.5f), mark(&marks)));
  for (int i = 0; i < 40; ++i) tick();
  EXPECT_EQ(node->getPositionX(), 50);
  EXPECT_TRUE(marks.empty());
  scene()->addChild(node);
  resetSteps();
  // 30 and not 31, because the sequence had its first step, at time 0, before the node left.
  EXPECT_EQ(runUntilIdle(node), 30);
  EXPECT_EQ(marks, (std::vector<int>{30}));
  EXPECT_EQ(node->getPositionX(), 100);

  // Cleanup stops them.
  node->runAction(move(1));
  node->removeFromParentAndCleanup(true);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TimingTest, MovesKeepWhatElseMovedTheNodeMeanwhile) {
  // A finger drags the node 60 points right during a 0.2-s move (5 points
  // a frame for 12 frames): the move's path shifts by the drag.
  struct Case {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    Vec2 end;
  } cases[] = {
      {"move by", [] { return MoveBy::create(0.2f, Vec2(0, 40)); }, Vec2(160, 40)},
      {"move to", [] { return MoveTo::create(0.2f, Vec2(100, 40)); }, Vec2(160, 40)},
      {"move to inside a spawn",
       [] { return Spawn::create(MoveTo::create(0.2f, Vec2(100, 40)), RotateBy::create(0.2f, 90)); }, Vec2(160, 40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = addNode();
    node->setPosition(Vec2(100, 0));
    node->runAction(c.make());
    for (int i = 0; i < 12; ++i) {
      // The first drag comes before the first tick, yet x must end at 160: the move has to measure
      // its distance at runAction, from 100 to 100, and then gain 60 by the drag. Measured at the
      // first tick, from 105, it would end at 155.
      node->setPosition(node->getPosition() + Vec2(5, 0));
      tick();
    }
    // Step 13 is the one that shows 0.2 s; the twelve before it reach 11/60 s.
    tick();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(c.end, 1e-3f)) << node->getPosition().x << " " << node->getPosition().y;
    node->removeFromParent();
  }
}

}  // namespace
