/*
 * Drives a Scheduler by hand in fixed steps and checks on which ticks its callbacks run. The
 * fixture counts ticks, and the callbacks write that count or a value of their own into local
 * records that are compared with expected lists. Most timers are found again by key and target, so
 * tests that reuse "k" need the earlier timer gone first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scheduler.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// At this step 0.1 s is 6 ticks and 0.05 s is 3, which is where the tick numbers in the tables
// come from.
constexpr float kDt = 1.0f / 60;

class SchedulerTest : public carnival::test::TestEnvironment {
 protected:
  Scheduler scheduler;
  int target = 0;
  // The ticks (1-based) at which the callback ran.
  std::vector<int> fired;
  int tick = 0;
  // The count goes up before the update, so a callback reads the number of the tick it runs in,
  // starting at 1.
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      ++tick;
      scheduler.update(kDt);
    }
  }
};

TEST_F(SchedulerTest, OnceRepeatAndDelayFireOnExpectedTicks) {
  struct Case {
    const char* name;
    float interval;
    // Counts the runs after the first: 2 gives three runs, 0 gives one.
    unsigned repeat;
    float delay;
    std::vector<int> ticks;
  } cases[] = {
      {"once, no delay: next tick", 0, 0, 0, {1}},
      {"once after 0.1 s", 0, 0, 0.1f, {6}},
      {"every tick, 3 runs", 0, 2, 0, {1, 2, 3}},
      {"every 0.05 s, 3 runs", 0.05f, 2, 0, {3, 6, 9}},
      {"delay 0.1 then every 0.05", 0.05f, 1, 0.1f, {6, 9}},
  };
  for (auto& c : cases) {
    fired.clear();
    tick = 0;
    scheduler.schedule([&](float) { fired.push_back(tick); }, &target, c.interval, c.repeat, c.delay, false, "k");
    run(20);
    EXPECT_EQ(fired, c.ticks) << c.name;
    // A timer that has used up its runs is no longer scheduled, which frees "k" for the next case.
    EXPECT_FALSE(scheduler.isScheduled("k", &target)) << c.name;
  }
}

TEST_F(SchedulerTest, TimersAreHandedTheTimeSinceTheirLastRun) {
  const struct {
    const char* name;
    float interval, delay;
    std::vector<float> dts;  // of the first three runs
  } cases[] = {
      {"every tick", 0, 0, {kDt, kDt, kDt}},
      {"every tick after 0.05 s", 0, 0.05f, {3 * kDt, kDt, kDt}},
      {"every 0.05 s", 0.05f, 0, {3 * kDt, 3 * kDt, 3 * kDt}},
  };
  for (const auto& c : cases) {
    std::vector<float> dts;
    scheduler.schedule([&](float dt) { dts.push_back(dt); }, &target, c.interval, Scheduler::REPEAT_FOREVER, c.delay,
                       false, "k");
    run(12);
    // This timer never ends by itself and its callback writes to this pass's dts, so it has to go
    // before dts does.
    scheduler.unschedule("k", &target);
    ASSERT_GE(dts.size(), 3u) << c.name;
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(dts[i], c.dts[i], 1e-6) << c.name << " run " << i;
  }
}

TEST_F(SchedulerTest, UnscheduleFromInsideOwnCallbackAndAddDuringTick) {
  int runs = 0;
  scheduler.schedule(
      [&](float) {
        ++runs;
        scheduler.unschedule("self", &target);
        scheduler.scheduleOnce([&](float) { fired.push_back(tick); }, &target, 0, "later");
      },
      &target, 0, false, "self");
  run(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(fired, std::vector<int>{2});  // added during tick 1, first runs on tick 2
}

TEST_F(SchedulerTest, RemovedLaterInSameTickDoesNotRun) {
  int other = 0;
  int runs = 0;
  // "a" is scheduled before "b" and removes it during tick 1, before its turn comes.
  scheduler.schedule([&](float) { scheduler.unscheduleAllForTarget(&other); }, &target, 0, false, "a");
  scheduler.schedule([&](float) { ++runs; }, &other, 0, false, "b");
  run(2);
  EXPECT_EQ(runs, 0);
}

TEST_F(SchedulerTest, PausedTargetsAndUpdatePriorities) {
  std::vector<int> order;
  int a = 0, b = 0, c = 0;
  // Added as 5, -3, 0 but run as -3, 0, 5: the lower number goes first, whatever the order of
  // adding.
  scheduler.scheduleUpdate(&a, 5, false, [&](float) { order.push_back(5); });
  scheduler.scheduleUpdate(&b, -3, false, [&](float) { order.push_back(-3); });
  scheduler.scheduleUpdate(&c, 0, false, [&](float) { order.push_back(0); });
  run(1);
  EXPECT_EQ(order, (std::vector<int>{-3, 0, 5}));
  order.clear();
  scheduler.pauseTarget(&c);
  run(1);
  EXPECT_EQ(order, (std::vector<int>{-3, 5}));
}

TEST_F(SchedulerTest, ForeverRepeatDoesNotEndAndHugeRepeatDoesNotOverflow) {
  int runs = 0;
  scheduler.schedule([&](float) { ++runs; }, &target, 0, Scheduler::REPEAT_FOREVER, 0, false, "f");
  // The repeat count is 3 short of wrapping a 32-bit unsigned, so careless arithmetic on it could
  // end the timer early.
  scheduler.schedule([&](float) {}, &target, 1e9f, 4294967293u, 4294967294.0f, false, "big");
  run(100);
  EXPECT_EQ(runs, 100);
  EXPECT_TRUE(scheduler.isScheduled("f", &target));
  EXPECT_TRUE(scheduler.isScheduled("big", &target));
}

TEST_F(SchedulerTest, PostedWorkRunsAtEndOfTick) {
  std::vector<int> order;
  scheduler.scheduleOnce([&](float) { order.push_back(1); }, &target, 0, "t");
  scheduler.runOnEngineThread([&] { order.push_back(2); });
  run(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
