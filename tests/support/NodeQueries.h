#pragma once
// What a player would see, asked of the tree: where a node stands in the
// world, how many particle effects it carries, the scene on stage and the
// sounds played.
#include <string>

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
// The first node of the running scene once no transition runs (the layer a
// scene test put on stage), or null.
engine::Node* stageLayer();
// Plays of a sound file (by the end of its path, "Common_004.mp3") since
// the audio engine's call log was last cleared.
int soundPlays(const std::string& file);

}  // namespace carnival::test
