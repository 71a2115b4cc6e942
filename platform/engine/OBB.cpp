#include "engine/OBB.h"

#include "engine/AABB.h"
#include "engine/Math3D.h"

namespace engine {

OBB::OBB(const AABB& box) {
  if (box.isEmpty()) return;
  m_center = box.getCenter();
  m_extents = (box.getMax() - box.getMin()) * 0.5f;
}

void OBB::transform(const Mat4& m) {
  m_center = m.transformPoint(m_center);
  float extents[3] = {m_extents.x, m_extents.y, m_extents.z};
  for (int i = 0; i < 3; ++i) {
    Vec3 axis = transformDirection(m, m_axes[i]);
    float length = axis.length();
    extents[i] *= length;
    // A zero scale flattens the box along that axis; the axis itself keeps
    // its old direction so the box stays well formed.
    if (length > 0) m_axes[i] = axis * (1.0f / length);
  }
  m_extents = Vec3(extents[0], extents[1], extents[2]);
}

}  // namespace engine
