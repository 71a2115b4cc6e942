#include "support/NodeQueries.h"

#include "engine/Node.h"
#include "engine/Director.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

namespace carnival::test {

engine::Vec2 worldOf(const engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

int particlesIn(const engine::Node* node) {
  int count = 0;
  for (engine::Node* child : node->getChildren()) count += dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
  return count;
}

engine::Node* stageLayer() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
  return scene->getChildren().front();
}

}  // namespace carnival::test
