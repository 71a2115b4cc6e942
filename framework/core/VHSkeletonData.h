#pragma once
// One skeleton's shared data: the runtime's skeleton data, the atlas it was
// read over and the attachment loader made for that atlas. The record owns
// all three and disposes them in that order when its last reference goes.
//
// A new record has a reference count of 1, which the skeleton data cache
// takes; every skeleton node made from it holds one more while it lives.
// Counts change on the engine thread only: a record read on a worker is
// handed to the cache and from then on only looked at there.
//
// Reading is the worker-safe half: it reads both files and builds the data
// but makes no page texture. The engine thread then calls loadPageTextures
// before drawing from the record (the skeleton node does so when it takes
// the record); until then the pages have no texture.
#include <memory>
#include <string>

#include "engine/Ref.h"

namespace skeleton {
class Atlas;
class AtlasAttachmentLoader;
class SkeletonData;
}  // namespace skeleton

class VHSkeletonData : public engine::Ref {
 public:
  // Takes ownership of all three (none may be null). Count 1.
  VHSkeletonData(std::unique_ptr<skeleton::SkeletonData> skeletonData, std::unique_ptr<skeleton::Atlas> atlas,
                 std::unique_ptr<skeleton::AtlasAttachmentLoader> attachmentLoader);
  ~VHSkeletonData() override;

  // Reads the skeleton at `jsonPath` over the atlas at `atlasPath`, any
  // thread, without page textures. Null when either file is missing or
  // malformed, after one log line that names both paths.
  static VHSkeletonData* createFromFiles(const std::string& jsonPath, const std::string& atlasPath);

  // Gives every page that has none its texture. Engine thread only; cheap
  // once done. True when every page has a texture.
  bool loadPageTextures();
  bool hasPageTextures() const;

  skeleton::SkeletonData* getSkeletonData() const { return m_skeletonData.get(); }
  skeleton::Atlas* getAtlas() const { return m_atlas.get(); }
  skeleton::AtlasAttachmentLoader* getAttachmentLoader() const { return m_attachmentLoader.get(); }

 private:
  std::unique_ptr<skeleton::SkeletonData> m_skeletonData;
  std::unique_ptr<skeleton::Atlas> m_atlas;
  std::unique_ptr<skeleton::AtlasAttachmentLoader> m_attachmentLoader;
};
