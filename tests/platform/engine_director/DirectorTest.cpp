/*
 * Steps a Director frame by frame and compares the scenes' journal with whole expected sequences,
 * where the leading number is the frame. Scene changes are requested first and take effect inside
 * a later step, after that frame's timers, and the autorelease pool is drained at the end of the
 * frame. The tests also cover the scene stack, stopping and restarting the animation, purge hooks
 * and ending. A last test checks the Application base class without any director.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "StageJournal.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "support/EngineFixture.h"

using namespace engine;
using carnival::test::JournalScene;
using carnival::test::ProbeAction;
using Lines = std::vector<std::string>;

namespace {

using DirectorTest = carnival::test::JournalFixture;

// Frees itself into a flag, to watch the pool.
struct Tracked : Ref {
  // The destructor writes through this pointer, so the flag has to outlive the object. The tests
  // declare the flag as a local before the object is made.
  explicit Tracked(bool* gone) : gone(gone) {}
  ~Tracked() override { *gone = true; }
  bool* gone;
};

TEST_F(DirectorTest, FirstSceneThenPlainReplace) {
  director()->runWithScene(scene("A"));
  EXPECT_EQ(director()->getRunningScene(), nullptr) << "the switch waits for the frame";
  // A is on stage for frames 1 and 2, so the replacement asked for next takes effect in frame 3.
  step(2);
  director()->replaceScene(scene("B"));
  step(1);
  EXPECT_EQ(journal.take(), (Lines{
                                "1 A onEnter", "1 A onEnterTransitionDidFinish", "3 A onExitTransitionDidStart",
                                "3 A onExit", "3 A cleanup", "3 B onEnter", "3 B onEnterTransitionDidFinish",
                                "3 A destroyed",  // the last reference goes after the switch
                            }));
  EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, ReplaceFromATimerSwitchesInThatFrame) {
  JournalScene* a = scene("A");
  director()->runWithScene(a);
  step(1);
  // The request is made while frame 2 is running its timers. All the hooks still carry a 2, which
  // shows that the switch comes later in the frame than the timers.
  a->scheduleOnce([this](float) { director()->replaceScene(scene("B")); }, 0, "go");
  step(1);
  EXPECT_EQ(journal.take(), (Lines{
                                "1 A onEnter",
                                "1 A onEnterTransitionDidFinish",
                                "2 A onExitTransitionDidStart",
                                "2 A onExit",
                                "2 A cleanup",
                                "2 B onEnter",
                                "2 B onEnterTransitionDidFinish",
                                "2 A destroyed",
                            }));
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopBringsItBack) {
  JournalScene* a = scene("A");
  director()->runWithScene(a);
  step(1);
  int ticks = 0;
  // The timer belongs to A and counts the frames in which A is running. It runs once in frame 2,
  // because the push only takes effect after that frame's timers.
  a->schedule([&](float) { ++ticks; }, 0, "tick");
  director()->pushScene(scene("B"));
  step(1);
  EXPECT_EQ(director()->getSceneStackSize(), 2u);
  EXPECT_FALSE(director()->isSendCleanupToScene()) << "A stays in the stack";
  // Frames 3 to 5 pass with B on top. A's count must stand still here.
  step(3);
  int ticksWhileCovered = ticks;
  director()->popScene();
  // Frame 6 brings A back after its timers' turn has passed, so the timer runs again in frame 7
  // and the total is 2.
  step(2);
  EXPECT_EQ(journal.take(), (Lines{
                                "1 A onEnter",
                                "1 A onEnterTransitionDidFinish",
                                "2 A onExitTransitionDidStart",
                                "2 A onExit",
                                "2 B onEnter",
                                "2 B onEnterTransitionDidFinish",
                                "6 B onExitTransitionDidStart",
                                "6 B onExit",
                                "6 B cleanup",
                                "6 A onEnter",
                                "6 A onEnterTransitionDidFinish",
                                "6 B destroyed",
                            }));
  EXPECT_EQ(ticksWhileCovered, 1) << "A's timer ran in frame 2 only, before the push took effect";
  EXPECT_EQ(ticks, 2) << "the timer survived (no cleanup) and resumed in frame 7";
  EXPECT_EQ(director()->getRunningScene(), a);
  EXPECT_FALSE(director()->isEnded());

  director()->popScene();  // the only scene: the host is asked to quit
  step(1);
  EXPECT_TRUE(director()->isEnded());
  // A stays the running scene and writes no further hooks: popping the last scene ends the
  // director but doesn't take the scene down.
  EXPECT_EQ(director()->getRunningScene(), a);
  EXPECT_TRUE(journal.take().empty());
}

TEST_F(DirectorTest, PushThenPopBeforeTheSwitchChangesNothing) {
  JournalScene* a = scene("A");
  runScene(a);
  // Empties the journal of A's entry lines, so that what follows holds just the effect of the push
  // and pop.
  journal.take();
  director()->pushScene(scene("B"));
  director()->popScene();
  step(1);
  EXPECT_EQ(journal.take(), Lines{"2 B destroyed"}) << "B never took the stage; the pool let it go";
  EXPECT_EQ(director()->getRunningScene(), a);
}

TEST_F(DirectorTest, NullScenesAreRefused) {
  director()->runWithScene(nullptr);
  director()->replaceScene(nullptr);
  director()->pushScene(nullptr);
  // A frame has to pass before the checks, because even an accepted request would leave the
  // running scene null until then.
  step();
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  EXPECT_EQ(director()->getSceneStackSize(), 0u);
  EXPECT_TRUE(platform::log::contains("engine", "null scene"));
}

TEST_F(DirectorTest, StoppedAnimationRunsNoTimeButDrainsThePool) {
  Scene* s = runScene(Scene::create());
  int timerRuns = 0, actionSteps = 0;
  s->schedule([&](float) { ++timerRuns; }, 0, "t");
  // A timer and an action are both attached, because the stop has to hold back both kinds of work.
  s->runAction(ProbeAction::create([&] { ++actionSteps; }));
  step(2);
  ASSERT_EQ(timerRuns, 2);
  ASSERT_EQ(actionSteps, 2);
  // Both counters are read just before the stop, so the later checks compare differences and don't
  // depend on how many frames the set-up took.
  uint64_t framesBefore = director()->getTotalFrames();
  int64_t msBefore = Clock::monotonicMillis();

  director()->stopAnimation();
  bool gone = false;
  (new Tracked(&gone))->autorelease();
  // Asked for while stopped. The request is kept, not dropped, and takes effect in the first frame
  // after the restart.
  director()->replaceScene(Scene::create());
  advance(0.5);  // 30 frames
  EXPECT_TRUE(gone) << "the pool is drained even while stopped";
  EXPECT_EQ(timerRuns, 2);
  EXPECT_EQ(actionSteps, 2);
  EXPECT_EQ(director()->getTotalFrames(), framesBefore);
  EXPECT_EQ(director()->getDeltaTime(), 0.0f);
  EXPECT_EQ(director()->getRunningScene(), s) << "no switch while stopped";
  EXPECT_EQ(Clock::monotonicMillis() - msBefore, 500) << "the app's clock still moves";

  director()->startAnimation();
  step(1);
  EXPECT_NE(director()->getRunningScene(), s) << "the waiting switch happens";
  // The half second spent stopped isn't handed on: the first delta after the restart is one
  // ordinary frame.
  EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 60);
  EXPECT_EQ(director()->getTotalFrames(), framesBefore + 1);
}

TEST_F(DirectorTest, PoolFreesAtTheEndOfTheFrameThatMadeIt) {
  Scene* s = runScene(Scene::create());
  bool gone = false, keptGone = false;
  RefPtr<Tracked> kept;
  // Makes two pooled objects in the same frame. The first is held by the pool alone, the second
  // also by `kept`, so the drain frees one and leaves the other.
  s->scheduleOnce(
      [&](float) {
        (new Tracked(&gone))->autorelease();
        kept = static_cast<Tracked*>((new Tracked(&keptGone))->autorelease());
      },
      0, "make");
  // Actions step after the timers, in the same frame.
  std::vector<bool> goneAtActionStep;
  // Reads the flag once per frame. In the frame that made the object it is still false, and in the
  // next frame it is true, so the drain lies between the two action steps.
  s->runAction(ProbeAction::create([&] { goneAtActionStep.push_back(gone); }));
  step(2);
  EXPECT_EQ(goneAtActionStep, (std::vector<bool>{false, true})) << "alive for the rest of its frame only";
  EXPECT_FALSE(keptGone) << "a retained object outlives the drain";
  // The pool gave up its reference at the drain, so this was the last one and the object is freed
  // at once.
  kept.reset();
  EXPECT_TRUE(keptGone);
  EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

TEST_F(DirectorTest, PurgeHooksRunInOrderAndMayRemoveThemselves) {
  std::vector<int> order;
  int second = 0;
  director()->addPurgeHook([&] { order.push_back(1); });
  // The hook needs its own id to remove itself, but the id is known only when addPurgeHook
  // returns. Capturing `second` by reference lets the hook read the value assigned by then.
  second = director()->addPurgeHook([&] {
    order.push_back(2);
    director()->removePurgeHook(second);
    director()->addPurgeHook([&] { order.push_back(4); });
  });
  int third = director()->addPurgeHook([&] { order.push_back(3); });
  director()->purgeCachedData();
  // The hook added during the purge doesn't run in that same purge, and removing hook 2 from
  // inside itself doesn't make the purge skip hook 3.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  order.clear();
  director()->removePurgeHook(third);
  director()->purgeCachedData();
  // Hooks 2 and 3 are gone by now, and the one added from inside hook 2 takes its first turn after
  // hook 1.
  EXPECT_EQ(order, (std::vector<int>{1, 4}));
}

TEST_F(DirectorTest, EndIsObservable) {
  runScene(Scene::create());
  EXPECT_FALSE(director()->isEnded());
  director()->end();
  EXPECT_TRUE(director()->isEnded());
  step(1);  // the frame still runs; the host stops calling
  EXPECT_TRUE(director()->isEnded());
}

}  // namespace

#include "engine/Application.h"

namespace {

// The launch callback returns true for the first call alone, so the check on it also shows that no
// earlier call was made.
struct ProbeApp : engine::Application {
  int launches = 0;
  void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }
  bool applicationDidFinishLaunching() override { return ++launches == 1; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

TEST(ApplicationBase, OneInstanceWithItsAttributesAndLanguage) {
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  {
    ProbeApp app;
    EXPECT_EQ(engine::Application::getInstance(), &app);
    app.initGLContextAttrs();
    EXPECT_EQ(engine::Application::getGLContextAttrs().depthBits, 24);
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    engine::setCurrentSystemLanguage(engine::LanguageType::CHINESE);
    EXPECT_STREQ(app.getCurrentLanguageCode(), "zh");
    // Set back to ENGLISH so that CHINESE doesn't carry over into tests that run later in the same
    // process.
    engine::setCurrentSystemLanguage(engine::LanguageType::ENGLISH);
  }
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
