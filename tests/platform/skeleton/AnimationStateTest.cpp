/*
 * Plays the animations wave and jump on a small skeleton and checks the resulting poses together
 * with the exact order of the reported events. The state's listener turns events into short texts
 * in a log, frame() advances and poses the skeleton, and take() hands out the texts since the last
 * take(). Tests therefore call take() before a step to drop events they don't care about. Expected
 * numbers rest on wave lasting one second, with the event step 1 between 0.1 and 0.3 and step 2
 * after 0.6.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "LogCapture.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"

using namespace skeleton;

namespace {

// Records what the listeners report as short texts, e.g. "start wave",
// "event step 1 0.5 left", "complete wave 2".
class AnimationStateTest : public test::HeroFixture {
 protected:
  // Without data both pointers stay null.
  void SetUp() override {
    HeroFixture::SetUp();
    if (!data) return;
    skeleton = std::make_unique<Skeleton>(*data);
    state = std::make_unique<AnimationState>(*data);
    state->setListener([this](const StateEvent& e) { log.push_back(describe(e)); });
  }
  // Skeleton and state were built from the data, so they go before the base class tears down. The
  // explicit reset also destroys the state while log, which its listener writes to, still exists;
  // by member order log would go first.
  void TearDown() override {
    state.reset();
    skeleton.reset();
    HeroFixture::TearDown();
  }
  // Gives type, animation name, then the loop count for a completion or the values for an event,
  // as in "complete wave 2" or "event wave step 1 0.5 left".
  static std::string describe(const StateEvent& e) {
    // Indexed by the value of StateEventType, so the order must follow that enum.
    static const char* const kNames[] = {"start", "interrupt", "end", "complete", "dispose", "event"};
    std::string text = kNames[static_cast<int>(e.type)];
    text += " " + e.entry->animation()->name();
    if (e.type == StateEventType::Complete) text += " " + std::to_string(e.loopCount);
    if (e.event) {
      char values[96];
      // %g prints 0.5 as "0.5" without trailing zeros, and snprintf cuts anything beyond 95
      // characters.
      snprintf(values, sizeof values, " %s %d %g %s", e.event->data->name.c_str(), e.event->intValue,
               e.event->floatValue, e.event->stringValue.c_str());
      text += values;
    }
    return text;
  }
  // One frame as the node runs it.
  void frame(float dt) {
    // The order matters: update moves the time, apply poses the bones at that time, and the world
    // transforms are then derived from the bones. The skeleton is not reset to its setup pose in
    // between.
    state->update(dt);
    state->apply(*skeleton);
    skeleton->updateWorldTransform();
  }
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    // The swap leaves log empty, so the next take() starts from nothing.
    taken.swap(log);
    return taken;
  }
  float armRotation() const { return skeleton->findBone("arm")->rotation; }

  std::unique_ptr<Skeleton> skeleton;
  std::unique_ptr<AnimationState> state;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// The times reached are 0.3, 0.6, 1.2 and 2.2. Step 1 falls into the first frame, nothing into the
// second, step 2 and the end at 1.0 into the third. The start is reported by setAnimation itself,
// before any frame.
TEST_F(AnimationStateTest, EventsFireInOrderWithTheirValues) {
  ASSERT_NE(state->setAnimation(0, "wave", false), nullptr);
  EXPECT_EQ(take(), Log{"start wave"});
  frame(0.3f);
  EXPECT_EQ(take(), Log{"event wave step 1 0.5 left"});
  frame(0.3f);
  EXPECT_EQ(take(), Log{});
  frame(0.6f);
  EXPECT_EQ(take(), (Log{"event wave step 2 0.5 right", "complete wave 1"}));
  frame(1);
  EXPECT_EQ(take(), Log{}) << "a finished entry completes once and holds its last pose";
  EXPECT_EQ(state->currentAnimationName(0), "wave");
}

TEST_F(AnimationStateTest, CompleteIsReportedOnEveryLoopWithItsCount) {
  state->setAnimation(0, "wave", true);
  take();
  // Ten steps of 0.25 make 2.5 seconds: two full loops and half of a third, which has passed step
  // 1 but not step 2. A quarter is exact in binary, so no rounding shifts a loop end.
  for (int i = 0; i < 10; ++i) frame(0.25f);
  EXPECT_EQ(take(), (Log{"event wave step 1 0.5 left", "event wave step 2 0.5 right", "complete wave 1",
                         "event wave step 1 0.5 left", "event wave step 2 0.5 right", "complete wave 2",
                         "event wave step 1 0.5 left"}));
  // The entry's time runs on across loops and is not wrapped to 0.5.
  EXPECT_FLOAT_EQ(state->getCurrent(0)->time(), 2.5f);
}

TEST_F(AnimationStateTest, UpdateOfZeroPosesAtOnce) {
  state->setAnimation(0, "jump", false);
  state->getCurrent(0)->setTime(1);
  // A step of 0 adds no time, so the pose comes from the time set above. Reading worldY also
  // relies on frame() updating the world transforms.
  frame(0);
  EXPECT_FLOAT_EQ(skeleton->findBone("hip")->worldY, 150);
  EXPECT_FLOAT_EQ(skeleton->findBone("hip")->scaleX, 1.5f);
  EXPECT_EQ(skeleton->drawOrder()[0]->data.name, "hat") << "the draw-order key moved the hat back";
  frame(1);
  EXPECT_EQ(skeleton->drawOrder()[0]->data.name, "body");
}

TEST_F(AnimationStateTest, PosesFollowTheCurves) {
  state->setAnimation(0, "wave", false);
  frame(0.25f);
  EXPECT_NEAR(armRotation(), 45, 1e-4) << "linear";
  // Now at 0.75. The arm reached 90 at 0.5 and stays there.
  frame(0.5f);
  EXPECT_NEAR(armRotation(), 90, 1e-4) << "stepped holds the key";
  EXPECT_EQ(skeleton->findSlot("hat")->attachment(), nullptr) << "the attachment key at 0.5 hides the hat";
  EXPECT_NEAR(skeleton->findSlot("hat")->color.r, 0.25f, 1e-4);

  state->setAnimation(0, "jump", false);
  // The new entry starts at 0, so this is its time 0.5, halfway from the hip's setup height of 100
  // to the 150 it has at time 1.
  frame(0.5f);
  EXPECT_NEAR(skeleton->findBone("hip")->y, 125, 1e-3) << "a symmetric Bezier passes the middle at the middle";
}

TEST_F(AnimationStateTest, AddedAnimationStartsAfterItsDelay) {
  state->setAnimation(0, "wave", false);
  // The delay counts from the start of wave. After two frames of 0.3 wave would be at 0.6, so jump
  // takes over at 0.5 and gets the remaining 0.1.
  TrackEntry* jump = state->addAnimation(0, "jump", false, 0.5f);
  ASSERT_NE(jump, nullptr);
  EXPECT_FLOAT_EQ(jump->delay(), 0.5f);
  take();
  frame(0.3f);
  EXPECT_EQ(state->currentAnimationName(0), "wave");
  frame(0.3f);
  EXPECT_EQ(state->currentAnimationName(0), "jump");
  EXPECT_EQ(state->getCurrent(0), jump);
  EXPECT_NEAR(jump->time(), 0.1f, 1e-5) << "the step is split at the hand-over";
  EXPECT_EQ(take(), (Log{"event wave step 1 0.5 left", "interrupt wave", "end wave", "dispose wave", "start jump"}));

  // Without a delay the next entry follows at the end of the previous one.
  state->setAnimation(0, "wave", false);
  // A delay of 0 is replaced by the length of wave, 1.0. At 1.1 wave has therefore completed
  // before it is interrupted, unlike in the first half.
  TrackEntry* again = state->addAnimation(0, "jump", true, 0);
  EXPECT_FLOAT_EQ(again->delay(), 1.0f);
  take();
  frame(0.9f);
  EXPECT_EQ(state->currentAnimationName(0), "wave");
  frame(0.2f);
  EXPECT_EQ(state->currentAnimationName(0), "jump");
  EXPECT_EQ(take(), (Log{"event wave step 1 0.5 left", "event wave step 2 0.5 right", "complete wave 1",
                         "interrupt wave", "end wave", "dispose wave", "start jump"}));
}

TEST_F(AnimationStateTest, AnimationAddedToAnIdleTrackWaitsItsDelay) {
  // With nothing to wait for, the entry becomes current at once but its time stays 0 until the
  // delay is over. After 0.4 + 0.35 = 0.75 seconds it is at 0.25, where the arm stands at 45.
  // Track 0 is counted although it is empty.
  TrackEntry* entry = state->addAnimation(1, "wave", false, 0.5f);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(state->trackCount(), 2);
  EXPECT_EQ(state->currentAnimationName(1), "wave");
  frame(0.4f);
  EXPECT_FLOAT_EQ(entry->time(), 0);
  frame(0.35f);
  EXPECT_NEAR(entry->time(), 0.25f, 1e-5);
  EXPECT_NEAR(armRotation(), 45, 1e-3);
}

TEST_F(AnimationStateTest, NegativeTimeScalePlaysBackwards) {
  TrackEntry* entry = state->setAnimation(0, "wave", false);
  // Starts at the end of wave, so the time runs 1, 0.5, 0.1 and then to the start. The arm turns
  // 180 degrees a second up to 0.5, which gives 18 at 0.1.
  entry->setTime(1);
  entry->setTimeScale(-1);
  take();
  frame(0.5f);
  EXPECT_FLOAT_EQ(entry->time(), 0.5f);
  EXPECT_NEAR(armRotation(), 90, 1e-4);
  EXPECT_EQ(take(), Log{"event wave step 2 0.5 right"});
  frame(0.4f);
  EXPECT_NEAR(armRotation(), 18, 1e-3);
  EXPECT_EQ(take(), Log{"event wave step 1 0.5 left"});
  frame(0.2f);
  EXPECT_EQ(take(), Log{"complete wave 1"}) << "reaching the start completes a backward pass";
  EXPECT_NEAR(armRotation(), 0, 1e-4);

  // The state's own scale multiplies, and 0 pauses.
  entry->setTimeScale(1);
  // The entry's scale is back at 1, so the state's scale alone decides: 0 keeps the time at 0 even
  // over five seconds, and -0.5 takes one second from 1 to 0.5.
  entry->setTime(0);
  state->setTimeScale(0);
  frame(5);
  EXPECT_FLOAT_EQ(entry->time(), 0);
  state->setTimeScale(-0.5f);
  entry->setTime(1);
  frame(1);
  EXPECT_FLOAT_EQ(entry->time(), 0.5f);
}

TEST_F(AnimationStateTest, EntryListenersRunBeforeTheStateListener) {
  TrackEntry* entry = state->setAnimation(0, "wave", false);
  take();
  // Set after setAnimation has returned, so this listener doesn't see the start. Each event passes
  // through both listeners before the next one is reported, and clearing a track gives end and
  // dispose without an interrupt.
  entry->setListener([this](const StateEvent& e) { log.push_back("entry " + describe(e)); });
  frame(0.3f);
  EXPECT_EQ(take(), (Log{"entry event wave step 1 0.5 left", "event wave step 1 0.5 left"}));
  state->clearTrack(0);
  EXPECT_EQ(take(), (Log{"entry end wave", "end wave", "entry dispose wave", "dispose wave"}));
  EXPECT_EQ(state->currentAnimationName(0), "");
  EXPECT_EQ(state->getCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, ListenersMayChangeAnimations) {
  // On every completion of wave, start jump; when jump starts, queue wave after it.
  state->setListener([this](const StateEvent& e) {
    // Logged before the state is changed, so the text of the completion comes ahead of those its
    // own reaction causes.
    log.push_back(describe(e));
    if (e.type == StateEventType::Complete && e.entry->animation()->name() == "wave")
      state->setAnimation(0, "jump", false);
    if (e.type == StateEventType::Start && e.entry->animation()->name() == "jump")
      state->addAnimation(0, "wave", false, 0.5f);
  });
  state->setAnimation(0, "wave", false);
  frame(1.1f);
  EXPECT_EQ(state->currentAnimationName(0), "jump");
  EXPECT_EQ(take(), (Log{"start wave", "event wave step 1 0.5 left", "event wave step 2 0.5 right", "complete wave 1",
                         "interrupt wave", "end wave", "dispose wave", "start jump"}));
  // 0.6 exceeds the queued delay of 0.5, so wave is current again.
  frame(0.6f);
  EXPECT_EQ(state->currentAnimationName(0), "wave");
  // Clearing everything from inside a listener is also safe.
  state->setListener([this](const StateEvent& e) {
    log.push_back(describe(e));
    // Step 1 removes the very entry that is reporting it. Its end and dispose still arrive, and
    // nothing remains on the track.
    if (e.type == StateEventType::Event) state->clearTracks();
  });
  take();
  frame(0.3f);
  EXPECT_EQ(take(), (Log{"event wave step 1 0.5 left", "end wave", "dispose wave"}));
  EXPECT_EQ(state->currentAnimationName(0), "");
}

// The queued jump never started, so it is reported with a dispose and nothing else, and ahead of
// the events of the entry that was playing.
TEST_F(AnimationStateTest, SetAnimationDisposesQueuedEntries) {
  state->setAnimation(0, "wave", false);
  state->addAnimation(0, "jump", false, 0);
  take();
  state->setAnimation(0, "jump", true);
  EXPECT_EQ(take(), (Log{"dispose jump", "interrupt wave", "end wave", "dispose wave", "start jump"}));
  EXPECT_TRUE(state->getCurrent(0)->loop());
  EXPECT_EQ(state->getCurrent(0)->next(), nullptr);
}

TEST_F(AnimationStateTest, MixCrossfadesBetweenAnimations) {
  // A mix belongs to an ordered pair. Jump to wave has none of its own and falls back to the
  // default of 0.1, and an unknown name is refused with false.
  EXPECT_TRUE(state->data().setMix("wave", "jump", 0.5f));
  EXPECT_FALSE(state->data().setMix("wave", "nothing", 0.5f));
  state->data().setDefaultMix(0.1f);
  EXPECT_FLOAT_EQ(state->data().getMix(data->findAnimation("jump"), data->findAnimation("wave")), 0.1f);

  state->setAnimation(0, "wave", false);
  frame(0.25f);
  take();
  TrackEntry* jump = state->setAnimation(0, "jump", false);
  EXPECT_FLOAT_EQ(jump->mixDuration(), 0.5f);
  EXPECT_NE(jump->mixingFrom(), nullptr);
  EXPECT_EQ(take(), (Log{"interrupt wave", "start jump"})) << "the faded entry ends when the mix does";

  // Halfway through the mix the hip is halfway between setup and jump's pose.
  state->update(0.25f);
  // Mixing starts from the pose the skeleton has, so the hip is put back to its setup height of
  // 100 first. The weight is 0.25 / 0.5 = 0.5.
  skeleton->setToSetupPose();
  state->apply(*skeleton);
  const float mixed = skeleton->findBone("hip")->y;
  // A second skeleton shows jump at 0.25 without any mix, as the reference for the half-weighted
  // height.
  Skeleton alone(*data);
  data->findAnimation("jump")->apply(alone, 0.25f, false, 1);
  EXPECT_NEAR(mixed, 100 + (alone.findBone("hip")->y - 100) * 0.5f, 1e-3);
  // Wave keeps advancing while it fades: 0.25 + 0.25 = 0.5, where the arm reaches 90.
  EXPECT_NEAR(armRotation(), 90, 1e-3) << "wave still poses the arm underneath";

  // 0.25 + 0.3 goes past the mix duration of 0.5, and the faded entry is let go.
  frame(0.3f);
  EXPECT_EQ(jump->mixingFrom(), nullptr);
  EXPECT_EQ(take(), (Log{"end wave", "dispose wave"}));
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksGiveNull) {
  EXPECT_EQ(state->setAnimation(0, "fly", false), nullptr);
  EXPECT_TRUE(platform::log::contains("skeleton", "Animation not found: fly"));
  EXPECT_EQ(state->addAnimation(0, "fly", false, 0), nullptr);
  EXPECT_EQ(state->setAnimation(-1, "wave", false), nullptr);
  // Valid tracks run from 0 to kMaxTracks - 1, so this is the first index too high.
  EXPECT_EQ(state->setAnimation(AnimationState::kMaxTracks, "wave", false), nullptr);
  EXPECT_EQ(state->currentAnimationName(7), "");
  EXPECT_EQ(state->getCurrent(-3), nullptr);
  state->clearTrack(9);
  // None of the refused calls reported an event, not even a start.
  EXPECT_EQ(take(), Log{});
}

}  // namespace
