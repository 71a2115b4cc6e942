/*
 * Answers questions about the node tree and the audio call log without changing either.
 */
#include "support/NodeQueries.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

namespace carnival::test {

engine::Vec2 worldOf(const engine::Node* node) {
  // A node's position is in its parent's space, so the parent converts it; a node without a parent
  // is taken as already in world space.
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

int particlesIn(const engine::Node* node) {
  int count = 0;
  // Counts direct children only, not deeper descendants.
  for (engine::Node* child : node->getChildren()) count += dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
  return count;
}

engine::Node* stageLayer() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
  return scene->getChildren().front();
}

// Compares the end of each played path, so "a.mp3" also counts "sounds/a.mp3".
int soundPlays(const std::string& file) {
  int n = 0;
  for (const engine::AudioEngine::Call& call : engine::AudioEngine::callLog())
    if (call.op == "play" && call.path.size() >= file.size() &&
        call.path.compare(call.path.size() - file.size(), file.size(), file) == 0)
      ++n;
  return n;
}

}  // namespace carnival::test
