#pragma once
// The bounding-box polygons a skeleton shows, in skeleton space, for hit
// tests. Refill with update() after the pose changes; the attachment
// pointers returned belong to the skeleton's skins.
#include <vector>

#include "skeleton/BoundingBoxAttachment.h"

namespace skeleton {

class Skeleton;

class SkeletonBounds {
 public:
  struct Polygon {
    const BoundingBoxAttachment* attachment;
    std::vector<float> vertices;  // x, y pairs
  };

  void update(const Skeleton& skeleton);
  const std::vector<Polygon>& polygons() const { return m_polygons; }

  // Box around all polygons; false (zeros) when there are none.
  bool aabb(float& minX, float& minY, float& maxX, float& maxY) const;
  // The first polygon (in draw order) containing the point, or null.
  const BoundingBoxAttachment* containsPoint(float x, float y) const;
  static bool polygonContains(const std::vector<float>& vertices, float x, float y);

 private:
  std::vector<Polygon> m_polygons;
};

}  // namespace skeleton
