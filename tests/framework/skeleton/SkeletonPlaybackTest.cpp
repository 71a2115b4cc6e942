// Playing, queueing, reversing and stopping animations by name, and what the
// node answers about them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "SkeletonFixture.h"
#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Timeline.h"

namespace carnival::test {
namespace {

using skeleton::TrackEntry;

using SkeletonPlaybackTest = SkeletonFixture;

TEST_F(SkeletonPlaybackTest, QueuedAnimationsPlayInTurnWithTheirEventsAndStartedNames) {
  VHSkeletonAnimation* hero = addHero();
  std::vector<std::string> seen;
  // The listener asks for the track's name while the start is being reported. It still gets the
  // previous animation, empty for the first one, so the node records the new name only after the
  // listener has run.
  hero->setStartListener([&](TrackEntry* entry) {
    seen.push_back("start " + entry->animation()->name() + " after '" + hero->getAnimationName(0) + "'");
  });
  hero->setEventListener([&](TrackEntry*, const skeleton::Event& event) {
    seen.push_back("event " + event.data->name + " " + std::to_string(event.intValue) + " " + event.stringValue);
  });
  hero->setCompleteListener([&](TrackEntry* entry, int) { seen.push_back("complete " + entry->animation()->name()); });

  EXPECT_EQ(hero->getAnimationName(0), "");
  ASSERT_NE(hero->playAnimation("wave", false, 0), nullptr);
  ASSERT_NE(hero->addAnimation("jump", false, 0, 0), nullptr);
  EXPECT_EQ(hero->getAnimationName(0), "wave");
  EXPECT_EQ(hero->getPlayingAnimationName(0), "wave");

  // Wave takes 1 s and jump follows with no delay, so 1.2 s ends 0.2 s into jump. That is past
  // both step events and wave's completion, but well short of jump's own at 2 s, which is why the
  // list has no "complete jump".
  advance(1.2);
  EXPECT_EQ(hero->getPlayingAnimationName(0), "jump");
  EXPECT_EQ(hero->getAnimationName(0), "jump");
  const std::vector<std::string> expected = {
      "start wave after ''", "event step 1 left", "event step 2 right", "complete wave", "start jump after 'wave'",
  };
  EXPECT_EQ(seen, expected);

  // Stopping empties the track, so the playing name goes and the track counts as completed, while
  // the name of the last started animation is kept apart and survives.
  hero->stopAnimation(0);
  EXPECT_EQ(hero->getPlayingAnimationName(0), "");
  EXPECT_EQ(hero->getAnimationName(0), "jump");  // the last one started
  EXPECT_TRUE(hero->isSkeletonAniCompleted(0));
}

TEST_F(SkeletonPlaybackTest, TracksAnswerLoopAndCompletionAndRefuseBadIndices) {
  VHSkeletonAnimation* hero = addHero();
  hero->playAnimation("wave", true, 1);
  hero->playAnimation("jump", false, 0);
  struct Case {
    int track;
    bool loop, completed;
  };
  // An unused track such as 2 and indices out of range such as -1 and 64 all answer alike: not
  // looping, completed and without a name. Code that waits for completion therefore does not wait
  // on a track where nothing plays.
  const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {-1, false, true}, {64, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(hero->isAnimationLoop(c.track), c.loop) << c.track;
    EXPECT_EQ(hero->isSkeletonAniCompleted(c.track), c.completed) << c.track;
    EXPECT_EQ(hero->getAnimationName(c.track).empty(), c.track != 0 && c.track != 1) << c.track;
  }
  EXPECT_EQ(hero->playAnimation("wave", false, -1), nullptr);
  EXPECT_EQ(hero->playAnimation("missing", false, 0), nullptr);

  // At 2.1 s jump has passed its 2 s. Wave has gone round twice, but its track time of 2.1 s is
  // compared with its length of 1 s, so a looping track reads as completed while it still plays.
  advance(2.1);
  EXPECT_TRUE(hero->isSkeletonAniCompleted(0));
  EXPECT_TRUE(hero->isSkeletonAniCompleted(1));  // a loop's time runs on past its end
  EXPECT_TRUE(hero->isAnimationLoop(1));
  hero->stopAllAnimation();
  EXPECT_FALSE(hero->isAnimationLoop(1));
}

TEST_F(SkeletonPlaybackTest, ReversePlayStartsJustBeforeTheEndAndRunsBackUntilPlayedForwardAgain) {
  VHSkeletonAnimation* hero = addHero();
  // The hat's alpha follows wave's colour keys: 1 at 0 s, 0 at 1 s.
  auto hatAlpha = [hero] { return hero->getSlotColor("hat").a; };

  TrackEntry* entry = hero->playAnimationReverse("wave", false);
  ASSERT_NE(entry, nullptr);
  // An alpha of 0.01 puts the start at 0.99 s, a hundredth before the end. The pose is already
  // there before any frame has run, and the arm has its 90° because that key lies at 0.5 s.
  EXPECT_NEAR(hatAlpha(), 0.01f, 1e-4f);
  EXPECT_NEAR(hero->findBone("arm")->rotation, 90.0f, 1e-4f);
  EXPECT_EQ(hero->getTimeScale(), -1.0f);

  step(6);  // 0.1 s backwards
  // Six frames of 1/60 s take the time from 0.99 s back to 0.89 s, where the alpha is 1 - 0.89 =
  // 0.11. The arm does not move, since 0.89 s is still after its key at 0.5 s.
  EXPECT_NEAR(hatAlpha(), 0.11f, 1e-3f);
  EXPECT_NEAR(hero->findBone("arm")->rotation, 90.0f, 1e-4f);

  // Reversing works through the node's time scale, which would stay at -1 for whatever plays next.
  // A forward play has to put it back to 1; 0.1 s later the alpha is 0.9.
  hero->playAnimation("wave", false, 0);
  EXPECT_EQ(hero->getTimeScale(), 1.0f);
  step(6);
  EXPECT_NEAR(hatAlpha(), 0.9f, 1e-3f);

  // An unknown name must fail without touching the time scale, or a mistyped reverse would turn
  // the running animation round.
  EXPECT_EQ(hero->playAnimationReverse("missing", false), nullptr);
  EXPECT_EQ(hero->getTimeScale(), 1.0f);
}

TEST_F(SkeletonPlaybackTest, PauseResumeAndSeek) {
  VHSkeletonAnimation* hero = addHero();
  TrackEntry* entry = hero->playAnimation("wave", false, 0);
  hero->pauseAllAnimation();
  step(10);
  EXPECT_EQ(entry->time(), 0.0f);
  // The node and the entry have separate speeds that multiply. The node now runs at 2 while the
  // paused entry stands still, and once the entry is resumed at 1, 15 frames give 0.25 s × 2 × 1 =
  // 0.5 s.
  hero->resumeAllAnimation(2);
  hero->pauseAnimation(entry);
  step(10);
  EXPECT_EQ(entry->time(), 0.0f);
  hero->resumeAnimation(entry, 1);
  step(15);
  EXPECT_NEAR(entry->time(), 0.5f, 1e-4f);  // 0.25 s at twice the speed
  // Seeking sets the entry's time at once; no frame is needed before it reads 0.1 s.
  hero->seekAnimation(entry, 0.1f);
  EXPECT_NEAR(entry->time(), 0.1f, 1e-6f);
  hero->pauseAnimation(nullptr);  // nothing
}

TEST_F(SkeletonPlaybackTest, MixesAreSetForEveryOrderedPairOfDifferentNames) {
  VHSkeletonAnimation* hero = addHero();
  // The name that appears twice pairs wave with itself, and such a pair must be skipped: the mix
  // from wave to wave stays 0 while both directions between wave and jump get 0.3.
  const char* names[] = {"wave", "jump", "wave"};
  hero->setAnimationMix(names, 3, 0.3f);
  // This refers to the state's own table, so the later calls show through it without fetching it
  // again.
  const skeleton::AnimationStateData& mixes = hero->getState()->data();
  const skeleton::Animation* wave = hero->getAnimation("wave");
  const skeleton::Animation* jump = hero->getAnimation("jump");
  EXPECT_FLOAT_EQ(mixes.getMix(wave, jump), 0.3f);
  EXPECT_FLOAT_EQ(mixes.getMix(jump, wave), 0.3f);
  EXPECT_FLOAT_EQ(mixes.getMix(wave, wave), 0.0f);

  // Naming two animations sets one direction only, so wave to jump keeps its 0.3. A null list or a
  // negative count then changes nothing, or that mix would read 1.
  hero->setAnimationMix("jump", "wave", 0.5f);
  EXPECT_FLOAT_EQ(mixes.getMix(jump, wave), 0.5f);
  hero->setAnimationMix(nullptr, 2, 1.0f);
  hero->setAnimationMix(names, -1, 1.0f);
  EXPECT_FLOAT_EQ(mixes.getMix(wave, jump), 0.3f);
}

TEST_F(SkeletonPlaybackTest, EventTimesByNameTextAndTimeline) {
  VHSkeletonAnimation* hero = addHero();
  EXPECT_NE(hero->getEvent("step"), nullptr);
  // Events are looked up among the event definitions; "jump" exists, but only as an animation.
  EXPECT_EQ(hero->getEvent("jump"), nullptr);
  EXPECT_EQ(hero->getAnimation("missing"), nullptr);
  struct Case {
    const char *animation, *event, *text;
    int timeline;
    float time;
  };
  // A null text accepts any key and gives the first, at 0.25 s, while "right" picks the one at
  // 0.75 s. Timeline -1 searches all of them; 99 and -2 name none, and whatever is not found
  // answers -1.
  const Case cases[] = {
      {"wave", "step", nullptr, -1, 0.25f}, {"wave", "step", "right", -1, 0.75f}, {"wave", "step", "left", -1, 0.25f},
      {"wave", "step", "up", -1, -1},       {"wave", "hop", nullptr, -1, -1},     {"jump", "step", nullptr, -1, -1},
      {"missing", "step", nullptr, -1, -1}, {"wave", "step", nullptr, 99, -1},    {"wave", "step", nullptr, -2, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hero->getAnimationEventTime(c.animation, c.event, c.text, c.timeline), c.time)
        << c.animation << " " << c.event << " " << (c.text ? c.text : "(null)") << " " << c.timeline;
  }
  // One timeline: only the event timeline has the keys.
  const auto& timelines = hero->getAnimation("wave")->timelines();
  for (size_t i = 0; i < timelines.size(); ++i) {
    const bool events = timelines[i]->type() == skeleton::TimelineType::Event;
    EXPECT_EQ(hero->getAnimationEventTime("wave", "step", "right", static_cast<int>(i)), events ? 0.75f : -1) << i;
  }
}

TEST_F(SkeletonPlaybackTest, SkinsAndSlotsSwitchThroughTheRuntimeNode) {
  VHSkeletonAnimation* hero = addHero();
  EXPECT_TRUE(hero->setSkin("girl"));
  // Both sides are looked up after the skin has changed, so the slot must show the attachment that
  // the node now resolves for that name.
  EXPECT_EQ(hero->findSlot("hat")->attachment(), hero->getAttachment("hat", "hat"));
  EXPECT_TRUE(hero->setAttachment("body", "cape"));
  EXPECT_EQ(hero->findSlot("body")->attachment()->name(), "cape");
  EXPECT_FALSE(hero->setSkin("alien"));
}

}  // namespace
}  // namespace carnival::test
