// One finger on a mixin node: the order of the callbacks, the click and
// double-click limits, drags and their limits, ending a touch early.
#include <gtest/gtest.h>

#include <functional>

#include "MixinFixture.h"
#include "engine/Clock.h"

namespace carnival::test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

using TouchGestureTest = MixinFixture;

// Nodes in these tests are 100 x 100 and anchored at their lower left, so one placed at kCorner
// has kCentre in its middle, 50 points from each edge.
const Vec2 kCorner(100, 100);
const Vec2 kCentre(150, 150);

// Each row gets a node of its own: setUp installs the recorders, act plays the gesture, and the
// journal must then match exactly. Reading the journal also empties it, so a row sees only its own
// notes.
TEST_F(TouchGestureTest, CallbacksComeInTheirOrderForEachGesture) {
  struct Case {
    const char* gesture;
    std::function<void(TouchNode*)> setUp;
    std::function<void(TouchNode*)> act;
    const char* expected;
  };
  auto clicks = [this](TouchNode* n) {
    recordTouch(n);
    recordClicks(n);
  };
  auto moves = [this](TouchNode* n) {
    recordTouch(n);
    recordMoves(n);
  };
  const Case cases[] = {
      {"tap", clicks, [](TouchNode*) { tap(kCentre); }, "touchAble click touchEnded"},
      {"double tap", clicks,
       [](TouchNode*) {
         tap(kCentre);
         // The lifts are 100 ms apart, well inside the 250 ms limit, so the second tap reports
         // dblClick in place of click rather than in addition to it.
         engine::Clock::advanceMillis(100);
         tap(kCentre);
       },
       "touchAble click touchEnded touchAble dblClick touchEnded"},
      {"drag of a move-able node", moves, [](TouchNode*) { drag(0, kCentre, kCentre + Vec2(40, 0), 2); },
       "touchAble willMove moving willMove moving moveEnded touchEnded"},
      {"drag of a click-only node", clicks, [](TouchNode*) { drag(0, kCentre, kCentre + Vec2(40, 0), 2); },
       "touchAble touchEnded"},
      {"cancelled tap", clicks,
       [](TouchNode*) {
         press(0, kCentre);
         // Cancelling a finger that never moved still delivers the click, between touchCancelled
         // and touchEnded. Only the extra note tells this row from a plain tap.
         cancel(0);
       },
       "touchAble touchCancelled click touchEnded"},
      {"cancelled drag", moves,
       [](TouchNode*) {
         press(0, kCentre);
         move(0, kCentre + Vec2(30, 0));
         cancel(0);
       },
       "touchAble willMove moving touchCancelled moveEnded touchEnded"},
      {"refused by the touch-able callback",
       [this, clicks](TouchNode* n) {
         // The recorders go in first because the next call replaces their touch-able callback with
         // one that refuses. In the other order the recorder would replace the refusal and the tap
         // would go through.
         clicks(n);
         n->setOnTouchAble([this](Node*, VHTouchEvent*) {
           note("touchAble");
           return false;
         });
       },
       [](TouchNode*) { tap(kCentre); }, "touchAble"},
      {"selected from code", clicks, [](TouchNode* n) { n->setIsSelected(true); }, "selected"},
  };
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(kCorner);
    c.setUp(node);
    c.act(node);
    EXPECT_EQ(journal(), c.expected) << c.gesture;
    // The id of the moving touch is static, so it is shared by all nodes. It has to be back at -1
    // after a gesture, or the next row would start with a touch still marked as moving.
    EXPECT_EQ(VHBase::globalMovingTouchId, -1) << c.gesture;
    // The next row places its node on the same spot, so the old one must not stay behind to take
    // its touches.
    node->removeFromParent();
  }
}

// The limit is checked on each axis by itself, not on the length of the move: (14, 14) is almost
// 20 points away and still clicks, while (15, 0) does not.
TEST_F(TouchGestureTest, AClickEndsAtFifteenPointsOnEitherAxisAndTheLookGoesAtOnce) {
  struct Case {
    Vec2 offset;
    bool click;
  };
  const Case cases[] = {
      {{14, 14}, true}, {{-14, -14}, true}, {{15, 0}, false}, {{0, 15}, false}, {{-15, 3}, false}, {{2, -15}, false},
  };
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(kCorner);
    recordClicks(node);
    press(0, kCentre);
    // The pressed look is a grey tint of 166 on each channel, and white is the untouched state.
    EXPECT_EQ(node->getColor(), engine::Color3B(166, 166, 166));
    move(0, kCentre + c.offset);
    // A click-only node drops the pressed look as soon as the tap is lost.
    EXPECT_EQ(node->getColor(), c.click ? engine::Color3B(166, 166, 166) : engine::Color3B::WHITE)
        << c.offset.x << "," << c.offset.y;
    release(0);
    EXPECT_EQ(journal(), c.click ? "click" : "") << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(node->getColor(), engine::Color3B::WHITE);
    node->removeFromParent();
  }
}

// The time limit is inclusive, so 250 ms pairs two taps and 251 ms does not. A double click does
// not use up its tap: with lifts at 0, 200 and 400 ms the third pairs with the second and gives
// another dblClick.
TEST_F(TouchGestureTest, DoubleClicksNeedTheCallbackAndLiftsWithinTheTime) {
  struct Case {
    const char* what;
    int64_t gapMs;
    bool doubleCallback;
    int taps;
    const char* expected;
  };
  const Case cases[] = {
      {"250 ms apart", 250, true, 2, "click dblClick"},
      {"251 ms apart", 251, true, 2, "click click"},
      {"a third tap in time", 200, true, 3, "click dblClick dblClick"},
      {"no double-click callback", 10, false, 2, "click click"},
  };
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(kCorner);
    recordClicks(node);
    // recordClicks installs the double-click callback too, so it is taken out afterwards. Without
    // it, even taps 10 ms apart count as two single clicks.
    if (!c.doubleCallback) node->setOnDoubleClick(nullptr);
    for (int i = 0; i < c.taps; ++i) {
      if (i) engine::Clock::advanceMillis(c.gapMs);
      tap(kCentre);
    }
    EXPECT_EQ(journal(), c.expected) << c.what;
    node->removeFromParent();
  }
}

// The limits hold the node's position, not its edges. In the rect row the drag asks for (400, 50);
// x may run from 90 to 190 and y only at 120, so the node ends at (190, 120).
TEST_F(TouchGestureTest, DragsFollowTheFingerWithinTheirLimits) {
  struct Case {
    const char* what;
    std::function<void(TouchNode*)> setUp;
    Vec2 by;
    Vec2 expected;
  };
  const Case cases[] = {
      {"free", [](TouchNode*) {}, {40, 30}, {140, 130}},
      {"rect 100 wide, 0 high",
       [](TouchNode* n) { n->setMoveAbleRect(Rect(90, 120, 100, 0)); },
       {300, -50},
       {190, 120}},
      {"horizontal off", [](TouchNode* n) { n->setHorizontalMove(false); }, {40, 30}, {100, 130}},
      {"vertical off", [](TouchNode* n) { n->setVerticalMove(false); }, {40, 30}, {140, 100}},
      {"both off", [](TouchNode* n) { n->setHorizontalMove(false), n->setVerticalMove(false); }, {40, 30}, {100, 100}},
      {"absolute move", [](TouchNode* n) { n->setRelativeMove(false); }, {40, 30}, {140, 130}},
      {"will-move puts it elsewhere",
       [](TouchNode* n) {
         n->setOnWillMoveTo([](Node*, VHTouchEvent* e) {
           // The callback may rewrite the record's location, and the node goes to the rewritten
           // place instead of the finger's.
           e->location = Vec2(7, 9);
           return true;
         });
       },
       {40, 30},
       {7, 9}},
      {"will-move refuses",
       [](TouchNode* n) { n->setOnWillMoveTo([](Node*, VHTouchEvent*) { return false; }); },
       {40, 30},
       {100, 100}},
  };
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(kCorner);
    node->setMoveAble(true);
    // The row's settings come after setMoveAble, so they act on a node that is already move-able.
    c.setUp(node);
    std::vector<Vec2> reported;
    node->setOnMoving([&](Node*, VHTouchEvent* e) { reported.push_back(e->location); });
    drag(0, kCentre, kCentre + c.by, 4);
    EXPECT_EQ(node->getPosition(), c.expected) << c.what;
    node->removeFromParent();
    // Wrapping the name in a string compares the text; comparing the bare pointers would depend on
    // how the literals are stored.
    if (std::string(c.what) == "both off") {
      // The moving callback still hears every step, with the finger's place.
      ASSERT_EQ(reported.size(), 4u);
      EXPECT_EQ(reported.back(), kCentre + c.by);
    }
  }
}

// The finger makes three steps of 10 points and the second is refused. Relative movement adds up
// accepted steps only, 100 + 10 + 10 = 120, while absolute movement follows the finger's total
// offset and reaches 130 on the third.
TEST_F(TouchGestureTest, AStepRefusedInRelativeMoveIsLostButAbsoluteMoveCatchesUp) {
  for (bool relative : {true, false}) {
    TouchNode* node = addTouchNode(kCorner);
    node->setRelativeMove(relative);
    int step = 0;
    node->setOnWillMoveTo([&](Node*, VHTouchEvent*) { return ++step != 2; });
    drag(0, kCentre, kCentre + Vec2(30, 0), 3);
    EXPECT_EQ(node->getPositionX(), relative ? 120 : 130) << (relative ? "relative" : "absolute");
    node->removeFromParent();
  }
}

TEST_F(TouchGestureTest, EndingATouchEarlyReportsItsEndOnTheNextTickWithTheLocationsOfTheCall) {
  TouchNode* node = addTouchNode(kCorner);
  recordTouch(node);
  Vec2 endedAt;
  node->setOnMoveEnded([&](Node*, VHTouchEvent* e) {
    note("moveEnded");
    endedAt = e->deltaFromBegin;
  });
  node->setOnMoving([&](Node* n, VHTouchEvent* e) {
    note("moving");
    // The engine hands the callback a plain Node. VHBase is a sibling base of the node class, so
    // only a dynamic_cast can cross over to it.
    if (e->deltaFromBegin.x >= 20) dynamic_cast<VHBase*>(n)->endThisTouch(e->touch);
  });
  press(0, kCentre);
  move(0, kCentre + Vec2(20, 0));
  move(0, kCentre + Vec2(60, 0));
  // The first move already reaches the 20-point threshold and ends the touch, so the move to 60
  // adds no second moving. The end itself is not reported until the next tick.
  EXPECT_EQ(journal(), "touchAble moving");
  step();
  EXPECT_EQ(journal(), "moveEnded touchEnded");
  EXPECT_EQ(endedAt, Vec2(20, 0));
  // The finger is still physically down until here. Lifting it must not report the end a second
  // time.
  release(0);
  step();
  EXPECT_EQ(journal(), "");
  EXPECT_EQ(node->getPosition(), kCorner + Vec2(20, 0));
  EXPECT_EQ(VHBase::globalMovingTouchId, -1);
}

TEST_F(TouchGestureTest, CancellingATouchInsideTheMovingCallbackStopsEverythingAfter) {
  TouchNode* node = addTouchNode(kCorner);
  recordTouch(node);
  recordMoves(node);
  // This replaces the moving callback that recordMoves installed, so it has to come after it. The
  // will-move note from recordMoves stays in place.
  node->setOnMoving([&](Node* n, VHTouchEvent* e) {
    note("moving");
    dynamic_cast<VHBase*>(n)->cancelThisTouch(e->touch);
  });
  drag(0, kCentre, kCentre + Vec2(60, 0), 3);
  EXPECT_EQ(journal(), "touchAble willMove moving");
  // The drag has three steps of 20 points. The first is carried out before the callback cancels,
  // and the other two no longer reach the node.
  EXPECT_EQ(node->getPosition(), kCorner + Vec2(20, 0));
  EXPECT_EQ(VHBase::globalMovingTouchId, -1);
  // The next touch starts afresh.
  tap(kCentre + Vec2(20, 0));
  // The tap hits the middle of the node in its new place. A node with move callbacks reports
  // moveEnded even though nothing moved, so that callback alone does not prove a drag.
  EXPECT_EQ(journal(), "touchAble moveEnded touchEnded");
}

// Positive y counts as up. The directions do not exclude each other: (30, 20) passes both right
// and up, while (8, 0) is too short for any test.
TEST_F(TouchGestureTest, DragOutTestsReadTheDistanceSinceTheTouchBegan) {
  struct Case {
    Vec2 by;
    const char* expected;  // the tests that pass, of L R LR U D UD any
  };
  const Case cases[] = {
      {{-30, 5}, "L LR any"}, {{30, 0}, "R LR any"},       {{-30, 60}, "U UD any"},  // sideways too far for left
      {{12, 40}, "U UD any"},                                                        // too steep for right
      {{5, -30}, "D UD any"}, {{30, 20}, "R LR U UD any"}, {{3, 3}, ""},
      {{8, 0}, ""},
  };
  for (const Case& c : cases) {
    TouchNode* node = addTouchNode(kCorner);
    std::string passed;
    node->setOnMoving([&](Node*, VHTouchEvent* e) {
      // The moving callback runs on each step, so the list starts empty every time and the names
      // left at the end belong to the full distance.
      passed.clear();
      auto add = [&](bool yes, const char* name) {
        if (yes) passed += (passed.empty() ? "" : " ") + std::string(name);
      };
      add(e->isDragOutLeft(20, 50, 10), "L");
      add(e->isDragOutRight(20, 50, 10), "R");
      add(e->isDragOutLeftRight(20, 50, 10), "LR");
      add(e->isDragOutUp(20, 50, 10), "U");
      add(e->isDragOutDown(20, 50, 10), "D");
      add(e->isDragOutUpDown(20, 50, 10), "UD");
      add(e->isDragOut(20, 50, 10), "any");
    });
    drag(0, kCentre, kCentre + c.by, 2);
    EXPECT_EQ(passed, c.expected) << c.by.x << "," << c.by.y;
    node->removeFromParent();
  }
}

TEST_F(TouchGestureTest, RecordsMeasureFromTheBeginTheLastStepAndTheLastTurn) {
  TouchNode* node = addTouchNode(kCorner);
  std::vector<VHTouchEvent> seen;
  // Each record is stored as a copy, so the values of one step can still be compared after later
  // steps.
  node->setOnMoving([&](Node*, VHTouchEvent* e) { seen.push_back(*e); });
  press(0, kCentre);
  engine::Clock::advanceMillis(40);
  move(0, kCentre + Vec2(30, 0));
  move(0, kCentre + Vec2(60, -10));
  // The finger was at (60, -10) before this step, which makes that the turn point. The last step,
  // at (10, -10), therefore lies (-50, 0) from it.
  move(0, kCentre + Vec2(30, -10));  // turns left
  move(0, kCentre + Vec2(10, -10));
  release(0);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].elapsedMs, 40);
  EXPECT_EQ(seen[1].worldDeltaFromLast, Vec2(30, -10));
  // The maximum is kept per axis and without sign: 60 from the step before, and 10 although y went
  // down. It stays when the finger comes back to 30.
  EXPECT_EQ(seen[2].maxWorldDelta, Vec2(60, 10));
  EXPECT_EQ(seen[2].worldDeltaFromBegin, Vec2(30, -10));
  // The turn point is where the finger was before the step that turned.
  EXPECT_EQ(seen[3].worldDeltaFromTurn, Vec2(-50, 0));
  EXPECT_EQ(seen[3].owner, node);
}

}  // namespace
}  // namespace carnival::test
