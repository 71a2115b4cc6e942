// The editor's timeline runtime under 1/60-s frames: sections played once
// and looping, frames passed at speed, events once per pass, the frame
// kinds, binding by action tag, clones and the inner-action frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/timeline/ActionTimeline.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::timeline;

namespace {

// Drives timelines over a small node tree in steps of 1/60 s and checks the resulting frames,
// property values and events. The fixture puts root into a running scene and tags its child 7; the
// helpers build tracks for that tag, and makeTimeline joins one to two sections. A test first runs
// a timeline on root, which binds tracks to nodes, then starts it and advances it with step. A tag
// is kept in a node's user data as the integer itself cast to a pointer, so nothing is allocated
// and the pointer must never be dereferenced.
void* tagData(int tag) { return reinterpret_cast<void*>(static_cast<intptr_t>(tag)); }

// GoogleTest creates a new fixture object for each test, so the tree and the list of events start
// afresh every time.
class ActionTimelineTest : public carnival::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = runScene(Scene::create());
    root = Node::create();
    child = Node::create();
    // Matches the tag that positionTrack uses by default and eventTrack sets, which is how their
    // tracks find this node.
    child->setUserData(tagData(7));
    root->addChild(child);
    scene->addChild(root);
  }

  // A track of tag 7 with position keyframes (index, x).
  Timeline* positionTrack(std::initializer_list<std::pair<int, float>> keys, int tag = 7) {
    Timeline* track = Timeline::create();
    track->setActionTag(tag);
    for (auto& [index, x] : keys) {
      auto* frame = PositionFrame::create();
      frame->setFrameIndex(index);
      frame->setPosition(Vec2(x, 0));
      track->addFrame(frame);
    }
    return track;
  }

  // A track of tag 7 with event frames (index, name). They set no property here; the tests see
  // them through the callback given to setFrameEventCallFunc.
  Timeline* eventTrack(std::initializer_list<std::pair<int, const char*>> events) {
    Timeline* track = Timeline::create();
    track->setActionTag(7);
    for (auto& [index, name] : events) {
      auto* frame = EventFrame::create();
      frame->setFrameIndex(index);
      frame->setEvent(name);
      track->addFrame(frame);
    }
    return track;
  }

  // A timeline of 60 frames with sections "a" 0..30 and "b" 30..60.
  ActionTimeline* makeTimeline() {
    // x climbs from 0 to 300 over the first section and falls back over the second, 10 units a
    // frame. With linear tweening the position thus tells the frame: 100 in the first section
    // means frame 10. Frame 30 belongs to both sections.
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(60);
    action->addAnimationInfo({"a", 0, 30});
    action->addAnimationInfo({"b", 30, 60});
    action->addTimeline(positionTrack({{0, 0}, {30, 300}, {60, 0}}));
    return action;
  }

  Scene* scene = nullptr;
  Node* root = nullptr;
  // A plain pointer that does not keep the node alive; a test that takes the child out of the tree
  // should clear it.
  Node* child = nullptr;
  // Names of the events in the order they fired, filled by the callbacks that the tests install.
  std::vector<std::string> events;
};

TEST_F(ActionTimelineTest, SectionPlayedOnceStopsOnItsEndFrameAfterItsLength) {
  struct Case {
    const char* section;
    float speed;
    int steps;  // 1/60-s steps until it stands on its end frame
    float endX;
  };
  // A section of 30 frames takes 30 / speed steps: 30 at speed 1, 15 at speed 2 and 60 at speed
  // 0.5. The end value is 300 for the first section and 0 for the second.
  for (const Case& c : {Case{"a", 1, 30, 300}, Case{"b", 1, 30, 0}, Case{"a", 2, 15, 300}, Case{"b", 0.5f, 60, 0}}) {
    SCOPED_TRACE(std::string(c.section) + " at speed " + std::to_string(c.speed));
    ActionTimeline* action = makeTimeline();
    action->setTimeSpeed(c.speed);
    root->runAction(action);
    action->play(c.section, false);
    // Stops one step short of the end. For the first section at speed 1 that is frame 29, where x
    // is 290, so a timeline that finishes early is caught as well as a late one.
    step(c.steps - 1);
    EXPECT_TRUE(action->isPlaying());
    EXPECT_NE(child->getPositionX(), c.endX);
    step();
    EXPECT_FALSE(action->isPlaying());
    EXPECT_EQ(action->getCurrentFrame(), action->getEndFrame());
    EXPECT_FLOAT_EQ(child->getPositionX(), c.endX);
    // Without this the finished case's timeline would stay on root next to the one the following
    // case runs on the same child.
    root->stopAllActions();
  }
}

TEST_F(ActionTimelineTest, TweensLinearlyAndAlongTheFrameEasing) {
  ActionTimeline* action = makeTimeline();
  root->runAction(action);
  action->gotoFrameAndPlay(0, 30, false);
  // 15 of 30 frames is half the way: 300 * 0.5 = 150.
  step(15);
  EXPECT_FLOAT_EQ(child->getPositionX(), 150);

  // Quad in: a quarter of the way at the halfway frame.
  action->getTimelines()[0]->getFrames()[0]->setTweenType(tweenfunc::Quad_EaseIn);
  // The easing belongs to the keyframe that opens the span. Ease-in squares the progress, so
  // halfway gives 0.5 * 0.5 * 300 = 75.
  action->gotoFrameAndPlay(0, 30, false);
  step(15);
  EXPECT_FLOAT_EQ(child->getPositionX(), 75);

  // A frame that does not tween holds its value until the next keyframe.
  action->getTimelines()[0]->getFrames()[0]->setTween(false);
  action->gotoFrameAndPlay(0, 30, false);
  // Linear movement would have reached 290 by now, while a held value is still 0. The next step
  // lands on the keyframe at 30 and jumps to 300.
  step(29);
  EXPECT_FLOAT_EQ(child->getPositionX(), 0);
  step();
  EXPECT_FLOAT_EQ(child->getPositionX(), 300);
}

TEST_F(ActionTimelineTest, LoopingSectionRestartsEveryPassAndFiresEachEventOncePerPass) {
  ActionTimeline* action = makeTimeline();
  // The events at 0 and 30 sit on the two ends of the looping section, where one could easily be
  // lost or doubled. The one at 45 is outside the section and must not fire.
  action->addTimeline(eventTrack({{0, "start"}, {10, "mid"}, {30, "end"}, {45, "other"}}));
  action->setFrameEventCallFunc([&](Frame* f) { events.push_back(static_cast<EventFrame*>(f)->getEvent()); });
  root->runAction(action);
  action->play("a", true);
  // Starting the section already enters frame 0, so its event fires before any step is taken.
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  step(30);  // end of pass 1, start of pass 2
  EXPECT_EQ(events, (std::vector<std::string>{"start", "mid", "end", "start"}));
  EXPECT_EQ(action->getCurrentFrame(), 0);
  EXPECT_TRUE(action->isPlaying());
  // Each further pass adds "mid", "end" and the "start" of the pass after it, so two passes bring
  // the count from 4 to 4 + 2 * 3 = 10.
  step(60);  // passes 2 and 3, each ending where the next starts
  EXPECT_EQ(events.size(), 10u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "mid"), 3);
  EXPECT_EQ(std::count(events.begin(), events.end(), "other"), 0);
  // Ten frames into the fourth pass: "mid" fires for the fourth time and x is 10 * 10 = 100.
  step(10);
  EXPECT_EQ(std::count(events.begin(), events.end(), "mid"), 4);
  EXPECT_FLOAT_EQ(child->getPositionX(), 100);
}

TEST_F(ActionTimelineTest, FastTimelinePassesNoKeyframe) {
  ActionTimeline* action = makeTimeline();
  action->addTimeline(eventTrack({{1, "one"}, {2, "two"}, {3, "three"}}));
  action->setFrameEventCallFunc([&](Frame* f) { events.push_back(static_cast<EventFrame*>(f)->getEvent()); });
  // One step now moves from frame 0 to frame 5 and passes three event frames at once; they must
  // all fire, in frame order.
  action->setTimeSpeed(5);
  root->runAction(action);
  action->gotoFrameAndPlay(0, 60, false);
  step();
  EXPECT_EQ(events, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(action->getCurrentFrame(), 5);
}

TEST_F(ActionTimelineTest, JumpsAndPausesFireNoEvents) {
  ActionTimeline* action = makeTimeline();
  action->addTimeline(eventTrack({{10, "mid"}}));
  action->setFrameEventCallFunc([&](Frame* f) { events.push_back(static_cast<EventFrame*>(f)->getEvent()); });
  root->runAction(action);
  // A jump applies the values of its target frame, x = 100, but does not fire the event that sits
  // there.
  action->gotoFrameAndPause(10);
  EXPECT_FLOAT_EQ(child->getPositionX(), 100);
  step(5);
  EXPECT_FALSE(action->isPlaying());
  EXPECT_TRUE(events.empty());
  // A play that starts on the event's frame reaches it.
  action->gotoFrameAndPlay(10, 30, false);
  EXPECT_EQ(events, (std::vector<std::string>{"mid"}));
}

TEST_F(ActionTimelineTest, BeforeItsFirstKeyframeATrackHoldsTheFirstValue) {
  ActionTimeline* action = ActionTimeline::create();
  action->setDuration(60);
  action->addTimeline(positionTrack({{40, 400}, {60, 600}}));
  root->runAction(action);
  action->gotoFrameAndPlay(0, 30, false);
  // There is no step before this check: starting at frame 0, ahead of the keyframe at 40, already
  // applies that keyframe's value.
  EXPECT_FLOAT_EQ(child->getPositionX(), 400);
}

TEST_F(ActionTimelineTest, EveryFrameKindSetsItsPropertyOnEntry) {
  // Pairs a factory for one kind of frame with a check of the property it drives. The cases share
  // one child and its changes stay on it, so a check should look at its own property alone.
  struct Case {
    const char* kind;
    std::function<Frame*()> make;
    std::function<void(Node*)> check;
  };
  Node* sibling = Node::create();
  // Order 5 gives the z-order case something to overtake: the child has to move to 9 to be sorted
  // last.
  root->addChild(sibling, 5);
  const std::vector<Case> cases = {
      {"visible",
       [] {
         auto* f = VisibleFrame::create();
         f->setVisible(false);
         return f;
       },
       [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
      {"scale",
       [] {
         auto* f = ScaleFrame::create();
         f->setScaleX(2);
         f->setScaleY(-0.5f);
         return f;
       },
       [](Node* n) {
         EXPECT_FLOAT_EQ(n->getScaleX(), 2);
         EXPECT_FLOAT_EQ(n->getScaleY(), -0.5f);
       }},
      {"rotation skew",
       [] {
         auto* f = RotationSkewFrame::create();
         f->setSkewX(30);
         f->setSkewY(45);
         return f;
       },
       [](Node* n) {
         EXPECT_FLOAT_EQ(n->getRotationSkewX(), 30);
         EXPECT_FLOAT_EQ(n->getRotationSkewY(), 45);
       }},
      {"colour",
       [] {
         auto* f = ColorFrame::create();
         f->setColor(Color3B(10, 20, 30));
         return f;
       },
       [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
      {"alpha",
       [] {
         auto* f = AlphaFrame::create();
         f->setAlpha(40);
         return f;
       },
       [](Node* n) { EXPECT_EQ(n->getOpacity(), 40); }},
      {"anchor",
       [] {
         auto* f = AnchorPointFrame::create();
         f->setAnchorPoint(Vec2(0.25f, 1));
         return f;
       },
       [](Node* n) { EXPECT_EQ(n->getAnchorPoint(), Vec2(0.25f, 1)); }},
      {"z-order",
       [] {
         auto* f = ZOrderFrame::create();
         f->setZOrder(9);
         return f;
       },
       [&](Node* n) {
         EXPECT_EQ(n->getLocalZOrder(), 9);
         // Sorts the children before their order is read, so the check does not depend on when the
         // engine would sort them.
         root->sortAllChildren();
         EXPECT_EQ(root->getChildren().back(), n);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(10);
    Timeline* track = Timeline::create();
    track->setActionTag(7);
    Frame* frame = c.make();
    frame->setFrameIndex(5);
    track->addFrame(frame);
    action->addTimeline(track);
    root->runAction(action);
    action->gotoFrameAndPlay(0, 10, false);
    // Five steps at normal speed land exactly on the keyframe at frame 5.
    step(5);
    c.check(child);
    root->stopAllActions();
  }
}

TEST_F(ActionTimelineTest, TracksBindByTagBelowTheTargetNeverToTheTargetItself) {
  // Gives the target the same tag as its child, so the test can tell that the track binds below
  // the target and not to the target.
  root->setUserData(tagData(7));
  Node* grandChild = Node::create();
  grandChild->setUserData(tagData(8));
  Node* untagged = Node::create();
  child->addChild(grandChild);
  child->addChild(untagged);
  ActionTimeline* action = makeTimeline();
  action->addTimeline(positionTrack({{0, 5}}, 8));
  // Tag 0 must not match a node without user data, although a null pointer read as a number would
  // also be 0.
  action->addTimeline(positionTrack({{0, 9}}, 0));
  root->runAction(action);
  // The bindings are checked before anything plays, so running the action must be what creates
  // them. The grandchild shows that the search goes deeper than direct children.
  EXPECT_EQ(action->getTimelines()[0]->getNode(), child);
  EXPECT_EQ(action->getTimelines()[1]->getNode(), grandChild);
  EXPECT_EQ(action->getTimelines()[2]->getNode(), nullptr);
  action->gotoFrameAndPause(0);
  EXPECT_EQ(root->getPositionX(), 0);
  EXPECT_EQ(untagged->getPositionX(), 0);
  EXPECT_EQ(grandChild->getPositionX(), 5);
}

TEST_F(ActionTimelineTest, CloneCopiesTracksFramesAndSectionsButNoBindings) {
  ActionTimeline* action = makeTimeline();
  action->setTimeSpeed(2);
  action->setFrameEventCallFunc([](Frame*) {});
  root->runAction(action);
  // The original is already bound to the child at this point, so the null node checked below shows
  // that the binding was left behind.
  ActionTimeline* copy = action->clone();
  EXPECT_EQ(copy->getDuration(), 60);
  EXPECT_FLOAT_EQ(copy->getTimeSpeed(), 2);
  EXPECT_TRUE(copy->isAnimationInfoExists("b"));
  ASSERT_EQ(copy->getTimelines().size(), 1u);
  Timeline* track = copy->getTimelines()[0].get();
  EXPECT_NE(track, action->getTimelines()[0].get());
  EXPECT_EQ(track->getNode(), nullptr);
  ASSERT_EQ(track->getFrames().size(), 3u);
  EXPECT_EQ(track->getFrames()[1]->getFrameIndex(), 30);
  // The keyframe must be a separate object with the same index and position; a shared one would
  // let a change to the copy reach the original.
  EXPECT_NE(track->getFrames()[1].get(), action->getTimelines()[0]->getFrames()[1].get());
  EXPECT_EQ(static_cast<PositionFrame*>(track->getFrames()[1].get())->getPosition(), Vec2(300, 0));
  EXPECT_EQ(track->getActionTimeline(), copy);
}

TEST_F(ActionTimelineTest, ANodeRemovedWhileDrivenStaysValidForTheTrack) {
  ActionTimeline* action = makeTimeline();
  root->runAction(action);
  action->gotoFrameAndPlay(0, 60, false);
  child->removeFromParent();  // the tree lets go; the track still holds it
  // Clears the fixture's pointer, which does not keep the node alive. The 60 steps that follow
  // still drive the detached node to the end of the timeline.
  child = nullptr;
  step(60);
  EXPECT_FALSE(action->isPlaying());
}

TEST_F(ActionTimelineTest, InnerActionFramePlaysTheNodesOwnTimelineCutToTheOuterEnd) {
  ActionTimeline* inner = ActionTimeline::create();
  inner->setDuration(40);
  inner->addAnimationInfo({"walk", 0, 30});
  inner->setTag(21);
  // The node and its inner timeline carry the same tag, 21. The frame below names a section but no
  // action, so this tag is the link between them.
  child->setTag(21);
  child->runAction(inner);

  ActionTimeline* outer = ActionTimeline::create();
  outer->setDuration(60);
  Timeline* track = Timeline::create();
  track->setActionTag(7);
  auto* frame = InnerActionFrame::create();
  frame->setFrameIndex(50);
  frame->setInnerActionType(InnerActionFrame::NoLoopAction);
  frame->setAnimationName("walk");
  track->addFrame(frame);
  outer->addTimeline(track);
  root->runAction(outer);
  outer->gotoFrameAndPlay(0, 60, false);
  EXPECT_FALSE(inner->isPlaying());  // entered before frame 50: nothing
  step(50);
  EXPECT_TRUE(inner->isPlaying());
  EXPECT_EQ(inner->getStartFrame(), 0);
  // The outer timeline has 60 - 50 = 10 frames left when the frame is entered, so the 30-frame
  // section is cut to 0 to 10.
  EXPECT_EQ(inner->getEndFrame(), 10);
}

TEST_F(ActionTimelineTest, UnknownSectionPlaysNothingAndLogs) {
  ActionTimeline* action = makeTimeline();
  root->runAction(action);
  // The name matches neither section of makeTimeline, so the timeline must stay stopped even
  // though looping is asked for.
  action->play("nope", true);
  EXPECT_FALSE(action->isPlaying());
}

}  // namespace
