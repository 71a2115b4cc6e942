#include "skeleton/RegionAttachment.h"

#include <cmath>

#include "skeleton/Atlas.h"
#include "skeleton/Bone.h"

namespace skeleton {

void RegionAttachment::setRegion(const AtlasRegion& atlasRegion) {
  region = &atlasRegion;
  regionOffsetX = atlasRegion.offsetX;
  regionOffsetY = atlasRegion.offsetY;
  regionWidth = static_cast<float>(atlasRegion.width);
  regionHeight = static_cast<float>(atlasRegion.height);
  regionOriginalWidth = static_cast<float>(atlasRegion.originalWidth);
  regionOriginalHeight = static_cast<float>(atlasRegion.originalHeight);
  setUVs(atlasRegion.u, atlasRegion.v, atlasRegion.u2, atlasRegion.v2, atlasRegion.rotate);
}

void RegionAttachment::setUVs(float u, float v, float u2, float v2, bool rotate) {
  // Page v grows downward, so the image's bottom edge is at v2. A rotated
  // region was turned clockwise: the image's left edge lies along the top.
  const float plain[8] = {u, v2, u, v, u2, v, u2, v2};
  const float turned[8] = {u, v, u2, v, u2, v2, u, v2};
  for (int i = 0; i < 8; ++i) uvs[i] = rotate ? turned[i] : plain[i];
}

void RegionAttachment::updateOffset() {
  // The stripped image sits inside the original rectangle at the region
  // offset; both are scaled to the attachment's size.
  const float regionScaleX = regionOriginalWidth != 0 ? width / regionOriginalWidth * scaleX : 0;
  const float regionScaleY = regionOriginalHeight != 0 ? height / regionOriginalHeight * scaleY : 0;
  const float left = -width / 2 * scaleX + regionOffsetX * regionScaleX;
  const float bottom = -height / 2 * scaleY + regionOffsetY * regionScaleY;
  const float right = left + regionWidth * regionScaleX;
  const float top = bottom + regionHeight * regionScaleY;
  const float radians = rotation * 3.14159265358979323846f / 180.0f;
  const float cosR = std::cos(radians), sinR = std::sin(radians);
  const float local[8] = {left, bottom, left, top, right, top, right, bottom};
  for (int i = 0; i < 8; i += 2) {
    offset[i] = local[i] * cosR - local[i + 1] * sinR + x;
    offset[i + 1] = local[i] * sinR + local[i + 1] * cosR + y;
  }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out) const {
  for (int i = 0; i < 8; i += 2) bone.localToWorld(offset[i], offset[i + 1], out[i], out[i + 1]);
}

}  // namespace skeleton
