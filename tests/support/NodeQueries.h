#pragma once
// What a player would see of a node, asked of the tree: where it stands in
// the world, how many particle effects it carries, which layer is on stage.
#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace carnival::test {

// The world point of the node's position (the position itself without a
// parent).
engine::Vec2 worldOf(const engine::Node* node);
// How many particle systems are direct children of `node`.
int particlesIn(const engine::Node* node);
// The first child of the running scene once no transition runs (the scene
// layer a registry factory made), or null.
engine::Node* stageLayer();

}  // namespace carnival::test
