#pragma once
// Makes attachments for the skeleton reader and finds their regions in an
// atlas. The engine side may derive from it to prepare attachments for
// drawing (configureAttachment). The loader does not own the atlas; it keeps
// an error text for the last failure. One loader serves one reader at a time.
#include <memory>
#include <string>

#include "skeleton/BoundingBoxAttachment.h"
#include "skeleton/MeshAttachment.h"
#include "skeleton/RegionAttachment.h"

namespace skeleton {

class Atlas;
class AtlasRegion;
class Skin;

class AtlasAttachmentLoader {
 public:
  // `atlas` may be null: every region look-up then fails.
  explicit AtlasAttachmentLoader(const Atlas* atlas) : m_atlas(atlas) {}
  virtual ~AtlasAttachmentLoader() = default;

  // Null (and an error text) when the atlas has no region `path`. `skin` is
  // the skin being read, or null for attachments made outside any skin.
  virtual std::unique_ptr<RegionAttachment> newRegionAttachment(const Skin* skin, const std::string& name,
                                                                const std::string& path);
  virtual std::unique_ptr<MeshAttachment> newMeshAttachment(const Skin* skin, const std::string& name,
                                                            const std::string& path);
  virtual std::unique_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(const Skin* skin, const std::string& name);
  // Called once the attachment is complete (placement and geometry set).
  virtual void configureAttachment(Attachment& attachment) {}

  const std::string& error() const { return m_error; }
  const Atlas* atlas() const { return m_atlas; }

 private:
  // The region, or null with the error text set.
  const AtlasRegion* findRegion(const std::string& path, const char* kind, const std::string& name);

  const Atlas* m_atlas;
  std::string m_error;
};

}  // namespace skeleton
