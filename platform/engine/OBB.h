#pragma once
// An oriented box: a centre, three unit axes and the half extent along each.
#include "engine/Geometry.h"

namespace engine {

class AABB;

class OBB {
 public:
  // A point box at the origin along the world axes.
  OBB() = default;
  // The same box as `box` (an empty box gives the point box).
  explicit OBB(const AABB& box);

  // Carries the box through `m`: the centre as a point, the axes as
  // directions, whose lengths scale the extents. The axes stay exact for
  // rotations and scales; a sheared transform leaves them unequal angles
  // apart and the box then only approximates the sheared one.
  void transform(const Mat4& m);

  const Vec3& getCenter() const { return m_center; }
  const Vec3& getXAxis() const { return m_axes[0]; }
  const Vec3& getYAxis() const { return m_axes[1]; }
  const Vec3& getZAxis() const { return m_axes[2]; }
  // Half sizes along the three axes.
  const Vec3& getExtents() const { return m_extents; }
  const Vec3& getAxis(int i) const { return m_axes[i]; }
  float getExtent(int i) const { return i == 0 ? m_extents.x : i == 1 ? m_extents.y : m_extents.z; }

 private:
  Vec3 m_center;
  Vec3 m_axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
  Vec3 m_extents;
};

}  // namespace engine
