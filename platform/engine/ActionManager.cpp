/*
 * Keeps a map from target to its list of actions and steps them by frame. Removal happens in two
 * phases: an entry is first marked removed and its action stopped, then purge() erases the marked
 * entries and releases their actions. While m_updating is above zero purging is put off, so
 * indices into an action list stay valid during a step. Lookups and counts skip marked entries, so
 * an action counts as gone once it is marked.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
  // Gives back the one reference each entry holds, marked or not; stop() is not called here.
  for (auto& kv : m_targets)
    for (auto& e : kv.second.actions)
      if (e.action) e.action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  auto& entry = m_targets[target];
  // Order and paused state are set only when the list is empty. Adding to a target that already
  // has entries ignores `paused` and keeps the target's current state.
  if (entry.actions.empty()) {
    entry.order = ++m_order;
    entry.paused = paused;
  }
  // Retained and listed before it starts, so the manager already holds its reference if starting
  // the action leads back here.
  action->retain();
  entry.actions.push_back({action});
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (auto& kv : m_targets)
    for (auto& e : kv.second.actions)
      if (e.action == action && !e.removed) {
        // Marked before stop(), so a call made from inside stop() no longer finds this entry.
        e.removed = true;
        action->stop();
        if (!m_updating) purge();
        // Must leave the loops here, since purge() may have erased what they iterate over. An
        // action added twice loses one entry per call.
        return;
      }
}

void ActionManager::removeActionByTag(int tag, Node* target) { removeByTag(tag, target, false); }

void ActionManager::removeAllActionsByTag(int tag, Node* target) { removeByTag(tag, target, true); }

void ActionManager::removeByTag(int tag, Node* target, bool all) {
  auto it = m_targets.find(target);
  if (it == m_targets.end()) return;
  for (auto& e : it->second.actions)
    if (!e.removed && e.action->getTag() == tag) {
      e.removed = true;
      e.action->stop();
      if (!all) break;
    }
  if (!m_updating) purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto it = m_targets.find(target);
  if (it == m_targets.end()) return;
  // Stopping may add or remove actions elsewhere; take a snapshot first.
  std::vector<Action*> toStop;
  for (auto& e : it->second.actions)
    if (!e.removed) {
      e.removed = true;
      toStop.push_back(e.action);
    }
  for (Action* a : toStop) a->stop();
  if (!m_updating) purge();
}

void ActionManager::removeAllActions() {
  // The keys are copied because each removal may purge and erase map entries.
  std::vector<const Node*> targets;
  for (auto& kv : m_targets) targets.push_back(kv.first);
  for (const Node* t : targets) removeAllActionsFromTarget(const_cast<Node*>(t));
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  auto it = m_targets.find(target);
  if (it == m_targets.end()) return nullptr;
  for (auto& e : it->second.actions)
    if (!e.removed && e.action->getTag() == tag) return e.action;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto it = m_targets.find(target);
  if (it == m_targets.end()) return 0;
  return static_cast<size_t>(
      std::count_if(it->second.actions.begin(), it->second.actions.end(), [](const Entry& e) { return !e.removed; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
  size_t n = 0;
  for (auto& kv : m_targets) n += getNumberOfRunningActionsInTarget(kv.first);
  return n;
}

void ActionManager::pauseTarget(Node* target) {
  auto it = m_targets.find(target);
  // A target without an entry is not remembered as paused; the flag passed to its first addAction
  // decides.
  if (it != m_targets.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  auto it = m_targets.find(target);
  if (it != m_targets.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  auto it = m_targets.find(target);
  return it != m_targets.end() && it->second.paused;
}

void ActionManager::update(float dt) {
  // A counter rather than a flag, so that a nested update or the release phase of purge() cannot
  // purge under an outer loop.
  ++m_updating;
  std::vector<std::pair<unsigned long long, const Node*>> order;
  order.reserve(m_targets.size());
  // Targets run in the order they got their entries, not in hash order. One added during this pass
  // is not in the list and is first stepped by the next update.
  for (auto& kv : m_targets) order.emplace_back(kv.second.order, kv.first);
  std::sort(order.begin(), order.end());
  for (auto& [o, target] : order) {
    auto it = m_targets.find(target);
    if (it == m_targets.end() || it->second.paused) continue;
    // Index loop: steps may append actions to this very target.
    for (size_t i = 0; i < it->second.actions.size(); ++i) {
      // A copy, because an action appended during the step may reallocate the vector.
      Entry e = it->second.actions[i];
      if (e.removed) continue;
      e.action->retain();  // a step may remove its own action
      e.action->step(dt);
      // Looked up afresh, as a step that adds a new target may rehash the map and invalidate
      // iterators. The removed check keeps an action that removed itself from being stopped twice.
      auto again = m_targets.find(target);
      if (again != m_targets.end() && i < again->second.actions.size() && !again->second.actions[i].removed &&
          e.action->isDone()) {
        again->second.actions[i].removed = true;
        e.action->stop();
      }
      e.action->release();
      it = m_targets.find(target);
      if (it == m_targets.end()) break;
    }
  }
  --m_updating;
  if (!m_updating) purge();
}

void ActionManager::purge() {
  // Releasing may destroy closures that own nodes, whose destructors come
  // back here; collect first and release with purging held off.
  std::vector<Action*> released;
  for (auto it = m_targets.begin(); it != m_targets.end();) {
    auto& actions = it->second.actions;
    // remove_if applies its predicate exactly once per element, so each marked entry is collected,
    // and later released, once.
    actions.erase(std::remove_if(actions.begin(), actions.end(),
                                 [&](const Entry& e) {
                                   if (e.removed) released.push_back(e.action);
                                   return e.removed;
                                 }),
                  actions.end());
    if (actions.empty())
      it = m_targets.erase(it);
    else
      ++it;
  }
  // Entries marked during these releases stay listed until a later purge.
  ++m_updating;
  for (Action* a : released) a->release();
  --m_updating;
}

}  // namespace engine
