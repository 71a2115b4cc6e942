/*
 * Creates attachments by type, first finding the atlas region for those that draw a picture.
 * Region and mesh attachments fail with null when the look-up fails, while bounding boxes need no
 * region and do not touch the atlas.
 */
#include "skeleton/AtlasAttachmentLoader.h"

#include "skeleton/Atlas.h"

namespace skeleton {

const AtlasRegion* AtlasAttachmentLoader::findRegion(const std::string& path, const char* kind,
                                                     const std::string& name) {
  // The look-up goes by path; the attachment's name only appears in the message. A success does
  // not clear an earlier m_error, so callers must test the returned pointer and not the text.
  const AtlasRegion* region = m_atlas ? m_atlas->findRegion(path) : nullptr;
  if (!region) m_error = "Region not found in atlas: " + path + " (" + kind + " attachment: " + name + ")";
  return region;
}

std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(const Skin*, const std::string& name,
                                                                             const std::string& path) {
  const AtlasRegion* region = findRegion(path, "region", name);
  if (!region) return nullptr;
  auto attachment = std::make_unique<RegionAttachment>(name);
  attachment->path = path;
  attachment->setRegion(*region);
  return attachment;
}

std::unique_ptr<MeshAttachment> AtlasAttachmentLoader::newMeshAttachment(const Skin*, const std::string& name,
                                                                         const std::string& path) {
  const AtlasRegion* region = findRegion(path, "mesh", name);
  if (!region) return nullptr;
  auto attachment = std::make_unique<MeshAttachment>(name);
  attachment->path = path;
  // Points into the atlas without owning, so the atlas must outlive the mesh.
  attachment->region = region;
  return attachment;
}

std::unique_ptr<BoundingBoxAttachment> AtlasAttachmentLoader::newBoundingBoxAttachment(const Skin*,
                                                                                       const std::string& name) {
  return std::make_unique<BoundingBoxAttachment>(name);
}

}  // namespace skeleton
