#pragma once
// The device back key as the scene flow uses it: one switch for all back
// keys, and a node that runs a callback when the key is released.
//
// Interim: the widget toolkit's toolbar (QBToolbar::setBackKeyEnabled and
// QBToolbar::createBackKey) is being written beside this work and takes
// over these calls once it is on main; the rules here are its rules.
//
// The node runs its callback when the back key (code 6) is released, while
// the node is visible in its parents, while back keys are enabled and at
// most once per 800 ms across all back-key nodes. The caller adds the node
// to its scene; the keyboard listener goes with the node. The callback may
// remove the node or switch the scene. Engine thread only.
#include <cstdint>
#include <functional>

namespace engine {
class Node;
}

class AppBackKey {
 public:
  AppBackKey() = delete;

  static constexpr int64_t kKeyIntervalMs = 800;

  static void setBackKeyEnabled(bool enabled);
  static bool isBackKeyEnabled();
  // Null when the node cannot initialise.
  static engine::Node* createBackKey(std::function<void()> onBack);

  // Back keys on and the press time forgotten. Tests only.
  static void resetForTests();
};
