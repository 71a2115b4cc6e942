#include "engine/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/OBB.h"

namespace engine {

Ray::Ray(const Vec3& origin, const Vec3& direction) : m_origin(origin) {
  float length = direction.length();
  m_direction = length > 0 ? direction * (1.0f / length) : Vec3();
}

bool Ray::intersects(const OBB& box) const {
  // Slabs along the box's axes: the ray's span inside each, intersected.
  const Vec3 toCenter = box.getCenter() - m_origin;
  float nearest = 0;
  float farthest = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    const Vec3& axis = box.getAxis(i);
    const float extent = box.getExtent(i);
    const float offset = axis.dot(toCenter);  // the centre along the axis, from the origin
    const float speed = axis.dot(m_direction);
    // A small tolerance, relative to the box, so a ray running along a face
    // or an edge is not lost to rounding of the transforms.
    const float slack = 1e-5f * (extent + std::fabs(offset)) + 1e-6f;
    if (std::fabs(speed) < 1e-9f) {
      if (std::fabs(offset) > extent + slack) return false;
      continue;
    }
    float t1 = (offset - extent - slack) / speed;
    float t2 = (offset + extent + slack) / speed;
    if (t1 > t2) std::swap(t1, t2);
    nearest = std::max(nearest, t1);
    farthest = std::min(farthest, t2);
    if (nearest > farthest) return false;
  }
  return true;
}

}  // namespace engine
