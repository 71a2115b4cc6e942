#pragma once
// The helpers of the bridge's static façade that the framework core calls,
// gathered in one place: everything here forwards to VHUtils.
#include <cstdint>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace vhcore {

// VHUtils::millisecond.
int64_t millisecond();
// VHUtils::isVisibleInParent: the node and all its ancestors are visible.
bool isVisibleInParent(engine::Node* node);
// VHUtils::stringAddInt with no padding.
std::string stringAddInt(const char* text, int n);
// VHUtils::randomInt: 0 .. |n| - 1, 0 for n = 0.
int randomInt(int n);
// VHUtils::getNodeToWorldScale / Rotation / RotationXY.
engine::Vec2 nodeToWorldScale(engine::Node* node);
float nodeToWorldRotation(engine::Node* node);
engine::Vec2 nodeToWorldRotationXY(engine::Node* node);
// VHUtils::stopEffect.
void stopEffect(unsigned int effectId);

}  // namespace vhcore
