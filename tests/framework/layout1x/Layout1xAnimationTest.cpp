// 1.x animations played through the frame loop at 1/60 s: which entries are
// kept, durations, end times, loops, restarts and stops, and the easing of
// every "tweenType".
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Layout1xFixture.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"

using namespace engine;
using layout1xtest::Layout1xFixture;

namespace {

class Layout1xAnimationTest : public Layout1xFixture {
 protected:
  void SetUp() override {
    Layout1xFixture::SetUp();
    layout = load("main.json");
    ASSERT_NE(layout, nullptr);
  }
  // Plays and runs the frame that starts the actions: the engine's first
  // step of a new action counts no time, so from here on each frame is
  // 1/60 s of the animation.
  void play(const char* name, bool stopFirst = false) {
    EXPECT_EQ(layout->playAnimation(name, stopFirst, false, nullptr, nullptr), nullptr);
    step(1);
  }
  size_t running(Node* node) const { return director()->getActionManager()->getNumberOfRunningActionsInTarget(node); }

  VHLayerJson1x* layout = nullptr;
};

TEST_F(Layout1xAnimationTest, EntriesKeptAndTheirDurations) {
  std::vector<std::string> names;
  for (const auto& entry : layout->getAnimations()) names.push_back(entry.first);
  // No name: skipped. An empty node list: skipped. The second "twice" wins.
  EXPECT_EQ(names, (std::vector<std::string>{"bounce", "spin", "twice"}));
  struct Case {
    const char* name;
    float duration;
    bool loop;
    size_t nodes;
  };
  // "bounce": frames 0, 10, 30 at 0.1 s give steps of 0, 1 and 2 s; the
  // unregistered, unnamed and frameless elements add nothing.
  const Case cases[] = {
      {"bounce", 3.0f, false, 2}, {"spin", 1.0f, true, 1}, {"twice", 2.0f, false, 1}, {"missing", 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(layout->getAnimationDuration(c.name), c.duration);
    EXPECT_EQ(layout->isAnimationLoop(c.name), c.loop);
    VHJsonAnimation* animation = layout->getAnimation(c.name);
    EXPECT_EQ(animation ? animation->size() : 0u, c.nodes);
  }
  EXPECT_EQ(layout->getAnimation("twice")->getAction(0)->getTag(), 32);
  EXPECT_EQ(layout->getAnimation("bounce")->getNode(0), layout->getSubNode("star"));
  EXPECT_EQ(layout->getAnimation("bounce")->getAction(1)->getTag(), 12);
}

TEST_F(Layout1xAnimationTest, AnimationEndsOnItsLastFrameTime) {
  Node* star = layout->getSubNode("star");
  Node* dot = layout->getSubNode("dot");
  play("bounce");
  EXPECT_TRUE(layout->isAnimationPlaying("bounce"));
  step(30);  // 0.5 s: the dot's last frame
  EXPECT_FALSE(dot->getActionByTag(12));
  EXPECT_EQ(dot->getPosition(), Vec2(150, 40)) << "frame positions count from the parent's anchor";
  step(29);  // 59 frames: just before the star's second frame
  EXPECT_LT(star->getPositionX(), 110);
  step(1);  // 1.0 s
  EXPECT_FLOAT_EQ(star->getPositionX(), 110);
  EXPECT_FLOAT_EQ(star->getScaleX(), 2);
  EXPECT_FLOAT_EQ(star->getRotation(), 90);
  EXPECT_EQ(star->getOpacity(), 255);
  step(119);  // 179 frames
  EXPECT_TRUE(layout->isAnimationPlaying("bounce"));
  step(1);  // 180 frames: 3.0 s
  EXPECT_FALSE(layout->isAnimationPlaying("bounce"));
  EXPECT_EQ(star->getPosition(), Vec2(110, 220));
  EXPECT_FLOAT_EQ(star->getRotation(), 180);
  EXPECT_EQ(star->getOpacity(), 0);
}

TEST_F(Layout1xAnimationTest, LoopingAnimationRepeatsUntilStopped) {
  Node* button = layout->getSubNode("play");
  play("spin");
  step(60 * 10);
  EXPECT_TRUE(layout->isAnimationPlaying("spin")) << "looping comes from the file, not the call";
  step(30);  // half a round more
  EXPECT_NEAR(button->getRotation(), 45, 0.1);
  layout->stopAnimation("spin");
  EXPECT_FALSE(layout->isAnimationPlaying("spin"));
  float stopped = button->getRotation();
  step(10);
  EXPECT_FLOAT_EQ(button->getRotation(), stopped);
}

TEST_F(Layout1xAnimationTest, ReplayRestartsAndKeepsOrStopsTheNodesOtherActions) {
  Node* button = layout->getSubNode("play");
  struct Case {
    bool stopFirst;
    bool otherStillRuns;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.stopFirst);
    auto* other = DelayTime::create(100);
    other->setTag(999);
    button->runAction(other);
    play("spin");
    step(30);
    EXPECT_NEAR(button->getRotation(), 45, 0.1);
    play("spin", c.stopFirst);
    EXPECT_EQ(button->getRotation(), 0) << "the animation starts again";
    EXPECT_EQ(button->getActionByTag(999) != nullptr, c.otherStillRuns);
    button->stopAllActions();
  }
}

TEST_F(Layout1xAnimationTest, OneActionObjectNeverRunsTwiceAtOnce) {
  Node* star = layout->getSubNode("star");
  // Two foreign actions with the animation's tag, older than it: a play's
  // tag stop takes one of them and would leave the animation running.
  for (int i = 0; i < 2; ++i) {
    auto* foreign = DelayTime::create(100);
    foreign->setTag(11);
    star->runAction(foreign);
  }
  layout->playAnimation("bounce", false, false, nullptr, nullptr);
  play("bounce");
  EXPECT_EQ(running(star), 1u);
  step(60);
  EXPECT_FLOAT_EQ(star->getPositionX(), 110) << "stepped once per frame";
}

// The animation keeps its nodes: one removed from the layout meanwhile is
// still a valid (if unseen) target, never a dangling one (AddressSanitizer
// would see it).
TEST_F(Layout1xAnimationTest, NodesRemovedFromTheLayoutStaySafeForTheirAnimation) {
  Node* star = layout->getSubNode("star");
  Node* dot = layout->getSubNode("dot");
  layout->removeSubNode("star");
  layout->replaceSubNode("dot", Node::create(), false);
  AutoreleasePool::current().clear();
  VHJsonAnimation* bounce = layout->getAnimation("bounce");
  EXPECT_EQ(bounce->getNode(0), star);
  EXPECT_EQ(bounce->getNode(1), dot);
  EXPECT_EQ(star->getParent(), nullptr);
  EXPECT_EQ(dot->getParent(), nullptr);
  play("bounce");
  step(10);
  EXPECT_TRUE(layout->isAnimationPlaying("bounce"));
  layout->stopAllAnimation();
  EXPECT_FALSE(layout->isAnimationPlaying("bounce"));
}

TEST_F(Layout1xAnimationTest, PlayAllAndStopAll) {
  layout->playAllAnimation(false, false, nullptr, nullptr);
  for (const char* name : {"bounce", "spin", "twice"}) EXPECT_TRUE(layout->isAnimationPlaying(name)) << name;
  layout->stopAllAnimation();
  for (const char* name : {"bounce", "spin", "twice"}) EXPECT_FALSE(layout->isAnimationPlaying(name)) << name;
  // Names that are not stored change nothing.
  layout->playAnimation("missing", true, false, nullptr, nullptr);
  layout->playAnimation(nullptr, true, false, nullptr, nullptr);
  layout->stopAnimation("missing");
  EXPECT_FALSE(layout->isAnimationPlaying("missing"));
  EXPECT_EQ(running(layout->getSubNode("star")), 0u);
}

TEST_F(Layout1xFixture, TwoElementsOnOneNodeKeepBothActions) {
  VHLayerJson1x* layout = load("files.json");
  ASSERT_NE(layout, nullptr);
  VHJsonAnimation* animation = layout->getAnimation("double");
  ASSERT_NE(animation, nullptr);
  ASSERT_EQ(animation->size(), 2u);
  EXPECT_EQ(animation->getNode(0), animation->getNode(1));
  EXPECT_NE(animation->getAction(0), animation->getAction(1));
  EXPECT_FLOAT_EQ(layout->getAnimationDuration("double"), 2.0f);
  layout->playAnimation("double", false, false, nullptr, nullptr);
  EXPECT_TRUE(layout->isAnimationPlaying("double"));
  layout->stopAnimation("double");
  EXPECT_FALSE(layout->isAnimationPlaying("double")) << "one stop per element";
}

// The easing of every tween type: a node moves x from 0 to 100 in one step
// of 1 s; half-way it stands at 100 × the named ease at 0.5.
TEST_F(Layout1xFixture, TweenTypesPickTheirEases) {
  using Make = std::function<ActionEase*(ActionInterval*)>;
  struct Case {
    int tweenType;
    Make ease;  // null: linear
  };
  const std::vector<Case> cases = {
      {0, nullptr},
      {1, [](ActionInterval* a) { return EaseSineIn::create(a); }},
      {2, [](ActionInterval* a) { return EaseSineOut::create(a); }},
      {3, [](ActionInterval* a) { return EaseSineInOut::create(a); }},
      {4, [](ActionInterval* a) { return EaseQuadIn::create(a); }},
      {5, [](ActionInterval* a) { return EaseQuadOut::create(a); }},
      {6, [](ActionInterval* a) { return EaseQuadInOut::create(a); }},
      {7, [](ActionInterval* a) { return EaseCubicIn::create(a); }},
      {8, [](ActionInterval* a) { return EaseCubicOut::create(a); }},
      {9, [](ActionInterval* a) { return EaseCubicInOut::create(a); }},
      {10, [](ActionInterval* a) { return EaseQuartIn::create(a); }},
      {11, [](ActionInterval* a) { return EaseQuartOut::create(a); }},
      {12, [](ActionInterval* a) { return EaseQuartInOut::create(a); }},
      {13, [](ActionInterval* a) { return EaseQuintIn::create(a); }},
      {14, [](ActionInterval* a) { return EaseQuintOut::create(a); }},
      {15, [](ActionInterval* a) { return EaseQuintInOut::create(a); }},
      {16, [](ActionInterval* a) { return EaseExpoIn::create(a); }},
      {17, [](ActionInterval* a) { return EaseExpoOut::create(a); }},
      {18, [](ActionInterval* a) { return EaseExpoInOut::create(a); }},
      {19, [](ActionInterval* a) { return EaseCircleIn::create(a); }},
      {20, [](ActionInterval* a) { return EaseCircleOut::create(a); }},
      {21, [](ActionInterval* a) { return EaseCircleInOut::create(a); }},
      {22, [](ActionInterval* a) { return EaseElasticIn::create(a, 0.3f); }},
      {23, [](ActionInterval* a) { return EaseBackOut::create(a); }},  // not elastic out
      {24, [](ActionInterval* a) { return EaseBackInOut::create(a); }},
      {25, [](ActionInterval* a) { return EaseBounceIn::create(a); }},  // not back in
      {26, [](ActionInterval* a) { return EaseBounceOut::create(a); }},
      {27, [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
      {28, nullptr},
      {-3, nullptr},
  };
  std::string widgets, nodes;
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string name = "n" + std::to_string(i);
    widgets += std::string(i ? "," : "") + R"({"classname": "Panel", "options": {"name": ")" + name + R"("}})";
    nodes += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "actionframelist": [{"frameid": 0},
        {"frameid": 10, "positionx": 100, "tweenType": )" +
             std::to_string(cases[i].tweenType) + "}]}";
  }
  VHLayerJson1x* layout = loadText("tweens.json", R"({"widgetTree": {"classname": "Panel", "options":
      {"anchorPointX": 0, "anchorPointY": 0}, "children": [)" +
                                                      widgets + R"(]},
      "animation": {"actionlist": [{"name": "all", "actionnodelist": [)" +
                                                      nodes + "]}]}}");
  ASSERT_NE(layout, nullptr);
  layout->playAnimation("all", false, false, nullptr, nullptr);
  step(1 + 30);  // the starting frame, then 0.5 s
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].tweenType);
    float expected = 50;
    if (cases[i].ease) {
      RefPtr<ActionEase> ease(cases[i].ease(DelayTime::create(1)));
      expected = 100 * ease->ease(0.5f);
    }
    EXPECT_NEAR(layout->getSubNode("n" + std::to_string(i))->getPositionX(), expected, 0.05);
  }
}

}  // namespace
