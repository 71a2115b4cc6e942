#pragma once
// Skeleton data that several nodes draw from: one reference-counted record
// owning the skeleton data, the atlas it was read over and the attachment
// loader that found its regions.
//
// Ownership: a new record has a count of 1 held by whoever made it (a cache,
// or the node that loads data for itself); it is not autoreleased. Every
// node made over it retains it for the node's whole life, so the data stays
// alive while any node or the maker still holds it. The last release
// disposes the skeleton data first (it points into the atlas), then the
// atlas (which releases its page textures), then the loader.
//
// Threads: a record may be created on a worker thread and handed over; its
// count is changed on the main thread only. The data itself is immutable.
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "skeleton/Atlas.h"
#include "skeleton/AtlasAttachmentLoader.h"
#include "skeleton/SkeletonData.h"

namespace skeleton {

class SharedSkeletonData : public engine::Ref {
 public:
  // Takes the three parts. `atlas` and `loader` may be null when the caller
  // keeps them alive elsewhere for the record's whole life.
  SharedSkeletonData(std::unique_ptr<SkeletonData> data, std::unique_ptr<Atlas> atlas,
                     std::unique_ptr<AtlasAttachmentLoader> loader);
  ~SharedSkeletonData() override;

  // Reads "<atlasPath>" and then "<jsonPath>" with lengths multiplied by
  // `scale`. Null on failure, with the reason in *error (a missing or
  // malformed file names the file). No log line: the caller decides what to
  // report. Safe on worker threads. The caller owns the record (take it
  // with engine::adopt).
  static SharedSkeletonData* load(const std::string& jsonPath, const std::string& atlasPath, float scale,
                                  std::string* error = nullptr);
  // The same over an atlas the caller keeps alive for the record's life.
  static SharedSkeletonData* load(const std::string& jsonPath, const Atlas& atlas, float scale,
                                  std::string* error = nullptr);

  const SkeletonData& skeletonData() const { return *m_data; }
  // Null when the atlas belongs to the caller.
  const Atlas* atlas() const { return m_atlas.get(); }
  AtlasAttachmentLoader* attachmentLoader() const { return m_loader.get(); }

 private:
  std::unique_ptr<SkeletonData> m_data;
  std::unique_ptr<Atlas> m_atlas;
  std::unique_ptr<AtlasAttachmentLoader> m_loader;
};

}  // namespace skeleton
