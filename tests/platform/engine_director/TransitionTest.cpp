/*
 * Runs fades between scenes and checks the order of the stage hooks, the length of the fade, its
 * opacity and who gets timers and touches meanwhile. A fade is itself a running scene: the
 * incoming scene enters in the start frame, while the outgoing one exits when the fade ends. The
 * start frame counts no update, so a fade of n updates that starts in frame f ends in frame f + n.
 * Many expected frame numbers follow from that sum, with 60 updates to the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "StageJournal.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayerColor.h"
#include "engine/TransitionFade.h"
#include "support/EngineFixture.h"
#include "support/Input.h"

using namespace engine;
using carnival::test::JournalScene;
using carnival::test::ProbeAction;
using Lines = std::vector<std::string>;

namespace {

class TransitionTest : public carnival::test::JournalFixture {
 protected:
  // Steps until `done` holds, at most `limit` frames; false when it never did.
  template <typename F>
  bool stepUntil(F done, int limit = 1000) {
    for (int i = 0; i < limit && !done(); ++i) step();
    // Asks once more after the loop, so a condition met in the very last allowed frame still
    // counts as success.
    return done();
  }
};

TEST_F(TransitionTest, FadeCallbackOrder) {
  JournalScene* a = scene("A");
  runScene(a);
  JournalScene* b = scene("B");
  std::vector<bool> touchesOnAtFinish;
  // Notes the dispatcher's state at the moment the hook runs. The expected single true means that
  // touches are back on before the incoming scene is told it has arrived, and that the hook runs
  // once.
  b->onDidFinish = [&] { touchesOnAtFinish.push_back(director()->getEventDispatcher()->isEnabled()); };
  auto* fade = TransitionFade::create(0.8f, b);
  director()->replaceScene(fade);
  // This is frame 2, the start frame. The 0.8 s fade needs 48 updates, so it ends in frame 50.
  step();
  EXPECT_EQ(director()->getRunningScene(), fade);
  EXPECT_FALSE(director()->getEventDispatcher()->isEnabled()) << "no touches during the fade";
  step(47);
  EXPECT_EQ(director()->getRunningScene(), fade) << "47 of 48 updates";
  step();
  EXPECT_EQ(director()->getRunningScene(), b);
  EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
  EXPECT_EQ(touchesOnAtFinish, std::vector<bool>{true});
  // Two frames more, to show that nothing else is written once the fade is over.
  step(2);
  EXPECT_EQ(journal.take(), (Lines{
                                "1 A onEnter", "1 A onEnterTransitionDidFinish", "2 A onExitTransitionDidStart",
                                "2 B onEnter", "50 A onExit", "50 A cleanup", "50 B onEnterTransitionDidFinish",
                                "50 A destroyed",  // with the transition, at the end of the frame
                            }));
  EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(TransitionTest, UpdatesNeededForADurationUnderSixtiethSteps) {
  // (duration, updates from the start frame to the end): max(1, ceil(d × 60)).
  struct Case {
    float duration;
    int updates;
  } cases[] = {{0.8f, 48}, {0.5f, 30},     {1.0f, 60}, {0.25f, 15}, {0.7f, 42}, {0.1f, 6},
               {1.3f, 78}, {1.0f / 60, 1}, {0.01f, 1}, {0.0f, 1},   {-2.0f, 1}};
  runScene(scene("first"));
  int n = 0;
  for (const Case& c : cases) {
    // The incoming scene of one case is the outgoing scene of the next, so the cases form a chain.
    // The number keeps the names apart.
    JournalScene* in = scene("in" + std::to_string(n++));
    // Zero in `ended` means that the hook hasn't run yet, which works because the frames here are
    // numbered from 1.
    uint64_t started = 0, ended = 0;
    in->onDidFinish = [&] { ended = frame(); };
    director()->replaceScene(TransitionFade::create(c.duration, in));
    step();
    started = frame();
    ASSERT_TRUE(stepUntil([&] { return ended != 0; })) << c.duration;
    // For 0.8 s, starting in frame 2 and ending in frame 50 gives 48.
    EXPECT_EQ(static_cast<int>(ended - started), c.updates) << "duration " << c.duration;
  }
}

TEST_F(TransitionTest, FadeCoversAtTheHalfAndShowsTheIncomingSceneFromThere) {
  runScene(scene("A"));
  auto* fade = TransitionFade::create(0.8f, scene("B"), Color3B(255, 255, 255));
  director()->replaceScene(fade);
  step();
  EXPECT_EQ(fade->getFadeLayer()->getColor(), Color3B(255, 255, 255));
  // (updates run, opacity of the colour): up over 24 updates, down over 24.
  struct Row {
    int updates;
    int opacity;
  } rows[] = {{0, 0}, {12, 128}, {23, 244}, {24, 255}, {36, 128}, {47, 11}};
  int done = 0;
  for (const Row& r : rows) {
    // The rows hold totals since the start, so this steps just the difference, for example 11
    // frames from row 12 to row 23.
    step(r.updates - done);
    done = r.updates;
    EXPECT_EQ(fade->getFadeLayer()->getOpacity(), r.opacity) << "after " << r.updates;
  }
}

TEST_F(TransitionTest, OutgoingActionsAndTimersRunUntilItsExit) {
  JournalScene* a = scene("A");
  runScene(a);
  int actionSteps = 0, timerRuns = 0;
  a->runAction(ProbeAction::create([&] { ++actionSteps; }));
  a->schedule([&](float) { ++timerRuns; }, 0, "t");
  director()->replaceScene(TransitionFade::create(0.5f, scene("B")));
  step(31);  // the start frame (2) and 30 updates: the end is in frame 32
  // Frames 2 to 31. In frame 32 the transition's update, which ends it and
  // takes A off, runs before that frame's timers and actions.
  EXPECT_EQ(actionSteps, 30);
  EXPECT_EQ(timerRuns, 30);
  // The fade ends in the first of these frames. Both counts must stay at 30 then and afterwards.
  step(5);
  EXPECT_EQ(actionSteps, 30);
  EXPECT_EQ(timerRuns, 30);
}

TEST_F(TransitionTest, PushWithAFadeKeepsTheOutgoingSceneForThePop) {
  JournalScene* a = scene("A");
  runScene(a);
  int timerRuns = 0;
  a->schedule([&](float) { ++timerRuns; }, 0, "t");
  // The fade lasts 6 updates, from frame 2 to frame 8, so the 7 steps below end exactly with its
  // last frame.
  director()->pushScene(TransitionFade::create(0.1f, scene("B")));
  step(7);
  EXPECT_EQ(director()->getSceneStackSize(), 2u);
  // Taken after the fade has ended, because A's timer goes on running while the fade is on stage.
  int runsCovered = timerRuns;
  step(3);
  EXPECT_EQ(timerRuns, runsCovered) << "paused below";
  director()->popScene();
  step(2);
  EXPECT_EQ(director()->getRunningScene(), a);
  // Frame 12 brings A back after its timers' turn, so of the two frames stepped only frame 13 adds
  // a run. The journal agrees: A has an exit but no cleanup.
  EXPECT_EQ(timerRuns, runsCovered + 1) << "not cleaned up: its timer is back";
  EXPECT_EQ(journal.take(), (Lines{
                                "1 A onEnter",
                                "1 A onEnterTransitionDidFinish",
                                "2 A onExitTransitionDidStart",
                                "2 B onEnter",
                                "8 A onExit",
                                "8 B onEnterTransitionDidFinish",
                                "12 B onExitTransitionDidStart",
                                "12 B onExit",
                                "12 B cleanup",
                                "12 A onEnter",
                                "12 A onEnterTransitionDidFinish",
                                "12 B destroyed",
                            }));
}

TEST_F(TransitionTest, ASwitchDuringAFadeFinishesItFirst) {
  runScene(scene("A"));
  director()->replaceScene(TransitionFade::create(0.8f, scene("B")));
  // Frames 2 to 11, so 9 of the 48 updates have run when the next switch is asked for.
  step(10);
  director()->replaceScene(scene("C"));
  step();
  EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
  // Frame 12 does two switches in a row. The fade is first brought to its end, so that A exits and
  // B gets its finish hook, and only then does B leave for C. Without the first part B would exit
  // without ever having been told that it had arrived.
  EXPECT_EQ(journal.take(), (Lines{
                                "1 A onEnter",
                                "1 A onEnterTransitionDidFinish",
                                "2 A onExitTransitionDidStart",
                                "2 B onEnter",
                                "12 A onExit",
                                "12 A cleanup",
                                "12 B onEnterTransitionDidFinish",
                                "12 A destroyed",  // the fade lets go of it at its end
                                "12 B onExitTransitionDidStart",
                                "12 B onExit",
                                "12 B cleanup",
                                "12 C onEnter",
                                "12 C onEnterTransitionDidFinish",
                                "12 B destroyed",
                            }));
}

TEST_F(TransitionTest, FadeIntoAFadeFromTheFinishHook) {
  runScene(scene("A"));
  JournalScene* b = scene("B");
  // Asks for a new switch from inside the hook that ends the first one. Each fade takes 3 updates,
  // so the first runs from frame 2 to 5 and the second from 5 to 8.
  b->onDidFinish = [&] { director()->replaceScene(TransitionFade::create(0.05f, scene("C"))); };
  director()->replaceScene(TransitionFade::create(0.05f, b));
  // Frames 2 to 9, one more than needed, so that a stray hook after the second fade would show up.
  step(8);
  ASSERT_NE(director()->getRunningScene(), nullptr);
  EXPECT_EQ(journal.take(), (Lines{
                                "1 A onEnter",
                                "1 A onEnterTransitionDidFinish",
                                "2 A onExitTransitionDidStart",
                                "2 B onEnter",
                                "5 A onExit",
                                "5 A cleanup",
                                "5 B onEnterTransitionDidFinish",
                                "5 A destroyed",
                                "5 B onExitTransitionDidStart",  // the second fade starts in the same frame
                                "5 C onEnter",
                                "8 B onExit",
                                "8 B cleanup",
                                "8 C onEnterTransitionDidFinish",
                                "8 B destroyed",
                            }));
}

TEST_F(TransitionTest, FirstSceneThroughAFadeAndTeardownMidFade) {
  JournalScene* a = scene("A");
  director()->runWithScene(TransitionFade::create(0.5f, a));
  // With no scene before it the fade starts in frame 1 and ends in frame 31 after 30 updates. A is
  // the sole scene in the journal so far.
  step(31);
  EXPECT_EQ(director()->getRunningScene(), a);
  director()->replaceScene(TransitionFade::create(0.5f, scene("B")));
  // Frames 32 to 36, so the second fade is well short of its 30 updates.
  step(5);
  Director::resetInstance();  // mid-fade: both scenes leave with balanced hooks
  // The teardown steps no frame, so its lines all carry 36. A leaves first and B still gets its
  // finish hook before its exit, the same order as when a switch cuts a fade short. The scenes
  // write here while being destroyed, so the journal must still be alive.
  EXPECT_EQ(journal.take(), (Lines{
                                "1 A onEnter",
                                "31 A onEnterTransitionDidFinish",
                                "32 A onExitTransitionDidStart",
                                "32 B onEnter",
                                "36 A onExit",
                                "36 A cleanup",
                                "36 B onEnterTransitionDidFinish",
                                "36 A destroyed",
                                "36 B onExitTransitionDidStart",
                                "36 B onExit",
                                "36 B cleanup",
                                "36 B destroyed",
                            }));
}

TEST_F(TransitionTest, NoIncomingSceneIsRefused) {
  // No fade object comes back in this case, so a caller has to check the result before using it.
  EXPECT_EQ(TransitionFade::create(0.8f, nullptr), nullptr);
  EXPECT_TRUE(platform::log::contains("engine", "no incoming scene"));
}

}  // namespace

namespace {

TEST_F(TransitionTest, TapsDuringAFadeReachNoScene) {
  JournalScene* a = scene("A");
  runScene(a);
  JournalScene* b = scene("B");
  int taps = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    ++taps;
    return true;
  };
  // Registered with a priority and not with a scene node, so the listener outlives A's exit. A
  // missing tap can then be put down to the fade and not to a lost listener.
  director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
  carnival::test::tap(Vec2(10, 10));
  EXPECT_EQ(taps, 1);
  director()->replaceScene(TransitionFade::create(0.8f, b));
  step(10);
  carnival::test::tap(Vec2(10, 10));
  EXPECT_EQ(taps, 1) << "the fade holds touches off";
  // One second is 60 frames, more than the 39 updates the fade has left, so touches are on again
  // for the last tap.
  advance(1.0);
  carnival::test::tap(Vec2(10, 10));
  EXPECT_EQ(taps, 2);
}

}  // namespace
