#pragma once
// Small helpers the four panini steps share: world and parent-space
// positions, effects placed at a world point, the stop of a keyed sound,
// the finger drag hint of the kitchen and skeleton animation lengths.
//
// Ownership: what is added to a node (particles) belongs to that node.
// Null nodes are ignored (a null or zero result). Engine thread only.
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
class ParticleSystemQuad;
}  // namespace engine
class VHSkeletonAnimation;

namespace panini {

// The node's position in world space.
engine::Vec2 worldOf(engine::Node* node);
// A world point in the space of the node's parent (the space of its position).
engine::Vec2 inParentOf(engine::Node* node, const engine::Vec2& world);
// The z-order one above the node's last child (1 without children).
int aboveLastChild(engine::Node* node);
// Particles of `file` on `holder` at `zOrder`, placed at a world point.
engine::ParticleSystemQuad* particleAt(const char* file, engine::Node* holder, int zOrder, const engine::Vec2& world);
// Ends the sound the key started last: its controller record is settled and
// no longer paused, and its sound stopped. Nothing for a key without a record.
void stopKeySound(const std::string& key);
// One round of the kitchen's finger drag on `layout` from `from` to the
// world point `to` (1 s per slide, then a 5-s pause), the finger upright.
void fingerDrag(engine::Node* layout, engine::Node* from, const engine::Vec2& to);
// A call after `delay` seconds as an action on `node`, under `tag` unless
// it is -1, so stopping the tag or the node's actions cancels it.
void later(engine::Node* node, float delay, const std::function<void()>& call, int tag = -1);
// The height of the node's bounding box.
float heightOf(engine::Node* node);
// A world point above the visible area's `top` by 1.2 of the node's height,
// straight above the node, in the node's parent's space.
engine::Vec2 aboveTop(engine::Node* node, float top);
// VHBase::setEnabled on a node that carries the mixin; others are ignored.
void enableNode(engine::Node* node, bool enabled, bool recursive);
// The length of a skeleton's animation in seconds; 0 when it has none.
float animationSeconds(VHSkeletonAnimation* skeleton, const std::string& name);

}  // namespace panini
