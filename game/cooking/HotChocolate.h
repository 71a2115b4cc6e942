#pragma once
// What the three steps of the hot-chocolate stall share: the chosen
// chocolate kind and its pictures, and small node helpers.
//
// The kind is stored by the cutting step under "chocoColor" as 1, 2 or 3;
// the later steps read any other value as 1, so no three-entry table is
// ever indexed out of range. Engine thread only.
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace hotchoc {

constexpr const char* kKindKey = "chocoColor";
constexpr const char* kFolder = "game/03_minigame/p011/";

// The stored kind, 1 to 3; unset or out of range reads as 1.
int storedKind();
// "A", "B" or "C" for kinds 1 to 3 (anything else as 1).
const char* kindLetter(int kind);
// "game/03_minigame/p011/choco<letter>001.png".
std::string piecePicture(int kind);
// The stirring and pouring bowl's skin: "fense", "lanse", "chengse".
const char* bowlSkin(int kind);

// A node's position in world space (its plain position without a parent).
engine::Vec2 worldPositionOf(engine::Node* node);
// A node's content rectangle (0, 0, width, height) in world space.
engine::Rect worldRectOf(engine::Node* node);
// A world point in the space of `node`'s parent.
engine::Vec2 toParentSpace(engine::Node* node, const engine::Vec2& world);
// Runs `callback` on `owner` after `delay` seconds under `tag`, replacing a
// pending one of that tag; stopping the owner's actions cancels it.
void runTagged(engine::Node* owner, int tag, float delay, const std::function<void()>& callback);
// The z-order just above the last child of `parent`.
int zAboveLastChild(engine::Node* parent);

}  // namespace hotchoc
