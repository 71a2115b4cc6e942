#pragma once
// What the star counter and the star progress bar share: both take one
// layer out of the item bar layout "game/json/sroll_double.json" and keep it
// as their own content, and both place themselves by world points.
//
// Engine thread only.
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}
class VHLayer;
class VHLayerJson;
class VHSprite;

namespace starlayers {

constexpr const char* kLayoutFile = "game/json/sroll_double.json";

// The layout's layer under `key`, moved (without cleanup) into `owner` at
// (0, 0) with anchor (0, 0); `owner` takes its content size. Null when the
// layout is missing (its reader logged why) or lacks the key (one log line
// naming `who`): the owner then stays an empty layer of zero size.
VHLayer* adoptLayer(VHLayerJson* layout, const char* key, engine::Node* owner, const char* who);

// The layout's sprite under `key`; null with one log line naming `who`.
VHSprite* findSprite(VHLayerJson* layout, const std::string& key, const char* who);

// `world` in the space of `node`'s parent; `world` itself without a parent.
engine::Vec2 worldToParent(const engine::Node* node, const engine::Vec2& world);

}  // namespace starlayers
