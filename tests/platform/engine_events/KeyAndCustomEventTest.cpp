/*
 * Checks how key events and named custom events travel through the dispatcher: who hears them and
 * in which order, what stopPropagation cuts off, and what happens when listeners come and go
 * during a dispatch. The tests register listeners that write to the fixture's log, send events and
 * compare the drained log with an expected string. Both suites are aliases of one fixture, so they
 * share its set-up and differ only in the name they are reported under.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventsFixture.h"
#include "engine/TouchInput.h"
#include "support/Input.h"

using namespace engine;

namespace carnival::test {
namespace {

using KeyEventTest = EventsFixture;
using CustomEventTest = EventsFixture;

TEST_F(KeyEventTest, DeviceKeysReachRunningNodesFrontMostFirst) {
  Node* sceneBar = addNode(scene(), 0);
  // The higher local z puts this node in front, so its listener is heard first although it is
  // registered second.
  Node* dialogBar = addNode(scene(), 10);
  // Held by a RefPtr because no parent owns it. Its listener is registered too, yet "off" appears
  // in no expected string.
  RefPtr<Node> offStage = Node::create();
  dispatcher()->addEventListenerWithSceneGraphPriority(keyboard("scene"), sceneBar);
  dispatcher()->addEventListenerWithSceneGraphPriority(keyboard("dialog"), dialogBar);
  dispatcher()->addEventListenerWithSceneGraphPriority(keyboard("off"), offStage.get());

  struct Case {
    const char* what;
    std::function<void()> press;
    const char* expected;
  };
  // A full key press makes two rounds through the listeners, first pressed and then released. The
  // last row never lets the key go, so it ends after the first round.
  const Case cases[] = {
      {"back", [] { pressBack(); }, "dialog:pressed6 scene:pressed6 dialog:released6 scene:released6"},
      {"menu", [] { pressMenu(); }, "dialog:pressed18 scene:pressed18 dialog:released18 scene:released18"},
      {"held back key", [] { TouchInput::current()->keyPressed(EventKeyboard::KeyCode::KEY_BACK); },
       "dialog:pressed6 scene:pressed6"},
  };
  for (const Case& c : cases) {
    c.press();
    EXPECT_EQ(heard(), c.expected) << c.what;
  }
}

TEST_F(KeyEventTest, AFrontListenerCanKeepTheKeyToItself) {
  Node* back = addNode(scene(), 0);
  Node* front = addNode(scene(), 1);
  dispatcher()->addEventListenerWithSceneGraphPriority(keyboard("back"), back);
  auto* catcher = EventListenerKeyboard::create();
  // Only the release has a handler here, so the press goes on to the listener behind: it hears
  // pressed6 but no released6.
  catcher->onKeyReleased = [this](EventKeyboard::KeyCode, Event* e) {
    note("front:released");
    e->stopPropagation();
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(catcher, front);
  pressBack();
  EXPECT_EQ(heard(), "back:pressed6 front:released");
}

TEST_F(CustomEventTest, DataReachesTheListenersOfThatNameOnly) {
  int payload = 42;
  std::vector<void*> got;
  dispatcher()->addCustomEventListener("star_change_notify", [&](EventCustom* e) {
    EXPECT_EQ(e->getEventName(), "star_change_notify");
    got.push_back(e->getUserData());
  });
  dispatcher()->addCustomEventListener("other", [&](EventCustom*) { note("other"); });
  dispatcher()->dispatchCustomEvent("star_change_notify", &payload);
  dispatcher()->dispatchCustomEvent("star_change_notify");
  // The address itself arrives, not a copy of the 42, and a dispatch without data hands over null.
  EXPECT_EQ(got, (std::vector<void*>{&payload, nullptr}));
  EXPECT_EQ(heard(), "");
}

TEST_F(CustomEventTest, RemovingListenersInsideTheDispatch) {
  using Self = EventListenerCustom*;
  struct Case {
    const char* what;
    // What the first listener does while it handles the event.
    std::function<void(EventCustom* event, Self first, Self second)> inside;
    const char* firstDispatch;
    const char* secondDispatch;
  };
  // The second dispatch shows what lasts. A removal does, while stopping removes nobody: "first"
  // is alone again only because it stops the second event as well.
  const Case cases[] = {
      {"removes the next one", [](EventCustom*, Self, Self second) { dispatcher()->removeEventListener(second); },
       "first third", "first third"},
      {"removes itself", [](EventCustom*, Self first, Self) { dispatcher()->removeEventListener(first); },
       "first second third", "second third"},
      {"removes the whole name", [](EventCustom*, Self, Self) { dispatcher()->removeCustomEventListeners("tick"); },
       "first", ""},
      {"stops propagation", [](EventCustom* e, Self, Self) { e->stopPropagation(); }, "first", "first"},
  };
  for (const Case& c : cases) {
    Self first = nullptr;
    Self second = nullptr;
    // `first` and `second` are captured by reference because both are still null when this closure
    // is made; they are filled in before the event is sent.
    first = dispatcher()->addCustomEventListener("tick", [&, c](EventCustom* e) {
      note("first");
      c.inside(e, first, second);
    });
    second = dispatcher()->addCustomEventListener("tick", [this](EventCustom*) { note("second"); });
    dispatcher()->addCustomEventListener("tick", [this](EventCustom*) { note("third"); });
    dispatcher()->dispatchCustomEvent("tick");
    EXPECT_EQ(heard(), c.firstDispatch) << c.what;
    dispatcher()->dispatchCustomEvent("tick");
    EXPECT_EQ(heard(), c.secondDispatch) << c.what;
    // Without this, the surviving listeners of one case would also answer in the next.
    dispatcher()->removeCustomEventListeners("tick");
    frame();
  }
}

TEST_F(CustomEventTest, NestedDispatchAndListenerAddedInside) {
  // A listener that posts another event and adds a listener for its own
  // name: the nested event is delivered at once, the newcomer waits.
  dispatcher()->addCustomEventListener("outer", [this](EventCustom*) {
    note("outer");
    dispatcher()->addCustomEventListener("outer", [this](EventCustom*) { note("added"); });
    dispatcher()->dispatchCustomEvent("inner");
    note("outer done");
  });
  dispatcher()->addCustomEventListener("inner", [this](EventCustom*) { note("inner"); });
  dispatcher()->dispatchCustomEvent("outer");
  EXPECT_EQ(heard(), "outer inner outer done");
  // Removing by name takes the listener added during the dispatch as well; if it stayed, the next
  // dispatch would log "added".
  dispatcher()->removeCustomEventListeners("outer");
  dispatcher()->dispatchCustomEvent("outer");
  EXPECT_EQ(heard(), "");
}

}  // namespace
}  // namespace carnival::test
