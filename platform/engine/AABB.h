#pragma once
// An axis-aligned box. A reset box is empty (its minimum above its maximum
// on every axis) and merging into it takes the other box as it is.
#include "engine/Geometry.h"

namespace engine {

class AABB {
 public:
  // Empty.
  AABB() { reset(); }
  AABB(const Vec3& min, const Vec3& max) : m_min(min), m_max(max) {}

  void reset();
  bool isEmpty() const;
  void set(const Vec3& min, const Vec3& max) {
    m_min = min;
    m_max = max;
  }
  // Grows to hold `other`; merging an empty box changes nothing.
  void merge(const AABB& other);
  // Grows to hold the points.
  void updateMinMax(const Vec3* points, size_t count);
  const Vec3& getMin() const { return m_min; }
  const Vec3& getMax() const { return m_max; }
  Vec3 getCenter() const;

  // The eight corners into dst[0..7], in this fixed order: the face at the
  // largest z (the one toward a viewer on the +z side) first, counter-
  // clockwise as that viewer sees it from its upper left, then the face at
  // the smallest z, each of its corners behind the corner 7 - i of the
  // first face:
  //   0 (min x, max y, max z)   1 (min x, min y, max z)
  //   2 (max x, min y, max z)   3 (max x, max y, max z)
  //   4 (max x, max y, min z)   5 (max x, min y, min z)
  //   6 (min x, min y, min z)   7 (min x, max y, min z)
  // So 0-1-2-3 and 4-5-6-7 are the two faces' edges and i to 7 - i the four
  // edges between them.
  void getCorners(Vec3* dst) const;

 private:
  Vec3 m_min, m_max;
};

}  // namespace engine
