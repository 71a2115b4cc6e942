#pragma once
// One posed bone of a skeleton: its local pose (set by animations) and the
// world transform computed from it and its parent. "World" is the
// skeleton's space, y up; the node maps it further.
#include "skeleton/BoneData.h"

namespace skeleton {

class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : data(data), parent(parent) { setToSetupPose(); }

  const BoneData& data;
  Bone* const parent;

  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
  // World transform: world = (a b; c d) * local + (worldX, worldY).
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  void setToSetupPose();
  // Needs the parent's world transform to be current. `originX/Y` place a
  // root bone (the skeleton's position).
  void updateWorldTransform(float originX = 0, float originY = 0);

  // Degrees, counter-clockwise.
  float worldRotationX() const;
  float worldRotationY() const;
  float worldScaleX() const;
  float worldScaleY() const;

  void localToWorld(float localX, float localY, float& outX, float& outY) const;
  // Leaves the input when the transform cannot be inverted (zero scale).
  void worldToLocal(float worldX, float worldY, float& outX, float& outY) const;
};

}  // namespace skeleton
