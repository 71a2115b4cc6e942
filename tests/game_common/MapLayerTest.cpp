// The zoom map on stage: a 2000 x 1000 map in a 1000 x 600 view whose
// lower-left corner sits at world (100, 50). Fingers go through the
// dispatcher; a drag step is applied by the frame after it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHLayer.h"
#include "game/common/KXMapLayer.h"
#include "support/EngineFixture.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

constexpr float kW = 1000, kH = 600;
constexpr float kLeft = 100, kBottom = 50;
constexpr int kFinger = 1;

// The map sits in a holder, and the holder is what moves and scales inside the fixed view. Tests
// place it, send finger events, step frames and then compare its box in the view's space. At the
// starting zoom of 0.6 the box is 1200 x 600: it can slide 200 px sideways but has no room up or
// down.
class MapLayerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_scene = runScene(engine::Scene::create());
    VHLayer* map = VHLayer::create();
    map->setContentSize(Size(2000, 1000));
    m_mapLayer = KXMapLayer::create(Size(kW, kH), map);
    ASSERT_NE(m_mapLayer, nullptr);
    // The position is that of the layer's centre: (600, 350) puts the lower-left corner at (100,
    // 50).
    m_mapLayer->setPosition(kLeft + kW / 2, kBottom + kH / 2);
    m_scene->addChild(m_mapLayer);
    step();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // This id is static and outlives the fixture, so a touch left over from one test would
    // otherwise carry into the next.
    VHBase::globalMovingTouchId = -1;
  }

  // Takes a point in the view to the world: the view's centre (500, 300) becomes (600, 350).
  static Vec2 world(float viewX, float viewY) { return Vec2(kLeft + viewX, kBottom + viewY); }
  VHLayer* holder() const { return m_mapLayer->getMapHolder(); }
  // The holder's edges in the view's space.
  Rect box() const { return holder()->getBoundingBox(); }
  // Moves the holder so that its left edge is at `a` and its bottom at `d`.
  void placeAt(float a, float d) {
    // Shifts by the difference between the wanted and the present edges, so the anchor and scale
    // don't matter: from -100 to -20 adds 80 to x. No finger is involved, so neither slowing nor
    // cutting applies.
    const Rect b = box();
    holder()->setPosition(holder()->getPosition() + Vec2(a - b.getMinX(), d - b.getMinY()));
    step();
  }
  void expectCovered() {
    const Rect b = box();
    // Covered means that no edge of the box lies inside the view, give or take a thousandth for
    // rounding.
    EXPECT_LE(b.getMinX(), 1e-3);
    EXPECT_GE(b.getMaxX(), kW - 1e-3);
    EXPECT_LE(b.getMinY(), 1e-3);
    EXPECT_GE(b.getMaxY(), kH - 1e-3);
  }
  // The finger goes down at `finger`, stays a frame and lifts.
  void holdStill(const Vec2& finger) {
    press(kFinger, finger);
    step();
    release(kFinger, finger);
  }
  // The finger goes down at the view's centre and moves by `delta` in
  // `moves` steps, one frame after each; the frames take 100 ms for 5 moves.
  void swipe(const Vec2& delta, int moves = 5) {
    Vec2 finger = world(kW / 2, kH / 2);
    press(kFinger, finger);
    for (int i = 0; i < moves; ++i) {
      // The press gets a frame of its own before the first move, which makes six frames for five
      // moves: 6 / 60 s = 100 ms.
      step();
      finger += delta * (1.0f / static_cast<float>(moves));
      move(kFinger, finger);
    }
    // Applies the last move before the finger lifts.
    step();
    release(kFinger, finger);
  }

  engine::Scene* m_scene = nullptr;
  KXMapLayer* m_mapLayer = nullptr;
};

TEST_F(MapLayerTest, CoversTheViewAtTheCoverZoomWithTheMarginsOfTheExcess) {
  // The larger of 1000 / 2000 and 600 / 1000, so that both sides are filled; the default maximum
  // of 0.9 is one and a half times that.
  EXPECT_FLOAT_EQ(m_mapLayer->getCoverZoom(), 0.6f);
  EXPECT_FLOAT_EQ(m_mapLayer->getCurZoom(), 0.6f);
  EXPECT_FLOAT_EQ(m_mapLayer->getMinZoom(), 0.6f);
  EXPECT_FLOAT_EQ(m_mapLayer->getMaxZoom(), 0.9f);
  EXPECT_FLOAT_EQ(holder()->getScale(), 0.6f);
  EXPECT_FLOAT_EQ(holder()->getZoomMinScale(), 0.6f);
  EXPECT_FLOAT_EQ(holder()->getZoomMaxScale(), 0.9f);
  EXPECT_FLOAT_EQ(m_mapLayer->getMarginX(), 50);
  EXPECT_FLOAT_EQ(m_mapLayer->getMarginY(), 0);
  EXPECT_EQ(m_mapLayer->getMap()->getParent(), holder());
  EXPECT_EQ(m_mapLayer->getMap()->getLocalZOrder(), -1);
  EXPECT_TRUE(m_mapLayer->isClipAreaEnabled());
  EXPECT_FALSE(holder()->isTouchSwallowsTouches());
  EXPECT_FALSE(holder()->getClickEffect());
  EXPECT_FALSE(holder()->getMoveEffect());
  // The map fills the holder, even a layer, which ignores its anchor by
  // default.
  const Rect mapBox = m_mapLayer->getMap()->getBoundingBox();
  EXPECT_FLOAT_EQ(mapBox.getMinX(), 0);
  EXPECT_FLOAT_EQ(mapBox.getMinY(), 0);
  EXPECT_FLOAT_EQ(mapBox.getMaxX(), 2000);
  const Rect b = box();
  // The 1200 px wide box is centred: (1000 - 1200) / 2 = -100.
  EXPECT_FLOAT_EQ(b.getMinX(), -100);
  EXPECT_FLOAT_EQ(b.getMaxX(), 1100);
  EXPECT_FLOAT_EQ(b.getMinY(), 0);
  EXPECT_FLOAT_EQ(b.getMaxY(), 600);
}

TEST_F(MapLayerTest, ZoomBoundsClampTheCurrentZoomAndTheLargestWins) {
  struct Case {
    float smallest, largest, current, expected, marginX, marginY;
  } cases[] = {
      {0.6f, 1.5f, 2.0f, 1.5f, 50, 50}, {0.6f, 1.5f, 0.1f, 0.6f, 50, 0},  {0.9f, 0.7f, 0.8f, 0.7f, 50, 50},
      {0.3f, 1.0f, 0.4f, 0.4f, 0, 0},   {0.6f, 1.0f, 0.52f, 0.6f, 50, 0},
  };
  for (const Case& c : cases) {
    // The smallest zoom is applied first and the largest last: with bounds 0.9 and 0.7, a zoom of
    // 0.8 rises to 0.9 and ends at 0.7. Bounds below the cover zoom are accepted too; at 0.4 the
    // map is 800 x 400, smaller than the view, and both margins are 0.
    m_mapLayer->setZoomInfo(false, c.smallest, c.largest, c.current);
    EXPECT_FLOAT_EQ(m_mapLayer->getCurZoom(), c.expected) << c.current;
    EXPECT_FLOAT_EQ(holder()->getScale(), c.expected) << c.current;
    // The holder gets the bounds as given, even when the smallest exceeds the largest.
    EXPECT_FLOAT_EQ(holder()->getZoomMinScale(), c.smallest);
    EXPECT_FLOAT_EQ(holder()->getZoomMaxScale(), c.largest);
    EXPECT_FLOAT_EQ(m_mapLayer->getMarginX(), c.marginX) << c.current;
    EXPECT_FLOAT_EQ(m_mapLayer->getMarginY(), c.marginY) << c.current;
    EXPECT_FALSE(m_mapLayer->getZoomFlag());
  }
}

TEST_F(MapLayerTest, AMapWithoutSizeIsRefused) {
  EXPECT_EQ(KXMapLayer::create(Size(kW, kH), engine::Node::create()), nullptr);
  EXPECT_EQ(KXMapLayer::create(Size(kW, kH), nullptr), nullptr);
  VHLayer* map = VHLayer::create();
  // This map has a size, so the refusal below comes from the view's zero width.
  map->setContentSize(Size(10, 10));
  EXPECT_EQ(KXMapLayer::create(Size(0, kH), map), nullptr);
}

TEST_F(MapLayerTest, EachDragStepIsSlowedNearAnEdgeAndCutAtIt) {
  struct Case {
    const char* what;
    float a;
    Vec2 delta;
    float expectedA, expectedD;
  } cases[] = {
      {"free step left", -100, Vec2(-30, 0), -130, 0},
      {"into the left margin", -100, Vec2(200, 0), -100 + 200 * 2.0f / 52, 0},
      {"cut at the left edge", -48, Vec2(100, 0), 0, 0},
      {"into the right margin", -190, Vec2(-100, 0), -190 - 200.0f / 42, 0},
      {"cut at the right edge", -198, Vec2(-100, 0), -200, 0},
      {"cut at the bottom edge, no margin", -100, Vec2(0, 30), -100, 0},
      {"cut at the top edge, no margin", -100, Vec2(0, -30), -100, 0},
  };
  for (const Case& c : cases) {
    // A step that would bring an edge inside its 50 px margin is scaled by 2 / (d + 2), with d the
    // edge's distance from the margin line before the step. From -100, d is 50 and 200 px become
    // 7.7. From -48, d is 2, so 100 px become 50, and the result of 2 is cut to 0.
    placeAt(c.a, 0);
    const Vec2 from = world(kW / 2, kH / 2);
    press(kFinger, from);
    step();
    move(kFinger, from + c.delta);
    step();
    EXPECT_NEAR(box().getMinX(), c.expectedA, 1e-3) << c.what;
    EXPECT_NEAR(box().getMinY(), c.expectedD, 1e-3) << c.what;
    // Only the next frame applies a step.
    step();
    // An applied step must be used up; otherwise the box would creep on while the finger rests.
    EXPECT_NEAR(box().getMinX(), c.expectedA, 1e-3) << c.what;
    holder()->stopAllActions();
    release(kFinger, from + c.delta);
    // Ends a spring-back begun by the release. The cut-off action can no longer enable the holder,
    // so the next line does it by hand for the next case.
    holder()->stopAllActions();
    holder()->setEnabled(true, true);
  }
}

TEST_F(MapLayerTest, OnlyTheLastStepBeforeAFrameIsApplied) {
  const Vec2 from = world(kW / 2, kH / 2);
  press(kFinger, from);
  step();
  move(kFinger, from + Vec2(-10, 0));
  move(kFinger, from + Vec2(-30, 0));
  step();
  // The later move replaces the earlier one and counts from the finger's previous place: -30 less
  // -10 is -20, so -100 becomes -120. Adding both up would give -130.
  EXPECT_NEAR(box().getMinX(), -120, 1e-3);
  release(kFinger, from + Vec2(-30, 0));
}

TEST_F(MapLayerTest, AReleaseNearAnEdgeSpringsBackAndRefusesTouchesMeanwhile) {
  // The left edge is 30 px inside its margin, so the release has to bring it back to -50.
  placeAt(-20, 0);
  const Vec2 finger = world(kW / 2, kH / 2);
  holdStill(finger);
  EXPECT_FALSE(m_mapLayer->isTouching());
  markActionStart();
  runActionsTo(0.15);
  EXPECT_LT(box().getMinX(), -20);
  EXPECT_GT(box().getMinX(), -50);
  // A finger during the spring-back does not take the holder.
  const float during = box().getMinX();
  press(kFinger, finger);
  EXPECT_FALSE(m_mapLayer->isTouching());
  move(kFinger, finger + Vec2(-100, 0));
  step();
  release(kFinger, finger + Vec2(-100, 0));
  EXPECT_FALSE(m_mapLayer->isTouching());
  // The spring-back has gone on despite the finger that came and went.
  EXPECT_LT(box().getMinX(), during);
  runActionsTo(0.3);
  EXPECT_NEAR(box().getMinX(), -50, 1e-3);
  step();
  EXPECT_NEAR(box().getMinX(), -50, 1e-3);
  EXPECT_TRUE(holder()->isEnabled());
  // After it, touches count again.
  press(kFinger, finger);
  EXPECT_TRUE(m_mapLayer->isTouching());
  release(kFinger, finger);
}

TEST_F(MapLayerTest, ACorrectionOfHalfAPixelIsAddedAtOnce) {
  placeAt(-49.5f, 0);
  const Vec2 finger = world(kW / 2, kH / 2);
  holdStill(finger);
  // The correction from -49.5 to -50 needs no action, so the holder stays enabled and nothing is
  // left running.
  EXPECT_NEAR(box().getMinX(), -50, 1e-4);
  EXPECT_TRUE(holder()->isEnabled());
  EXPECT_EQ(holder()->getNumberOfRunningActions(), 0u);
}

TEST_F(MapLayerTest, ATouchBeginningOutsideTheViewIsRefusedEvenOnTheHolder) {
  // The holder reaches 100 px left of the view; a finger there is on it.
  const Vec2 outside = world(-50, kH / 2);
  // Guards the premise: the point must be on the holder, or the refusal would prove nothing about
  // the view's bounds.
  ASSERT_TRUE(holder()->getBoundingBox().containsPoint(m_mapLayer->convertToNodeSpace(outside)));
  press(kFinger, outside);
  EXPECT_FALSE(m_mapLayer->isTouching());
  for (int i = 1; i <= 3; ++i) {
    step();
    move(kFinger, outside + Vec2(-20.0f * i, 0));
  }
  step();
  release(kFinger, outside + Vec2(-60, 0));
  // Long enough for a fling or spring-back to show, had the touch counted.
  advance(0.5);
  EXPECT_FLOAT_EQ(box().getMinX(), -100);
  // Coming into the view later does not count either.
  press(kFinger, outside);
  // Where the finger went down decides, not where it is now.
  move(kFinger, world(kW / 2, kH / 2));
  step();
  EXPECT_FALSE(m_mapLayer->isTouching());
  release(kFinger, world(kW / 2, kH / 2));
}

TEST_F(MapLayerTest, AQuickSwipeFlingsTheMapOnOrStopsAtTheMargin) {
  // At 1.2 the map is 2400 px wide, which leaves room for a full fling.
  m_mapLayer->setZoomInfo(true, 0.6f, 1.5f, 1.2f);
  const int64_t start = engine::Clock::monotonicMillis();
  const float a0 = box().getMinX();
  swipe(Vec2(-100, 0));
  const int64_t t = engine::Clock::monotonicMillis() - start;
  // The clock gives whole milliseconds, so the 100 ms may come out one off; the expected distance
  // uses the measured time.
  ASSERT_GE(t, 99);
  ASSERT_LE(t, 101);
  EXPECT_NEAR(box().getMinX(), a0 - 100, 1e-3);
  EXPECT_FALSE(holder()->isEnabled());
  markActionStart();
  runActionsTo(0.3);
  // The fling covers what the swipe would in another 200 ms: 100 px in 100 ms adds 200 px, taking
  // 0.3 s.
  EXPECT_NEAR(box().getMinX(), a0 - 100 - 100 * 200.0f / static_cast<float>(t), 1e-2);
  EXPECT_TRUE(holder()->isEnabled());

  // Towards the left edge the fling stops with the edge a margin beyond.
  placeAt(-250, box().getMinY());
  swipe(Vec2(100, 0));
  EXPECT_NEAR(box().getMinX(), -150, 1e-3);
  markActionStart();
  runActionsTo(0.3);
  // A full fling would go from -150 to 50; it ends at the margin line instead.
  EXPECT_NEAR(box().getMinX(), -50, 1e-3);
}

TEST_F(MapLayerTest, ASlowDragIsNotFlung) {
  m_mapLayer->setZoomInfo(true, 0.6f, 1.5f, 1.2f);
  const float a0 = box().getMinX();
  const Vec2 from = world(kW / 2, kH / 2);
  press(kFinger, from);
  step();
  move(kFinger, from + Vec2(-100, 0));
  // The first frame applies the move, then the finger rests, so the drag has lasted over 400 ms at
  // release.
  advance(0.4);
  release(kFinger, from + Vec2(-100, 0));
  advance(0.5);
  EXPECT_NEAR(box().getMinX(), a0 - 100, 1e-3);
}

TEST_F(MapLayerTest, APinchStaysWithinTheZoomBoundsAndNeverUncoversTheView) {
  // The map's left edge at the view's, so zooming out would pull it in.
  placeAt(0, 0);
  const Vec2 centre = world(kW / 2, kH / 2);
  press(kFinger, centre);
  step();
  // The first finger stays at the centre while the second starts 100 px to its right.
  press({{2, centre + Vec2(100, 0)}});
  for (int i = 1; i <= 20; ++i) {
    // The fingers end 900 px apart, nine times the start, far past what the largest zoom allows.
    // The bounds are checked after every frame, as a breach halfway would not show at the end.
    move({{2, centre + Vec2(100.0f + 40.0f * i, 0)}});
    step();
    EXPECT_LE(holder()->getScale(), m_mapLayer->getMaxZoom() + 1e-5);
    expectCovered();
  }
  EXPECT_FLOAT_EQ(holder()->getScale(), 0.9f);
  for (int i = 1; i <= 40; ++i) {
    // Closes from 880 back to 100 px. The box shrinks on the way, so it must also shift to keep
    // the view covered.
    move({{2, centre + Vec2(900.0f - 20.0f * i, 0)}});
    step();
    EXPECT_GE(holder()->getScale(), m_mapLayer->getMinZoom() - 1e-5);
    expectCovered();
  }
  EXPECT_FLOAT_EQ(holder()->getScale(), 0.6f);
  release({{2, centre + Vec2(100, 0)}, {kFinger, centre}});
  advance(0.5);
  // Checked once more after the release, when any movement it started has had time to end.
  expectCovered();
}

}  // namespace
}  // namespace carnival::test
