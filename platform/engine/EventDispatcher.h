#pragma once
// Touch, key and custom events.
//
// Order of delivery: listeners with a fixed priority below zero (ascending),
// then scene-graph listeners front-most first, then fixed priorities above
// zero (ascending); equal fixed priorities keep the order they were added in.
// Front-most means: higher global z-order first, then the reverse of the
// order Node::visit draws in (children by local z then arrival, negative-z
// children before their parent, the rest after it).
//
// Scene-graph listeners hear events only while their node is running inside
// the director's running scene and not paused; Node pauses them when it
// leaves the stage, resumes them when it re-enters and removes them when it
// is destroyed. Fixed-priority listeners have no node and always hear.
//
// Touches: a one-by-one listener claims a touch by answering true to began;
// moved/ended/cancelled of that touch then go to its claimers only. A
// claimer that swallows (read at each delivery) hides the touch from the
// listeners after it, all-at-once ones included. All-at-once listeners get
// the touches nobody swallowed, in one call per event.
//
// Re-entrancy: each dispatch walks a snapshot taken when it starts. Inside a
// callback you may add, remove and re-prioritise listeners, dispatch other
// events and destroy nodes: a removed listener hears nothing more at once, an
// added one first hears the next event, a new priority counts from the next
// event.
//
// The dispatcher retains registered listeners and releases them on removal.
// Engine thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class TouchInput;

// One finger. Locations are in world (design) coordinates, y up.
class Touch {
 public:
  Touch() = default;
  Touch(int id, const Vec2& location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}
  int getID() const { return m_id; }
  Vec2 getLocation() const { return m_location; }
  Vec2 getPreviousLocation() const { return m_previous; }
  Vec2 getStartLocation() const { return m_start; }
  Vec2 getDelta() const { return m_location - m_previous; }
  void moveTo(const Vec2& location) {
    m_previous = m_location;
    m_location = location;
  }

 private:
  int m_id = -1;
  Vec2 m_start, m_previous, m_location;
};

class Event {
 public:
  enum class Type { TOUCH, KEYBOARD, CUSTOM };
  explicit Event(Type type) : m_type(type) {}
  virtual ~Event() = default;
  Type getType() const { return m_type; }
  // Stops delivery to the listeners after the current one.
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }
  // The node of the scene-graph listener being called, else null.
  Node* getCurrentTarget() const { return m_currentTarget; }
  void setCurrentTarget(Node* node) { m_currentTarget = node; }

 private:
  Type m_type;
  bool m_stopped = false;
  Node* m_currentTarget = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
  EventTouch() : Event(Type::TOUCH) {}
  EventCode getEventCode() const { return m_code; }
  void setEventCode(EventCode code) { m_code = code; }
  const std::vector<Touch*>& getTouches() const { return m_touches; }
  void setTouches(const std::vector<Touch*>& touches) { m_touches = touches; }

 private:
  EventCode m_code = EventCode::BEGAN;
  std::vector<Touch*> m_touches;
};

class EventKeyboard : public Event {
 public:
  // The two keys the system listens to, with the engine's codes.
  enum class KeyCode { KEY_NONE = 0, KEY_BACK = 6, KEY_ESCAPE = 6, KEY_MENU = 18 };
  EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), m_key(key), m_pressed(pressed) {}
  KeyCode getKeyCode() const { return m_key; }
  bool isPressed() const { return m_pressed; }

 private:
  KeyCode m_key;
  bool m_pressed;
};

class EventCustom : public Event {
 public:
  explicit EventCustom(const std::string& name) : Event(Type::CUSTOM), m_name(name) {}
  const std::string& getEventName() const { return m_name; }
  void* getUserData() const { return m_userData; }
  void setUserData(void* data) { m_userData = data; }

 private:
  std::string m_name;
  void* m_userData = nullptr;
};

class EventListener : public Ref {
 public:
  enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };
  Type getType() const { return m_type; }
  // A disabled listener gets nothing; a paused one waits for its node.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  bool isPaused() const { return m_paused; }
  void setPaused(bool paused) { m_paused = paused; }
  bool isRegistered() const { return m_registered; }
  void setRegistered(bool registered) { m_registered = registered; }
  // Null for fixed-priority listeners.
  Node* getAssociatedNode() const { return m_node; }
  void setAssociatedNode(Node* node) { m_node = node; }
  int getFixedPriority() const { return m_fixedPriority; }
  void setFixedPriority(int priority) { m_fixedPriority = priority; }
  virtual bool checkAvailable() const = 0;

 protected:
  explicit EventListener(Type type) : m_type(type) {}
  Type m_type;
  bool m_enabled = true;
  bool m_paused = true;
  bool m_registered = false;
  Node* m_node = nullptr;
  int m_fixedPriority = 0;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  bool init() { return true; }
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  // Changeable while a touch is claimed; read at each delivery.
  void setSwallowTouches(bool swallow) { m_swallow = swallow; }
  bool isSwallowTouches() const { return m_swallow; }
  bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
  // Touches this listener has claimed and not yet seen end. Kept by the
  // dispatcher; dropped when the touch ends or the listener is removed.
  std::vector<Touch*> claimedTouches;

  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

 private:
  bool m_swallow = false;
};

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
  static EventListenerTouchAllAtOnce* create();
  bool init() { return true; }
  Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
  bool checkAvailable() const override {
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
  }
  EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

class EventListenerKeyboard : public EventListener {
 public:
  using Handler = std::function<void(EventKeyboard::KeyCode, Event*)>;
  static EventListenerKeyboard* create();
  bool init() { return true; }
  Handler onKeyPressed, onKeyReleased;
  bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
  EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

class EventListenerCustom : public EventListener {
 public:
  static EventListenerCustom* create(const std::string& name, const std::function<void(EventCustom*)>& callback);
  bool init(const std::string& name, const std::function<void(EventCustom*)>& callback);
  const std::string& getEventName() const { return m_name; }
  std::function<void(EventCustom*)> callback;
  bool checkAvailable() const override { return static_cast<bool>(callback); }
  EventListenerCustom() : EventListener(Type::CUSTOM) {}

 private:
  std::string m_name;
};

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();

  // The listener hears while the node runs (it waits, paused, until then).
  // A listener is registered once; a second add, a null node or a listener
  // without handlers is refused with a log line.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Priority 0 is reserved for scene-graph listeners and refused.
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  // A listener at fixed priority 1; the dispatcher keeps the only reference.
  EventListenerCustom* addCustomEventListener(const std::string& name,
                                              const std::function<void(EventCustom*)>& callback);
  // Unknown or already removed listeners are ignored.
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* target, bool recursive = false);
  void removeCustomEventListeners(const std::string& name);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(Node* target, bool recursive = false);
  void resumeEventListenersForTarget(Node* target, bool recursive = false);
  // Moves a fixed-priority listener; scene-graph listeners and priority 0
  // are refused with a log line.
  void setPriority(EventListener* listener, int fixedPriority);
  bool hasEventListenersForTarget(const Node* target) const;

  // Delivers synchronously; the caller keeps the event.
  void dispatchEvent(Event* event);
  // The listeners of `name` get an EventCustom carrying `userData` as is.
  void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

  // While disabled no touch is delivered (the director turns touches off
  // during scene transitions). Keys and custom events keep flowing: the
  // system's services talk through custom events while a scene fades, and
  // the back key has its own switch. Claims of touches that end while
  // disabled are dropped, so a later touch starts fresh.
  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

  // The finger and key feed of this dispatcher (owned by it).
  TouchInput* getTouchInput() const;

 private:
  struct Impl;
  Impl* m_impl;
  bool m_enabled = true;
};

}  // namespace engine
