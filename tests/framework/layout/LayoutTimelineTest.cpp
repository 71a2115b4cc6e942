// Playing a 2.x layout's timeline under 1/60-s frames: whole and by section,
// once and looping, trimmed copies, targets and relative plays, durations,
// events once per pass, and inner actions of nested layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "framework/core/VHInnerActionFrame.h"

using namespace engine;
using layouttest::LayoutFixture;

namespace {

// Plays copies of one loaded layout's timeline frame by frame and checks where nodes stand, which
// actions still run and which events came through. SetUp loads main.json for each test and looks
// up the node that the position track drives. Tests that play start a copy through one of the play
// calls, advance it with step, one frame per count, and read the result. The copy runs as an
// action on the layout or on a given target, while the layout's own timeline is the source and
// does not run itself. Event tests pass recordEvents as the started callback, which fills events
// in firing order.
class LayoutTimelineTest : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    layout = load("main.json");
    // A fatal failure in SetUp keeps the test body from running, so the tests use layout without
    // checking it again.
    ASSERT_NE(layout, nullptr);
    hero = layout->getSubNode("hero");
  }

  // Hooks into the copy handed to the started callback, so the recording belongs to that one play.
  // The cast to EventFrame is unchecked and relies on the hook being given event frames. Both
  // lambdas hold this, so a copy must not fire once the fixture is gone.
  VHLayerJson::StartedCallback recordEvents() {
    return [this](VHActionTimeline* copy) {
      copy->setFrameEventCallFunc(
          [this](timeline::Frame* f) { events.push_back(static_cast<timeline::EventFrame*>(f)->getEvent()); });
    };
  }

  VHLayerJson2x* layout = nullptr;
  Node* hero = nullptr;
  std::vector<std::string> events;
};

TEST_F(LayoutTimelineTest, TheLayoutsOwnTimelineShowsFrameZeroAndNeverRuns) {
  VHActionTimeline* own = layout->getActionTimeline();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->getTag(), 32019);
  EXPECT_EQ(hero->getPosition(), Vec2(10, 0)) << "frame 0 replaces the file's position";
  EXPECT_EQ(layout->getNumberOfRunningActions(), 0u);
  // The track of the unknown property still takes a slot, index 5 of six, so code that walks the
  // tracks must cope with one that has no frames.
  EXPECT_EQ(own->getTimelines().size(), 6u);
  EXPECT_TRUE(own->getTimelines()[5]->getFrames().empty()) << "a track of an unknown property has no frames";
}

TEST_F(LayoutTimelineTest, DurationsInSeconds) {
  EXPECT_FLOAT_EQ(layout->getAnimationDuration(nullptr), 1.0f);
  EXPECT_FLOAT_EQ(layout->getAnimationDuration(""), 1.0f);
  EXPECT_FLOAT_EQ(layout->getAnimationDuration("intro"), 0.5f);
  EXPECT_FLOAT_EQ(layout->getAnimationDuration("missing"), 0);
  // The speed divides the length: a section of 30 frames lasts 0.5 s at speed 1 and 0.25 s at
  // speed 2.
  layout->getActionTimeline()->setTimeSpeed(2);
  EXPECT_FLOAT_EQ(layout->getAnimationDuration("outro"), 0.25f);
}

TEST_F(LayoutTimelineTest, PlaysEndWhenTheirDurationHasPassed) {
  struct Case {
    const char* section;  // null: the whole timeline
    bool onTarget;
    int steps;
    float endX;
  };
  // The x track runs from 10 at frame 0 to 40 at frame 30 and back to 10 at frame 60, which gives
  // each case its steps and endX.
  for (const Case& c : {Case{"intro", false, 30, 40}, Case{"outro", false, 30, 10}, Case{nullptr, false, 60, 10},
                        Case{"intro", true, 30, 40}}) {
    SCOPED_TRACE(std::string(c.section ? c.section : "whole") + (c.onTarget ? " on a target" : ""));
    Node* target = c.onTarget ? Node::create() : nullptr;
    if (target) layout->addChild(target);
    Node* driven = target ? target : hero;
    VHActionTimeline* copy = layout->playAnimation(c.section, true, false, target, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag(), 32019);
    EXPECT_NE(copy, layout->getActionTimeline());
    // Without a target the action sits on the layout, although the node it moves is hero.
    Node* runner = target ? target : static_cast<Node*>(layout);
    // Stops one frame short to catch a copy that ends early: after 29 steps of "intro" x is 39,
    // not yet 40.
    step(c.steps - 1);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 1u);
    EXPECT_NE(driven->getPositionX(), c.endX);
    step();
    EXPECT_FLOAT_EQ(driven->getPositionX(), c.endX);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 0u) << "a copy played to its end leaves its node";
    if (target) target->removeFromParent();
  }
}

TEST_F(LayoutTimelineTest, LoopingSectionFiresItsEventsOncePerPass) {
  VHActionTimeline* copy = layout->playAnimation("outro", true, true, nullptr, recordEvents());
  ASSERT_NE(copy, nullptr);
  step(90);  // three passes of 30 frames
  EXPECT_EQ(events, (std::vector<std::string>{"stomp", "stomp", "stomp"}));
  EXPECT_EQ(layout->getNumberOfRunningActions(), 1u);
  // "stomp" lies 15 frames into the 30-frame section, so 14 steps into the fourth pass it has not
  // fired again, and the next step brings it.
  step(14);
  EXPECT_EQ(events.size(), 3u);
  step();
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(LayoutTimelineTest, WholeTimelineLoopFiresEveryEventOncePerPass) {
  layout->playAllAnimation(true, true, nullptr, recordEvents());
  // Two passes of 60 frames, each giving "step" and then "stomp"; an event repeated at the wrap
  // would make the list longer.
  step(120);
  EXPECT_EQ(events, (std::vector<std::string>{"step", "stomp", "step", "stomp"}));
}

TEST_F(LayoutTimelineTest, StopFirstAndStopAllAnimation) {
  layout->playAnimation("intro", false, true, nullptr, nullptr);
  layout->playAnimation("intro", false, true, nullptr, nullptr);
  EXPECT_EQ(layout->getNumberOfRunningActions(), 2u) << "without stopFirst two copies run at once";
  // stopFirst clears both running copies, not just one: two go, one starts, one is left.
  layout->playAnimation("intro", true, true, nullptr, nullptr);
  EXPECT_EQ(layout->getNumberOfRunningActions(), 1u);

  Node* target = Node::create();
  layout->addChild(target);
  layout->playAnimation("intro", false, true, target, nullptr);
  layout->stopAllAnimation();
  EXPECT_EQ(layout->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(target->getNumberOfRunningActions(), 1u) << "a copy on another target is not stopped";
}

// At frame 30 the scale is a third of the way from 3 at frame 20 to 1 at frame 50, so 3 - 2 * 10 /
// 30, about 2.33. Trimming frames drops frame 50, which leaves nothing to move towards, and the
// scale holds at 3.
TEST_F(LayoutTimelineTest, TrimmedCopiesLeaveOtherTracksAndFramesOut) {
  Node* panel = layout->getSubNode("panel");
  Node* play = layout->getSubNode("play");
  struct Case {
    const char* how;
    VHActionTimeline* (VHLayerJson2x::*play)(const char*, bool, bool, Node*, const VHLayerJson::StartedCallback&);
    uint8_t panelOpacity;  // the alpha track has frames 40 and 60 only
    float playScale;       // scale frames 0, 20 and 50
  };
  const std::vector<Case> cases = {
      {"whole section", &VHLayerJson2x::playAnimation, 0, 3 - 2.0f * 10 / 30},
      {"tracks only", &VHLayerJson2x::playAnimationOnly, 77, 3 - 2.0f * 10 / 30},
      {"frames only", &VHLayerJson2x::playAnimationFramesOnly, 77, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // 77 is a value the timeline does not give at frame 30, so finding it afterwards proves the
    // alpha track was left out. It must be set before each play, since the untrimmed copy pulls
    // the opacity to 0.
    panel->setOpacity(77);
    VHActionTimeline* copy = (layout->*c.play)("intro", true, false, nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    step(30);
    EXPECT_EQ(panel->getOpacity(), c.panelOpacity);
    EXPECT_NEAR(play->getScaleX(), c.playScale, 1e-4);
  }
}

TEST_F(LayoutTimelineTest, ATargetTakesEveryTrack) {
  Node* target = Node::create();
  layout->addChild(target);
  VHActionTimeline* copy = layout->playAllAnimation(true, false, target, nullptr);
  ASSERT_NE(copy, nullptr);
  // Tracks made for different nodes all land on the one target, so at frame 20 it shows both the
  // scale of "play" and the position of hero.
  for (const auto& track : copy->getTimelines()) EXPECT_EQ(track->getNode(), target);
  step(20);
  EXPECT_FLOAT_EQ(target->getScaleX(), 3);
  EXPECT_FLOAT_EQ(target->getPositionX(), 30);
}

TEST_F(LayoutTimelineTest, RelativePlayMovesFromTheTargetsPosition) {
  Node* target = Node::create();
  target->setPosition(100, 100);
  layout->addChild(target);
  // The track's values are added to the position held when play starts: 100 + 10 at frame 0, 100 +
  // 40 at frame 30. The frames are shifted in the copy, so the layout's own track must keep its
  // three.
  ASSERT_NE(layout->playAnimationRelative(target, "intro", true, false, nullptr), nullptr);
  EXPECT_EQ(target->getPosition(), Vec2(110, 100));
  step(30);
  EXPECT_EQ(target->getPosition(), Vec2(140, 100));
  EXPECT_FLOAT_EQ(layout->getActionTimeline()->getTimelines()[0]->getFrames().size(), 3) << "the layout's own";
  EXPECT_EQ(hero->getPosition(), Vec2(10, 0)) << "the layout's nodes stay put";
}

TEST_F(LayoutTimelineTest, OuterTracksDoNotReachIntoNestedLayouts) {
  VHLayerJson* nested = layout->getSubLayerJson("nested");
  Node* inner = nested->getSubNode("inner");  // carries the outer hero's tag 7
  inner->setPosition(5, 5);
  layout->playAllAnimation(true, false, nullptr, nullptr);
  // At frame 30 hero stands at 40, so a lookup by tag that went into the nested layout would have
  // moved inner there too.
  step(30);
  EXPECT_EQ(inner->getPosition(), Vec2(5, 5));
}

TEST_F(LayoutTimelineTest, LoopingOuterTimelineKeepsOneInnerCopyOnTheNestedLayout) {
  VHLayerJson* nested = layout->getSubLayerJson("nested");
  Node* wheel = nested->getSubNode("wheel");
  VHActionTimeline* copy = layout->playAllAnimation(true, true, nullptr, nullptr);
  ASSERT_NE(copy, nullptr);
  step(50);
  ASSERT_EQ(nested->getNumberOfRunningActions(), 1u);
  auto* inner = dynamic_cast<VHActionTimeline*>(nested->getActionByTag(32019));
  ASSERT_NE(inner, nullptr);
  // "spin" is 30 frames, cut so that it ends with the outer timeline.
  EXPECT_EQ(inner->getStartFrame(), 0);
  // The inner action starts at outer frame 50 of 60, which leaves 10 of its 30 frames.
  EXPECT_EQ(inner->getEndFrame(), 10);
  step(5);
  EXPECT_FLOAT_EQ(wheel->getRotationSkewX(), 15);
  // 180 steps are a whole number of 60-frame passes, so the outer timeline is at frame 55 again,
  // with the inner copy restarted but not doubled.
  step(180);  // three more passes of the outer timeline
  EXPECT_EQ(nested->getNumberOfRunningActions(), 1u);
}

TEST_F(LayoutTimelineTest, ALayoutWithoutTimelinePlaysNothing) {
  VHLayerJson2x* still = load("still.json");
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->getActionTimeline(), nullptr);
  EXPECT_EQ(still->playAllAnimation(true, true, nullptr, nullptr), nullptr);
  EXPECT_EQ(still->playAnimation("any", true, true, nullptr, nullptr), nullptr);
  EXPECT_EQ(still->playAnimationRelative(still, nullptr, true, true, nullptr), nullptr);
  EXPECT_FLOAT_EQ(still->getAnimationDuration(""), 0);
}

// An unknown name is not an error: the caller gets a copy and the started callback runs, but the
// copy leaves the layout within one step and hero keeps its frame 0 position.
TEST_F(LayoutTimelineTest, UnknownSectionStartsACopyThatPlaysNothing) {
  bool started = false;
  VHActionTimeline* copy =
      layout->playAnimation("nope", true, false, nullptr, [&](VHActionTimeline*) { started = true; });
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(started);
  step();
  EXPECT_EQ(layout->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(hero->getPosition(), Vec2(10, 0));
}

}  // namespace
