#pragma once
// A half line: an origin and a unit direction.
#include "engine/Geometry.h"

namespace engine {

class OBB;

class Ray {
 public:
  Ray() = default;
  // The direction is normalised; a zero direction stays zero and meets
  // nothing but boxes holding the origin.
  Ray(const Vec3& origin, const Vec3& direction);

  const Vec3& getOrigin() const { return m_origin; }
  const Vec3& getDirection() const { return m_direction; }

  // Whether the ray meets the box at or in front of its origin. Faces,
  // edges and corners count as part of the box.
  bool intersects(const OBB& box) const;

 private:
  Vec3 m_origin;
  Vec3 m_direction = Vec3(0, 0, -1);
};

}  // namespace engine
