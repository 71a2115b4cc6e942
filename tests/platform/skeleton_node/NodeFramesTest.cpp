/*
 * Runs skeleton nodes through the engine's frame loop and checks what has happened to their
 * animation entries after a known number of frames. A test puts a node under the fixture's scene,
 * sets animations on track 0 and calls step(); the time reaches the entries through the node,
 * scaled by its time scale, and comes back out as listener calls. Listeners write into local
 * vectors that are compared once the frames have run, so both the order and the frame of a call
 * can be checked. The expected numbers rest on 60 frames making one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "NodeFixture.h"

using namespace skeleton;

namespace {

constexpr float kFrame = 1.0f / 60;

class NodeFrames : public test::NodeFixture {};

TEST_F(NodeFrames, AnimationAdvancesOnlyWhileTheNodeIsOnStage) {
  // The reference held here keeps the node alive while it has no parent: before it is first added,
  // and between its removal and its return.
  engine::RefPtr<SkeletonNode> node = SkeletonNode::createWithData(hero.get());
  ASSERT_TRUE(node);
  TrackEntry* entry = node->setAnimation(0, "wave", true);
  ASSERT_NE(entry, nullptr);

  step(10);  // never added
  EXPECT_FLOAT_EQ(entry->time(), 0);

  scene->addChild(node.get());
  step(30);
  EXPECT_NEAR(entry->time(), 30 * kFrame, 1e-4);

  // The 30 frames off stage must be neither caught up nor followed by a restart: the entry keeps
  // its 0.5 s and reaches 0.6 s after six more frames.
  node->removeFromParentAndCleanup(false);
  step(30);
  EXPECT_NEAR(entry->time(), 30 * kFrame, 1e-4);

  scene->addChild(node.get());
  step(6);
  EXPECT_NEAR(entry->time(), 36 * kFrame, 1e-4);
  // The pose follows: the arm turned to 90 degrees at 0.5 s.
  EXPECT_NEAR(node->findBone("arm")->worldRotationX(), 90, 1e-3);
}

TEST_F(NodeFrames, TimeScaleOfTheNodeMultipliesTheFrameTime) {
  struct Case {
    float scale;
    float start;
    float expected;  // entry time after 30 frames
  };
  // Thirty frames are 0.5 s, so the expected value is start + scale * 0.5. Zero holds the entry at
  // 0.3, and -1 runs it backwards from 0.75 to 0.25, which stays above zero.
  const Case cases[] = {{1, 0, 0.5f}, {2, 0, 1.0f}, {0.5f, 0, 0.25f}, {0, 0.3f, 0.3f}, {-1, 0.75f, 0.25f}};
  for (const Case& c : cases) {
    SkeletonNode* node = addHero();
    TrackEntry* entry = node->setAnimation(0, "wave", true);
    entry->setTime(c.start);
    node->setTimeScale(c.scale);
    step(30);
    EXPECT_NEAR(entry->time(), c.expected, 1e-4) << "scale " << c.scale;
    node->removeFromParent();
  }
}

// One listener call. The defaults let a listener that has no value, text or time push just its
// name.
struct Heard {
  Heard(std::string what_, int value_ = 0, std::string text_ = "", float time_ = 0)
      : what(std::move(what_)), value(value_), text(std::move(text_)), time(time_) {}
  std::string what;
  int value;
  std::string text;
  float time;  // the entry's time when heard
};

TEST_F(NodeFrames, EventsAndCompletionsReachTheNodeListenersFrameByFrame) {
  SkeletonNode* node = addHero();
  std::vector<Heard> heard;
  node->setStartListener([&](TrackEntry* e) { heard.push_back({"start " + e->animation()->name()}); });
  node->setEventListener([&](TrackEntry* e, const Event& ev) {
    heard.push_back({"event " + ev.data->name, ev.intValue, ev.stringValue, e->time()});
  });
  node->setCompleteListener([&](TrackEntry* e, int loops) { heard.push_back({"complete", loops, "", e->time()}); });
  node->setInterruptListener([&](TrackEntry* e) { heard.push_back({"interrupt " + e->animation()->name()}); });
  node->setEndListener([&](TrackEntry* e) { heard.push_back({"end " + e->animation()->name()}); });
  node->setDisposeListener([&](TrackEntry* e) { heard.push_back({"dispose " + e->animation()->name()}); });

  // The node's listeners are already set at this point, which is why "start wave" heads the
  // expected list.
  TrackEntry* wave = node->setAnimation(0, "wave", true);
  // The entry's own listeners come first and hear only their entry.
  node->setTrackEventListener(wave, [&](TrackEntry*, const Event& ev) { heard.push_back({"own event", ev.intValue}); });
  // Changing animations from inside a listener: the second loop ends with a jump.
  node->setTrackCompleteListener(wave, [&](TrackEntry*, int loops) {
    heard.push_back({"own complete", loops});
    // The node's own complete listener is still called for this loop before the interrupt, end and
    // dispose of "wave", as the expected order shows.
    if (loops == 2) node->setAnimation(0, "jump", false);
  });

  int frames = 0;
  // Two loops take about 120 frames; the limit of 150 ends the test with a failure if the jump
  // never comes.
  while (frames < 150 && node->getCurrent(0) == wave) {
    step();
    ++frames;
  }
  ASSERT_NE(node->getCurrent(0), nullptr);
  EXPECT_EQ(node->getCurrent(0)->animation()->name(), "jump");

  const std::vector<std::string> expected = {
      "start wave", "own event",      "event step", "own event",    "event step", "own complete",
      "complete",   "own event",      "event step", "own event",    "event step", "own complete",
      "complete",   "interrupt wave", "end wave",   "dispose wave", "start jump"};
  std::vector<std::string> order;
  for (const Heard& h : heard) order.push_back(h.what);
  EXPECT_EQ(order, expected);

  // Values and timing: each event on the first frame whose time reaches its key.
  const float keys[] = {0.25f, 0.75f, 1.25f, 1.75f};
  const int ints[] = {1, 2, 1, 2};
  const char* const texts[] = {"left", "right", "left", "right"};
  int seen = 0, completes = 0;
  for (const Heard& h : heard) {
    if (h.what == "event step") {
      ASSERT_LT(seen, 4);
      EXPECT_EQ(h.value, ints[seen]);
      EXPECT_EQ(h.text, texts[seen]);
      EXPECT_GE(h.time, keys[seen] - 1e-5f);
      // One frame earlier the key was not yet reached. For the key at 0.25 the event is due at
      // frame 15, and 0.25 - 1/60 = 0.233 lies before it. Entry time runs on across loops, so the
      // second loop's keys are 1.25 and 1.75.
      EXPECT_LT(h.time - kFrame, keys[seen]);
      ++seen;
    } else if (h.what == "complete") {
      // Loop n completes on the first frame that reaches n seconds.
      EXPECT_GE(h.time, h.value - 1e-5f);
      EXPECT_LT(h.time - kFrame, h.value);
      ++completes;
    }
  }
  EXPECT_EQ(seen, 4);
  EXPECT_EQ(completes, 2);
}

TEST_F(NodeFrames, QueuedAnimationStartsAfterItsDelayInFrames) {
  SkeletonNode* node = addHero();
  node->setAnimation(0, "wave", false);
  TrackEntry* jump = node->addAnimation(0, "jump", false, 0.5f);
  ASSERT_NE(jump, nullptr);
  std::vector<uint64_t> started;
  node->setTrackStartListener(jump, [&](TrackEntry*) { started.push_back(frame()); });
  const uint64_t first = frame();
  step(40);
  ASSERT_EQ(started.size(), 1u);
  // 0.5 s of delay at 60 frames a second is 30 frames, counted from the frame number read before
  // the first step.
  EXPECT_EQ(started[0] - first, 30u);
  EXPECT_EQ(node->getCurrent(0), jump);

  node->clearTracks();
  EXPECT_EQ(node->getCurrent(0), nullptr);
}

}  // namespace
