// The canned animations on the virtual clock: each member's steps around the
// saved properties (or a plain node's own place, scale 1 and rotation 0),
// its tag while it runs, restarts, endless counts, the return to the saved
// properties, the demonstration scroll and the cloud drift.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "LogCapture.h"
#include "app/KXActionHelper.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHScrollItem.h"
#include "framework/core/VHScrollLayer.h"
#include "support/SoundFiles.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Vec2;
using Read = std::function<float(Node*)>;

// Plays the helper's node animations on a virtual clock and compares what the node shows at chosen
// moments. A table gives each animation a play function, a tag and timed checks; the parameterised
// test starts the animation, marks that moment as time zero and walks forward through the checks,
// reading the node through the small functions below. Separate tests then cover what a table row
// can't express, such as a second call during the first, callbacks, shadows, the demonstration
// scroll and clouds. Times in the checks are counted from the last markActionStart, so a test that
// plays again has to mark again.
const Read kX = [](Node* n) { return n->getPositionX(); };
const Read kY = [](Node* n) { return n->getPositionY(); };
const Read kScaleX = [](Node* n) { return n->getScaleX(); };
const Read kScaleY = [](Node* n) { return n->getScaleY(); };
const Read kRotation = [](Node* n) { return n->getRotation(); };
// Flags are turned into 1 or 0 so that they fit the same float comparison as positions and scales.
const Read kVisible = [](Node* n) { return n->isVisible() ? 1.0f : 0.0f; };
// The conversion result is used without a test for null, so this reader belongs only in rows that
// play on the saved sprite, not on a plain node.
const Read kEnabled = [](Node* n) { return VHBase::convertToVHBase(n)->isEnabled() ? 1.0f : 0.0f; };
// The node is ignored: the value is a total of plays of one file. The slide-in row expects 0 and
// then 1, so the total has to start from zero in its test.
const Read kSlideSounds = [](Node*) { return static_cast<float>(timesPlayed("sound/Common_003.mp3")); };

// One expectation at one moment. Checks stand in ascending time because the test plays straight
// through them; two checks with the same time read two properties of the same frame.
struct Check {
  double at;  // seconds since the start
  const char* what;
  Read read;
  float expected;
  // Checked in both directions. The bounce is back at scale 2.0 by 0.60 s but holds its tag
  // through a pause, so 3.55 s expects true and 3.60 s false, which pins the length of a round to
  // 3.6 s.
  bool running;  // the member's tag still runs
};

// One row of the table, which becomes one test. The name also ends up in the test's name, so it
// must be unique and made of letters, digits and spaces only.
struct MemberCase {
  const char* name;
  bool plain;  // a plain node at (50, 60) instead of the saved sprite
  int tag;
  // Starts the animation with the row's own arguments. It may prepare the node first, as the
  // move-rotate row does with its start angle.
  std::function<void(Node*)> play;
  std::vector<Check> checks;
};

using H = KXActionHelper;

// Saved sprite: P (100, 200), S 2, R 30; it stands at (0, 0), scale 1,
// rotation 0 when the member starts.
const MemberCase kMembers[] = {
    {"bounce",
     false,
     H::kTagBounce,
     [](Node* n) { H::playBounceAction(n, 1, false); },
     {{0.15, "x scale", kScaleX, 1.6f, true},
      {0.30, "y scale", kScaleY, 2.2f, true},
      {0.45, "x scale", kScaleX, 1.8f, true},
      {0.60, "x scale", kScaleX, 2.0f, true},
      {3.55, "x scale", kScaleX, 2.0f, true},
      {3.60, "x scale", kScaleX, 2.0f, false}}},
    {"jump deformation",
     false,
     H::kTagJumpDeformation,
     [](Node* n) { H::playJumpDeformationAction(n, 1, nullptr); },
     {{0.1, "x scale", kScaleX, 2.2f, true},
      {0.1, "y scale", kScaleY, 1.8f, true},
      {0.3, "y", kY, 220, true},
      {0.3, "x", kX, 100, true},
      {0.4, "y scale", kScaleY, 2.2f, true},
      {0.7, "y", kY, 200, true},
      {0.8, "x scale", kScaleX, 2.2f, true},
      {0.9, "x scale", kScaleX, 2.0f, true},
      {3.85, "y", kY, 200, true},
      {3.9, "y", kY, 200, false}}},
    {"whereabouts",
     false,
     H::kTagWhereabouts,
     [](Node* n) { H::playWhereaboutsAction(n); },
     {{0.1, "y scale", kScaleY, 1.7f, true},
      {0.2, "y scale", kScaleY, 2.3f, true},
      {0.2, "y", kY, 205, true},
      {0.3, "y", kY, 200, true},
      {0.4, "y scale", kScaleY, 1.7f, true},
      {0.5, "y scale", kScaleY, 2.0f, false}}},
    {"blink forever",
     false,
     H::kTagBlinkForever,
     [](Node* n) { H::playBlinkForeverAction(n); },
     {{0.1, "shown", kVisible, 0, true},
      {0.4, "shown", kVisible, 1, true},
      {3.05, "shown", kVisible, 0, true},
      {6.4, "shown", kVisible, 1, true}}},
    {"breath",
     false,
     H::kTagBreath,
     [](Node* n) { H::playBreathAction(n, false, 1.5f); },
     {{1.0, "x scale", kScaleX, 3.0f, true},
      {1.0, "y scale", kScaleY, 3.0f, true},
      {2.0, "x scale", kScaleX, 2.0f, true},
      {61.0, "y scale", kScaleY, 3.0f, true}}},
    {"breath by turns",
     false,
     H::kTagBreath,
     [](Node* n) { H::playBreathAction(n, true, 1.5f); },
     {{1.0, "x scale", kScaleX, 3.0f, true},
      {1.0, "y scale", kScaleY, 2.0f, true},
      {2.0, "x scale", kScaleX, 2.0f, true},
      {2.0, "y scale", kScaleY, 3.0f, true}}},
    {"float",
     false,
     H::kTagSuspen,
     [](Node* n) { H::playSuspenAction(n); },
     {{1.0, "y", kY, 215, true}, {1.0, "x", kX, 100, true}, {2.0, "y", kY, 200, true}, {61.0, "y", kY, 215, true}}},
    {"clock swing",
     false,
     H::kTagClockSwing,
     [](Node* n) { H::playClockSwingAction(n, 2, 1); },
     {{0.5, "rotation", kRotation, 40, true},
      {1.5, "rotation", kRotation, 20, true},
      {2.0, "rotation", kRotation, 30, false}}},
    {"jump in place",
     false,
     H::kTagJumpInSitu,
     [](Node* n) { H::playJumpInSituAction(n, 50, 1); },
     // Progress 0.3 of the way to P, 0.96 of a hop up.
     {{0.15, "y", kY, 108, true}, {0.5, "x", kX, 100, false}, {0.5, "y", kY, 200, false}}},
    {"scale rotate in",
     false,
     H::kTagScaleRotateIn,
     [](Node* n) { H::playScaleRotateInAction(n, 0.5f); },
     {{0.0, "x scale", kScaleX, 0, true},
      {0.5, "x scale", kScaleX, 0, true},
      {0.9, "x scale", kScaleX, 1.6f, true},
      {0.9, "rotation", kRotation, 720, true},
      {1.1, "y scale", kScaleY, 1.0f, false},
      {1.1, "rotation", kRotation, 1080, false}}},
    {"move rotate in",
     false,
     H::kTagMoveRotateIn,
     [](Node* n) {
       // The saved sprite stands at rotation 0, which is also where this animation ends, so
       // without a start angle the turn could not be seen.
       n->setRotation(40);
       // After a 0.2 s wait the move takes 0.5 s. At 0.45 s half of it is done and 40 degrees have
       // become 20; at 0.7 s the sprite is at the saved place but at rotation 0, not at the saved
       // 30. The null callback must be accepted.
       H::moveRotateInAction(n, 0.5f, 0.2f, nullptr);
     },
     {{0.2, "rotation", kRotation, 40, true},
      {0.45, "rotation", kRotation, 20, true},
      {0.7, "x", kX, 100, false},
      {0.7, "y", kY, 200, false},
      {0.7, "rotation", kRotation, 0, false}}},
    // The sprite's picture is 20 x 10; the play frame 1363 x 768 from (0, 0).
    {"fall from the sky",
     false,
     H::kTagFallFromSky,
     [](Node* n) { H::playFallFromSkyAction(n, Vec2(300, 400), 0.5f, nullptr); },
     {{0.0, "y", kY, 778, true},
      {0.0, "shown", kVisible, 1, true},
      {0.5, "y", kY, 778, true},
      {0.5, "enabled", kEnabled, 0, true},
      {0.7, "y", kY, 400, true},
      {0.7, "x", kX, 300, true},
      {0.8, "y", kY, 450, true},
      {0.9, "y", kY, 400, false},
      {0.9, "enabled", kEnabled, 1, false}}},
    {"slide in",
     false,
     H::kTagEaseMoveInScreen,
     [](Node* n) { H::playEaseMoveInScreenAction(n, 1, Vec2(300, 400), 0.5f, nullptr, true); },
     {{0.0, "x", kX, 1383, true},
      {0.0, "y", kY, 0, true},
      {0.0, "enabled", kEnabled, 0, true},
      {0.45, "sounds", kSlideSounds, 0, true},
      {0.5, "sounds", kSlideSounds, 1, true},
      {1.0, "x", kX, 300, false},
      {1.0, "y", kY, 400, false},
      {1.0, "enabled", kEnabled, 1, false}}},
    {"slide out",
     false,
     H::kTagEaseMoveOutScreen,
     [](Node* n) { H::playEaseMoveOutScreenAction(n, 3, 0.5f, nullptr); },
     {{0.0, "y", kY, 0, true}, {0.5, "y", kY, 0, true}, {1.0, "y", kY, -10, false}, {1.0, "x", kX, 0, false}}},
    // A plain node at (50, 60): scale 1, rotation 0 and where it stands.
    {"plain bounce",
     true,
     H::kTagBounce,
     [](Node* n) { H::playBounceAction(n, 1, false); },
     {{0.15, "x scale", kScaleX, 0.8f, true}, {0.3, "y scale", kScaleY, 1.1f, true}}},
    {"plain breath",
     true,
     H::kTagBreath,
     [](Node* n) { H::playBreathAction(n, false, 1.2f); },
     {{1.0, "x scale", kScaleX, 1.2f, true}, {2.0, "x scale", kScaleX, 1.0f, true}}},
    {"plain jump deformation",
     true,
     H::kTagJumpDeformation,
     [](Node* n) { H::playJumpDeformationAction(n, 1, nullptr); },
     {{0.3, "y", kY, 80, true}, {0.3, "x", kX, 50, true}, {0.7, "y", kY, 60, true}}},
    {"plain swing",
     true,
     H::kTagClockSwing,
     [](Node* n) { H::playClockSwingAction(n, 2, 1); },
     {{0.5, "rotation", kRotation, 10, true}, {1.5, "rotation", kRotation, -10, true}}},
    {"plain float", true, H::kTagSuspen, [](Node* n) { H::playSuspenAction(n); }, {{1.0, "y", kY, 75, true}}},
};

// Joins the shared fixture with the table row as parameter, so each row runs in a fixture of its
// own and can't inherit actions from the row before.
class MemberSteps : public ActionFixture, public testing::WithParamInterface<MemberCase> {};

// Base values differ by node: the saved sprite animates around its saved properties, the plain one
// around what it has. The same jump therefore peaks at y 220 from a saved 200 and at y 80 from a
// standing 60.
TEST_P(MemberSteps, FollowTheBaseValuesUnderTheTag) {
  const MemberCase& c = GetParam();
  Node* node = c.plain ? plainNode(Vec2(50, 60)) : savedSprite();
  c.play(node);
  // Marked after the play call, so a check at 0.0 sees the state the call itself set up, such as
  // scale 0 for the scale-rotate entry.
  markActionStart();
  for (const Check& check : c.checks) {
    // The time is absolute from the mark, not a step from the previous check.
    runActionsTo(check.at);
    SCOPED_TRACE(testing::Message() << c.name << " at " << check.at << " s: " << check.what);
    EXPECT_NEAR(check.read(node), check.expected, 1e-3);
    // Compares presence with the expectation instead of only asking for presence, so an action
    // that outlives its time fails just as one that ends early does.
    EXPECT_EQ(node->getActionByTag(c.tag) != nullptr, check.running);
  }
}

// GoogleTest accepts only letters, digits and underscores in a generated name, so "jump
// deformation" is registered as "jump_deformation".
INSTANTIATE_TEST_SUITE_P(KXActionHelper, MemberSteps, testing::ValuesIn(kMembers), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
});

// A restart must take its base from the saved scale, not from the scale it finds. The first dip is
// 0.8 of the base: 1.6 from the saved 2, but it would be 1.76 if the second bounce started from
// the 2.2 reached at 0.3 s.
TEST_F(ActionFixture, ASecondBounceReplacesTheFirstFromTheSavedScale) {
  VHSprite* sprite = savedSprite();
  KXActionHelper::playBounceAction(sprite, 1, false);
  markActionStart();
  runActionsTo(0.3);
  // Asserted, because the rest proves nothing unless the first bounce has really carried the
  // sprite away from its saved scale.
  ASSERT_NEAR(sprite->getScaleX(), 2.2f, 1e-3);
  KXActionHelper::playBounceAction(sprite, 1, false);
  // Starts the count again, so that 0.15 and 0.6 below belong to the second bounce.
  markActionStart();
  // One action means the first was stopped. Two bounces side by side would both write the scale.
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
  runActionsTo(0.15);
  EXPECT_NEAR(sprite->getScaleX(), 1.6f, 1e-3);
  runActionsTo(0.6);
  EXPECT_NEAR(sprite->getScaleX(), 2.0f, 1e-3);
}

// Rounds last 3.6 s, so three of them sound at 0, 3.6 and 7.2 s and are over at 10.8 s. The last
// check at 20 s shows that no fourth sound follows.
TEST_F(ActionFixture, ABounceWithSoundSoundsAtTheStartOfEveryRound) {
  VHSprite* sprite = savedSprite();
  KXActionHelper::playBounceAction(sprite, 3, true);
  markActionStart();
  // Brings the action to its very first moment, where the first sound belongs.
  runActionsTo(0);
  EXPECT_EQ(timesPlayed("sound/Common_001.mp3"), 1);
  // Still inside the pause that closes the first round; the next sound must wait for the round to
  // end.
  runActionsTo(3.55);
  EXPECT_EQ(timesPlayed("sound/Common_001.mp3"), 1);
  runActionsTo(3.6);
  EXPECT_EQ(timesPlayed("sound/Common_001.mp3"), 2);
  runActionsTo(20);
  EXPECT_EQ(timesPlayed("sound/Common_001.mp3"), 3);
}

// Scenes pass -2 for "until stopped": the engine's repeat takes it as
// 4294967294 rounds.
TEST_F(ActionFixture, ACountOfMinusTwoStillRunsAfterTenMinutes) {
  VHSprite* bouncing = savedSprite();
  VHSprite* jumping = savedSprite();
  Node* shadow = plainNode(Vec2(0, 0));
  KXActionHelper::playBounceAction(bouncing, -2, false);
  // The shadow gets an action of its own under the same tag, so it has to be looked up, and
  // stopped, on the shadow itself.
  KXActionHelper::playJumpDeformationAction(jumping, -2, shadow);
  // Ten minutes hold more than 160 bounce rounds of 3.6 s, so a small or negative count taken
  // literally would have ended long before.
  advance(600);
  EXPECT_NE(bouncing->getActionByTag(KXActionHelper::kTagBounce), nullptr);
  EXPECT_NE(jumping->getActionByTag(KXActionHelper::kTagJumpDeformation), nullptr);
  EXPECT_NE(shadow->getActionByTag(KXActionHelper::kTagJumpDeformation), nullptr);
  // The tag is the handle by which a caller ends an endless run. Stopping it must leave nothing
  // else running on the sprite.
  bouncing->stopActionByTag(KXActionHelper::kTagBounce);
  EXPECT_EQ(bouncing->getNumberOfRunningActions(), 0u);
}

// The shadow's own scale plays no part: its values are the saved 2 of the jumping sprite times
// 1.1, 0.6, 1, 1.1 and 1.
TEST_F(ActionFixture, TheShadowBreathesFromTheNodesScale) {
  VHSprite* sprite = savedSprite();
  Node* shadow = plainNode(Vec2(0, 0));
  // Chosen far from the sprite's 2 so that the two bases can't be confused: 1.1 times 5 would give
  // 5.5 at 0.1 s instead of 2.2.
  shadow->setScale(5);
  KXActionHelper::playJumpDeformationAction(sprite, 1, shadow);
  markActionStart();
  struct Step {
    double at;
    float scale;
  } steps[] = {{0.1, 2.2f}, {0.4, 1.2f}, {0.7, 2.0f}, {0.8, 2.2f}, {0.9, 2.0f}};
  for (const Step& s : steps) {
    runActionsTo(s.at);
    // Both axes carry the same value here, while the sprite is stretched unevenly, 2.2 by 1.8 at
    // 0.1 s.
    EXPECT_NEAR(shadow->getScaleX(), s.scale, 1e-3) << s.at;
    EXPECT_NEAR(shadow->getScaleY(), s.scale, 1e-3) << s.at;
  }
  // The shadow's round is as long as the sprite's, 3.9 s including the closing pause, so both lose
  // the tag together.
  runActionsTo(3.9);
  EXPECT_EQ(shadow->getActionByTag(KXActionHelper::kTagJumpDeformation), nullptr);
}

// Runs the three screen movements with one callback counter and checks that the callback comes
// once, at the end, and what has become of the enabled flag by then.
TEST_F(ActionFixture, TheScreenSlidesCallBackEnabledAtTheEnd) {
  struct Case {
    const char* name;
    std::function<void(Node*, const KXActionHelper::Callback&)> play;
    // The 0.2 s delay plus the movement: 0.4 s for the fall, which gives 0.6, and 0.5 s for either
    // slide, which gives 0.7.
    double end;
  } cases[] = {
      {"fall", [](Node* n, const auto& done) { KXActionHelper::playFallFromSkyAction(n, Vec2(1, 2), 0.2f, done); },
       0.6},
      {"in",
       [](Node* n, const auto& done) {
         KXActionHelper::playEaseMoveInScreenAction(n, 0, Vec2(1, 2), 0.2f, done, false);
       },
       0.7},
      {"out", [](Node* n, const auto& done) { KXActionHelper::playEaseMoveOutScreenAction(n, 2, 0.2f, done); }, 0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VHSprite* sprite = savedSprite();
    VHSprite* child = VHSprite::create(picture(20, 10).c_str(), true);
    sprite->addChild(child);
    // Disables the sprite and, through the second argument, its child. The child has to be
    // attached before this call, and a flag found set later can then only come from the animation.
    sprite->setEnabled(false, true);
    int calls = 0;
    c.play(sprite, [&] { ++calls; });
    markActionStart();
    // A tenth of a second before the end the callback must still be waiting, so that it can't be
    // tied to the start of the movement or to the end of the delay.
    runActionsTo(c.end - 0.1);
    EXPECT_EQ(calls, 0);
    runActionsTo(c.end);
    EXPECT_EQ(calls, 1);
    // The fall and the slide-in enable whatever the node was before.
    const bool enables = std::string(c.name) != "out";
    // After the slide-out both flags must still read disabled; the other two movements have to
    // reach the child as well as the sprite.
    EXPECT_EQ(sprite->isEnabled(), enables);
    EXPECT_EQ(child->isEnabled(), enables);
  }
}

// Float and jump in place both write the position, which the slide-out needs for itself. Breathing
// touches only the scale, so it may go on.
TEST_F(ActionFixture, ASlideOutStopsTheFloatAndTheJumpInPlace) {
  VHSprite* sprite = savedSprite();
  KXActionHelper::playSuspenAction(sprite);
  KXActionHelper::playJumpInSituAction(sprite, 20, -2);
  KXActionHelper::playBreathAction(sprite, false, 1.1f);
  // Hidden and nearly transparent on purpose, to show that the call makes the node visible again
  // and restores full opacity.
  sprite->setVisible(false);
  sprite->setOpacity(10);
  KXActionHelper::playEaseMoveOutScreenAction(sprite, 0, 0.5f, nullptr);
  // No frame has run since the call, so the two actions must have been stopped by the call itself
  // and not when its 0.5 s delay is over.
  EXPECT_EQ(sprite->getActionByTag(KXActionHelper::kTagSuspen), nullptr);
  EXPECT_EQ(sprite->getActionByTag(KXActionHelper::kTagJumpInSitu), nullptr);
  EXPECT_NE(sprite->getActionByTag(KXActionHelper::kTagBreath), nullptr);
  // Still where it was, but shown and opaque.
  EXPECT_EQ(sprite->getPosition(), Vec2(0, 0));
  EXPECT_TRUE(sprite->isVisible());
  EXPECT_EQ(sprite->getOpacity(), 255);
}

TEST_F(ActionFixture, RestoreBelowAHundredthOfASecondIsAtOnceAndLeavesTheZOrder) {
  VHSprite* sprite = savedSprite();
  // A long movement that would carry the sprite away from the restored place if the restore left
  // it running.
  sprite->runAction(engine::MoveBy::create(5, Vec2(100, 0)));
  int calls = 0;
  // At 0.005 s the restore takes the immediate path: the callback runs inside this call, after the
  // position has been set, which is why the position can be checked within it.
  KXActionHelper::restoreNodeToSavedProperty(sprite, 0.005f, [&] {
    ++calls;
    EXPECT_EQ(sprite->getPosition(), Vec2(kSavedX, kSavedY));
  });
  EXPECT_EQ(calls, 1);
  // Zero shows two things: the earlier movement is gone, and the restore did not start an action
  // of its own.
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), kSavedScale);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), kSavedScale);
  EXPECT_FLOAT_EQ(sprite->getRotation(), kSavedRotation);
  EXPECT_EQ(sprite->getOpacity(), kSavedOpacity);
  // The sprite's order before the call was 9 and stays so on this path; only the timed restore
  // puts the saved order back.
  EXPECT_EQ(sprite->getLocalZOrder(), 9);
}

TEST_F(ActionFixture, RestoreOverHalfASecondSetsTheZOrderBackBeforeTheCallback) {
  VHSprite* sprite = savedSprite();
  int calls = 0;
  // Stands for "the callback has not run", so that the order seen inside the callback can't be
  // mistaken for one left from before.
  int zAtCallback = -1;
  KXActionHelper::restoreNodeToSavedProperty(sprite, 0.5f, [&] {
    ++calls;
    zAtCallback = sprite->getLocalZOrder();
  });
  markActionStart();
  runActionsTo(0.25);
  EXPECT_EQ(calls, 0);
  // The sprite starts at x 0 and moves evenly, so half the time gives half the way: 50 of 100.
  EXPECT_NEAR(sprite->getPositionX(), kSavedX / 2, 1e-3);
  // The order does not change along the way. It is switched once, at the end.
  EXPECT_EQ(sprite->getLocalZOrder(), 9);
  runActionsTo(0.5);
  EXPECT_EQ(calls, 1);
  // Taken inside the callback, so it proves the sequence: a caller may rely on the saved order as
  // soon as it is called back.
  EXPECT_EQ(zAtCallback, kSavedZOrder);
  EXPECT_EQ(sprite->getPosition(), Vec2(kSavedX, kSavedY));
  EXPECT_NEAR(sprite->getScaleX(), kSavedScale, 1e-4);
  EXPECT_NEAR(sprite->getRotation(), kSavedRotation, 1e-4);
  EXPECT_EQ(sprite->getOpacity(), kSavedOpacity);
}

// Without the mixin there are no saved properties to go back to, so the call must leave the node
// as it is and drop the callback.
TEST_F(ActionFixture, RestoreIgnoresANodeWithoutTheMixin) {
  Node* node = plainNode(Vec2(10, 10));
  node->runAction(engine::MoveBy::create(1, Vec2(100, 0)));
  bool called = false;
  // Duration 0 would take the immediate path, so the callback would already have run when the call
  // returns. That is why the flag can be checked without advancing the clock.
  KXActionHelper::restoreNodeToSavedProperty(node, 0, [&] { called = true; });
  KXActionHelper::restoreNodeToSavedProperty(nullptr, 0, [&] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// ---- the demonstration scroll ----

class DemoScroll : public ActionFixture {
 protected:
  // A 300 x 400 vertical list whose end lies `distance` above its start:
  // items of 400 and `distance`.
  VHVScrollLayer* list(float distance) {
    // The first item fills the 400 high view and the second adds exactly the wanted distance: for
    // 600 the content is 1000 high and scrolls by 600.
    VHScrollItem::Items items;
    for (float height : {400.0f, distance}) {
      VHSprite* sprite = VHSprite::create(picture(50, static_cast<int>(height)).c_str(), true);
      items.emplace_back(VHScrollItem::create(sprite, 50, height));
    }
    VHVScrollLayer* view = VHVScrollLayer::create();
    view->initWithItems(items, engine::Rect(0, 0, 300, 400), nullptr, false, 255, engine::Color3B::WHITE, false, false,
                        true, 0, 0);
    // An x other than 0 lets the tests notice a demonstration that moves the list sideways or
    // resets its x.
    view->setPositionX(30);
    scene()->addChild(view);
    return view;
  }
};

// The scroll runs at 600 points per second, held between 0.3 and 1.5 s. 100 would need 0.17 s and
// gets 0.3; 180 and 900 land exactly on the bounds; 1600 would need 2.67 s and gets 1.5.
TEST_F(DemoScroll, TheDurationFollowsTheDistanceWithinItsBounds) {
  struct Case {
    float distance;
    float seconds;
  } cases[] = {{100, 0.3f}, {180, 0.3f}, {600, 1.0f}, {900, 1.5f}, {1600, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    VHVScrollLayer* view = list(c.distance);
    ASSERT_FLOAT_EQ(view->getMinPosition(), 0);
    // The returned time includes the delay, so a caller can wait for the whole demonstration: a
    // distance of 600 gives 0.5 + 1.0 = 1.5 s.
    EXPECT_FLOAT_EQ(KXActionHelper::playScrollBarDemoAction(view, 0.5f, nullptr), 0.5f + c.seconds);
    markActionStart();
    // The list is put at its far end before the delay, not after it, and waits there until 0.5 s.
    EXPECT_FLOAT_EQ(view->getPositionY(), c.distance);
    EXPECT_TRUE(view->isScrollPaused());
    runActionsTo(0.5);
    EXPECT_FLOAT_EQ(view->getPositionY(), c.distance);
    runActionsTo(0.5 + c.seconds);
    EXPECT_NEAR(view->getPositionY(), 0, 1e-3);
    EXPECT_FLOAT_EQ(view->getPositionX(), 30);
    EXPECT_EQ(view->getActionByTag(KXActionHelper::kTagScrollBarDemo), nullptr);
    // Scrolling is given back slightly after the movement, so the check allows another 0.15 s
    // beyond the moment the tag disappears.
    runActionsTo(0.5 + c.seconds + 0.15);
    EXPECT_FALSE(view->isScrollPaused());
    view->removeFromParent();
  }
}

// The record is static and kept by name, not by list, so it outlives the list. Another test that
// wants a demonstration needs another name.
TEST_F(DemoScroll, ANameIsDemonstratedOncePerRun) {
  VHVScrollLayer* view = list(600);
  EXPECT_FLOAT_EQ(KXActionHelper::playScrollBarDemoAction(view, 0.2f, "demo_once_list"), 1.2f);
  EXPECT_EQ(KXActionHelper::s_demoedNames["demo_once_list"], "demoed");
  advance(0.5);
  // At 0.5 s the 0.2 s delay and 0.3 s of the one-second scroll have passed, so the list is still
  // under way when the second call comes.
  EXPECT_GT(view->getPositionY(), 0);
  // Asked again midway: no demonstration, the list at its start and free.
  EXPECT_FLOAT_EQ(KXActionHelper::playScrollBarDemoAction(view, 0.2f, "demo_once_list"), 0.2f);
  EXPECT_FLOAT_EQ(view->getPositionY(), 0);
  EXPECT_FLOAT_EQ(view->getPositionX(), 30);
  EXPECT_EQ(view->getActionByTag(KXActionHelper::kTagScrollBarDemo), nullptr);
  advance(0.15);
  EXPECT_FALSE(view->isScrollPaused());
  // A null name always demonstrates.
  for (int i = 0; i < 2; ++i) {
    // With no delay and a distance of 600 the answer is the bare scroll time, 1.0 s.
    EXPECT_FLOAT_EQ(KXActionHelper::playScrollBarDemoAction(view, 0, nullptr), 1.0f);
    EXPECT_FLOAT_EQ(view->getPositionY(), 600);
    // Covers the scroll and the short wait before scrolling is released, so the second pass starts
    // from a finished demonstration.
    advance(1.2);
  }
}

// ---- the cloud drift ----

TEST_F(ActionFixture, ACloudDriftsTowardsTheRoomItHas) {
  // The visible area is 0 to 1363 wide here.
  struct Case {
    float x;
    int direction;  // -1 left, +1 right
  } cases[] = {{1500, -1}, {-100, 1}};
  // 1500 lies beyond the right edge and has room only on the left; -100 lies beyond the left edge
  // and has room only on the right. After one second they are at 1480 and -80.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Node* cloud = plainNode(Vec2(c.x, 300));
    KXActionHelper::playCloudMoveAction(cloud);
    markActionStart();
    runActionsTo(1);
    // 20 points per second.
    EXPECT_NEAR(cloud->getPositionX(), c.x + 20 * c.direction, 1e-2);
    EXPECT_FLOAT_EQ(cloud->getPositionY(), 300);
    EXPECT_NE(cloud->getActionByTag(KXActionHelper::kTagCloudMove), nullptr);
  }
}

// At x = origin + 100 the room on the left is exactly 0: no leg has length,
// so every frame makes one fresh choice, and each frame returns.
TEST_F(ActionFixture, ACloudWithoutRoomChoosesAgainOncePerFrame) {
  // Measured from the visible origin, so that the point without room is found wherever the visible
  // area begins.
  const float ox = engine::Director::getInstance()->getVisibleOrigin().x;
  Node* cloud = plainNode(Vec2(ox + 100, 300));
  KXActionHelper::playCloudMoveAction(cloud);
  step();
  // Holds a reference so that the replaced action stays allocated. Otherwise its successor could
  // be created at the same address and the pointer comparison below would see no change.
  engine::RefPtr<engine::Action> previous(cloud->getActionByTag(KXActionHelper::kTagCloudMove));
  ASSERT_TRUE(previous);
  for (int frame = 0; frame < 5; ++frame) {
    step();
    engine::Action* current = cloud->getActionByTag(KXActionHelper::kTagCloudMove);
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current, previous.get()) << frame;
    // A null target shows that the old action has been stopped and not merely hidden behind a
    // newer one with the same tag.
    EXPECT_EQ(previous->getTarget(), nullptr) << frame;
    // Each choice replaces the one before; without that, an action would pile up per frame.
    EXPECT_EQ(cloud->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(cloud->getPositionX(), ox + 100);
    previous = current;
  }
  // Stopping the tag between legs ends the drift.
  cloud->stopActionByTag(KXActionHelper::kTagCloudMove);
  // Several frames pass after the stop, because the next choice is made by the running action:
  // once that is gone, nothing may start the drift again.
  step(3);
  EXPECT_EQ(cloud->getNumberOfRunningActions(), 0u);
}

// A null node must not start anything, play a sound or run a callback. The scroll still answers
// with its delay, 0.4, so a caller that waits for the returned time carries on normally.
TEST_F(ActionFixture, ANullNodeIsRefusedWithOneLine) {
  KXActionHelper::playBounceAction(nullptr, 1, true);
  EXPECT_FLOAT_EQ(KXActionHelper::playScrollBarDemoAction(nullptr, 0.4f, "x"), 0.4f);
  KXActionHelper::moveRotateInAction(nullptr, 1, 0, [] { FAIL(); });
  EXPECT_EQ(platform::log::countContaining("VHUtils", "playBounceAction: null node"), 1u);
}

}  // namespace
}  // namespace carnival::test
