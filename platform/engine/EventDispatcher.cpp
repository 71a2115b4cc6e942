// Placeholder until the dispatcher lands: listeners are kept, nothing is delivered.
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/Node.h"

namespace engine {

struct EventDispatcher::Impl {
  std::vector<EventListener*> listeners;
};

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createObject<EventListenerTouchOneByOne>(); }
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() { return createObject<EventListenerTouchAllAtOnce>(); }
EventListenerKeyboard* EventListenerKeyboard::create() { return createObject<EventListenerKeyboard>(); }
EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 const std::function<void(EventCustom*)>& cb) {
  return createObject<EventListenerCustom>(name, cb);
}
bool EventListenerCustom::init(const std::string& name, const std::function<void(EventCustom*)>& cb) {
  m_name = name;
  callback = cb;
  return true;
}

EventDispatcher::EventDispatcher() : m_impl(new Impl) {}
EventDispatcher::~EventDispatcher() {
  for (auto* l : m_impl->listeners) l->release();
  delete m_impl;
}
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
  if (!l || !node) return;
  l->retain();
  l->setAssociatedNode(node);
  l->setRegistered(true);
  m_impl->listeners.push_back(l);
}
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int p) {
  if (!l) return;
  l->retain();
  l->setFixedPriority(p);
  l->setRegistered(true);
  l->setPaused(false);
  m_impl->listeners.push_back(l);
}
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             const std::function<void(EventCustom*)>& cb) {
  auto* l = EventListenerCustom::create(name, cb);
  addEventListenerWithFixedPriority(l, 1);
  return l;
}
void EventDispatcher::removeEventListener(EventListener* l) {
  auto& v = m_impl->listeners;
  auto it = std::find(v.begin(), v.end(), l);
  if (it == v.end()) return;
  v.erase(it);
  l->setRegistered(false);
  l->release();
}
void EventDispatcher::removeEventListenersForTarget(Node* target, bool) {
  auto v = m_impl->listeners;
  for (auto* l : v)
    if (l->getAssociatedNode() == target) removeEventListener(l);
}
void EventDispatcher::removeCustomEventListeners(const std::string&) {}
void EventDispatcher::removeAllEventListeners() {
  auto v = m_impl->listeners;
  for (auto* l : v) removeEventListener(l);
}
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool) {
  for (auto* l : m_impl->listeners)
    if (l->getAssociatedNode() == target) l->setPaused(true);
}
void EventDispatcher::resumeEventListenersForTarget(Node* target, bool) {
  for (auto* l : m_impl->listeners)
    if (l->getAssociatedNode() == target) l->setPaused(false);
}
void EventDispatcher::setPriority(EventListener* l, int p) {
  if (l) l->setFixedPriority(p);
}
bool EventDispatcher::hasEventListenersForTarget(const Node* target) const {
  for (auto* l : m_impl->listeners)
    if (l->getAssociatedNode() == target) return true;
  return false;
}
void EventDispatcher::dispatchEvent(Event*) {}
void EventDispatcher::dispatchCustomEvent(const std::string&, void*) {}

}  // namespace engine
