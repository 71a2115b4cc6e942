// Every ease: exact ends, known midpoints, through the action path and the
// numbered tween table alike.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <vector>

#include "ActionFixture.h"
#include "LogCapture.h"

using namespace engine;
using namespace actiontest;
namespace tf = engine::tweenfunc;

namespace {

// Checks the easing curves as plain functions and as actions that drive a node. One table of eases
// with their known values at a quarter and at half time feeds two tests: the first runs each ease
// on a move, the second compares the numbered tween function with the ease objects. The remaining
// tests cover the symmetry between the in, out and in-out forms, the custom Bézier curve,
// fallbacks for unusable input, and a spawn driven past its end.
constexpr int kNoType = -100;  // rate eases have no tween number

struct EaseCase {
  const char* name;
  // Wraps the given interval action in the ease, so the same row can drive a real move in one test
  // and a mere placeholder in another.
  std::function<ActionEase*(ActionInterval*)> make;
  // Kept as a plain int so that it can hold kNoType beside the tween enum values.
  int type;
  float mid;      // value at t = 0.5
  float quarter;  // value at t = 0.25
};

// The values follow from the formulas. EaseIn 2 is t squared, 0.25 at half time, and EaseOut 2 is
// the square root, 0.7071. ExpoIn is (2^(10t) - 1) / 1023, hence 31 / 1023 at t = 0.5. An in-out
// form runs the in form at double speed and half height, so its quarter value is half the in
// form's middle: 0.25 / 2 = 0.125 for quad. The back family differs, as its in-out form overshoots
// more: -0.0997 and not -0.0438.
const std::vector<EaseCase>& easeCases() {
  static const std::vector<EaseCase> cases = {
      {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, kNoType, 0.25f, 0.0625f},
      {"EaseOut 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, kNoType, 0.7071068f, 0.5f},
      {"EaseInOut 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, kNoType, 0.5f, 0.125f},
      {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, tf::Sine_EaseIn, 0.2928932f, 0.0761205f},
      {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, tf::Sine_EaseOut, 0.7071068f, 0.3826834f},
      {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, tf::Sine_EaseInOut, 0.5f, 0.1464466f},
      {"QuadIn", [](ActionInterval* a) { return EaseQuadIn::create(a); }, tf::Quad_EaseIn, 0.25f, 0.0625f},
      {"QuadOut", [](ActionInterval* a) { return EaseQuadOut::create(a); }, tf::Quad_EaseOut, 0.75f, 0.4375f},
      {"QuadInOut", [](ActionInterval* a) { return EaseQuadInOut::create(a); }, tf::Quad_EaseInOut, 0.5f, 0.125f},
      {"CubicIn", [](ActionInterval* a) { return EaseCubicIn::create(a); }, tf::Cubic_EaseIn, 0.125f, 0.015625f},
      {"CubicOut", [](ActionInterval* a) { return EaseCubicOut::create(a); }, tf::Cubic_EaseOut, 0.875f, 0.578125f},
      {"CubicInOut", [](ActionInterval* a) { return EaseCubicInOut::create(a); }, tf::Cubic_EaseInOut, 0.5f, 0.0625f},
      {"QuartIn", [](ActionInterval* a) { return EaseQuartIn::create(a); }, tf::Quart_EaseIn, 0.0625f, 0.00390625f},
      {"QuartOut", [](ActionInterval* a) { return EaseQuartOut::create(a); }, tf::Quart_EaseOut, 0.9375f, 0.6835938f},
      {"QuartInOut", [](ActionInterval* a) { return EaseQuartInOut::create(a); }, tf::Quart_EaseInOut, 0.5f, 0.03125f},
      {"QuintIn", [](ActionInterval* a) { return EaseQuintIn::create(a); }, tf::Quint_EaseIn, 0.03125f, 0.0009765625f},
      {"QuintOut", [](ActionInterval* a) { return EaseQuintOut::create(a); }, tf::Quint_EaseOut, 0.96875f, 0.7626953f},
      {"QuintInOut", [](ActionInterval* a) { return EaseQuintInOut::create(a); }, tf::Quint_EaseInOut, 0.5f, 0.015625f},
      {"ExpoIn", [](ActionInterval* a) { return EaseExpoIn::create(a); }, tf::Expo_EaseIn, 31 / 1023.0f, 0.0045522f},
      {"ExpoOut", [](ActionInterval* a) { return EaseExpoOut::create(a); }, tf::Expo_EaseOut, 992 / 1023.0f,
       0.8240280f},
      {"ExpoInOut", [](ActionInterval* a) { return EaseExpoInOut::create(a); }, tf::Expo_EaseInOut, 0.5f, 31 / 2046.0f},
      {"CircleIn", [](ActionInterval* a) { return EaseCircleIn::create(a); }, tf::Circ_EaseIn, 0.1339746f, 0.0317541f},
      {"CircleOut", [](ActionInterval* a) { return EaseCircleOut::create(a); }, tf::Circ_EaseOut, 0.8660254f,
       0.6614378f},
      {"CircleInOut", [](ActionInterval* a) { return EaseCircleInOut::create(a); }, tf::Circ_EaseInOut, 0.5f,
       0.0669873f},
      {"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, tf::Elastic_EaseIn, -0.015625f,
       -0.0055243f},
      {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, tf::Elastic_EaseOut, 1.015625f,
       0.9116117f},
      {"ElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, tf::Elastic_EaseInOut, 0.5f,
       -0.0078125f},
      {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, tf::Back_EaseIn, -0.0876975f, -0.0641366f},
      {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, tf::Back_EaseOut, 1.0876975f, 0.8174097f},
      {"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, tf::Back_EaseInOut, 0.5f, -0.0996818f},
      {"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, tf::Bounce_EaseIn, 0.234375f, 0.0273438f},
      {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, tf::Bounce_EaseOut, 0.765625f,
       0.4726563f},
      {"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, tf::Bounce_EaseInOut, 0.5f,
       0.1171875f},
  };
  return cases;
}

class EaseTest : public ActionTest {};

TEST_F(EaseTest, EveryEaseThroughARunningMove) {
  for (const auto& c : easeCases()) {
    SCOPED_TRACE(c.name);
    Node* node = addNode();
    resetSteps();
    node->runAction(c.make(MoveBy::create(1, Vec2(1000, 0))));
    // Indexed by step number from 1 to 61, so element 0 stays unused.
    std::vector<float> x(62);
    for (int s = 1; s <= 61; ++s) {
      tick();
      x[s] = node->getPositionX();
    }
    // The first tick poses the start with no time elapsed, so step s stands at (s - 1) / 60 s:
    // step 16 is 0.25 s, step 31 is 0.5 s and step 61 is the full second.
    EXPECT_EQ(x[1], 0);
    // 0.02 points on a move of 1000 allows the ease value an error of 0.00002.
    EXPECT_NEAR(x[16], 1000 * c.quarter, 0.02);
    EXPECT_NEAR(x[31], 1000 * c.mid, 0.02);
    // No tolerance at the end: the ease has to give exactly 1 there, or nodes would come to rest
    // slightly off their targets.
    EXPECT_EQ(node->getPositionX(), 1000);  // exactly
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->removeFromParent();
  }
}

TEST_F(EaseTest, TweenTableMatchesTheEases) {
  size_t numbered = 0;
  for (const auto& c : easeCases()) {
    if (c.type == kNoType) continue;
    SCOPED_TRACE(c.name);
    ++numbered;
    auto type = static_cast<tf::TweenType>(c.type);
    EXPECT_EQ(tf::tweenTo(0, type, nullptr), 0.0f);
    EXPECT_EQ(tf::tweenTo(1, type, nullptr), 1.0f);
    EXPECT_NEAR(tf::tweenTo(0.5f, type, nullptr), c.mid, 2e-6);
    EXPECT_NEAR(tf::tweenTo(0.25f, type, nullptr), c.quarter, 2e-6);
    RefPtr<ActionEase> ease = c.make(DelayTime::create(1));
    // 1/32 is exact in binary, so the sum reaches 1 without rounding and the loop covers 33
    // points, both ends included. Equality is exact, which holds the two paths to the same
    // arithmetic.
    for (float t = 0; t <= 1; t += 1 / 32.0f) EXPECT_EQ(ease->ease(t), tf::tweenTo(t, type, nullptr)) << t;
  }
  // Ten families with three forms each; the three rate eases were skipped above.
  EXPECT_EQ(numbered, 30u);  // every number from 1 to 30 has its ease
  EXPECT_EQ(tf::tweenTo(0.3f, tf::Linear, nullptr), 0.3f);
}

// An out curve is the in curve turned about the centre, out(t) = 1 - in(1 - t), and an in-out
// curve joins a half-size in with a half-size out. The back family is not listed because its
// in-out form uses a larger overshoot and breaks the second rule.
TEST_F(EaseTest, OutAndInOutMirrorTheIn) {
  struct Family {
    const char* name;
    // Plain function pointers: the elastic functions need a period as well, so lambdas without
    // captures fix it at 0.3 and convert to this type.
    float (*in)(float);
    float (*out)(float);
    float (*inOut)(float);
  } families[] = {
      {"sine", tf::sineEaseIn, tf::sineEaseOut, tf::sineEaseInOut},
      {"quad", tf::quadEaseIn, tf::quadEaseOut, tf::quadEaseInOut},
      {"cubic", tf::cubicEaseIn, tf::cubicEaseOut, tf::cubicEaseInOut},
      {"quart", tf::quartEaseIn, tf::quartEaseOut, tf::quartEaseInOut},
      {"quint", tf::quintEaseIn, tf::quintEaseOut, tf::quintEaseInOut},
      {"expo", tf::expoEaseIn, tf::expoEaseOut, tf::expoEaseInOut},
      {"circle", tf::circEaseIn, tf::circEaseOut, tf::circEaseInOut},
      {"bounce", tf::bounceEaseIn, tf::bounceEaseOut, tf::bounceEaseInOut},
      {"elastic", [](float t) { return tf::elasticEaseIn(t, 0.3f); },
       [](float t) { return tf::elasticEaseOut(t, 0.3f); }, [](float t) { return tf::elasticEaseInOut(t, 0.3f); }},
  };
  for (const auto& f : families) {
    SCOPED_TRACE(f.name);
    // Runs from 1/40 to 39/40, leaving out the ends, which the tween table test checks exactly.
    for (int i = 1; i < 40; ++i) {
      float t = i / 40.0f;
      EXPECT_NEAR(f.out(t), 1 - f.in(1 - t), 1e-5) << t;
      // For quad, t = 0.25 gives in(0.5) / 2 = 0.125 and t = 0.75 gives 1 - in(0.5) / 2 = 0.875.
      float half = t < 0.5f ? f.in(2 * t) / 2 : 1 - f.in(2 - 2 * t) / 2;
      EXPECT_NEAR(f.inOut(t), half, 1e-5) << t;
    }
  }
}

// The eight floats are four control points as x, y pairs. Time is the x of the curve, so the
// function has to find the curve parameter where x equals t and return y there. The ease-in case
// tells this apart from using t as the parameter: at parameter 0.5 that curve has x = 0.6575 and y
// = 0.5, while at x = 0.5 its y is 0.3153568.
TEST_F(EaseTest, CustomBezierEasing) {
  struct Case {
    const char* name;
    std::vector<float> points;
    float t, expected;
  } cases[] = {
      {"straight handles are linear", {0, 0, 1 / 3.0f, 1 / 3.0f, 2 / 3.0f, 2 / 3.0f, 1, 1}, 0.3f, 0.3f},
      {"an ease-in curve", {0, 0, 0.42f, 0, 1, 1, 1, 1}, 0.5f, 0.3153568f},
      {"symmetric s-curve middle", {0, 0, 0.5f, 0, 0.5f, 1, 1, 1}, 0.5f, 0.5f},
      {"start", {0, 0, 0.42f, 0, 1, 1, 1, 1}, 0, 0},
      {"end", {0, 0, 0.42f, 0, 1, 1, 1, 1}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(tf::tweenTo(c.t, tf::CUSTOM_EASING, c.points.data()), c.expected, 1e-5);
  }
  // Without points, or with too few, the custom curve is linear.
  EXPECT_EQ(tf::tweenTo(0.4f, tf::CUSTOM_EASING, nullptr), 0.4f);
  // Two floats cannot describe the curve, and the count passed with them is what reveals it.
  float two[] = {0.2f, 0.9f};
  EXPECT_EQ(tf::tweenTo(0.4f, tf::CUSTOM_EASING, two, 2), 0.4f);
}

TEST_F(EaseTest, BadTweenInputFallsBackSafely) {
  // Elastic frames carry the easing points too; a first X of 0 is no period.
  float points[] = {0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1};
  // The elastic ease reads the first float as its period and divides by it, so a 0 has to be
  // replaced by the default; the result then equals the call without points.
  float v = tf::tweenTo(0.5f, tf::Elastic_EaseIn, points, 8);
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(v, tf::tweenTo(0.5f, tf::Elastic_EaseIn, nullptr));
  // A negative period is replaced by 0.3 in the same way.
  EXPECT_EQ(tf::elasticEaseOut(0.5f, -1), tf::elasticEaseOut(0.5f, 0.3f));
  // A usable period must still get through, so the fallback may not swallow every value that is
  // passed in.
  float period = 0.6f;
  EXPECT_EQ(tf::tweenTo(0.5f, tf::Elastic_EaseOut, &period, 1), tf::elasticEaseOut(0.5f, 0.6f));

  // An unknown number becomes linear and is logged, whereas -1 is a valid number for the custom
  // curve and 30 is the last of the table.
  EXPECT_EQ(tf::tweenTypeFromInt(99), tf::Linear);
  EXPECT_TRUE(platform::log::contains("engine", "tween type 99"));
  EXPECT_EQ(tf::tweenTypeFromInt(-1), tf::CUSTOM_EASING);
  EXPECT_EQ(tf::tweenTypeFromInt(30), tf::Bounce_EaseInOut);
  // The cast goes round tweenTypeFromInt, so tweenTo must itself return t for a type it does not
  // know.
  EXPECT_EQ(tf::tweenTo(0.3f, static_cast<tf::TweenType>(77), nullptr), 0.3f);
}

}  // namespace

namespace {

// EaseBackOut hands its inner action times above 1 before it settles: about 1.0877 at half time,
// which puts the move near x = 1088 at step 31. A Spawn that held its children at 1 would stop at
// 1000 and part from the plain move. The fade lasts half as long as the others, so the overshoot
// and the return also pass over a child that is already done.
TEST_F(EaseTest, AnOvershootingEaseCarriesASpawnPastItsEndAndBack) {
  Node* plain = addNode();
  Node* spawned = addNode();
  plain->runAction(EaseBackOut::create(MoveBy::create(1, Vec2(1000, 0))));
  spawned->runAction(EaseBackOut::create(
      Spawn::create(MoveBy::create(1, Vec2(1000, 0)), RotateBy::create(1, 90), FadeTo::create(0.5f, 0))));
  float furthest = 0;
  for (int s = 1; s <= 61; ++s) {
    tick();
    // Compared on each step and not just at the end, where a held-back spawn would arrive at 1000
    // as well.
    EXPECT_NEAR(spawned->getPositionX(), plain->getPositionX(), 0.01) << "step " << s;
    furthest = std::max(furthest, spawned->getPositionX());
  }
  EXPECT_GT(furthest, 1050) << "the move overshot";
  // After the way back, move, rotation and fade must all rest exactly on their end values.
  EXPECT_EQ(spawned->getPositionX(), 1000);
  EXPECT_EQ(spawned->getRotation(), 90);
  EXPECT_EQ(spawned->getOpacity(), 0);
}

}  // namespace
