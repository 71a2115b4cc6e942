/*
 * Puts a fresh scene on the director before each test and turns engine callbacks into short
 * strings, so a whole delivery can be compared in one line. The builders return listeners that are
 * not registered yet: a test picks the node or the fixed priority, sends input, and then reads
 * heard(), which drains the log. The handlers write through a captured pointer to the fixture.
 */
#pragma once
// A running scene, a log of what listeners heard, and listener builders
// that write to it.
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/TestEnvironment.h"

namespace carnival::test {

class EventsFixture : public TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    m_scene = engine::Scene::create();
    director()->runWithScene(m_scene);
    frame();
  }
  void TearDown() override {
    // The director goes first, and its dispatcher with it, while the fixture that the handlers
    // point to still exists.
    engine::Director::resetInstance();
    TestEnvironment::TearDown();
  }

  static engine::Director* director() { return engine::Director::getInstance(); }
  static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
  // A turn of the loop also empties the release pool, so a test calls this when an object that
  // nobody else holds has to go.
  static void frame() { director()->mainLoop(1.0f / 60); }
  engine::Scene* scene() const { return m_scene; }

  engine::Node* addNode(engine::Node* parent, int localZ) {
    engine::Node* n = engine::Node::create();
    parent->addChild(n, localZ);
    return n;
  }

  // What the listeners heard, space separated, and forget it.
  std::string heard() {
    std::string out;
    // The notes "a:began" and "b:began" come out as "a:began b:began"; an empty log gives an empty
    // string.
    for (auto& h : m_heard) out += (out.empty() ? "" : " ") + h;
    m_heard.clear();
    return out;
  }
  void note(const std::string& text) { m_heard.push_back(text); }

  // Records "<name>:began|moved|ended|cancelled"; began claims when `claims`
  // answers true (always when empty).
  engine::EventListenerTouchOneByOne* oneByOne(const std::string& name, bool swallow,
                                               std::function<bool(engine::Touch*)> claims = {}) {
    auto* l = engine::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The name and the predicate are captured by value, because the handler runs after this call
    // has returned.
    l->onTouchBegan = [this, name, claims](engine::Touch* t, engine::Event*) {
      note(name + ":began");
      return !claims || claims(t);
    };
    l->onTouchMoved = [this, name](engine::Touch*, engine::Event*) { note(name + ":moved"); };
    l->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { note(name + ":ended"); };
    l->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) { note(name + ":cancelled"); };
    return l;
  }

  // Records "<name>:began[ids]" and so on, one entry per call.
  engine::EventListenerTouchAllAtOnce* allAtOnce(const std::string& name) {
    auto* l = engine::EventListenerTouchAllAtOnce::create();
    // Makes the handler for one phase. The bare pointer `what` can be kept because the four calls
    // below pass string literals.
    auto record = [this, name](const char* what) {
      return [this, name, what](const std::vector<engine::Touch*>& touches, engine::Event*) {
        std::string ids;
        for (auto* t : touches) ids += (ids.empty() ? "" : ",") + std::to_string(t->getID());
        note(name + ":" + what + "[" + ids + "]");
      };
    };
    l->onTouchesBegan = record("began");
    l->onTouchesMoved = record("moved");
    l->onTouchesEnded = record("ended");
    l->onTouchesCancelled = record("cancelled");
    return l;
  }

  // Records "<name>:pressed<code>" and "<name>:released<code>".
  engine::EventListenerKeyboard* keyboard(const std::string& name) {
    auto* l = engine::EventListenerKeyboard::create();
    l->onKeyPressed = [this, name](engine::EventKeyboard::KeyCode k, engine::Event*) {
      // The key code is logged as its number: KEY_BACK reads "pressed6".
      note(name + ":pressed" + std::to_string(static_cast<int>(k)));
    };
    l->onKeyReleased = [this, name](engine::EventKeyboard::KeyCode k, engine::Event*) {
      note(name + ":released" + std::to_string(static_cast<int>(k)));
    };
    return l;
  }

 private:
  // Not an owning pointer: it is good only until the director is reset.
  engine::Scene* m_scene = nullptr;
  std::vector<std::string> m_heard;
};

}  // namespace carnival::test
