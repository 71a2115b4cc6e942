#pragma once
// A textured triangle mesh over one atlas region, weighted or not. A linked
// mesh shares the geometry of its parent mesh and shows a region of its own.
#include "engine/Color.h"
#include "skeleton/Attachment.h"

namespace skeleton {

class AtlasRegion;

class MeshAttachment : public VertexAttachment {
 public:
  explicit MeshAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::Mesh) {}

  std::string path;
  engine::Color4F color;
  const AtlasRegion* region = nullptr;
  // Per vertex u, v inside the region (0..1), as authored.
  std::vector<float> regionUVs;
  // Per vertex u, v on the page, from updateUVs.
  std::vector<float> uvs;
  std::vector<unsigned short> triangles;
  int hullLength = 0;
  std::vector<int> edges;
  float width = 0, height = 0;
  // The mesh whose geometry a linked mesh shares; null for an ordinary mesh.
  const MeshAttachment* parentMesh = nullptr;
  bool inheritDeform = true;

  // Page coordinates from regionUVs and the region.
  void updateUVs();
  // Takes over the parent's geometry (a copy: the parent may go first).
  void setParentMesh(const MeshAttachment& parent);
};

}  // namespace skeleton
