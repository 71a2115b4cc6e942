// Reverse and clone of every action kind, Bézier paths, and actions whose
// own work removes or stops their node.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "LogCapture.h"
#include "engine/ActionManager.h"

using namespace engine;
using namespace actiontest;

namespace {

// Runs actions to their end on a node and compares snapshots of its visible state. The large table
// test takes one snapshot before and one after the action, then runs the reverse on the same node
// and a clone on a second node prepared alike, and checks where each ends. Further tests follow
// closures, endless and targeted actions, Bézier and rotation paths with known values, and actions
// that destroy the node they run on. All of them step the fixture's scene, whose first tick after
// runAction poses the start.
struct State {
  Vec2 position;
  float scaleX, scaleY, rotationX, rotationY;
  uint8_t opacity;
  Color3B color;
  bool visible, flippedX, flippedY;
};

// The initialiser is positional, so its order has to match the fields of State.
State stateOf(const FlipNode* n) {
  return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotationSkewX(), n->getRotationSkewY(),
          n->getOpacity(),  n->getColor(),  n->isVisible(), n->flippedX,           n->flippedY};
}

// Positions, scales and angles get a small tolerance, because running there and back adds up
// rounding; opacity, colour and flags must match exactly.
void expectSame(const State& a, const State& b, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(a.position.x, b.position.x, 1e-3);
  EXPECT_NEAR(a.position.y, b.position.y, 1e-3);
  EXPECT_NEAR(a.scaleX, b.scaleX, 1e-5);
  EXPECT_NEAR(a.scaleY, b.scaleY, 1e-5);
  EXPECT_NEAR(a.rotationX, b.rotationX, 1e-3);
  EXPECT_NEAR(a.rotationY, b.rotationY, 1e-3);
  EXPECT_EQ(a.opacity, b.opacity);
  EXPECT_EQ(a.color, b.color);
  EXPECT_EQ(a.visible, b.visible);
  EXPECT_EQ(a.flippedX, b.flippedX);
  EXPECT_EQ(a.flippedY, b.flippedY);
}

// Proves that an action did something. Without this check, an action that had no effect would pass
// the test of its reverse, as the start and end states would be equal.
bool differs(const State& a, const State& b) {
  return a.position.distance(b.position) > 1e-3f || a.scaleX != b.scaleX || a.scaleY != b.scaleY ||
         a.rotationX != b.rotationX || a.rotationY != b.rotationY || a.opacity != b.opacity || a.color != b.color ||
         a.visible != b.visible || a.flippedX != b.flippedX || a.flippedY != b.flippedY;
}

// Undoes means the reverse brings the node back to where the action began. Repeats means it leaves
// the node at the action's end: a MoveTo (5, 6) knows no earlier place, so its reverse goes to (5,
// 6) again.
enum class Reverse { Undoes, Repeats };

struct KindCase {
  const char* name;
  std::function<Action*()> make;
  Reverse reverse;
  // False where the node ends as it started, as after a delay or a finished blink.
  bool changes;
  // Gives the node a start from which the action has an effect: FadeIn needs opacity 0 and Show a
  // hidden node.
  std::function<void(Node*)> setUp = nullptr;
};

// Builds a new move on each call, so no two composites in the table share a child.
MoveBy* shift() { return MoveBy::create(0.2f, Vec2(30, -10)); }

class ReverseCloneTest : public ActionTest {
 protected:
  // Gives the clone's node the same start as the first one, which makes their end states
  // comparable. The case's own setup comes last and may override the common values.
  FlipNode* prepared(const KindCase& c) {
    FlipNode* n = addNode();
    n->setPosition(Vec2(10, 20));
    n->setColor(Color3B(200, 100, 150));
    // Most rows leave this empty, and calling an empty std::function throws.
    if (c.setUp) c.setUp(n);
    return n;
  }
};

TEST_F(ReverseCloneTest, EveryKind) {
  // The end point comes first, followed by the two control points.
  BezierConfig curve{{60, 0}, {0, 40}, {60, 40}};
  const KindCase cases[] = {
      {"DelayTime", [] { return DelayTime::create(0.1f); }, Reverse::Repeats, false},
      {"MoveBy", [] { return shift(); }, Reverse::Undoes, true},
      {"MoveTo", [] { return MoveTo::create(0.2f, Vec2(5, 6)); }, Reverse::Repeats, true},
      {"ScaleBy", [] { return ScaleBy::create(0.2f, 2, 0.5f); }, Reverse::Undoes, true},
      {"ScaleTo", [] { return ScaleTo::create(0.2f, 3); }, Reverse::Repeats, true},
      {"RotateBy", [] { return RotateBy::create(0.2f, 90, 45); }, Reverse::Undoes, true},
      {"RotateTo", [] { return RotateTo::create(0.2f, 270); }, Reverse::Repeats, true},
      {"FadeIn", [] { return FadeIn::create(0.2f); }, Reverse::Undoes, true, [](Node* n) { n->setOpacity(0); }},
      {"FadeOut", [] { return FadeOut::create(0.2f); }, Reverse::Undoes, true},
      {"FadeTo", [] { return FadeTo::create(0.2f, 100); }, Reverse::Repeats, true},
      {"TintBy", [] { return TintBy::create(0.2f, -50, 20, -100); }, Reverse::Undoes, true},
      {"TintTo", [] { return TintTo::create(0.2f, 10, 20, 30); }, Reverse::Repeats, true},
      {"JumpBy", [] { return JumpBy::create(0.3f, Vec2(40, 0), 20, 2); }, Reverse::Undoes, true},
      {"JumpTo", [] { return JumpTo::create(0.3f, Vec2(-40, 5), 20, 2); }, Reverse::Repeats, true},
      {"BezierBy", [curve] { return BezierBy::create(0.3f, curve); }, Reverse::Undoes, true},
      {"BezierTo", [curve] { return BezierTo::create(0.3f, curve); }, Reverse::Repeats, true},
      {"Blink", [] { return Blink::create(0.2f, 3); }, Reverse::Repeats, false},
      {"Sequence", [] { return Sequence::create(shift(), ScaleBy::create(0.1f, 2), RotateBy::create(0.1f, 30)); },
       Reverse::Undoes, true},
      {"Spawn", [] { return Spawn::create(shift(), FadeOut::create(0.3f)); }, Reverse::Undoes, true},
      {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(5, 0)), 3); }, Reverse::Undoes, true},
      {"Speed", [] { return Speed::create(shift(), 2); }, Reverse::Undoes, true},
      {"EaseIn", [] { return EaseIn::create(shift(), 3); }, Reverse::Undoes, true},
      {"EaseSineIn", [] { return EaseSineIn::create(shift()); }, Reverse::Undoes, true},
      {"EaseBackOut", [] { return EaseBackOut::create(shift()); }, Reverse::Undoes, true},
      {"EaseElasticOut", [] { return EaseElasticOut::create(shift(), 0.4f); }, Reverse::Undoes, true},
      {"EaseBounceInOut", [] { return EaseBounceInOut::create(shift()); }, Reverse::Undoes, true},
      {"Show", [] { return Show::create(); }, Reverse::Undoes, true, [](Node* n) { n->setVisible(false); }},
      {"Hide", [] { return Hide::create(); }, Reverse::Undoes, true},
      {"ToggleVisibility", [] { return ToggleVisibility::create(); }, Reverse::Undoes, true},
      {"Place", [] { return Place::create(Vec2(-3, 4)); }, Reverse::Repeats, true},
      {"FlipX", [] { return FlipX::create(true); }, Reverse::Undoes, true},
      {"FlipY", [] { return FlipY::create(true); }, Reverse::Undoes, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The test's own reference keeps the action alive once it has finished, as reverse and clone
    // are called on it after the run.
    RefPtr<Action> action = c.make();
    FlipNode* node = prepared(c);
    State s0 = stateOf(node);
    node->runAction(action.get());
    // runUntilIdle gives -1 when the action still runs after 1000 steps, so a positive count means
    // that it ended by itself.
    ASSERT_GT(runUntilIdle(node, 1000), 0);
    State s1 = stateOf(node);
    EXPECT_EQ(differs(s0, s1), c.changes);

    RefPtr<Action> reverse = action->reverse();
    ASSERT_TRUE(reverse);
    EXPECT_NE(reverse.get(), action.get());
    // Made from an action that has already had a target, the reverse must still start without one.
    EXPECT_EQ(reverse->getTarget(), nullptr);
    node->runAction(reverse.get());
    ASSERT_GT(runUntilIdle(node, 1000), 0);
    // For shift, the node goes from (10, 20) to (40, 10), and the reverse, starting from there,
    // must bring it back to (10, 20).
    expectSame(stateOf(node), c.reverse == Reverse::Undoes ? s0 : s1, "after the reverse");

    RefPtr<Action> clone = action->clone();
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.get(), action.get());
    EXPECT_EQ(clone->getTarget(), nullptr);
    // A new node with the same start: the clone must reach s1 from there, so no progress or start
    // values of the finished original may leak into it.
    FlipNode* other = prepared(c);
    other->runAction(clone.get());
    ASSERT_GT(runUntilIdle(other, 1000), 0);
    expectSame(stateOf(other), s1, "the clone");
    node->removeFromParent();
    other->removeFromParent();
  }
}

TEST_F(ReverseCloneTest, ClosuresForeverAndTargeted) {
  Node* node = addNode();
  int calls = 0;
  RefPtr<CallFunc> call = CallFunc::create([&] { ++calls; });
  RefPtr<Action> again = call->reverse();
  RefPtr<Action> copy = call->clone();
  // The references are held as Action, so the casts restore the finite type that a sequence takes.
  node->runAction(Sequence::create(call.get(), static_cast<FiniteTimeAction*>(again.get()),
                                   static_cast<FiniteTimeAction*>(copy.get())));
  runUntilIdle(node);
  // Original, reverse and clone each call the same closure once.
  EXPECT_EQ(calls, 3);

  // A reversed forever-move walks the other way, for ever.
  RefPtr<RepeatForever> forever = RepeatForever::create(MoveBy::create(0.5f, Vec2(10, 0)));
  node->setPosition(Vec2::ZERO);
  node->runAction(forever->reverse());
  for (int i = 0; i < 61; ++i) tick();
  // The first of the 61 ticks poses the start and the other 60 make one second, which is two walks
  // of -10.
  EXPECT_NEAR(node->getPositionX(), -20, 1e-3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  // The endless action has to go, or runUntilIdle on this node below would run to its limit.
  node->stopAllActions();

  // A targeted action moves its own node, whoever runs it; so do its copies.
  Node* other = addNode();
  RefPtr<TargetedAction> targeted = TargetedAction::create(other, MoveBy::create(0.1f, Vec2(0, 7)));
  node->runAction(targeted.get());
  runUntilIdle(node);
  node->runAction(targeted->clone());
  runUntilIdle(node);
  // The action and its clone each add 7 to the other node; the reverse below takes 7 away again.
  EXPECT_EQ(other->getPositionY(), 14);
  node->runAction(targeted->reverse());
  runUntilIdle(node);
  EXPECT_NEAR(other->getPositionY(), 7, 1e-4);
  EXPECT_EQ(node->getPositionY(), 0);
}

TEST_F(ReverseCloneTest, BezierEndPoints) {
  // The end point comes first here too. Starting at the origin, the middle is x = (0 + 0 + 300 +
  // 100) / 8 = 50 and y = (0 + 300 + 300 + 50) / 8 = 81.25. The relative case adds its start (10,
  // 10) to all four points, so its middle and end move by the same amount.
  BezierConfig curve{{100, 50}, {0, 100}, {100, 100}};
  struct Case {
    const char* name;
    Vec2 start;
    bool absolute;
    Vec2 mid, end;
  } cases[] = {
      // B(0.5) = (P0 + 3 P1 + 3 P2 + P3) / 8
      {"absolute from the origin", {0, 0}, true, {50, 81.25f}, {100, 50}},
      {"absolute from elsewhere", {40, -20}, true, {55, 78.75f}, {100, 50}},
      {"relative", {10, 10}, false, {60, 91.25f}, {110, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = addNode();
    node->setPosition(c.start);
    node->runAction(c.absolute ? static_cast<Action*>(BezierTo::create(1, curve)) : BezierBy::create(1, curve));
    for (int i = 0; i < 31; ++i) tick();
    EXPECT_TRUE(node->getPosition().fuzzyEquals(c.mid, 1e-3f));
    // 31 ticks reached half time, so 30 more must complete the second.
    EXPECT_EQ(runUntilIdle(node), 30);
    EXPECT_EQ(node->getPosition(), c.end);
    node->removeFromParent();
  }
}

// Reports its own destruction through the caller's flag. The destructor writes through the
// pointer, so the flag has to outlive the node.
struct Tracked : FlipNode {
  static Tracked* create(bool* gone) {
    auto* t = createObject<Tracked>();
    t->gone = gone;
    return t;
  }
  ~Tracked() override { *gone = true; }
  bool* gone = nullptr;
};

// Each action drops the last reference to its node from within its own step. The engine must keep
// node and action valid until that step returns, then abandon the rest, which the second flag
// shows by staying false.
TEST_F(ReverseCloneTest, ActionsThatRemoveTheirOwnNode) {
  struct Case {
    const char* name;
    std::function<Action*(Node*, bool* after)> make;
  } cases[] = {
      {"a closure removes the node",
       [](Node* n, bool* after) {
         // Both closures are instant, so the second would be due in the same tick; the sequence
         // has to notice the removal between the two.
         return Sequence::create(CallFunc::create([n] { n->removeFromParent(); }),
                                 CallFunc::create([after] { *after = true; }));
       }},
      {"remove-self in the middle",
       [](Node*, bool* after) {
         return Sequence::create(MoveBy::create(0.1f, Vec2(1, 1)), RemoveSelf::create(),
                                 CallFunc::create([after] { *after = true; }));
       }},
      {"deep inside composites",
       [](Node* n, bool* after) {
         // The removal happens four levels down. At speed 1.5 the 0.1 s delay ends after about
         // 0.067 s, while the four repeats would need 1.33 s, so each enclosing action is cut off
         // with work left.
         auto* inner = Sequence::create(DelayTime::create(0.1f), CallFunc::create([n] { n->removeFromParent(); }),
                                        CallFunc::create([after] { *after = true; }));
         return Speed::create(Repeat::create(Spawn::create(inner, RotateBy::create(0.5f, 90)), 4), 1.5f);
       }},
      {"a closure stops everything on its node",
       [](Node* n, bool* after) {
         // Stops the very action that is calling this closure, before the node goes too.
         return Sequence::create(CallFunc::create([n] {
                                   n->stopAllActions();
                                   n->removeFromParent();
                                 }),
                                 CallFunc::create([after] { *after = true; }));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool gone = false, after = false;
    Tracked* node = Tracked::create(&gone);
    scene()->addChild(node);
    tick();  // only the scene holds it now
    node->runAction(c.make(node, &after));
    // Ends as soon as the node is destroyed; 60 ticks are enough for the slowest of the cases.
    for (int i = 0; i < 60 && !gone; ++i) tick();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(after);
    tick();
    // Counts over the whole manager, so an action left behind by the destroyed node would show up
    // here.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
  }
}

}  // namespace

namespace {

// The turn is the difference to the target brought within half a circle, so the end angle may
// differ from the target by full turns. From 10 to 350 the difference 340 becomes -20, which
// passes 0 and ends at -10. From 720 to 45 it is 45, and the node ends at 765.
TEST_F(ReverseCloneTest, RotateToTakesTheShortestWay) {
  struct Case {
    float from, to, half, end;
  } cases[] = {
      {0, 90, 45, 90},    {10, 350, 0, -10},       {350, 10, 360, 370},
      {0, 270, -45, -90}, {-170, 170, -180, -190}, {720, 45, 742.5f, 765},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Node* node = addNode();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1, c.to));
    for (int i = 0; i < 31; ++i) tick();
    // 31 ticks are half of the one-second turn, where the direction shows: the long way from 10 to
    // 350 would pass 180 and not 0.
    EXPECT_NEAR(node->getRotationSkewX(), c.half, 1e-3);
    runUntilIdle(node);
    EXPECT_NEAR(node->getRotationSkewX(), c.end, 1e-3);
    EXPECT_NEAR(node->getRotationSkewY(), c.end, 1e-3);
    node->removeFromParent();
  }
}

// Reversing a scale divides by its factor, which a factor of 0 does not allow. That axis is left
// unchanged and a line is logged, while the other axis is reversed as usual: x stays 3 and y
// becomes 3 / 2 = 1.5.
TEST_F(ReverseCloneTest, AZeroScaleFactorReversesToNoChange) {
  RefPtr<ScaleBy> flatten = ScaleBy::create(0.1f, 0, 2);
  Node* node = addNode();
  node->setScale(3);
  node->runAction(flatten->reverse());
  runUntilIdle(node);
  EXPECT_EQ(node->getScaleX(), 3);
  EXPECT_EQ(node->getScaleY(), 1.5f);
  EXPECT_TRUE(platform::log::contains("engine", "factor of 0"));
}

}  // namespace
