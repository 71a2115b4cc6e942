#pragma once
// A rectangle showing one atlas region, placed relative to its slot's bone.
// Vertex and texture-coordinate order: bottom-left, top-left, top-right,
// bottom-right (two triangles 0-1-2 and 2-3-0).
#include "engine/Color.h"
#include "skeleton/Attachment.h"

namespace skeleton {

class AtlasRegion;
class Bone;

class RegionAttachment : public Attachment {
 public:
  explicit RegionAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Region) {}

  std::string path;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  engine::Color4F color;

  // The region shown; null for a picture region set by hand.
  const AtlasRegion* region = nullptr;
  float regionOffsetX = 0, regionOffsetY = 0;
  float regionWidth = 0, regionHeight = 0;
  float regionOriginalWidth = 0, regionOriginalHeight = 0;

  // Corners relative to the bone (x, y pairs) and their texture coordinates.
  float offset[8] = {};
  float uvs[8] = {};

  // Copies the region's geometry and texture coordinates; call updateOffset after.
  void setRegion(const AtlasRegion& atlasRegion);
  void setUVs(float u, float v, float u2, float v2, bool rotate);
  // Recomputes the corners from placement and region geometry.
  void updateOffset();
  // Writes 8 floats: the corners in skeleton space.
  void computeWorldVertices(const Bone& bone, float* out) const;
};

}  // namespace skeleton
