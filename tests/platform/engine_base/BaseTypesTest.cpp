/*
 * Checks the engine's basic types and helpers: reference counting with the autorelease pool, text
 * parsing, geometry, Value conversions, the virtual clock, random reals and log capture. The tests
 * don't build on each other, but they touch state that outlives a single call, such as the pool,
 * the clock, the rand seed and the count of live objects. They therefore compare against a reading
 * taken first, or seed before drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/Clock.h"
#include "engine/Geometry.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Value.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

// Counts its live instances, so a test can see when an object is destroyed. The argument to init
// decides whether createObject succeeds.
struct Counted : Ref {
  static int alive;
  bool ok = true;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
  // An assignment, not a comparison: it stores the outcome and returns it.
  bool init(bool succeed) { return ok = succeed; }
};
int Counted::alive = 0;

class BaseTypes : public carnival::test::TestEnvironment {};

TEST_F(BaseTypes, CreateObjectAutoreleasesOrDestroys) {
  Counted* made = createObject<Counted>(true);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(AutoreleasePool::current().contains(made));
  EXPECT_EQ(createObject<Counted>(false), nullptr);
  // Still 1, so the object whose init failed was destroyed and not left to the pool.
  EXPECT_EQ(Counted::alive, 1);
  {
    RefPtr<Counted> kept(made);
    // Drops the pool's reference. The one held by kept remains, and the object goes when that
    // scope closes.
    AutoreleasePool::current().clear();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(made->getReferenceCount(), 1u);
  }
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(BaseTypes, PointParserAcceptsEngineFormats) {
  struct Case {
    const char* text;
    Vec2 expected;
  } cases[] = {
      {"{12.5,-3}", {12.5f, -3}}, {"{ 1.0 , 2.0 }", {1, 2}}, {"{0.000000,768.000000}", {0, 768}},
      {"12,3", {0, 0}},           {"{1,}", {0, 0}},          {"", {0, 0}},
  };
  // Spaces are accepted, but text without braces or with a number missing gives zero as a whole:
  // "{1,}" reads as (0, 0), not (1, 0).
  for (auto& c : cases) EXPECT_EQ(PointFromString(c.text), c.expected) << c.text;
  EXPECT_EQ(RectFromString("{{1,2},{30,40}}"), Rect(1, 2, 30, 40));
  EXPECT_EQ(RectFromString("{{1,2},{30"), Rect::ZERO);
}

TEST_F(BaseTypes, RectsAndTransforms) {
  Rect a(0, 0, 10, 10), b(5, 5, 10, 10), c(20, 20, 1, 1);
  EXPECT_TRUE(a.intersectsRect(b));
  EXPECT_FALSE(a.intersectsRect(c));
  EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
  EXPECT_EQ(a.unionWithRect(c), Rect(0, 0, 21, 21));
  AffineTransform rot = AffineTransform::rotation(kPi / 2);
  // A quarter turn maps (x, y) to (-y, x), so the 4 by 2 box spans x from -2 to 0 and y from 0 to
  // 4.
  Rect r = Rect(0, 0, 4, 2).applyTransform(rot);
  EXPECT_NEAR(r.origin.x, -2, 1e-5);
  EXPECT_NEAR(r.size.width, 2, 1e-5);
  EXPECT_NEAR(r.size.height, 4, 1e-5);
  AffineTransform t = AffineTransform::translation(3, 4).concat(AffineTransform::scale(2, 2));
  Vec2 p = t.inverse().apply(t.apply({7, -1}));
  EXPECT_NEAR(p.x, 7, 1e-5);
  EXPECT_NEAR(p.y, -1, 1e-5);
  Mat4 m(t);
  Vec2 q = m.getInverted().transformPoint(m.transformPoint(Vec2(7, -1)));
  EXPECT_NEAR(q.x, 7, 1e-5);
}

TEST_F(BaseTypes, ValuesCopyDeepAndConvert) {
  ValueMap inner{{"n", Value(3)}};
  Value v(ValueVector{Value("7"), Value(2.5), Value(inner)});
  Value copy = v;
  // Changes a map nested two levels down; a copy that shared its containers would turn the
  // original's 3 into 4.
  copy.asValueVector()[2].asValueMap()["n"] = Value(4);
  EXPECT_EQ(v.asValueVector()[2].asValueMap().at("n").asInt(), 3);
  EXPECT_EQ(v.asValueVector()[0].asInt(), 7);
  EXPECT_EQ(v.asValueVector()[1].asString(), "2.5");
  EXPECT_TRUE(Value("true").asBool());
  EXPECT_FALSE(Value("0").asBool());
  EXPECT_TRUE(Value(Value(1)).asValueMap().empty());  // wrong kind reads as empty
}

TEST_F(BaseTypes, NumbersBeyondIntSaturate) {
  // Reals and oversized integers of a property list read as int at its ends.
  struct Case {
    Value value;
    // Converting a real outside int's range is undefined in C++, so asInt has to clamp first.
    // Fractions are cut toward zero, and NaN reads as 0.
    int expected;
  } cases[] = {
      {Value(1e300), 2147483647},
      {Value(-1e300), -2147483647 - 1},
      {Value(std::nan("")), 0},
      {Value(3e9f), 2147483647},
      {Value(-7.9), -7},
      {Value(2147483647.0), 2147483647},
      {Value(-2147483648.0), -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.asInt(), c.expected) << c.value.asString();
}

TEST_F(BaseTypes, VirtualClockMovesOnlyWhenTold) {
  int64_t ms = Clock::monotonicMillis();
  int64_t wall = Clock::wallMillis();
  int64_t wallNs = Clock::wallNanos();
  // A step is 16.67 ms, so cutting each one to whole milliseconds would add up to 960 and not
  // 1000. The clock must carry the fractions.
  for (int i = 0; i < 60; ++i) Clock::advanceSeconds(1.0 / 60);
  EXPECT_EQ(Clock::monotonicMillis() - ms, 1000);
  EXPECT_EQ(Clock::wallMillis() - wall, 1000);
  EXPECT_EQ(Clock::wallNanos() - wallNs, 1000000000);
  Clock::setWallMillis(wall);
  EXPECT_EQ(Clock::wallNanos(), wall * 1000000);
  EXPECT_EQ(Clock::localTime().tm_year + 1900, 2026);
}

TEST_F(BaseTypes, RandomRealsAreUniformInTheHalfOpenRangeAndRepeatable) {
  std::srand(42);
  // Both start outside the range on the far side, so the first value drawn replaces them.
  float low = 10, high = -10, sum = 0;
  std::vector<float> first;
  for (int i = 0; i < 2000; ++i) {
    float v = randomReal(-1.0f, 3.0f);
    first.push_back(v);
    low = std::min(low, v);
    high = std::max(high, v);
    sum += v;
  }
  EXPECT_GE(low, -1.0f);
  EXPECT_LT(high, 3.0f);
  EXPECT_NEAR(sum / 2000, 1.0f, 0.1f);
  // The same seed must replay the same 2000 values, bit for bit.
  std::srand(42);
  for (float v : first) ASSERT_EQ(randomReal(-1.0f, 3.0f), v);
  // An empty range gives back its bound.
  EXPECT_EQ(randomReal(2.5f, 2.5f), 2.5f);
  // The open end is never reached, even where float rounding would round up.
  for (int i = 0; i < 200; ++i) EXPECT_LT(randomReal(1.0f, 1.0000001f), 1.0000001f);
}

TEST_F(BaseTypes, LogCaptureByTag) {
  __android_log_print(ANDROID_LOG_ERROR, "VHUtils", "%s: %s %d", "fn", "bad", 3);
  EXPECT_TRUE(platform::log::contains("VHUtils", "fn: bad 3"));
  EXPECT_FALSE(platform::log::contains("Other", "fn"));
}

}  // namespace
