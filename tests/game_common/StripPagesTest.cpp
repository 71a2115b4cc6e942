// The strip scroller's pages and its endless ring: page turns from the
// finger and from calls, their clamps, wraps and locks, the ring's re-layout
// under drags, flicks and timed scrolls, and a page count the ring cannot
// hold.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "LogCapture.h"
#include "StripFixture.h"
#include "engine/Scheduler.h"
#include "support/Input.h"

namespace carnival::test {
namespace {

using StripPages = StripFixture;

struct TurnCase {
  int from;
  float dx;
  int64_t ms;
  int page;
};

std::ostream& operator<<(std::ostream& out, const TurnCase& c) {
  return out << "page " << c.from << ", " << c.dx << " px in " << c.ms << " ms";
}

class StripTurns : public StripFixture, public ::testing::WithParamInterface<TurnCase> {};

// Four pages of a view of 400.
TEST_P(StripTurns, TouchUpTurnsByDistanceAndTime) {
  const TurnCase c = GetParam();
  KXScrollLayer* s = strip({400, 400, 400, 400}, false, 0);
  s->setPagingEnable(true);
  ASSERT_EQ(s->getPageCount(), 4);
  s->turnToPage(c.from);
  step(30);
  swipe(c.dx, c.ms);
  EXPECT_EQ(s->getCurrentPage(), c.page);
  markActionStart();
  runActionsTo(0.3);
  EXPECT_FLOAT_EQ(rowX(), -400.0f * (c.page - 1));
  EXPECT_FALSE(s->isTurning());
  EXPECT_EQ(stops, 0) << "a turn is no scroll";
}

INSTANTIATE_TEST_SUITE_P(Thresholds, StripTurns,
                         ::testing::Values(TurnCase{1, -60, 150, 2}, TurnCase{1, -60, 250, 1}, TurnCase{1, -50, 100, 1},
                                           TurnCase{1, -161, 5000, 2}, TurnCase{1, -151, 999, 2},
                                           TurnCase{1, -151, 1000, 1}, TurnCase{1, -160, 1000, 1},
                                           TurnCase{2, 60, 150, 1}, TurnCase{3, 161, 5000, 2}, TurnCase{1, 60, 150, 1},
                                           TurnCase{4, -161, 100, 4}));

TEST_F(StripPages, TurnsClampLockTheTouchLayerAndIgnoreASecondTurn) {
  KXScrollLayer* s = strip({400, 400, 400, 400}, false, 200);
  s->setPagingEnable(true);
  int downs = 0;
  s->setOnScrollTouchAble([&](engine::Node*, VHTouchEvent*) { ++downs; });

  struct Case {
    int asked, page;
  };
  for (const Case& c : {Case{3, 3}, Case{0, 1}, Case{9, 4}, Case{-5, 1}}) {
    SCOPED_TRACE(c.asked);
    const float from = rowX();
    s->turnToPage(c.asked);
    markActionStart();
    EXPECT_TRUE(s->isTurning());
    EXPECT_FALSE(s->getTouchLayer()->isEnabled());
    runActionsTo(0.3 - kFrameSeconds);
    EXPECT_TRUE(s->isTurning());
    EXPECT_NE(rowX(), from);
    runActionsTo(0.3);
    EXPECT_EQ(s->getCurrentPage(), c.page);
    EXPECT_FLOAT_EQ(rowX(), -400.0f * (c.page - 1));
    EXPECT_TRUE(s->getTouchLayer()->isEnabled());
  }

  // The ends: nothing starts.
  s->turnToPrePage();
  EXPECT_FALSE(s->isTurning());
  s->turnToPage(4);
  step(30);
  s->turnToNextPage();
  EXPECT_FALSE(s->isTurning());
  EXPECT_EQ(s->getContentLayer()->getNumberOfRunningActions(), 0u);
  s->turnToPage(1);
  step(30);

  // A second turn and the finger during a turn change nothing.
  s->turnToNextPage();
  step(5);
  s->turnToPage(4);
  swipe(-300, 50);
  EXPECT_EQ(downs, 0);
  step(30);
  EXPECT_EQ(s->getCurrentPage(), 2);
  EXPECT_FLOAT_EQ(rowX(), -400);
  swipe(-300, 50);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(stops, 0);
}

// A row narrower than a page has one page: a touch-up keeps it in view
// instead of sending it a page away.
TEST_F(StripPages, ANarrowPagedRowStaysOnItsOnePage) {
  KXScrollLayer* s = strip({300}, false, 0);
  s->setPagingEnable(true);
  EXPECT_EQ(s->getPageCount(), 0);
  for (float dx : {-100.0f, 0.0f, 100.0f}) {
    SCOPED_TRACE(dx);
    swipe(dx, 100);
    step(30);
    EXPECT_EQ(s->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(rowX(), 0);
  }
}

// x of each sub-node in the view, NAN for a hidden one.
void expectLayout(StripFixture& f, KXScrollLayer* s, const std::vector<float>& xs) {
  ASSERT_EQ(s->getSubNodes().size(), xs.size());
  for (size_t i = 0; i < xs.size(); ++i) {
    SCOPED_TRACE(i);
    if (std::isnan(xs[i])) {
      EXPECT_FALSE(s->getSubNodes()[i]->isVisible());
    } else {
      EXPECT_TRUE(s->getSubNodes()[i]->isVisible());
      EXPECT_FLOAT_EQ(s->getContentLayer()->getPositionX() + s->getSubNodes()[i]->getPositionX(), xs[i]);
    }
  }
  (void)f;
}

TEST_F(StripPages, EndlessPagesWrapWithOnlyThreeShown) {
  KXScrollLayer* s = strip({400, 400, 400, 400}, true, 200);
  s->setPagingEnable(true);
  ASSERT_EQ(s->getPageCount(), 4);
  s->resetSubNodesPosition();
  expectLayout(*this, s, {0, 400, NAN, -400});

  struct Case {
    void (KXScrollLayer::*turn)();
    float slide;  // where the content layer heads during the turn
    int page;
    std::vector<float> layout;
  };
  const Case cases[] = {
      {&KXScrollLayer::turnToPrePage, 400, 4, {400, NAN, -400, 0}},
      {&KXScrollLayer::turnToNextPage, -400, 1, {0, 400, NAN, -400}},
      {&KXScrollLayer::turnToNextPage, -400, 2, {-400, 0, 400, NAN}},
      {&KXScrollLayer::turnToNextPage, -400, 3, {NAN, -400, 0, 400}},
      {&KXScrollLayer::turnToNextPage, -400, 4, {400, NAN, -400, 0}},
      {&KXScrollLayer::turnToNextPage, -400, 1, {0, 400, NAN, -400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    (s->*c.turn)();
    markActionStart();
    runActionsTo(0.2 - kFrameSeconds);
    EXPECT_TRUE(s->isTurning());
    EXPECT_GT(rowX() * c.slide, 0.0f);
    runActionsTo(0.2);
    EXPECT_FALSE(s->isTurning());
    EXPECT_EQ(s->getCurrentPage(), c.page);
    EXPECT_FLOAT_EQ(rowX(), 0);
    expectLayout(*this, s, c.layout);
  }

  // The finger turns them too.
  swipe(-161, 500);
  markActionStart();
  runActionsTo(0.2);
  EXPECT_EQ(s->getCurrentPage(), 2);
  expectLayout(*this, s, {-400, 0, 400, NAN});
  EXPECT_EQ(stops, 0);
}

TEST_F(StripPages, TwoEndlessPagesPutTheOtherBefore) {
  KXScrollLayer* s = strip({400, 400}, true, 0);
  s->setPagingEnable(true);
  s->resetSubNodesPosition();
  expectLayout(*this, s, {0, -400});
  s->turnToNextPage();
  step(20);
  EXPECT_EQ(s->getCurrentPage(), 2);
  expectLayout(*this, s, {-400, 0});
}

// Pages wider than the view give more pages than sub-nodes; the ring wraps
// instead of reaching past its end.
TEST_F(StripPages, EndlessPagesBeyondTheSubNodesWrapRound) {
  platform::log::clearCapture();
  KXScrollLayer* s = strip({800, 800}, true, 0);
  s->setPagingEnable(true);
  EXPECT_EQ(s->getPageCount(), 4);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "wrap round the ring"), 1u);
  struct Case {
    int asked, page;
    std::vector<float> layout;
  };
  for (const Case& c : {Case{3, 3, {0, -400}}, Case{4, 4, {-400, 0}}, Case{5, 1, {0, -400}}, Case{0, 4, {-400, 0}}}) {
    SCOPED_TRACE(c.asked);
    s->turnToPage(c.asked);
    step(20);
    EXPECT_EQ(s->getCurrentPage(), c.page);
    expectLayout(*this, s, c.layout);
  }
}

// Five sub-nodes of 200 make a ring of 1000 in a view of 400.
TEST_F(StripPages, ImmediateEndlessScrollsTurnTheRingWithoutGaps) {
  for (float offset : {-50.0f, 130.0f, -1000.0f, 2450.0f, -333.0f, 0.0f}) {
    SCOPED_TRACE(offset);
    KXScrollLayer* s = strip({200, 200, 200, 200, 200}, true, 200);
    EXPECT_EQ(s->getMargin(), 0);
    EXPECT_NEAR(ringShift(), 0, 1e-3);
    s->scrollWithOffset(offset, 0, false);
    const float expected = std::remainder(offset, 1000.0f);
    EXPECT_NEAR(ringShift(), expected, 1e-2);
    step(60);
    EXPECT_EQ(stops, 0);
    s->removeFromParent();
  }
}

TEST_F(StripPages, AnEndlessFlickCoastsAndStopsOnce) {
  KXScrollLayer* s = strip({200, 200, 200, 200, 200}, true, 0);
  engine::Scheduler* scheduler = director()->getScheduler();
  swipe(-100, 100);
  EXPECT_NEAR(ringShift(), -100, 1e-2);
  // 1000 px/s, 0.9 of it a frame, until below 1 px/s: 66 frames.
  step(65);
  EXPECT_EQ(stops, 0);
  step(1);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(scheduler->isUpdateScheduled(s));
  EXPECT_NEAR(ringShift(), -100 - 1000.0 / 60 * (1 - std::pow(0.9, 66)) / 0.1, 0.05);
  step(60);
  EXPECT_EQ(stops, 1);

  // Touch-down catches a coasting ring without a stop call.
  swipe(-100, 100);
  step(10);
  hold(0, 0, 1);
  const float caught = ringShift();
  EXPECT_FALSE(scheduler->isUpdateScheduled(s));
  step(120);
  EXPECT_EQ(stops, 1);
  EXPECT_NEAR(ringShift(), caught, 1e-3);
  // A touch-up without a flick runs a scroll of nothing until the next
  // touch-down: the ring stays and no stop call comes.
  lift();
  step(120);
  EXPECT_NEAR(ringShift(), caught, 1e-3);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(scheduler->isUpdateScheduled(s));
  hold(0, 0, 1);
  EXPECT_FALSE(scheduler->isUpdateScheduled(s));
}

TEST_F(StripPages, ATimedEndlessScrollStepsItsDistanceAndMayChain) {
  KXScrollLayer* s = strip({200, 200, 200, 200, 200}, true, 0);
  bool again = true;
  s->setOnScrollStop([&] {
    ++stops;
    if (again) s->scrollWithOffset(-120, 0.5f, false);
    again = false;
  });
  // 4 px a frame; the step that uses the distance up runs one more.
  s->scrollWithOffset(-120, 0.5f, false);
  step(30);
  EXPECT_NEAR(ringShift(), -120, 1e-2);
  EXPECT_EQ(stops, 0);
  step(1);
  EXPECT_EQ(stops, 1);
  EXPECT_NEAR(ringShift(), -124, 1e-2);
  // The scroll started from the stop call runs to its end.
  step(31);
  EXPECT_EQ(stops, 2);
  EXPECT_NEAR(ringShift(), -248, 1e-2);
  step(60);
  EXPECT_EQ(stops, 2);
  EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(s));
}

}  // namespace
}  // namespace carnival::test
