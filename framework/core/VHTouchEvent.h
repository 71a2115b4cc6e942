#pragma once
// The record handed to every touch callback of a mixin node.
//
// Built fresh by the mixin for each touch step and destroyed when the step's
// callbacks have returned: callbacks must not keep the pointer. One record
// serves both the will-move-to and the moving callback of a drag step, so a
// will-move-to callback that rewrites `location` moves the node there.
// Widgets that make clicks of their own (back key, outside click) pass null.
#include <cstdint>

#include "engine/Geometry.h"

namespace engine {
class Touch;
}

class VHBase;

struct VHTouchEvent {
  // In the space of the node's parent (the space of its position); in a drag
  // step, the position the node is about to take.
  engine::Vec2 location;
  // Parent-space location minus the parent-space location at begin.
  engine::Vec2 deltaFromBegin;
  // World location minus the world location at begin.
  engine::Vec2 worldDeltaFromBegin;
  // The largest absolute world x and y distances from the begin so far.
  engine::Vec2 maxWorldDelta;
  // World location minus that of the previous step.
  engine::Vec2 worldDeltaFromLast;
  // World location minus the last turn of direction.
  engine::Vec2 worldDeltaFromTurn;
  // Milliseconds since the touch began.
  int64_t elapsedMs = 0;
  // Not owned.
  engine::Touch* touch = nullptr;
  VHBase* owner = nullptr;

  // Forward to the owner: whether the touch in progress still counts as a
  // click.
  bool isClick() const;
  void setIsClick(bool click);

  // Drag-out tests on worldDeltaFromBegin: the main distance beyond `d`, the
  // largest cross distance so far below `m`, and main / cross above r / m
  // (a zero cross distance passes). Scenes call them as (20, 50, 10).
  bool isDragOutLeft(float r, float m, float d) const;
  bool isDragOutRight(float r, float m, float d) const;
  bool isDragOutLeftRight(float r, float m, float d) const;
  bool isDragOutUp(float r, float m, float d) const;
  bool isDragOutDown(float r, float m, float d) const;
  bool isDragOutUpDown(float r, float m, float d) const;
  // Left-right, else up-down.
  bool isDragOut(float r, float m, float d) const;
};
