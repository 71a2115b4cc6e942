// The strip scroller in free mode: its geometry, the bounds and the rubber
// band under the finger, flicks and settles, the scroll-stopped calls, taps
// that reach the booths below, the hub's street, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "StripFixture.h"
#include "framework/core/VHSprite.h"
#include "support/Input.h"
#include "support/PictureFiles.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

using StripScroll = StripFixture;

TEST_F(StripScroll, TheViewIsClippedAndItsSubNodesStandInARow) {
  std::vector<Node*> nodes = pages({250, 50, 300});
  nodes[1]->setScale(2);  // 100 wide on screen
  Node* oldParent = Node::create();
  scene()->addChild(oldParent);
  oldParent->addChild(nodes[0], 7);
  KXScrollLayer* s = stage(nodes, false, 0);

  EXPECT_EQ(s->getContentSize(), Size(400, 200));
  EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_FALSE(s->isIgnoreAnchorPointForPosition());
  EXPECT_TRUE(s->isClipAreaEnabled());
  EXPECT_FALSE(s->isClipRectInParentSpace());
  EXPECT_EQ(s->getClipRect(), engine::Rect(0, 0, 400, 200));
  // The touch layer lies over the row and lets touches through.
  ASSERT_EQ(s->getChildrenCount(), 2u);
  EXPECT_EQ(s->getChildren()[0], s->getContentLayer());
  EXPECT_EQ(s->getChildren()[1], s->getTouchLayer());
  EXPECT_FALSE(s->getTouchLayer()->isTouchSwallowsTouches());
  EXPECT_EQ(s->getTouchLayer()->getContentSize(), Size(400, 200));

  const float left[] = {0, 250, 350};
  for (size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nodes[i]->getParent(), s->getContentLayer());
    EXPECT_EQ(nodes[i]->getLocalZOrder(), 0);
    EXPECT_EQ(nodes[i]->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_FALSE(nodes[i]->isIgnoreAnchorPointForPosition());
    EXPECT_FLOAT_EQ(nodes[i]->getPositionY(), 100);
    EXPECT_FLOAT_EQ(subNodeX(i), left[i]);
  }
  EXPECT_FLOAT_EQ(s->getContentWidth(), 650);
  EXPECT_FLOAT_EQ(s->getMinX(), -250);
  EXPECT_FLOAT_EQ(s->getMaxX(), 0);
  EXPECT_FLOAT_EQ(s->getScrollOffset(), 0);
}

struct MarginCase {
  int margin;
  float firstX, contentWidth, minX;
  // Where a long pull stops at each end, and where a step of +10 from rest
  // at the start leads.
  float startLimit, endLimit, stepOfTen;
};

std::ostream& operator<<(std::ostream& out, const MarginCase& c) { return out << "margin " << c.margin; }

class StripMargins : public StripFixture, public ::testing::WithParamInterface<MarginCase> {};

// A row of 1000 in a view of 400.
TEST_P(StripMargins, BoundsAndRubberBandFollowTheMargin) {
  const MarginCase c = GetParam();
  KXScrollLayer* s = strip({250, 250, 250, 250}, false, c.margin);
  EXPECT_FLOAT_EQ(subNodeX(0), c.firstX);
  EXPECT_FLOAT_EQ(s->getContentWidth(), c.contentWidth);
  EXPECT_FLOAT_EQ(s->getMinX(), c.minX);
  EXPECT_EQ(s->getMargin(), std::abs(c.margin));

  hold(10, 1000, 1);
  EXPECT_NEAR(rowX(), c.stepOfTen, 0.01);
  lift();
  step(30);

  // A long pull beyond the start: each step gives less, up to the margin.
  hold(20, 1000, 1);
  const float first = rowX();
  for (int i = 0; i < 300; ++i) move(1, world(200 + 20.0f * (i + 2)));
  const float pulled = rowX();
  EXPECT_FLOAT_EQ(pulled, c.startLimit);
  if (c.startLimit > 0) {
    EXPECT_LT(first, 20.0f);
  }
  release(1, world(200 + 20.0f * 301));
  markActionStart();
  // Back to the bound in 0.1 to 0.4 s, then scroll-stopped.
  expectSettle(0, std::min(0.4, std::max(0.1, pulled / 500.0)));

  s->scrollWithOffset(-5000, 0, false);
  EXPECT_FLOAT_EQ(rowX(), c.minX);
  hold(-6000, 1000, 300);
  EXPECT_FLOAT_EQ(rowX(), c.endLimit);
  lift();
  markActionStart();
  expectSettle(c.minX, std::min(0.4, std::max(0.1, (c.minX - c.endLimit) / 500.0)));
}

INSTANTIATE_TEST_SUITE_P(Margins, StripMargins,
                         ::testing::Values(MarginCase{200, 0, 1000, -600, 200, -800, 20.0f / 3},
                                           MarginCase{-50, -50, 900, -500, 50, -550, 20.0f / 3},
                                           MarginCase{0, 0, 1000, -600, 0, -600, 0},
                                           MarginCase{1, 0, 1000, -600, 0, -600, 0}));

TEST_F(StripScroll, ContentOffsetsAreBoundedAndRubberBanded) {
  KXScrollLayer* s = strip({250, 250, 250, 250}, false, 200);
  struct Case {
    float from, delta;
    bool rubber;
    float expected;
  };
  const Case cases[] = {
      {0, 10, true, 20.0f / 3},    // 20 / (10 + 20) of the step
      {0, -100, true, -100},       // inside the bounds: the whole step
      {0, 10, false, 0},           // clamped without the band
      {-600, -30, true, -612},     // 20 / (30 + 20) past the lower bound
      {-600, -5000, false, -600},  //
      {0, 100000, true, 19.996f},  // one huge step gives little
      {190, 1000, true, 200},      // never beyond the margin
      {-790, -1000, true, -800},   //
  };
  for (const Case& c : cases) {
    s->getContentLayer()->setPositionX(c.from);
    EXPECT_NEAR(s->getContentOffset(c.delta, c.rubber), c.expected, 0.01) << c.from << " + " << c.delta;
  }
}

TEST_F(StripScroll, ARowNarrowerThanTheViewEndsAtItsRightEdge) {
  KXScrollLayer* s = strip({300}, false, 200);
  EXPECT_FLOAT_EQ(s->getMinX(), 100);
  tap(world(50));
  markActionStart();
  expectSettle(100, 0.2);
  EXPECT_FLOAT_EQ(s->getScrollOffset() + 300, 400);
  // Pulls in either direction come back to the same place.
  swipe(-150, 1000);
  markActionStart();
  runActionsTo(0.4);
  EXPECT_FLOAT_EQ(rowX(), 100);
}

TEST_F(StripScroll, TheDragFactorScalesEachStep) {
  KXScrollLayer* s = strip({1000, 1000}, false, 0);
  s->setDragFactor(2);
  hold(-50, 1000, 5);
  EXPECT_FLOAT_EQ(rowX(), -100);
  lift();
}

struct FlickCase {
  float from, dx;
  int64_t ms;
  // The carry, and the target from where the drag began.
  float carry, target;
  double seconds;
};

std::ostream& operator<<(std::ostream& out, const FlickCase& c) { return out << c.dx << " px in " << c.ms << " ms"; }

class StripFlicks : public StripFixture, public ::testing::WithParamInterface<FlickCase> {};

// A row of 2000 in a view of 400: bounds [-1600, 0].
TEST_P(StripFlicks, TouchUpCarriesAFlickOrSettles) {
  const FlickCase c = GetParam();
  KXScrollLayer* s = strip({500, 500, 500, 500}, false, 0);
  s->scrollWithOffset(c.from, 0, false);
  hold(c.dx, c.ms);
  EXPECT_FLOAT_EQ(rowX(), std::min(0.0f, c.from + c.dx));
  lift();
  EXPECT_NEAR(s->getTouchEndScrollDistance(), c.carry, 1e-3);
  markActionStart();
  expectSettle(c.from + c.target, c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Flicks, StripFlicks,
                         ::testing::Values(FlickCase{0, -100, 100, -200, -300, 0.4},   // 200 more in 0.4 s
                                           FlickCase{0, -400, 100, -500, -900, 0.4},   // capped at 500
                                           FlickCase{-1600, 400, 100, 500, 900, 0.4},  // either way
                                           FlickCase{0, 100, 100, 0, 0, 0.1},          // against the bound
                                           FlickCase{0, -100, 300, 0, -100, 0.1},      // too slow
                                           FlickCase{0, -100, 0, 0, -100, 0.1},        // no time at all
                                           FlickCase{0, -5, 100, 0, -5, 0.1},          // too short
                                           FlickCase{0, -6, 299, -4.0134f, -10.0134f, 0.1}));

struct SettleCase {
  float offset, time;
  double seconds;  // 0: at once
};

std::ostream& operator<<(std::ostream& out, const SettleCase& c) {
  return out << c.offset << " px, " << c.time << " s";
}

class StripSettles : public StripFixture, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(StripSettles, ScrollDurationsFollowTimeAndDistance) {
  const SettleCase c = GetParam();
  KXScrollLayer* s = strip({500, 500, 500, 500}, false, 0);
  s->scrollWithOffset(-500, 0, false);
  s->scrollWithOffset(c.offset, c.time, false);
  if (c.seconds == 0) {
    EXPECT_FLOAT_EQ(rowX(), -500 + c.offset);
    step(60);
    EXPECT_EQ(stops, 0);
    return;
  }
  markActionStart();
  expectSettle(-500 + c.offset, c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Settles, StripSettles,
                         ::testing::Values(SettleCase{-100, 0.3f, 0.2}, SettleCase{-10, 0.3f, 0.1},
                                           SettleCase{-1000, 0.3f, 0.4}, SettleCase{-100, 0.5f, 0.5},
                                           SettleCase{-100, 0.8f, 0.8}, SettleCase{-100, 0.01f, 0},
                                           SettleCase{-100, 0, 0}));

TEST_F(StripScroll, ScrollStoppedComesOncePerSettleOnly) {
  KXScrollLayer* s = strip({500, 500, 500, 500}, false, 0);
  swipe(-100, 1000);
  step(60);
  EXPECT_EQ(stops, 1);

  s->scrollWithOffset(-50, 0, false);
  step(60);
  EXPECT_EQ(stops, 1) << "an immediate scroll";

  s->scrollWithOffset(-300, 0.3f, false);
  step(3);
  const float caught = rowX();
  hold(0, 0, 0);
  step(60);
  EXPECT_EQ(stops, 1) << "a settle stopped by touch-down";
  EXPECT_FLOAT_EQ(rowX(), caught);
  lift();
  step(60);
  EXPECT_EQ(stops, 2) << "the touch-up's own settle";
}

TEST_F(StripScroll, AScrollStartedFromScrollStoppedRuns) {
  KXScrollLayer* s = strip({500, 500, 500, 500}, false, 0);
  bool again = true;
  s->setOnScrollStop([&] {
    ++stops;
    if (again) s->scrollWithOffset(-100, 0.3f, false);
    again = false;
  });
  s->scrollWithOffset(-100, 0.3f, false);
  step(60);
  EXPECT_EQ(stops, 2);
  EXPECT_FLOAT_EQ(rowX(), -200);
}

TEST_F(StripScroll, TouchCallbacksGetTheTouchLayerInOrder) {
  KXScrollLayer* s = strip({500, 500}, false, 0);
  std::vector<std::string> calls;
  auto note = [&](const char* what) {
    return [&calls, s, what](Node* node, VHTouchEvent* event) {
      EXPECT_EQ(node, s->getTouchLayer()) << what;
      EXPECT_NE(event, nullptr) << what;
      calls.push_back(what + std::string(event ? std::to_string(static_cast<int>(event->worldDeltaFromLast.x)) : ""));
    };
  };
  s->setOnScrollTouchAble(note("down"));
  s->setOnScrollWillMoveTo(note("move"));
  s->setOnScrollTouchEnd(note("up"));
  swipe(-60, 1000, 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"down0", "move-20", "move-20", "move-20", "up0"}));
  EXPECT_FLOAT_EQ(rowX(), -60);
  // The touch layer itself never moves.
  EXPECT_EQ(s->getTouchLayer()->getPosition(), Vec2());
}

// The hub's street: page layers carry the booths, which still get their taps
// through the touch layer over them.
TEST_F(StripScroll, ATapOnABoothUnderTheStripReachesTheBooth) {
  ASSERT_TRUE(writePicture(scratch(), "booth.png", 100, 100));
  files->addSearchPath(scratch());
  std::vector<Node*> nodes = pages({400, 400, 400, 400}, 200);
  std::vector<int> clicks(nodes.size(), 0);
  for (size_t i = 0; i < nodes.size(); ++i) {
    VHSprite* booth = VHSprite::create("booth.png", true);
    ASSERT_NE(booth, nullptr);
    booth->setPosition(200, 100);
    booth->setOnClick([&clicks, i](Node*, VHTouchEvent*) { ++clicks[i]; });
    nodes[i]->addChild(booth);
  }
  KXScrollLayer* s = stage(nodes, false, 200);
  int downs = 0;
  s->setOnScrollTouchAble([&](Node*, VHTouchEvent*) { ++downs; });

  tap(world(200));
  EXPECT_EQ(clicks, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(downs, 1) << "the strip saw the tap too";
  step(30);
  EXPECT_FLOAT_EQ(rowX(), 0);

  // A drag that starts on a booth scrolls and clicks nothing.
  swipe(-100, 1000);
  step(30);
  EXPECT_EQ(clicks, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_FLOAT_EQ(rowX(), -100);

  // Page 1's booth now shows at view x 100 to 200.
  s->scrollWithOffset(-450 - rowX(), 0, false);
  tap(world(150));
  tap(world(300));  // nothing there
  EXPECT_EQ(clicks, (std::vector<int>{1, 1, 0, 0}));
}

// Four page layers as wide as the view, margin 200, paging off: the saved
// offset comes back at once and the idle drive rolls on timed scrolls.
TEST_F(StripScroll, TheHubStreetRestoresAndDrives) {
  const Size view(1363, 768);
  KXScrollLayer* s = stage(pages({1363, 1363, 1363, 1363}, 768), false, 200, view);
  EXPECT_FLOAT_EQ(s->getMinX(), -4089);
  s->scrollWithOffset(-2500, 0, false);
  EXPECT_FLOAT_EQ(s->getScrollOffset(), -2500);
  step(60);
  EXPECT_EQ(stops, 0);

  s->scrollWithOffset(-600, 2.0f, false);
  markActionStart();
  expectSettle(-3100, 2.0);
  // A drive past the end stops at the bound.
  s->scrollWithOffset(-2000, 1.0f, false);
  markActionStart();
  expectSettle(-4089, 1.0);
  EXPECT_FLOAT_EQ(s->getScrollOffset(), -4089);
}

TEST_F(StripScroll, WithoutSubNodesNothingMoves) {
  for (bool endless : {false, true}) {
    SCOPED_TRACE(endless);
    KXScrollLayer* s = strip({}, endless, 200);
    EXPECT_FLOAT_EQ(s->getScrollOffset(), 0);
    s->resetSubNodesPosition();
    s->scrollWithOffset(-300, 0, false);
    swipe(-100, 100);
    step(60);
    EXPECT_FLOAT_EQ(s->getScrollOffset(), 0);
    s->setPagingEnable(true);
    s->resetSubNodesPosition();
    s->turnToNextPage();
    step(30);
    EXPECT_EQ(s->getCurrentPage(), 1);
    s->removeFromParent();
  }
}

TEST_F(StripScroll, BadInputIsLoggedAndLeftOut) {
  std::vector<Node*> nodes = pages({300, 300});
  std::vector<Node*> given = {nodes[0], nullptr, nodes[1], nodes[0]};
  platform::log::clearCapture();
  KXScrollLayer* s = stage(given, false, 0);
  EXPECT_EQ(s->getSubNodes().size(), 2u);
  EXPECT_FLOAT_EQ(s->getContentWidth(), 600);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "null sub-node"), 1u);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "repeated sub-node"), 1u);

  s->scrollWithOffset(NAN, 0.3f, false);
  s->scrollWithOffset(-10, INFINITY, false);
  step(60);
  EXPECT_FLOAT_EQ(rowX(), 0);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "not finite"), 2u);

  for (const Size& view : {Size(0, 200), Size(400, -1), Size(NAN, 200)}) {
    platform::log::clearCapture();
    EXPECT_EQ(KXScrollLayer::create(view, pages({100}), true, 0), nullptr);
    EXPECT_EQ(platform::log::countContaining("VHUtils", "view size not positive"), 1u);
  }
}

}  // namespace
}  // namespace carnival::test
