// The framework's instant actions and the random delay, run in sequences
// on the engine's action manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "MixinFixture.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "framework/core/VHActionDelayTimeRandom.h"
#include "framework/core/VHActionHide.h"
#include "framework/core/VHActionSetEnabled.h"
#include "framework/core/VHActionSetUserTag.h"
#include "framework/core/VHActionSetZOrder.h"
#include "framework/core/VHActionShow.h"
#include "framework/core/VHActionStopEffect.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Vec2;

using InstantActionTest = MixinFixture;

// The hide sits between two timed actions, so it has to fire at its own place in the sequence. The
// runner is the action's target and must stay visible, because the node given to create is the one
// that is hidden.
TEST_F(InstantActionTest, HideActsOnItsOwnNodeWhateverNodeRunsTheSequence) {
  TouchNode* runner = addTouchNode(Vec2());
  TouchNode* other = addTouchNode(Vec2(300, 0));
  runner->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, Vec2(50, 0)), VHActionHide::create(other),
                                             engine::FadeOut::create(0.5f)));
  // After 30 frames the half-second move has not had its last update. The 31st frame ends it and
  // runs the hide in that same frame.
  step(30);
  EXPECT_TRUE(other->isVisible());
  step();
  EXPECT_FALSE(other->isVisible());
  EXPECT_TRUE(runner->isVisible());
}

TEST_F(InstantActionTest, ShownOrHiddenNodeMayGoAwayBeforeTheSequenceReachesIt) {
  TouchNode* runner = addTouchNode(Vec2());
  TouchNode* other = addTouchNode(Vec2(300, 0));
  runner->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), VHActionHide::create(other),
                                             VHActionShow::create(other)));
  // The removal comes while the delay is still running, so both actions reach their turn with a
  // node that has already left the scene. The 20 frames below outlast the 0.2 s delay, which is 12
  // frames at 60 a second.
  other->removeFromParent();
  step(20);  // under ASan a freed node would be reported here
  EXPECT_EQ(runner->getNumberOfRunningActions(), 0u);
}

// Each case runs three times on fresh nodes: variant 0 is the action itself, 1 its clone and 2 its
// reverse. The clone must give the forward result, the reverse the one in `reversed`.
TEST_F(InstantActionTest, EachActionItsCloneAndItsReverseDoRealWork) {
  struct Case {
    const char* what;
    std::function<engine::FiniteTimeAction*(TouchNode* other)> make;
    // What running it did to the target and the other node.
    std::function<std::string(TouchNode* target, TouchNode* other)> effect;
    const char* forward;
    // Show and hide swap and enabled flips back, but z-order and user tag have no opposite value,
    // so their reverse sets the same value again.
    const char* reversed;
  };
  auto visibility = [](TouchNode*, TouchNode* o) { return std::string(o->isVisible() ? "shown" : "hidden"); };
  const Case cases[] = {
      {"show", [](TouchNode* o) { return VHActionShow::create(o); }, visibility, "shown", "hidden"},
      {"hide", [](TouchNode* o) { return VHActionHide::create(o); }, visibility, "hidden", "shown"},
      {"z-order", [](TouchNode*) { return VHActionSetZOrder::create(6); },
       [](TouchNode* t, TouchNode*) { return std::to_string(t->getLocalZOrder()); }, "6", "6"},
      {"enabled", [](TouchNode*) { return VHActionSetEnabled::create(false, true); },
       [](TouchNode* t, TouchNode* o) {
         // Target first, then its child: "off/off" means that the recursive flag took effect as
         // well.
         return std::string(t->isEnabled() ? "on" : "off") + (o->isEnabled() ? "/on" : "/off");
       },
       "off/off", "on/on"},
      {"user tag", [](TouchNode*) { return VHActionSetUserTag::create(2.5f); },
       [](TouchNode* t, TouchNode*) { return std::to_string(t->getUserTag()); }, "2.500000", "2.500000"},
  };
  for (const Case& c : cases) {
    for (int variant = 0; variant < 3; ++variant) {
      TouchNode* target = addTouchNode(Vec2());
      // The child is also the node that show and hide are built for, so one pair of nodes serves
      // every case.
      TouchNode* other = addTouchNode(Vec2(), target);  // a mixin child, for the recursive cases
      // For "hide", the forward run starts with the node shown and the reversed run with it
      // hidden. For "show" it is the other way round. Without this an action that did nothing
      // could pass.
      bool reversed = variant == 2;
      // Start from the opposite of what the run should give.
      other->setVisible((std::string(c.forward) == "hidden") != reversed);
      // Nodes start enabled, which would hide a reverse that does nothing, so both are switched
      // off first.
      if (reversed) target->setEnabled(false, true);
      engine::FiniteTimeAction* action = c.make(other);
      // In variants 1 and 2 the original is never run, so the clone and the reverse cannot lean on
      // anything set up by running it.
      engine::FiniteTimeAction* run = variant == 0 ? action : variant == 1 ? action->clone() : action->reverse();
      ASSERT_NE(run, nullptr) << c.what << " " << variant;
      target->runAction(run);
      // One frame is enough, since none of these actions takes time.
      step();
      EXPECT_EQ(c.effect(target, other), variant == 2 ? c.reversed : c.forward) << c.what << " " << variant;
      // Takes the child along too, so no state passes to the next variant.
      target->removeFromParent();
    }
  }
}

// A plain node has no enabled switch or user tag to set, and show and hide are given no node at
// all. All four must pass without effect, and above all must not hide or change the node that runs
// them.
TEST_F(InstantActionTest, MixinActionsLeaveNodesWithoutTheMixinAlone) {
  Node* plain = Node::create();
  scene()->addChild(plain);
  plain->runAction(engine::Sequence::create(VHActionSetEnabled::create(false, true), VHActionSetUserTag::create(3),
                                            VHActionShow::create(nullptr), VHActionHide::create(nullptr)));
  step(2);
  EXPECT_TRUE(plain->isVisible());
  // Zero running actions shows that the sequence went through to its end and did not stop at an
  // action it could not apply.
  EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(InstantActionTest, StopEffectStopsTheSoundWithItsId) {
  // The id is an int here and the action takes an unsigned, hence the cast below. The check for
  // the invalid id has to come first, or the cast would turn it into some other number.
  int id = engine::AudioEngine::play2d("tests/fixtures/framework/tick.wav");
  ASSERT_NE(id, engine::AudioEngine::INVALID_AUDIO_ID);
  TouchNode* node = addTouchNode(Vec2());
  node->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.1f), VHActionStopEffect::create(static_cast<unsigned>(id))));
  // The 0.1 s delay is 6 frames: after 3 the sound still plays, after 8 the stop has run.
  step(3);
  EXPECT_EQ(engine::AudioEngine::getState(id), engine::AudioEngine::AudioState::PLAYING);
  step(5);
  // ERROR is what the audio engine reports for an id it no longer knows, so here it means stopped
  // and not failed.
  EXPECT_EQ(engine::AudioEngine::getState(id), engine::AudioEngine::AudioState::ERROR);
  engine::AudioEngine::end();
}

TEST_F(InstantActionTest, ARandomDelayIsDrawnAnewOnEveryRound) {
  // A fixed seed makes the same delays come up on each run of the test.
  std::srand(7);
  TouchNode* node = addTouchNode(Vec2());
  std::vector<uint64_t> calls;
  node->runAction(engine::RepeatForever::create(engine::Sequence::create(
      VHActionDelayTimeRandom::create(1, 2), engine::CallFunc::create([&] { calls.push_back(frame()); }))));
  // Even if each delay came out near its 2 s limit, 20 s would hold about ten rounds.
  advance(20);
  ASSERT_GE(calls.size(), 10u);
  std::set<uint64_t> gaps;
  for (size_t i = 1; i < calls.size(); ++i) {
    // Gaps are counted in frames, at 60 to the second, so a delay of 1 to 2 s must give 60 to 120.
    uint64_t gap = calls[i] - calls[i - 1];
    EXPECT_GE(gap, 60u);
    EXPECT_LE(gap, 120u);
    gaps.insert(gap);
  }
  // A duration drawn once and kept for all rounds would repeat the same gap, so more than one
  // value is wanted.
  EXPECT_GT(gaps.size(), 1u);
}

TEST_F(InstantActionTest, RandomDelaysStayInTheirRangeAndCopyAsPlainDelays) {
  std::srand(11);
  struct Case {
    float minimum, maximum, low, high;
  };
  // Equal bounds give exactly that value. With the bounds swapped, {2, 1} yields 2 up to just
  // under 3: the result never drops below the first argument, even though the second is smaller.
  const Case cases[] = {{1, 2, 1, 1.9999f}, {0.5f, 0.5f, 0.5f, 0.5f}, {2, 1, 2, 2.9999f}};
  for (const Case& c : cases) {
    VHActionDelayTimeRandom* delay = VHActionDelayTimeRandom::create(c.minimum, c.maximum);
    for (int i = 0; i < 50; ++i) {
      float d = delay->getNewDuration();
      EXPECT_GE(d, c.low);
      EXPECT_LE(d, c.high + 1e-5f);
    }
    // The clone is a plain delay that keeps the duration held at the time of copying. It will not
    // draw a new one, unlike the action it came from.
    engine::DelayTime* copy = delay->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<VHActionDelayTimeRandom*>(copy), nullptr);
    EXPECT_EQ(copy->getDuration(), delay->getDuration());
    EXPECT_EQ(delay->reverse()->getDuration(), delay->getDuration());
  }
}

}  // namespace
}  // namespace carnival::test
