/*
 * Maps a mesh's region coordinates onto the atlas page and copies geometry from a parent mesh.
 */
#include "skeleton/MeshAttachment.h"

#include "skeleton/Atlas.h"

namespace skeleton {

void MeshAttachment::updateUVs() {
  uvs.resize(regionUVs.size());
  float u = 0, v = 0, du = 1, dv = 1;
  bool rotate = false;
  if (region) {
    u = region->u;
    v = region->v;
    du = region->u2 - region->u;
    dv = region->v2 - region->v;
    rotate = region->rotate;
  }
  for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
    const float s = regionUVs[i], t = regionUVs[i + 1];
    // A rotated region sends image corner (0, 0) to (u2, v) and corner (1, 0) to (u2, v2).
    if (rotate) {
      // Turned clockwise on the page: image x runs down, image y runs left.
      uvs[i] = u + (1 - t) * du;
      uvs[i + 1] = v + s * dv;
    } else {
      uvs[i] = u + s * du;
      uvs[i + 1] = v + t * dv;
    }
  }
}

// uvs is not copied, so updateUVs must run afterwards to size and fill it for this mesh's own
// region.
void MeshAttachment::setParentMesh(const MeshAttachment& parent) {
  parentMesh = &parent;
  bones = parent.bones;
  vertices = parent.vertices;
  worldVerticesLength = parent.worldVerticesLength;
  regionUVs = parent.regionUVs;
  triangles = parent.triangles;
  hullLength = parent.hullLength;
  edges = parent.edges;
  if (width == 0 && height == 0) {
    width = parent.width;
    height = parent.height;
  }
}

}  // namespace skeleton
