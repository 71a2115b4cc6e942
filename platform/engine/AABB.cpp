/*
 * Grows a box by taking minimum and maximum per axis, from an inverted start that the first merge
 * replaces whole. Points take the same path, as boxes of no size.
 */
#include "engine/AABB.h"

#include <algorithm>
#include <limits>

namespace engine {

void AABB::reset() {
  const float big = std::numeric_limits<float>::max();
  m_min = Vec3(big, big, big);
  m_max = Vec3(-big, -big, -big);
}

// Equal corners do not count as empty, so a single point can be merged.
bool AABB::isEmpty() const { return m_min.x > m_max.x || m_min.y > m_max.y || m_min.z > m_max.z; }

void AABB::merge(const AABB& other) {
  // A box inverted on just one axis could otherwise still stretch the other two.
  if (other.isEmpty()) return;
  m_min = Vec3(std::min(m_min.x, other.m_min.x), std::min(m_min.y, other.m_min.y), std::min(m_min.z, other.m_min.z));
  m_max = Vec3(std::max(m_max.x, other.m_max.x), std::max(m_max.y, other.m_max.y), std::max(m_max.z, other.m_max.z));
}

void AABB::updateMinMax(const Vec3* points, size_t count) {
  for (size_t i = 0; i < count; ++i) merge(AABB(points[i], points[i]));
}

Vec3 AABB::getCenter() const { return (m_min + m_max) * 0.5f; }

void AABB::getCorners(Vec3* dst) const {
  dst[0] = Vec3(m_min.x, m_max.y, m_max.z);
  dst[1] = Vec3(m_min.x, m_min.y, m_max.z);
  dst[2] = Vec3(m_max.x, m_min.y, m_max.z);
  dst[3] = Vec3(m_max.x, m_max.y, m_max.z);
  dst[4] = Vec3(m_max.x, m_max.y, m_min.z);
  dst[5] = Vec3(m_max.x, m_min.y, m_min.z);
  dst[6] = Vec3(m_min.x, m_min.y, m_min.z);
  dst[7] = Vec3(m_min.x, m_max.y, m_min.z);
}

}  // namespace engine
