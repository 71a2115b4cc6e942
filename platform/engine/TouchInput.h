#pragma once
// The feed of fingers and device keys into an event dispatcher.
//
// The host converts window pixels to design coordinates (y up) and calls
// this; tests call it through tests/support/Input.h. Every call dispatches
// at once, on the engine thread, through EventDispatcher::dispatchEvent, so
// input takes the same path as on the device.
//
// One Touch object lives per finger id from its begin to its end or cancel
// and keeps start, previous and current locations; listeners may keep the
// pointer until they hear the end. Several ids in one call make one event
// with several touches. Unknown ids (move/end of a finger that never began)
// and ids already down (a second begin) are dropped with a log line.
//
// Calls from inside a listener are allowed: a finger that ends is freed only
// when the outermost dispatch has returned.
#include <map>
#include <memory>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"

namespace engine {

class TouchInput {
 public:
  struct Point {
    int id;
    Vec2 location;
  };

  // The dispatcher owns its feed; see EventDispatcher::getTouchInput.
  explicit TouchInput(EventDispatcher* dispatcher);
  ~TouchInput();
  TouchInput(const TouchInput&) = delete;
  TouchInput& operator=(const TouchInput&) = delete;

  // The feed of the director's dispatcher.
  static TouchInput* current();

  // ---- fingers ----
  void touchesBegan(const std::vector<Point>& points);
  void touchesMoved(const std::vector<Point>& points);
  // The fingers lift at the given locations.
  void touchesEnded(const std::vector<Point>& points);
  // The system took the fingers away (a dialog, the app going to background).
  void touchesCancelled(const std::vector<int>& ids);
  void touchBegan(int id, const Vec2& location) { touchesBegan({{id, location}}); }
  void touchMoved(int id, const Vec2& location) { touchesMoved({{id, location}}); }
  void touchEnded(int id, const Vec2& location) { touchesEnded({{id, location}}); }
  // Lifts where the finger last was.
  void touchEnded(int id);
  void touchCancelled(int id) { touchesCancelled({id}); }
  // Cancels every finger that is down, in one event.
  void cancelAllTouches();

  // The finger with this id while it is down, else null.
  const Touch* getTouch(int id) const;
  std::vector<int> getActiveIds() const;
  // The lowest id that is not down.
  int freeId() const;

  // ---- keys ----
  void keyPressed(EventKeyboard::KeyCode key);
  void keyReleased(EventKeyboard::KeyCode key);
  // A press and its release: what one tap of a device key sends.
  void pressKey(EventKeyboard::KeyCode key);
  void pressBack() { pressKey(EventKeyboard::KeyCode::KEY_BACK); }
  void pressMenu() { pressKey(EventKeyboard::KeyCode::KEY_MENU); }

 private:
  void dispatch(EventTouch::EventCode code, const std::vector<Touch*>& touches);
  void dispatchKey(EventKeyboard::KeyCode key, bool pressed);
  std::vector<Touch*> lift(const std::vector<Point>& points, const char* what);

  EventDispatcher* m_dispatcher;
  std::map<int, std::unique_ptr<Touch>> m_down;
  // Fingers that ended while a dispatch was running; freed after it.
  std::vector<std::unique_ptr<Touch>> m_retired;
  int m_depth = 0;
};

}  // namespace engine
