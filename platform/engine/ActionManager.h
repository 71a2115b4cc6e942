#pragma once
// Runs actions on their targets once per frame.
//
// Retains every running action until it is done or removed. Targets are not
// retained; Node removes its actions when it is cleaned up or destroyed.
// Adding and removing actions from inside an action's step is safe.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();

  // Starts `action` on `target` at once (startWithTarget runs now). A paused
  // add waits until the target is resumed.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // Steps every action of every unpaused target by dt.
  void update(float dt);

 private:
  struct Entry {
    Action* action;  // retained
    bool removed = false;
  };
  struct TargetEntry {
    std::vector<Entry> actions;
    bool paused = false;
    unsigned long long order = 0;
  };
  // The first (or every) live action of `target` with `tag`.
  void removeByTag(int tag, Node* target, bool all);
  void purge();

  std::unordered_map<const Node*, TargetEntry> m_targets;
  unsigned long long m_order = 0;
  int m_updating = 0;
};

}  // namespace engine
