// The character on the virtual clock: random idle animations and their
// switch, taps through the dispatcher, the tap particle's point, one-off and
// funny animations, and the idea bubble's cycle.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ModelFixture.h"
#include "app/KXActionHelper.h"
#include "engine/ParticleSystemQuad.h"
#include "support/Input.h"
#include "support/SoundFiles.h"

namespace carnival::test {
namespace {

using engine::Vec2;

const std::set<std::string> kPirraIdleList = {"aniHair",   "aniLookdown", "aniLookup", "aniNod",
                                              "aniSalute", "aniSmile",    "aniWow"};

class ModelAnimation : public ModelFixture {
 protected:
  double now() const { return static_cast<double>(frame()) / 60; }

  // The world point at the middle of the model's box (made by make()).
  static Vec2 boxMiddle(Model* model) {
    const engine::Size& size = model->getContentSize();
    return Vec2(kModelX, kModelY + size.height / 2);
  }

  // Steps until track 0 last started something other than `name`, at most
  // `seconds`; answers the seconds it took (-1: never).
  double untilAnimationOtherThan(Model* model, const std::string& name, double seconds) {
    const double start = now();
    while (now() - start < seconds) {
      step();
      if (model->skeleton->getAnimationName(0) != name) return now() - start;
    }
    return -1;
  }

  static engine::ParticleSystemQuad* particleOf(Model* model) {
    for (engine::Node* child : model->getChildren())
      if (auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(child)) return particles;
    return nullptr;
  }
};

TEST_F(ModelAnimation, TheFirstIdleLoopAfterSwitchingOnStartsOneAndTheNextWaitsTheInterval) {
  Model* model = make("pirra", false);
  ASSERT_NE(model, nullptr);
  model->setAutoAnimationFromConfig();
  model->autoVoice = "Common:003";
  model->setAutoAnimationEnable(true, 2.5f, 5);
  EXPECT_EQ(model->autoAnimationInterval, 5);
  markActionStart();
  runActionsTo(2.4);
  EXPECT_FALSE(model->autoAnimationEnabled);
  runActionsTo(2.5);
  EXPECT_TRUE(model->autoAnimationEnabled);

  // The idle loops end every second from creation: the one at 3 s is the
  // first after the switch, and the model has played nothing else before.
  const double first = 2.5 + untilAnimationOtherThan(model, "aniIdle", 5);
  EXPECT_NEAR(first, 3.0, 0.05);
  EXPECT_EQ(kPirraIdleList.count(model->skeleton->getAnimationName(0)), 1u) << model->skeleton->getAnimationName(0);
  EXPECT_EQ(timesPlayed("sound/Common_003.mp3"), 1);
  // 0.5 s later it has ended and the idle animation plays again.
  const double ran = untilAnimationOtherThan(model, model->skeleton->getAnimationName(0), 2);
  EXPECT_NEAR(ran, 0.5, 0.05);
  EXPECT_EQ(model->skeleton->getPlayingAnimationName(0), "aniIdle");
  EXPECT_TRUE(model->skeleton->isAnimationLoop(0));

  // The next one waits 5 s after that end, for the idle loop that ends then.
  const double wait = untilAnimationOtherThan(model, "aniIdle", 10);
  EXPECT_GE(wait, 5.0 - 0.02);
  EXPECT_LE(wait, 6.1);
  // The voice keeps 10 s between two random animations' lines.
  EXPECT_EQ(timesPlayed("sound/Common_003.mp3"), 1);
}

TEST_F(ModelAnimation, SwitchingOnAndOff) {
  struct Case {
    const char* what;
    std::function<void(Model*)> calls;
    bool autoAtOnce, clickAtOnce;  // right after the calls
    bool autoLater, clickLater;    // 3 s later
    int64_t interval;
  } cases[] = {
      {"no delay switches at once", [](Model* m) { m->setAutoAnimationEnable(true, 0, 13.9f); }, true, false, true,
       false, 13},
      {"a switch already on keeps its interval",
       [](Model* m) {
         m->setAutoAnimationEnable(true, 0, 5);
         m->setAutoAnimationEnable(true, 0, 20);
       },
       true, false, true, false, 5},
      {"switching off while an enabling waits changes nothing",
       [](Model* m) {
         m->setAutoAnimationEnable(true, 2, 5);
         m->setAutoAnimationEnable(false, 0, 9);
       },
       false, false, true, false, 5},
      {"a later switch replaces the waiting one",
       [](Model* m) {
         m->setAutoAnimationEnable(true, 2, 5);
         m->autoAnimationEnabled = true;  // as a scene may set it
         m->setAutoAnimationEnable(false, 1, 7);
       },
       true, false, false, false, 7},
      {"taps switch on through the action even without delay", [](Model* m) { m->setClickAnimationEnable(true, 0); },
       false, false, false, true, 13},
      {"switching taps off while an enabling waits changes nothing",
       [](Model* m) {
         m->setClickAnimationEnable(true, 1);
         m->setClickAnimationEnable(false, 0);
       },
       false, false, false, true, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model* model = make("pirra", false);
    ASSERT_NE(model, nullptr);
    c.calls(model);
    EXPECT_EQ(model->autoAnimationEnabled, c.autoAtOnce);
    EXPECT_EQ(model->clickAnimationEnabled, c.clickAtOnce);
    advance(3);
    EXPECT_EQ(model->autoAnimationEnabled, c.autoLater);
    EXPECT_EQ(model->clickAnimationEnabled, c.clickLater);
    EXPECT_EQ(model->autoAnimationInterval, c.interval);
    model->removeFromParent();
  }
}

TEST_F(ModelAnimation, TapsPlayTheNextTapAnimationInTurnWhileIdle) {
  Model* model = make("bear_a", false);
  ASSERT_NE(model, nullptr);
  model->setClickAnimationNames(2, "aniHungry", "aniHappy");
  model->clickVoice = "Common:001";
  const Vec2 inside = boxMiddle(model);
  tap(inside);  // taps are still off
  EXPECT_EQ(model->skeleton->getAnimationName(0), "aniIdle");
  model->setClickAnimationEnable(true, 0);
  step();

  const char* expected[] = {"aniHappy", "aniHungry", "aniHappy", "aniHungry"};
  for (const char* name : expected) {
    SCOPED_TRACE(name);
    tap(inside);
    EXPECT_EQ(model->skeleton->getAnimationName(0), name);
    // A tap while it plays, and one outside the box, do nothing.
    step(6);
    tap(inside);
    tap(Vec2(kModelX + 140, inside.y));  // 270 wide: 135 either side
    EXPECT_EQ(model->skeleton->getAnimationName(0), name);
    advance(0.8);
    EXPECT_EQ(model->skeleton->getPlayingAnimationName(0), "aniIdle");
  }
  // Four taps in under 3 s, the voice keeping 3 s between its lines; then
  // one more after the 3 s.
  EXPECT_EQ(timesPlayed("sound/Common_001.mp3"), 1);
  advance(0.5);
  tap(inside);
  EXPECT_EQ(timesPlayed("sound/Common_001.mp3"), 2);
}

TEST_F(ModelAnimation, TheTapParticleStartsAtTheMouthOrTheMiddleOfTheBox) {
  struct Case {
    const char* model;
    Vec2 point;  // in the model's space
  } cases[] = {
      {"pirra", {90 + 6 + 80, 600}},     // mouth bone at (6, 600) above the skeleton's origin (90, 0)
      {"fguest_a", {90 + 80, 365}},      // no mouth bone: the middle of 180 x 730
      {"bear_a", {135 + 80, 165 - 30}},  // a pet has its own offset and no mouth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Model* model = make(c.model, false);
    ASSERT_NE(model, nullptr);
    model->clickParticle = "particles/love.plist";
    model->setClickAnimationFromConfig();
    model->setClickAnimationEnable(true, 0);
    step();
    tap(boxMiddle(model));
    engine::ParticleSystemQuad* puff = particleOf(model);
    ASSERT_NE(puff, nullptr);
    EXPECT_NEAR(puff->getPositionX(), c.point.x, 1e-3);
    EXPECT_NEAR(puff->getPositionY(), c.point.y, 1e-3);
    EXPECT_EQ(puff->getLocalZOrder(), 200);
    EXPECT_EQ(puff->getGlobalZOrder(), 5);
    // A short puff removes itself.
    advance(3);
    EXPECT_EQ(particleOf(model), nullptr);
    model->removeFromParent();
  }
}

TEST_F(ModelAnimation, OneOffAndFunnyAnimations) {
  Model* pirra = make("pirra", false);
  Model* pet = make("bear_a", false);
  ASSERT_TRUE(pirra && pet);

  pirra->playSpecialAnimation("aniNod", false);
  EXPECT_EQ(pirra->skeleton->getAnimationName(0), "aniNod");
  step(6);
  pirra->playSpecialAnimation("aniWow", false);  // not idle: refused
  EXPECT_EQ(pirra->skeleton->getAnimationName(0), "aniNod");
  pirra->playSpecialAnimation("aniWow", true);
  EXPECT_EQ(pirra->skeleton->getAnimationName(0), "aniWow");
  advance(0.55);
  EXPECT_EQ(pirra->skeleton->getPlayingAnimationName(0), "aniIdle");

  pirra->playFunnyAnimation(2);
  EXPECT_EQ(pirra->skeleton->getPlayingAnimationName(0), "aniFunnyface002");
  EXPECT_TRUE(pirra->skeleton->isAnimationLoop(0));
  pet->playFunnyAnimation(2);
  EXPECT_EQ(pet->skeleton->getPlayingAnimationName(0), "aniHappy");
  EXPECT_TRUE(pet->skeleton->isAnimationLoop(0));
  pet->playFunnyAnimation(5);
  EXPECT_EQ(pet->skeleton->getPlayingAnimationName(0), "aniHappy");
  EXPECT_EQ(platform::log::countContaining("VHUtils", "a pet has 1 to 4"), 1u);
}

TEST_F(ModelAnimation, TheIdeaBubbleOpensShowsItsIconUntilItIsEnded) {
  Model* model = make("pirra", false);
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->isPopIdeaVisible());
  model->ideaCallback = [](engine::Node* bubble) {
    if (bubble->getChildrenCount() == 0) bubble->addChild(engine::Node::create());
  };
  model->startPopIdeaBubble(0.5f, true);
  VHSkeletonAnimation* bubble = model->ideaBubble.get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->getParent(), model->skeleton.get());
  EXPECT_EQ(bubble->getPosition(), Vec2(82, 638));
  EXPECT_FLOAT_EQ(bubble->getScaleX(), -0.7f);
  EXPECT_FLOAT_EQ(bubble->getScaleY(), 0.7f);
  EXPECT_TRUE(bubble->isVisible());
  EXPECT_FALSE(model->isPopIdeaVisible());

  markActionStart();
  runActionsTo(0.45);
  EXPECT_EQ(bubble->getChildrenCount(), 0u);
  EXPECT_FALSE(model->isPopIdeaVisible());
  runActionsTo(0.5);
  ASSERT_EQ(bubble->getChildrenCount(), 1u);
  engine::Node* icon = bubble->getChildren().front();
  EXPECT_EQ(bubble->getPlayingAnimationName(0), "aniStart");
  EXPECT_TRUE(model->isPopIdeaVisible());
  EXPECT_FALSE(icon->isVisible());
  EXPECT_NE(icon->getActionByTag(KXActionHelper::kTagBreath), nullptr);
  // "Common:032" waits the 0.3 s of its row.
  runActionsTo(0.95);
  EXPECT_EQ(timesPlayed("sound/Common_032.mp3"), 1);
  EXPECT_FALSE(icon->isVisible());
  runActionsTo(1.05);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(bubble->getPlayingAnimationName(0), "aniIdle");

  // The row's show time is 101 s: the icon stays until the bubble is ended.
  advance(60);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_TRUE(model->isPopIdeaVisible());

  // A tap bounces the icon, which breathes again 0.6 s later.
  model->setClickAnimationFromConfig();
  model->setClickAnimationEnable(true, 0);
  step();
  tap(boxMiddle(model));
  EXPECT_NE(icon->getActionByTag(KXActionHelper::kTagBounce), nullptr);
  EXPECT_EQ(icon->getActionByTag(KXActionHelper::kTagBreath), nullptr);
  advance(0.65);
  EXPECT_NE(icon->getActionByTag(KXActionHelper::kTagBreath), nullptr);

  model->endPopIdeaBubble();
  EXPECT_FALSE(model->isPopIdeaVisible());
  EXPECT_EQ(bubble->getPlayingAnimationName(0), "aniEnd");
  EXPECT_FALSE(icon->isVisible());
  advance(15);
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(bubble->getPlayingAnimationName(0), "aniEnd");
  EXPECT_EQ(timesPlayed("sound/Common_032.mp3"), 1);
}

}  // namespace
}  // namespace carnival::test
