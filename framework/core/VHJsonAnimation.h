#pragma once
// One named animation of a format-1.x layout: per-node action sequences
// played together with the engine's actions.
//
// Action i runs on node i and carries the element's action tag, by which a
// play, stop or query finds it on its node. The same action objects run
// again on every play.
//
// Ownership: the animation retains its nodes and its actions; the layout
// layer owns the animation and deletes it with itself. Engine thread only.
#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class VHJsonAnimation {
 public:
  // Appends a node and the action it runs (both retained).
  void addNodeAction(engine::Node* node, engine::Action* action);

  // Each node stops all its actions (`stopAll`) or the action with this
  // action's tag, then runs its action.
  void playAnimation(bool stopAll);
  // Each node stops the action with its action's tag.
  void stopAnimation();
  // Whether any node runs an action with its action's tag.
  bool isAnimationPlaying() const;

  float getDuration() const { return m_duration; }
  void setDuration(float seconds) { m_duration = seconds; }
  bool isLoop() const { return m_loop; }
  void setLoop(bool loop) { m_loop = loop; }

  size_t size() const { return m_nodes.size(); }
  engine::Node* getNode(size_t index) const { return m_nodes[index].get(); }
  engine::Action* getAction(size_t index) const { return m_actions[index].get(); }

 private:
  std::vector<engine::RefPtr<engine::Node>> m_nodes;
  std::vector<engine::RefPtr<engine::Action>> m_actions;
  float m_duration = 0;
  bool m_loop = false;
};
