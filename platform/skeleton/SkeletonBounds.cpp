/*
 * Collects the world-space polygons of the bounding boxes a skeleton shows and answers point and
 * extent queries on them. The queries read the vertices stored by the last update, so they don't
 * follow later pose changes by themselves.
 */
#include "skeleton/SkeletonBounds.h"

#include <algorithm>

#include "skeleton/Skeleton.h"

namespace skeleton {

void SkeletonBounds::update(const Skeleton& skeleton) {
  m_polygons.clear();
  for (const Slot* slot : skeleton.drawOrder()) {
    const Attachment* attachment = slot->attachment();
    if (!attachment || attachment->type() != AttachmentType::BoundingBox) continue;
    const auto* box = static_cast<const BoundingBoxAttachment*>(attachment);
    Polygon polygon{box, std::vector<float>(static_cast<size_t>(box->worldVerticesLength))};
    box->computeWorldVertices(*slot, polygon.vertices.data());
    m_polygons.push_back(std::move(polygon));
  }
}

bool SkeletonBounds::aabb(float& minX, float& minY, float& maxX, float& maxY) const {
  bool any = false;
  for (const Polygon& polygon : m_polygons) {
    for (size_t i = 0; i + 1 < polygon.vertices.size(); i += 2) {
      const float x = polygon.vertices[i], y = polygon.vertices[i + 1];
      // The first vertex seeds the four limits, so whatever the caller's variables held has no
      // effect.
      if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
      }
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (!any) minX = minY = maxX = maxY = 0;
  return any;
}

bool SkeletonBounds::polygonContains(const std::vector<float>& v, float x, float y) {
  // Even-odd rule: count edges crossed by a ray toward +x.
  bool inside = false;
  const size_t n = v.size() / 2;
  // j trails i by one and starts at the last vertex, which closes the polygon.
  for (size_t i = 0, j = n ? n - 1 : 0; i < n; j = i++) {
    const float xi = v[2 * i], yi = v[2 * i + 1], xj = v[2 * j], yj = v[2 * j + 1];
    // An edge counts only if its ends lie on different sides of y, so horizontal edges drop out
    // and the division never sees a zero height.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

const BoundingBoxAttachment* SkeletonBounds::containsPoint(float x, float y) const {
  for (const Polygon& polygon : m_polygons)
    if (polygonContains(polygon.vertices, x, y)) return polygon.attachment;
  return nullptr;
}

}  // namespace skeleton
