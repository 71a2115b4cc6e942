#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventsFixture.h"
#include "LogCapture.h"
#include "engine/TouchInput.h"
#include "support/Input.h"

using namespace engine;

namespace carnival::test {
namespace {

using TouchDispatchTest = EventsFixture;

// The order is checked for every kind of listener: touches, keys and custom
// events share it.
TEST_F(TouchDispatchTest, DeliveryOrderFollowsFixedPrioritiesAndTheSceneGraph) {
  // scene
  //   a (z 0)               first child
  //     aBelow (z -1)       drawn before a
  //       g (global z 2)    drawn after aBelow, but global z puts it in front
  //     aAbove (z 0)
  //   b (z 1)
  //   c (z 0)               added after a, so drawn after it
  // Drawn: aBelow g a aAbove c b; front-most first is the reverse, g ahead.
  Node* a = addNode(scene(), 0);
  Node* aBelow = addNode(a, -1);
  Node* g = addNode(aBelow, 0);
  g->setGlobalZOrder(2);
  Node* aAbove = addNode(a, 0);
  Node* b = addNode(scene(), 1);
  Node* c = addNode(scene(), 0);

  struct Registration {
    std::string name;
    Node* node;  // null: fixed priority
    int priority;
  };
  // Scrambled, so that the order of adding decides nothing.
  const std::vector<Registration> registrations = {
      {"fixed+3", nullptr, 3},
      {"aBelow", aBelow, 0},
      {"fixed-1", nullptr, -1},
      {"b", b, 0},
      {"a", a, 0},
      {"fixed+1", nullptr, 1},
      {"g", g, 0},
      {"c", c, 0},
      {"fixed-5", nullptr, -5},
      {"aAbove", aAbove, 0},
  };
  const std::string expected = "fixed-5 fixed-1 g b c aAbove a aBelow fixed+1 fixed+3";

  struct Kind {
    const char* what;
    std::function<EventListener*(const std::string&)> make;
    std::function<void()> send;
  };
  const std::vector<Kind> kinds = {
      {"touch",
       [&](const std::string& name) {
         auto* l = EventListenerTouchOneByOne::create();
         l->onTouchBegan = [this, name](Touch*, Event*) {
           note(name);
           return false;
         };
         return l;
       },
       [] { tap(Vec2(10, 10)); }},
      {"key",
       [&](const std::string& name) {
         auto* l = EventListenerKeyboard::create();
         l->onKeyReleased = [this, name](EventKeyboard::KeyCode, Event*) { note(name); };
         return l;
       },
       [] { pressBack(); }},
      {"custom",
       [&](const std::string& name) {
         return EventListenerCustom::create("order", [this, name](EventCustom*) { note(name); });
       },
       [] { dispatcher()->dispatchCustomEvent("order"); }},
  };
  for (const Kind& kind : kinds) {
    std::vector<EventListener*> made;
    for (const auto& r : registrations) {
      EventListener* l = kind.make(r.name);
      if (r.node)
        dispatcher()->addEventListenerWithSceneGraphPriority(l, r.node);
      else
        dispatcher()->addEventListenerWithFixedPriority(l, r.priority);
      made.push_back(l);
    }
    kind.send();
    EXPECT_EQ(heard(), expected) << kind.what;
    for (auto* l : made) dispatcher()->removeEventListener(l);
  }
}

TEST_F(TouchDispatchTest, ReorderingTheTreeReordersDelivery) {
  Node* first = addNode(scene(), 0);
  Node* second = addNode(scene(), 0);
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("first", false), first);
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("second", false), second);
  tap(Vec2(1, 1));
  EXPECT_EQ(heard(), "second:began first:began second:ended first:ended");
  scene()->reorderChild(first, 0);  // re-arrives last among equals: now in front
  tap(Vec2(1, 1));
  EXPECT_EQ(heard(), "first:began second:began first:ended second:ended");
}

// One finger pressed, moved and lifted over a front node, a back node and an
// all-at-once listener behind both.
TEST_F(TouchDispatchTest, ClaimingAndSwallowing) {
  struct Case {
    const char* what;
    bool frontClaims, frontSwallows, backClaims, backSwallows;
    const char* expected;
  };
  const Case cases[] = {
      {"front swallows", true, true, true, true, "front:began front:moved front:ended"},
      {"nobody swallows", true, false, true, false,
       "front:began back:began all:began[0] front:moved back:moved all:moved[0] "
       "front:ended back:ended all:ended[0]"},
      {"a refusal swallows nothing", false, true, true, true, "front:began back:began back:moved back:ended"},
      {"moves go to claimers only", true, false, false, true,
       "front:began back:began all:began[0] front:moved all:moved[0] front:ended all:ended[0]"},
  };
  for (const Case& c : cases) {
    Node* back = addNode(scene(), 0);
    Node* front = addNode(scene(), 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(
        oneByOne("front", c.frontSwallows, [&](Touch*) { return c.frontClaims; }), front);
    dispatcher()->addEventListenerWithSceneGraphPriority(
        oneByOne("back", c.backSwallows, [&](Touch*) { return c.backClaims; }), back);
    auto* all = allAtOnce("all");
    dispatcher()->addEventListenerWithFixedPriority(all, 1);
    drag(0, Vec2(5, 5), Vec2(50, 5), 1);
    EXPECT_EQ(heard(), c.expected) << c.what;
    front->removeFromParent();
    back->removeFromParent();
    dispatcher()->removeEventListener(all);
  }
}

TEST_F(TouchDispatchTest, TwoFingersInOneEventAndTheirLocations) {
  // The left half claims and swallows what lands on it.
  Node* left = addNode(scene(), 0);
  auto* leftListener = oneByOne("left", true, [](Touch* t) { return t->getLocation().x < 100; });
  dispatcher()->addEventListenerWithSceneGraphPriority(leftListener, left);
  std::vector<Touch> seen;
  auto* pinch = allAtOnce("pinch");
  auto recordMoved = pinch->onTouchesMoved;
  pinch->onTouchesMoved = [&, recordMoved](const std::vector<Touch*>& touches, Event* e) {
    recordMoved(touches, e);
    for (auto* t : touches) seen.push_back(*t);
  };
  dispatcher()->addEventListenerWithFixedPriority(pinch, 5);

  press({{0, Vec2(10, 10)}, {1, Vec2(300, 10)}});
  EXPECT_EQ(heard(), "left:began left:began pinch:began[1]");
  move({{0, Vec2(20, 10)}, {1, Vec2(320, 30)}});
  move({{1, Vec2(330, 40)}});
  EXPECT_EQ(heard(), "left:moved pinch:moved[1] pinch:moved[1]");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].getStartLocation(), Vec2(300, 10));
  EXPECT_EQ(seen[1].getPreviousLocation(), Vec2(320, 30));
  EXPECT_EQ(seen[1].getLocation(), Vec2(330, 40));
  EXPECT_EQ(seen[1].getDelta(), Vec2(10, 10));

  // A third finger joins while two are down; all lift together.
  press(2, Vec2(400, 10));
  EXPECT_EQ(heard(), "left:began pinch:began[2]");
  EXPECT_EQ(TouchInput::current()->getActiveIds(), (std::vector<int>{0, 1, 2}));
  release({{0, Vec2(20, 10)}, {1, Vec2(330, 40)}, {2, Vec2(400, 10)}});
  EXPECT_EQ(heard(), "left:ended pinch:ended[1,2]");
  EXPECT_TRUE(TouchInput::current()->getActiveIds().empty());
  EXPECT_TRUE(leftListener->claimedTouches.empty());
}

TEST_F(TouchDispatchTest, CancelGoesToTheClaimer) {
  Node* n = addNode(scene(), 0);
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("n", false), n);
  dispatcher()->addEventListenerWithFixedPriority(allAtOnce("all"), 1);
  press(3, Vec2(1, 1));
  cancel(3);
  EXPECT_EQ(heard(), "n:began all:began[3] n:cancelled all:cancelled[3]");
  press(4, Vec2(1, 1));
  TouchInput::current()->cancelAllTouches();
  EXPECT_EQ(heard(), "n:began all:began[4] n:cancelled all:cancelled[4]");
}

TEST_F(TouchDispatchTest, ListenersChangedDuringDispatch) {
  Node* victimNode = addNode(scene(), 0);
  auto* victim = oneByOne("victim", false);
  dispatcher()->addEventListenerWithSceneGraphPriority(victim, victimNode);
  auto* late = oneByOne("late", false);
  auto* moved = oneByOne("moved", false);
  dispatcher()->addEventListenerWithFixedPriority(moved, 3);
  auto* other = oneByOne("other", false);
  dispatcher()->addEventListenerWithFixedPriority(other, 2);

  // The first listener, on its first began, removes the victim and re-adds
  // it behind everything, adds a newcomer in front of itself, moves a
  // listener from behind to the front, and removes itself.
  auto* first = EventListenerTouchOneByOne::create();
  first->onTouchBegan = [&, first](Touch*, Event*) {
    note("first:began");
    dispatcher()->removeEventListener(victim);
    dispatcher()->addEventListenerWithFixedPriority(victim, 9);
    dispatcher()->addEventListenerWithFixedPriority(late, -9);
    dispatcher()->setPriority(moved, -8);
    dispatcher()->removeEventListener(first);
    return true;
  };
  first->onTouchEnded = [&](Touch*, Event*) { note("first:ended"); };
  dispatcher()->addEventListenerWithFixedPriority(first, -1);

  tap(Vec2(1, 1));
  // The victim was removed at once; its re-registration, the newcomer and
  // the new priority count from the next event, which is already the lift
  // (the newcomer claimed nothing, so it hears no lift); the removed first
  // listener hears nothing more of the touch it claimed.
  EXPECT_EQ(heard(), "first:began other:began moved:began moved:ended other:ended");
  tap(Vec2(1, 1));
  EXPECT_EQ(heard(), "late:began moved:began other:began victim:began late:ended moved:ended other:ended victim:ended");
}

TEST_F(TouchDispatchTest, SwallowingChangedWhileClaimed) {
  Node* n = addNode(scene(), 0);
  auto* l = oneByOne("n", false);
  dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
  dispatcher()->addEventListenerWithFixedPriority(allAtOnce("all"), 1);
  press(0, Vec2(1, 1));
  EXPECT_EQ(heard(), "n:began all:began[0]");
  l->setSwallowTouches(true);
  move(0, Vec2(2, 2));
  EXPECT_EQ(heard(), "n:moved");
  // Changed from inside its own handler: counts for that very delivery.
  l->onTouchMoved = [&](Touch*, Event*) {
    note("n:moved");
    l->setSwallowTouches(false);
  };
  move(0, Vec2(3, 3));
  release(0);
  EXPECT_EQ(heard(), "n:moved all:moved[0] n:ended all:ended[0]");
}

TEST_F(TouchDispatchTest, NodeOffStageHearsNothingUntilItReturns) {
  Node* parent = addNode(scene(), 0);
  RefPtr<Node> n = addNode(parent, 0);
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("n", true), n.get());
  dispatcher()->addEventListenerWithSceneGraphPriority(keyboard("n"), n.get());

  struct Step {
    const char* what;
    std::function<void()> change;
    const char* expected;
  };
  // Another scene that runs but is not the director's running scene.
  RefPtr<Scene> elsewhere = Scene::create();
  elsewhere->onEnter();
  const Step steps[] = {
      {"on stage", [] {}, "n:began n:ended n:pressed6 n:released6"},
      {"removed", [&] { parent->removeChild(n.get(), false); }, ""},
      {"resumed while away", [&] { n->resume(); }, ""},
      {"back", [&] { parent->addChild(n.get()); }, "n:began n:ended n:pressed6 n:released6"},
      {"parent off stage",
       [&] {
         parent->retain();
         scene()->removeChild(parent, false);
       },
       ""},
      {"in a scene that is not shown",
       [&] {
         elsewhere->addChild(parent);
         parent->release();
       },
       ""},
      {"parent back",
       [&] {
         parent->retain();
         parent->removeFromParentAndCleanup(false);
         scene()->addChild(parent);
         parent->release();
       },
       "n:began n:ended n:pressed6 n:released6"},
      {"paused", [&] { n->pause(); }, ""},
      {"resumed", [&] { n->resume(); }, "n:began n:ended n:pressed6 n:released6"},
  };
  for (const Step& s : steps) {
    s.change();
    tap(Vec2(1, 1));
    pressBack();
    EXPECT_EQ(heard(), s.expected) << s.what;
  }
  elsewhere->onExit();
}

TEST_F(TouchDispatchTest, ADestroyedNodesListenersAreGone) {
  Node* n = addNode(scene(), 0);
  RefPtr<EventListenerTouchOneByOne> l = oneByOne("n", true);
  dispatcher()->addEventListenerWithSceneGraphPriority(l.get(), n);
  EXPECT_TRUE(dispatcher()->hasEventListenersForTarget(n));
  n->removeFromParent();
  EXPECT_TRUE(l->isRegistered());  // off stage, it may still come back
  frame();                         // the release pool held the last reference
  EXPECT_FALSE(l->isRegistered());
  tap(Vec2(1, 1));
  EXPECT_EQ(heard(), "");
}

TEST_F(TouchDispatchTest, NodeDestroyedInsideItsOwnHandler) {
  // The front node removes itself (dropping its last reference) while it
  // handles began; the dispatch goes on to the nodes behind it.
  Node* front = addNode(scene(), 1);
  auto* frontListener = EventListenerTouchOneByOne::create();
  frontListener->onTouchBegan = [&, front](Touch*, Event*) {
    note("front:began");
    front->removeFromParent();
    return false;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(frontListener, front);
  Node* back = addNode(scene(), 0);
  dispatcher()->addEventListenerWithSceneGraphPriority(oneByOne("back", true), back);
  frame();  // from now on the scene holds the only reference to each node
  tap(Vec2(1, 1));
  tap(Vec2(1, 1));
  EXPECT_EQ(heard(), "front:began back:began back:ended back:began back:ended");
}

TEST_F(TouchDispatchTest, ClaimOfAFingerLiftedWhileTheNodeWasAwayIsDropped) {
  RefPtr<Node> n = addNode(scene(), 0);
  auto* l = oneByOne("n", true);
  dispatcher()->addEventListenerWithSceneGraphPriority(l, n.get());
  press(0, Vec2(1, 1));
  scene()->removeChild(n.get(), false);
  release(0);
  EXPECT_TRUE(l->claimedTouches.empty());
  scene()->addChild(n.get());
  press(0, Vec2(1, 1));
  move(0, Vec2(2, 2));
  EXPECT_EQ(heard(), "n:began n:began n:moved");
  EXPECT_EQ(l->claimedTouches.size(), 1u);
}

TEST_F(TouchDispatchTest, ReleasingAListenerThatOwnsANodeWithListeners) {
  // The closure holds the only reference to a node that has listeners of
  // its own: dropping the listener destroys the node, which unregisters its
  // listeners from inside the removal.
  RefPtr<Node> owned = Node::create();
  dispatcher()->addEventListenerWithSceneGraphPriority(keyboard("owned"), owned.get());
  auto* owner = EventListenerCustom::create("x", [owned](EventCustom*) {});
  dispatcher()->addEventListenerWithFixedPriority(owner, 1);
  Node* raw = owned.get();
  owned.reset();
  frame();
  EXPECT_TRUE(dispatcher()->hasEventListenersForTarget(raw));
  dispatcher()->removeEventListener(owner);
  EXPECT_FALSE(dispatcher()->hasEventListenersForTarget(raw));
  // The same while the director tears the dispatcher down.
  RefPtr<Node> second = Node::create();
  dispatcher()->addEventListenerWithSceneGraphPriority(keyboard("second"), second.get());
  dispatcher()->addCustomEventListener("y", [second](EventCustom*) {});
  second.reset();
  frame();
  Director::resetInstance();
}

TEST_F(TouchDispatchTest, StopPropagationEndsTheDispatch) {
  auto* stopper = EventListenerTouchOneByOne::create();
  stopper->onTouchBegan = [this](Touch*, Event* e) {
    note("stopper:began");
    e->stopPropagation();
    return false;
  };
  dispatcher()->addEventListenerWithFixedPriority(stopper, -1);
  dispatcher()->addEventListenerWithFixedPriority(oneByOne("behind", false), 1);
  dispatcher()->addEventListenerWithFixedPriority(allAtOnce("all"), 2);
  press(0, Vec2(1, 1));
  EXPECT_EQ(heard(), "stopper:began");
}

TEST_F(TouchDispatchTest, DisabledDispatcherDeliversNoTouches) {
  Node* n = addNode(scene(), 0);
  auto* l = oneByOne("n", true);
  dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
  dispatcher()->addEventListenerWithSceneGraphPriority(keyboard("n"), n);
  dispatcher()->addCustomEventListener("ping", [this](EventCustom*) { note("ping"); });

  press(0, Vec2(1, 1));
  EXPECT_EQ(heard(), "n:began");
  dispatcher()->setEnabled(false);
  move(0, Vec2(2, 2));
  release(0);
  tap(Vec2(1, 1));
  pressMenu();
  dispatcher()->dispatchCustomEvent("ping");
  // Keys and custom events still flow; the claim of the finger that lifted
  // unheard is dropped.
  EXPECT_EQ(heard(), "n:pressed18 n:released18 ping");
  EXPECT_TRUE(l->claimedTouches.empty());
  dispatcher()->setEnabled(true);
  tap(Vec2(1, 1));
  EXPECT_EQ(heard(), "n:began n:ended");
}

TEST_F(TouchDispatchTest, BadInputIsLoggedAndDropped) {
  dispatcher()->addEventListenerWithFixedPriority(allAtOnce("all"), 1);
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* logged;
  };
  const Case cases[] = {
      {"move of a finger not down", [] { move(7, Vec2(1, 1)); }, "touch 7 moved but is not down"},
      {"lift of a finger not down", [] { release(7); }, "touch 7 ended but is not down"},
      {"cancel of a finger not down", [] { cancel(7); }, "touch 7 cancelled but is not down"},
      {"second begin of a finger",
       [] {
         press(8, Vec2(1, 1));
         press(8, Vec2(5, 5));
       },
       "touch 8 began while already down"},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_TRUE(platform::log::contains("engine", c.logged)) << c.what;
  }
  EXPECT_EQ(heard(), "all:began[8]");
  EXPECT_EQ(TouchInput::current()->getTouch(8)->getLocation(), Vec2(1, 1));

  const Case refusals[] = {
      {"priority 0", [] { dispatcher()->addEventListenerWithFixedPriority(EventListenerKeyboard::create(), 0); },
       "fixed priority 0 is reserved"},
      {"no handler", [] { dispatcher()->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 1); },
       "has no handler"},
      {"twice",
       [this] {
         auto* k = keyboard("k");
         dispatcher()->addEventListenerWithFixedPriority(k, 1);
         dispatcher()->addEventListenerWithFixedPriority(k, 2);
       },
       "already registered"},
  };
  for (const Case& c : refusals) {
    c.act();
    EXPECT_TRUE(platform::log::contains("engine", c.logged)) << c.what;
  }
  pressBack();
  EXPECT_EQ(heard(), "k:pressed6 k:released6");  // once: the second add was refused
}

}  // namespace
}  // namespace carnival::test
