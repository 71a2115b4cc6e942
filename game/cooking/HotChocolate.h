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
#include "framework/core/VHBase.h"

namespace engine {
class Node;
}
struct VHTouchEvent;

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

// The node's touch mixin, or null.
inline VHBase* mixin(engine::Node* node) { return VHBase::convertToVHBase(node); }
// Nothing for a node without the mixin.
void enable(engine::Node* node, bool enabled, bool recursive);
// The node's saved place, turn and scale (its current ones without a mixin).
engine::Vec2 savedPositionOf(engine::Node* node);
float savedRotationOf(engine::Node* node);
float savedScaleOf(engine::Node* node);
// Drops the touch in progress on the node (no later callback for it).
void cancelTouch(engine::Node* node, VHTouchEvent* event);

// A finger drag hint on `layout` from one node's place to another's, one
// round of 1-s slides and a 5-s pause, the finger upright.
void playDragTip(engine::Node* layout, engine::Node* from, engine::Node* to);
// Particles of `file` on `parent` at `z`, standing where `where` stands.
void playParticleAt(const char* file, engine::Node* parent, int z, engine::Node* where);
// A food taken by the finger: above everything on `layout`, its actions
// stopped, moving under the finger in 0.15 s with "Common:005".
void liftFood(engine::Node* food, engine::Node* layout, VHTouchEvent* event);

// Sets a node up for dragging by the scene's three handlers, without touch
// feedback, and disables it (with its children when `recursive`).
template <class Scene>
void setDraggable(engine::Node* node, Scene* scene, bool (Scene::*began)(engine::Node*, VHTouchEvent*),
                  bool (Scene::*moving)(engine::Node*, VHTouchEvent*),
                  void (Scene::*ended)(engine::Node*, VHTouchEvent*), bool recursive) {
  VHBase* base = mixin(node);
  if (!base) return;
  base->noClickMoveEffect();
  base->setMoveAble(true);
  base->setEnabled(false, recursive);
  base->setOnTouchAble([scene, began](engine::Node* n, VHTouchEvent* e) { return (scene->*began)(n, e); });
  base->setOnWillMoveTo([scene, moving](engine::Node* n, VHTouchEvent* e) { return (scene->*moving)(n, e); });
  base->setOnTouchEnded([scene, ended](engine::Node* n, VHTouchEvent* e) { (scene->*ended)(n, e); });
}

}  // namespace hotchoc
