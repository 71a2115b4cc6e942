/*
 * Turns finger and key reports into EventTouch and EventKeyboard events and sends them through the
 * dispatcher before the call returns. Fingers that are down live in m_down by id; begin adds them,
 * move updates them, and end or cancel passes through lift, which moves them to m_retired. The
 * touch calls finish in dispatch, which counts nesting in m_depth and frees the retired fingers
 * once no touch dispatch is running. Key events take a separate path that keeps no state.
 */
#include "engine/TouchInput.h"

#include "android/log.h"
#include "engine/Director.h"

namespace engine {

namespace {
const char* const kTag = "engine";
}

TouchInput::TouchInput(EventDispatcher* dispatcher) : m_dispatcher(dispatcher) {}
TouchInput::~TouchInput() = default;

TouchInput* TouchInput::current() {
  EventDispatcher* d = Director::getInstance()->getEventDispatcher();
  return d ? d->getTouchInput() : nullptr;
}

void TouchInput::touchesBegan(const std::vector<Point>& points) {
  std::vector<Touch*> touches;
  for (const Point& p : points) {
    // operator[] makes an empty slot for a new id, so a non-null slot means the finger is already
    // down. An id listed twice in one call is caught here too: the first entry fills the slot and
    // the second is dropped.
    auto& slot = m_down[p.id];
    if (slot) {
      __android_log_print(ANDROID_LOG_WARN, kTag, "touch %d began while already down; dropped", p.id);
      continue;
    }
    slot = std::make_unique<Touch>(p.id, p.location);
    touches.push_back(slot.get());
  }
  dispatch(EventTouch::EventCode::BEGAN, touches);
}

void TouchInput::touchesMoved(const std::vector<Point>& points) {
  std::vector<Touch*> touches;
  for (const Point& p : points) {
    auto it = m_down.find(p.id);
    if (it == m_down.end()) {
      __android_log_print(ANDROID_LOG_WARN, kTag, "touch %d moved but is not down; dropped", p.id);
      continue;
    }
    it->second->moveTo(p.location);
    touches.push_back(it->second.get());
  }
  dispatch(EventTouch::EventCode::MOVED, touches);
}

// Takes the fingers out of the set that is down (so their ids are free to
// begin again from inside a listener) and parks them until delivery is over.
std::vector<Touch*> TouchInput::lift(const std::vector<Point>& points, const char* what) {
  std::vector<Touch*> touches;
  for (const Point& p : points) {
    auto it = m_down.find(p.id);
    if (it == m_down.end()) {
      __android_log_print(ANDROID_LOG_WARN, kTag, "touch %d %s but is not down; dropped", p.id, what);
      continue;
    }
    // The final location is stored before delivery, so listeners of an end event read where the
    // finger lifted.
    it->second->moveTo(p.location);
    touches.push_back(it->second.get());
    // Only ownership moves; the Touch stays at its address, so the raw pointer collected above
    // remains valid during delivery.
    m_retired.push_back(std::move(it->second));
    m_down.erase(it);
  }
  return touches;
}

void TouchInput::touchesEnded(const std::vector<Point>& points) {
  dispatch(EventTouch::EventCode::ENDED, lift(points, "ended"));
}

void TouchInput::touchEnded(int id) {
  auto it = m_down.find(id);
  // An unknown id gets a placeholder location that no listener sees, because lift logs and drops
  // the id.
  Vec2 at = it != m_down.end() ? it->second->getLocation() : Vec2::ZERO;
  touchesEnded({{id, at}});
}

void TouchInput::touchesCancelled(const std::vector<int>& ids) {
  std::vector<Point> points;
  for (int id : ids) {
    auto it = m_down.find(id);
    points.push_back({id, it != m_down.end() ? it->second->getLocation() : Vec2::ZERO});
  }
  dispatch(EventTouch::EventCode::CANCELLED, lift(points, "cancelled"));
}

void TouchInput::cancelAllTouches() {
  // Works on a copy of the ids, since lift erases from m_down.
  std::vector<int> ids = getActiveIds();
  if (!ids.empty()) touchesCancelled(ids);
}

// Already null while listeners hear this finger's end or cancel, because lift takes it out of
// m_down before the event goes out.
const Touch* TouchInput::getTouch(int id) const {
  auto it = m_down.find(id);
  return it != m_down.end() ? it->second.get() : nullptr;
}

std::vector<int> TouchInput::getActiveIds() const {
  std::vector<int> ids;
  for (auto& d : m_down) ids.push_back(d.first);
  return ids;
}

// With ids 0, 1 and 3 down this gives 2.
int TouchInput::freeId() const {
  int id = 0;
  while (m_down.count(id)) ++id;
  return id;
}

void TouchInput::dispatch(EventTouch::EventCode code, const std::vector<Touch*>& touches) {
  // When every id was dropped there is no event, but the clean-up below still runs.
  if (!touches.empty()) {
    EventTouch event;
    event.setEventCode(code);
    event.setTouches(touches);
    ++m_depth;
    m_dispatcher->dispatchEvent(&event);
    --m_depth;
  }
  // A listener that ends a finger during a touch event runs this at depth 1, so nothing is freed
  // yet; the outer call gets back to 0 and clears. Clearing at any depth would destroy Touch
  // objects that outer listeners still hold.
  if (m_depth == 0) m_retired.clear();
}

void TouchInput::keyPressed(EventKeyboard::KeyCode key) { dispatchKey(key, true); }
void TouchInput::keyReleased(EventKeyboard::KeyCode key) { dispatchKey(key, false); }

void TouchInput::pressKey(EventKeyboard::KeyCode key) {
  keyPressed(key);
  keyReleased(key);
}

void TouchInput::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
  EventKeyboard event(key, pressed);
  m_dispatcher->dispatchEvent(&event);
}

}  // namespace engine
