#include "support/NodeQueries.h"

#include "engine/Node.h"
#include "engine/ParticleSystemQuad.h"

namespace carnival::test {

engine::Vec2 worldOf(const engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

int particlesIn(const engine::Node* node) {
  int count = 0;
  for (engine::Node* child : node->getChildren()) count += dynamic_cast<engine::ParticleSystemQuad*>(child) != nullptr;
  return count;
}

}  // namespace carnival::test
