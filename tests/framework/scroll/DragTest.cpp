// Dragging, the rubber band, flicks, overshoot, page turns and limits, all
// driven by drags through the dispatcher.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ScrollFixture.h"
#include "framework/core/VHScrollGeometry.h"

namespace carnival::test {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr int kSettleTag = VHScrollGeometry::kActionTag;
// NaN cannot be mistaken for a position, but it also differs from itself, so it must be tested
// with std::isnan and not with ==.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
const std::vector<float> kTenItems(10, 100);

// Ten items of 100 in a view of 400: a horizontal view rests between −600
// and 0, a vertical one between 0 and 600.
class DragFixture : public ScrollFixture {
 protected:
  VHScrollLayer* freeView(bool horizontal) {
    VHScrollLayer* view = horizontal ? static_cast<VHScrollLayer*>(horizontalView(kTenItems, Rect(0, 0, 400, 300)))
                                     : verticalView(kTenItems, Rect(0, 0, 300, 400));
    // Counting starts here, so a stop reported while the view was being built does not reach a
    // test's expectations.
    stops = 0;
    return view;
  }
  // Turns a signed distance into a vector along the view's scrolling axis, which lets one table
  // row serve rows and columns alike.
  static Vec2 onAxis(VHScrollLayer* view, float d) { return view->isHScrollbox() ? Vec2(d, 0) : Vec2(0, d); }
  static void placeAt(VHScrollLayer* view, float c) {
    view->setPosition(view->isHScrollbox() ? Vec2(c, 0) : Vec2(0, c));
  }
  // Inside both views' touch rectangles.
  const Vec2 kFinger{150, 150};
};

// One drag and where it must end. The sign of start, drag, overshoot and rest follows the
// position: a row runs from 0 down to −600, a column from 0 up to 600.
struct SettleCase {
  const char* name;
  bool horizontal;
  bool limited;
  float start;
  float drag;
  // A drag of n moves lasts (n + 1) / 60 s.
  int moves;
  bool animated;
  float overshoot;  // kNone: no overshoot step
  float rest;
  float seconds;  // the move to the rest point
};

class SettleTest : public DragFixture, public ::testing::WithParamInterface<SettleCase> {};

// Drags once, then follows the settle through its phases: the overshoot if there is one, a check
// shortly before the end that the move still runs, and a check shortly after it that exactly one
// stop came and the action is gone.
TEST_P(SettleTest, DragEndSettles) {
  const SettleCase& c = GetParam();
  VHScrollLayer* view = freeView(c.horizontal);
  // Zero margins put the limits exactly at the ends of the range.
  if (c.limited) view->setLimitScroll(true, 0, 0);
  placeAt(view, c.start);
  dragBy(kFinger, onAxis(view, c.drag), c.moves);

  // Without a settle the stop must have come during the drag's release, so no frame is run before
  // these checks.
  if (!c.animated) {
    EXPECT_EQ(stops, 1) << "stop reported at once";
    EXPECT_EQ(view->getActionByTag(kSettleTag), nullptr);
    EXPECT_FLOAT_EQ(along(view), c.rest);
    return;
  }
  EXPECT_EQ(stops, 0);
  ASSERT_NE(view->getActionByTag(kSettleTag), nullptr);
  if (!std::isnan(c.overshoot)) {
    // An action's first frame starts it; the next 0.1 s run it.
    advance(VHScrollGeometry::kOvershootSeconds + kFrameSeconds);
    EXPECT_NEAR(along(view), c.overshoot, 1.0f);
  } else if (c.limited) {
    advance(0);  // the zero wait
  }
  // Checks 0.05 s before the nominal end and again 0.1 s later, so that whole frames and the
  // action's starting frame do not decide the result.
  advance(c.seconds - 0.05);
  EXPECT_EQ(stops, 0) << "still moving";
  EXPECT_NE(view->getActionByTag(kSettleTag), nullptr);
  advance(0.1);
  EXPECT_EQ(stops, 1);
  EXPECT_FLOAT_EQ(along(view), c.rest);
  EXPECT_EQ(view->getActionByTag(kSettleTag), nullptr);
}

// The throw is k times the drag, k being 200 over the milliseconds in whole numbers: 9 / 60 s is
// 150 ms, k = 1, and −360 goes on by −60 to −420. PastTheMinimum would reach −540 − 160 = −700, so
// it turns at −650, 50 beyond the end, and rests at −600.
INSTANTIATE_TEST_SUITE_P(Flicks, SettleTest,
                         ::testing::Values(
                             // 31 px in 50 ms: k = 200 / 50 = 4, thrown 124 px further.
                             SettleCase{"FlickFourfold", true, false, -300, -31, 2, true, kNone, -455, 0.3f},
                             SettleCase{"FlickTwofold", true, false, -300, -60, 5, true, kNone, -480, 0.3f},
                             SettleCase{"FlickOnefold", true, false, -300, -60, 8, true, kNone, -420, 0.3f},
                             // 250 ms: k = 0, a move in place that still takes 0.3 s.
                             SettleCase{"FlickNoThrow", true, false, -300, -40, 14, true, kNone, -340, 0.3f},
                             SettleCase{"ThirtyPixelsIsNoFlick", true, false, -300, -30, 2, false, kNone, -330, 0},
                             SettleCase{"TooSlowIsNoFlick", true, false, -300, -60, 18, false, kNone, -360, 0},
                             SettleCase{"PastTheMinimum", true, false, -500, -40, 2, true, -650, -600, 0.3f},
                             SettleCase{"PastTheMaximum", true, false, -100, 40, 2, true, 50, 0, 0.3f},
                             SettleCase{"LimitedHasNoOvershoot", true, true, -500, -40, 2, true, kNone, -600, 0.3f},
                             // Slow and ending beyond the minimum: back in 0.2 s.
                             SettleCase{"SnapBack", true, false, -580, -60, 18, true, kNone, -600, 0.2f},
                             SettleCase{"ColumnFlick", false, false, 300, 31, 2, true, kNone, 455, 0.3f},
                             SettleCase{"ColumnPastTheMaximum", false, false, 500, 40, 2, true, 650, 600, 0.3f},
                             SettleCase{"ColumnPastTheMinimum", false, false, 100, -40, 2, true, -50, 0, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Damping depends on how far out the view already is, in either direction of movement: at −650 it
// is 50 beyond −600 and a step of −2 moves it −1; at −750 it is 150 beyond and −4 moves it −1.
TEST_F(DragFixture, BeyondAnEndTheFingerIsDamped) {
  struct Case {
    const char* name;
    bool horizontal;
    float start, step, moved;
  } table[] = {
      {"FiftyBeyondTheMinimumHalves", true, -650, -2, -1}, {"HundredFiftyBeyondQuarters", true, -750, -4, -1},
      {"BackTowardsTheRangeToo", true, -650, 2, 1},        {"BeyondTheMaximum", true, 50, 2, 1},
      {"WithinTheRangeFollows", true, -300, -2, -2},       {"ColumnBeyondTheMaximum", false, 650, 2, 1},
      {"ColumnBeyondTheMinimum", false, -150, -4, -1},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    VHScrollLayer* view = freeView(c.horizontal);
    placeAt(view, c.start);
    press(1, kFinger);
    step();
    move(1, kFinger + onAxis(view, c.step));
    EXPECT_FLOAT_EQ(along(view), c.start + c.moved);
    release(1);
    // Each case builds its own view at the same place, so the old one must not stay to take the
    // next touch.
    view->removeFromParent();
  }
}

TEST_F(DragFixture, ALimitedViewStopsAtItsLimitsUndamped) {
  VHScrollLayer* view = freeView(true);
  // The first margin extends the maximum and the second the minimum, giving a range from −620 to
  // 30.
  view->setLimitScroll(true, 30, 20);
  press(1, kFinger);
  for (int x = 1; x <= 10; ++x) {
    step();
    move(1, kFinger + Vec2(-100.0f * x, 0));
  }
  EXPECT_FLOAT_EQ(along(view), -620);
  // Back across the range and past the other end, still undamped.
  move(1, kFinger + Vec2(-50, 0));
  // The finger came back by 950 from −1000, which added to the clamped −620 would have hit the 30
  // limit. Landing on −50 means the position follows the finger's whole distance from the press.
  EXPECT_FLOAT_EQ(along(view), -50);
  move(1, kFinger + Vec2(500, 0));
  EXPECT_FLOAT_EQ(along(view), 30);
  release(1);

  view->setLimitScroll(false, 0, 0);
  EXPECT_EQ(view->getMoveAbleRect().size.width, 0);
}

TEST_F(DragFixture, PagedViewsTurnOnePageBeyondAHundredPixels) {
  struct Case {
    const char* name;
    bool horizontal;
    float drag;
    float page;
  } table[] = {
      {"Exactly100StaysPut", true, -100, 1}, {"LeftTurnsOn", true, -101, 2},    {"RightTurnsBack", true, 101, 0},
      {"UpTurnsOn", false, 101, 2},          {"DownTurnsBack", false, -101, 0}, {"ColumnStaysPut", false, 100, 1},
  };
  // From page 1 at x = −400, a drag of −101 leads to page 2 at −800, while one of exactly −100
  // returns to −400. The return is animated too but reports no page change.
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    VHScrollLayer* view = c.horizontal
                              ? static_cast<VHScrollLayer*>(horizontalView({400, 400, 400}, Rect(0, 0, 400, 300)))
                              : verticalView({400, 400, 400}, Rect(0, 0, 300, 400));
    view->setPaged(true);
    view->showPage(1, true, false);
    std::vector<std::pair<int, int>> changes;
    // Set after showPage so that only the turn made by the drag is recorded, as a pair of new and
    // old page.
    view->setOnPageChange([&](engine::Node*, int now, int before) { changes.emplace_back(now, before); });
    dragBy(kFinger, onAxis(view, c.drag), 20);  // slow: paging ignores time
    ASSERT_NE(view->getActionByTag(kSettleTag), nullptr) << "page moves are animated";
    advance(VHScrollGeometry::kPageSeconds + 0.05);
    EXPECT_FLOAT_EQ(view->getCurrentPage(), c.page);
    // Page p rests at x = −400 p, or y = 400 p.
    EXPECT_FLOAT_EQ(along(view), c.horizontal ? -400 * c.page : 400 * c.page);
    if (c.page == 1)
      EXPECT_TRUE(changes.empty());
    else
      EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{static_cast<int>(c.page), 1}}));
    view->removeFromParent();
  }
}

// The drag ends at −331 and the throw aims for −455, so three frames later the view must be
// strictly between the two.
TEST_F(DragFixture, ANewTouchStopsTheSettleWhereItIs) {
  VHScrollLayer* view = freeView(true);
  placeAt(view, -300);
  dragBy(kFinger, Vec2(-31, 0), 2);
  step(3);
  float caught = along(view);
  EXPECT_LT(caught, -331);
  EXPECT_GT(caught, -455);
  press(1, kFinger);
  EXPECT_EQ(view->getActionByTag(kSettleTag), nullptr);
  release(1, kFinger);
  // Longer than the 0.3 s throw, so a settle that survived the press would have moved the view by
  // now.
  advance(0.5);
  EXPECT_FLOAT_EQ(along(view), caught);
}

// 200 px in 5 / 60 s would otherwise count as a flick. With the setting off the view neither
// follows the finger nor reports a stop.
TEST_F(DragFixture, WithoutPageAnimationDragsChangeNothing) {
  VHScrollLayer* view = freeView(true);
  view->setIsPageScrollAni(false);
  dragBy(kFinger, Vec2(-200, 0), 4);
  advance(0.5);
  EXPECT_FLOAT_EQ(along(view), 0);
  EXPECT_EQ(stops, 0);
}

}  // namespace
}  // namespace carnival::test
