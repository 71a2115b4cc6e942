/*
 * Keeps event listeners in tables grouped by what they hear and delivers touch, key and custom
 * events to them in priority order. Adding and removing go through Impl, which keeps three tables
 * in step: the groups that own the references, the set of live registrations, and the listeners of
 * a node. A dispatch first has orderedTargets build a sorted snapshot for the event's group, then
 * asks canHear about a target just before calling it, so changes made inside callbacks are
 * noticed. Touches take two passes, one-by-one listeners and then all-at-once ones, linked by the
 * claims stored on the one-by-one listeners.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "android/log.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TouchInput.h"

namespace engine {

namespace {

const char* const kTag = "engine";
const char* const kOneByOneId = "touch-one-by-one";
const char* const kAllAtOnceId = "touch-all-at-once";
const char* const kKeyboardId = "keyboard";

// Listeners are grouped by what they hear; custom ones by event name.
std::string listenerId(const EventListener* l) {
  switch (l->getType()) {
    case EventListener::Type::TOUCH_ONE_BY_ONE: return kOneByOneId;
    case EventListener::Type::TOUCH_ALL_AT_ONCE: return kAllAtOnceId;
    case EventListener::Type::KEYBOARD: return kKeyboardId;
    case EventListener::Type::CUSTOM: break;
  }
  // The prefix keeps event names apart from the fixed ids above: a custom event named "keyboard"
  // is grouped under "custom:keyboard". Lookups by event name must build the same string.
  return "custom:" + static_cast<const EventListenerCustom*>(l)->getEventName();
}

// Where Node::visit reaches a node, as a key that compares like the visit
// order: one (local z, arrival) step per level below the root, then (0, 0)
// for the node itself, which puts it after its negative-z children (z < 0)
// and before the others (z >= 0, arrival >= 1). Empty when the node is not
// in `root`'s tree.
using VisitKey = std::vector<std::pair<int, uint64_t>>;

// Example: a node with local z 2 and arrival 3 directly below the root has the key (2,3),(0,0).
// Its child with z -1 and arrival 5 has (2,3),(-1,5),(0,0). The second steps decide, and -1 < 0
// puts the child before its parent.
VisitKey visitKey(const Node* node, const Node* root) {
  VisitKey key;
  key.emplace_back(0, 0);
  const Node* n = node;
  for (; n && n != root; n = n->getParent()) key.emplace_back(n->getLocalZOrder(), n->getOrderOfArrival());
  // With a null root the loop ends with n equal to root as well, so the extra test is what yields
  // an empty key when no scene runs.
  if (n != root || !root) return {};
  // Steps were collected from the node upwards; comparison has to start at the level nearest the
  // root.
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

// Invariant between calls: a listener in `live` has exactly one Entry in byId with the same
// registration number, and is in byNode only if it has a node.
struct EventDispatcher::Impl {
  struct Entry {
    RefPtr<EventListener> listener;
    uint64_t registration;  // tells a re-added listener from its old entry
  };
  // One delivery target of a dispatch, with what it needs to check at the
  // moment of delivery.
  struct Target {
    RefPtr<EventListener> listener;
    uint64_t registration;
  };

  std::map<std::string, std::vector<Entry>> byId;  // in order of adding
  // Raw keys suffice here because the RefPtr in byId keeps a listener alive for as long as it is
  // listed.
  std::unordered_map<const EventListener*, uint64_t> live;
  // Emptied vectors are erased, so the mere presence of a node means it has listeners;
  // hasEventListenersForTarget relies on that.
  std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
  uint64_t nextRegistration = 0;
  std::unique_ptr<TouchInput> input;

  // Comparing numbers as well as pointers matters when a callback removes a listener and adds it
  // again: the pointer is found, but under a new number, so the running dispatch skips it until
  // the next event.
  bool isLive(const Target& t) const {
    auto it = live.find(t.listener.get());
    return it != live.end() && it->second == t.registration;
  }

  // Whether the listener may hear now; scene-graph listeners only while
  // their node runs (a destroyed node has already removed its listeners).
  bool canHear(const Target& t) const {
    // Must come first: remove() leaves the listener's node pointer set, so for a removed listener
    // that pointer may refer to a node that is gone.
    if (!isLive(t)) return false;
    EventListener* l = t.listener.get();
    if (!l->isEnabled() || l->isPaused()) return false;
    Node* node = l->getAssociatedNode();
    return !node || node->isRunning();
  }

  // Builds the snapshot afresh for each dispatch, which is why changes of priority or z-order need
  // no re-sorting elsewhere.
  std::vector<Target> orderedTargets(const std::string& id) const {
    std::vector<Target> out;
    auto it = byId.find(id);
    if (it == byId.end()) return out;
    struct Graph {
      Target target;
      float globalZ;
      VisitKey key;
    };
    std::vector<Target> negative, positive;
    std::vector<Graph> graph;
    const Node* root = Director::getInstance()->getRunningScene();
    for (const Entry& e : it->second) {
      EventListener* l = e.listener.get();
      // The copied reference keeps the listener object valid for the whole dispatch, even if a
      // callback removes it.
      Target t{e.listener, e.registration};
      if (Node* node = l->getAssociatedNode()) {
        VisitKey key = visitKey(node, root);
        // Nodes outside the running scene get no target, so one that enters the scene during this
        // dispatch is first heard with the next event.
        if (!key.empty()) graph.push_back({std::move(t), node->getGlobalZOrder(), std::move(key)});
      } else if (l->getFixedPriority() < 0) {
        negative.push_back(std::move(t));
      } else {
        positive.push_back(std::move(t));
      }
    }
    auto byPriority = [](const Target& a, const Target& b) {
      return a.listener->getFixedPriority() < b.listener->getFixedPriority();
    };
    // Stable sorting keeps byId's order of adding among equal priorities.
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    // Descending on both values: the larger key is visited later and so lies in front. Two
    // listeners on the same node compare equal and stay in the order they were added.
    std::stable_sort(graph.begin(), graph.end(), [](const Graph& a, const Graph& b) {
      if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
      return b.key < a.key;
    });
    out.reserve(negative.size() + graph.size() + positive.size());
    for (auto& t : negative) out.push_back(std::move(t));
    for (auto& g : graph) out.push_back(std::move(g.target));
    for (auto& t : positive) out.push_back(std::move(t));
    return out;
  }

  // Registers with the node (null: fixed priority) once the listener has
  // passed the checks; a refused listener keeps its fields as they were.
  bool add(EventListener* l, Node* node, int priority) {
    if (live.count(l)) {
      __android_log_print(ANDROID_LOG_WARN, kTag, "event listener %p is already registered", static_cast<void*>(l));
      return false;
    }
    if (!l->checkAvailable()) {
      __android_log_print(ANDROID_LOG_WARN, kTag, "event listener %p has no handler; not registered",
                          static_cast<void*>(l));
      return false;
    }
    l->setAssociatedNode(node);
    l->setFixedPriority(priority);
    // Listeners are constructed paused, so this also releases fixed-priority ones: with a null
    // node the expression is false.
    l->setPaused(node && !node->isRunning());
    uint64_t registration = ++nextRegistration;
    live[l] = registration;
    byId[listenerId(l)].push_back({RefPtr<EventListener>(l), registration});
    if (Node* node = l->getAssociatedNode()) byNode[node].push_back(l);
    l->setRegistered(true);
    return true;
  }

  // Unlinks everywhere first and releases last: the release may destroy the
  // listener, whose closures may own nodes that call back in here.
  void remove(EventListener* l) {
    auto found = live.find(l);
    if (found == live.end()) return;
    // From here on snapshots see the listener as gone, and a nested remove() of it returns at the
    // check above.
    live.erase(found);
    // Takes over the table's reference, so `l` stays valid for the steps below and is released
    // only when the function returns.
    RefPtr<EventListener> keep;
    auto group = byId.find(listenerId(l));
    if (group != byId.end()) {
      auto& v = group->second;
      auto it = std::find_if(v.begin(), v.end(), [l](const Entry& e) { return e.listener.get() == l; });
      if (it != v.end()) {
        keep = std::move(it->listener);
        v.erase(it);
      }
      if (v.empty()) byId.erase(group);
    }
    if (Node* node = l->getAssociatedNode()) {
      auto n = byNode.find(node);
      if (n != byNode.end()) {
        auto& v = n->second;
        v.erase(std::remove(v.begin(), v.end(), l), v.end());
        if (v.empty()) byNode.erase(n);
      }
    }
    l->setRegistered(false);
    // Without this, a listener that is added again could still receive moves of a touch it claimed
    // during its earlier registration.
    if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
      static_cast<EventListenerTouchOneByOne*>(l)->claimedTouches.clear();
  }

  // Returns a copy because callers go on to remove(), which edits the byNode vectors being read
  // here.
  std::vector<EventListener*> listenersOf(const Node* target, bool recursive) const {
    std::vector<EventListener*> out;
    collect(target, recursive, out);
    return out;
  }

  void collect(const Node* target, bool recursive, std::vector<EventListener*>& out) const {
    if (!target) return;
    auto it = byNode.find(target);
    if (it != byNode.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    // Children are searched even when the target itself has no listeners.
    if (recursive)
      for (const Node* child : target->getChildren()) collect(child, true, out);
  }

  // Ended touches are forgotten by every claimer, heard or not, so that a
  // later touch at the same address is never taken for a claimed one.
  void dropClaims(const std::vector<Touch*>& ended) {
    auto it = byId.find(kOneByOneId);
    if (it == byId.end()) return;
    for (const Entry& e : it->second) {
      auto& claimed = static_cast<EventListenerTouchOneByOne*>(e.listener.get())->claimedTouches;
      claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                   [&](Touch* t) { return std::count(ended.begin(), ended.end(), t) > 0; }),
                    claimed.end());
    }
  }

  void dispatchTouch(EventTouch* event, bool enabled);
  void dispatchKeyboard(EventKeyboard* event);
  void dispatchCustom(EventCustom* event);
};

// ---- listeners ----

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createObject<EventListenerTouchOneByOne>(); }
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return createObject<EventListenerTouchAllAtOnce>();
}
EventListenerKeyboard* EventListenerKeyboard::create() { return createObject<EventListenerKeyboard>(); }
EventListenerCustom* EventListenerCustom::create(const std::string& name, const std::function<void(EventCustom*)>& cb) {
  return createObject<EventListenerCustom>(name, cb);
}
// Accepts an empty callback; the refusal comes later, when add() calls checkAvailable().
bool EventListenerCustom::init(const std::string& name, const std::function<void(EventCustom*)>& cb) {
  m_name = name;
  callback = cb;
  return true;
}

// ---- dispatcher ----

EventDispatcher::EventDispatcher() : m_impl(new Impl) { m_impl->input = std::make_unique<TouchInput>(this); }

EventDispatcher::~EventDispatcher() {
  // The input holds a pointer to this dispatcher, so it goes while the tables still exist.
  m_impl->input.reset();
  // Listener closures may own nodes whose destructors call back in here;
  // take everything out before anything is released.
  auto groups = std::move(m_impl->byId);
  // A moved-from map is only guaranteed to be valid, not empty; clearing makes sure calls made
  // during the release find nothing.
  m_impl->byId.clear();
  m_impl->live.clear();
  m_impl->byNode.clear();
  for (auto& g : groups)
    for (auto& e : g.second) e.listener->setRegistered(false);
  // The release happens here, before m_impl is deleted, so node destructors that call back in
  // still have tables to look at.
  groups.clear();
  delete m_impl;
}

TouchInput* EventDispatcher::getTouchInput() const { return m_impl->input.get(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
  if (!l || !node) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "scene-graph listener needs a listener and a node");
    return;
  }
  m_impl->add(l, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int priority) {
  if (!l) return;
  if (priority == 0) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "fixed priority 0 is reserved for the scene graph; not registered");
    return;
  }
  m_impl->add(l, nullptr, priority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             const std::function<void(EventCustom*)>& cb) {
  EventListenerCustom* l = EventListenerCustom::create(name, cb);
  addEventListenerWithFixedPriority(l, 1);
  // The add call returns nothing, so the flag tells whether it succeeded; an empty callback gives
  // null.
  return l->isRegistered() ? l : nullptr;
}

void EventDispatcher::removeEventListener(EventListener* l) {
  if (l) m_impl->remove(l);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
  // remove() looks the pointer up before using it, so a listener already dropped by an earlier
  // release in this loop is passed over.
  for (EventListener* l : m_impl->listenersOf(target, recursive)) m_impl->remove(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  auto it = m_impl->byId.find("custom:" + name);
  if (it == m_impl->byId.end()) return;
  // The references are copied out first because remove() erases from the vector, and finally the
  // whole group, that `it` points at. They also delay the releases until the loop is done.
  std::vector<RefPtr<EventListener>> doomed;
  for (auto& e : it->second) doomed.push_back(e.listener);
  for (auto& l : doomed) m_impl->remove(l.get());
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<RefPtr<EventListener>> doomed;
  for (auto& g : m_impl->byId)
    for (auto& e : g.second) doomed.push_back(e.listener);
  for (auto& l : doomed) m_impl->remove(l.get());
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
  // Only sets a flag, but canHear reads it at delivery, so pausing takes effect even within a
  // running dispatch.
  for (EventListener* l : m_impl->listenersOf(target, recursive)) l->setPaused(true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
  for (EventListener* l : m_impl->listenersOf(target, recursive)) l->setPaused(false);
}

void EventDispatcher::setPriority(EventListener* l, int priority) {
  // The lookup precedes any use of `l`, so an unregistered pointer is not dereferenced.
  if (!l || !m_impl->live.count(l)) return;
  if (l->getAssociatedNode()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "a scene-graph listener has no fixed priority to change");
    return;
  }
  if (priority == 0) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "fixed priority 0 is reserved for the scene graph; unchanged");
    return;
  }
  // The entry keeps its place in byId: if A was added before B and both end up at priority 1, A
  // still hears first, whichever was changed last.
  l->setFixedPriority(priority);
}

bool EventDispatcher::hasEventListenersForTarget(const Node* target) const { return m_impl->byNode.count(target) > 0; }

void EventDispatcher::dispatchEvent(Event* event) {
  if (!event) return;
  switch (event->getType()) {
    // The enabled flag is passed by value, so switching touches off inside a callback counts from
    // the next event.
    case Event::Type::TOUCH: m_impl->dispatchTouch(static_cast<EventTouch*>(event), m_enabled); break;
    case Event::Type::KEYBOARD: m_impl->dispatchKeyboard(static_cast<EventKeyboard*>(event)); break;
    case Event::Type::CUSTOM: m_impl->dispatchCustom(static_cast<EventCustom*>(event)); break;
  }
  event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  // The event lives on this stack frame; handlers must not keep its pointer after they return.
  EventCustom event(name);
  event.setUserData(userData);
  dispatchEvent(&event);
}

// ---- delivery ----

void EventDispatcher::Impl::dispatchTouch(EventTouch* event, bool enabled) {
  // A copy, so a callback that calls setTouches() cannot disturb the loop below.
  const std::vector<Touch*> touches = event->getTouches();
  if (touches.empty()) return;
  const EventTouch::EventCode code = event->getEventCode();
  const bool ending = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
  if (!enabled) {
    if (ending) dropClaims(touches);
    return;
  }
  const std::vector<Target> oneByOne = orderedTargets(kOneByOneId);
  // Taken before any callback runs: an all-at-once listener added by a one-by-one handler has to
  // wait for the next event.
  const std::vector<Target> allAtOnce = orderedTargets(kAllAtOnceId);
  std::vector<Touch*> unswallowed;

  for (Touch* touch : touches) {
    bool swallowed = false;
    for (const Target& t : oneByOne) {
      // Asked again for each touch: a listener removed while handling the first finger does not
      // hear about the second.
      if (!canHear(t)) continue;
      auto* l = static_cast<EventListenerTouchOneByOne*>(t.listener.get());
      event->setCurrentTarget(l->getAssociatedNode());
      bool claimed = false;
      if (code == EventTouch::EventCode::BEGAN) {
        // Handlers are copied: a callback may replace them or drop the listener.
        std::function<bool(Touch*, Event*)> began = l->onTouchBegan;
        claimed = began && began(touch, event);
        // A listener removed inside its own began keeps no claim.
        if (claimed && isLive(t)) l->claimedTouches.push_back(touch);
      } else {
        auto& claims = l->claimedTouches;
        auto it = std::find(claims.begin(), claims.end(), touch);
        claimed = it != claims.end();
        if (claimed) {
          // Erased before the handler runs, because the handler may remove the listener or
          // dispatch another touch event, either of which can change the vector and invalidate
          // `it`.
          if (ending) claims.erase(it);
          std::function<void(Touch*, Event*)> handler = code == EventTouch::EventCode::MOVED   ? l->onTouchMoved
                                                        : code == EventTouch::EventCode::ENDED ? l->onTouchEnded
                                                                                               : l->onTouchCancelled;
          if (handler) handler(touch, event);
        }
      }
      // Stopping ends the whole event, including the remaining touches and the all-at-once pass.
      // Ending touches not yet reached still have to lose their claims.
      if (event->isStopped()) {
        if (ending) dropClaims(touches);
        return;
      }
      // The swallow flag alone hides nothing; the listener must also have claimed this touch.
      if (claimed && l->isSwallowTouches()) {
        swallowed = true;
        break;
      }
    }
    if (!swallowed) unswallowed.push_back(touch);
  }

  // With three touches of which one was swallowed, the handlers get a vector of two, while
  // event->getTouches() still lists three.
  if (!unswallowed.empty()) {
    for (const Target& t : allAtOnce) {
      if (!canHear(t)) continue;
      auto* l = static_cast<EventListenerTouchAllAtOnce*>(t.listener.get());
      event->setCurrentTarget(l->getAssociatedNode());
      EventListenerTouchAllAtOnce::Handler handler;
      switch (code) {
        case EventTouch::EventCode::BEGAN: handler = l->onTouchesBegan; break;
        case EventTouch::EventCode::MOVED: handler = l->onTouchesMoved; break;
        case EventTouch::EventCode::ENDED: handler = l->onTouchesEnded; break;
        case EventTouch::EventCode::CANCELLED: handler = l->onTouchesCancelled; break;
      }
      if (handler) handler(unswallowed, event);
      if (event->isStopped()) break;
    }
  }
  // Catches claimers that were skipped above, such as paused ones or those behind a listener that
  // swallowed the ending touch.
  if (ending) dropClaims(touches);
}

void EventDispatcher::Impl::dispatchKeyboard(EventKeyboard* event) {
  for (const Target& t : orderedTargets(kKeyboardId)) {
    if (!canHear(t)) continue;
    auto* l = static_cast<EventListenerKeyboard*>(t.listener.get());
    event->setCurrentTarget(l->getAssociatedNode());
    // A listener with only one of the two handlers is passed over for the other case. Handling a
    // key does not consume it; only stopPropagation() keeps it from later listeners.
    EventListenerKeyboard::Handler handler = event->isPressed() ? l->onKeyPressed : l->onKeyReleased;
    if (handler) handler(event->getKeyCode(), event);
    if (event->isStopped()) break;
  }
}

void EventDispatcher::Impl::dispatchCustom(EventCustom* event) {
  for (const Target& t : orderedTargets("custom:" + event->getEventName())) {
    if (!canHear(t)) continue;
    auto* l = static_cast<EventListenerCustom*>(t.listener.get());
    event->setCurrentTarget(l->getAssociatedNode());
    // Called through a copy, so a callback may replace or clear l->callback while it is running.
    std::function<void(EventCustom*)> callback = l->callback;
    if (callback) callback(event);
    if (event->isStopped()) break;
  }
}

}  // namespace engine
