/*
 * Loads skeleton data into a record that also keeps alive what the data was read with. Both load
 * overloads end in readOver: one creates the atlas from a file and hands over its ownership, the
 * other borrows the caller's atlas and passes null instead.
 */
#include "skeleton/SharedSkeletonData.h"

#include <new>

#include "skeleton/SkeletonJson.h"

namespace skeleton {
namespace {

// Reads the data over `atlas` with a loader that the record keeps.
SharedSkeletonData* readOver(const std::string& jsonPath, const Atlas& atlas, std::unique_ptr<Atlas> ownAtlas,
                             float scale, std::string* error) {
  auto loader = std::make_unique<AtlasAttachmentLoader>(&atlas);
  SkeletonJson reader(*loader);
  reader.setScale(scale);
  std::unique_ptr<SkeletonData> data = reader.readSkeletonDataFile(jsonPath);
  if (!data) {
    if (error) *error = reader.error().empty() ? "cannot read skeleton: " + jsonPath : reader.error();
    return nullptr;  // the atlas and the loader go here
  }
  return new (std::nothrow) SharedSkeletonData(std::move(data), std::move(ownAtlas), std::move(loader));
}

}  // namespace

SharedSkeletonData::SharedSkeletonData(std::unique_ptr<SkeletonData> data, std::unique_ptr<Atlas> atlas,
                                       std::unique_ptr<AtlasAttachmentLoader> loader)
    : m_data(std::move(data)), m_atlas(std::move(atlas)), m_loader(std::move(loader)) {
  if (!m_data) m_data = std::make_unique<SkeletonData>();  // never a null data reference
}

SharedSkeletonData::~SharedSkeletonData() {
  // Left alone, the members would be destroyed in reverse order of declaration: loader, atlas,
  // then data. The explicit resets turn that round.
  m_data.reset();
  m_atlas.reset();
  m_loader.reset();
}

SharedSkeletonData* SharedSkeletonData::load(const std::string& jsonPath, const std::string& atlasPath, float scale,
                                             std::string* error) {
  std::unique_ptr<Atlas> atlas = Atlas::createFromFile(atlasPath, error);
  if (!atlas) return nullptr;
  // The reference is taken before the call because function arguments have no fixed evaluation
  // order: with *atlas written beside the move, the pointer could already be empty.
  const Atlas& pages = *atlas;
  return readOver(jsonPath, pages, std::move(atlas), scale, error);
}

SharedSkeletonData* SharedSkeletonData::load(const std::string& jsonPath, const Atlas& atlas, float scale,
                                             std::string* error) {
  return readOver(jsonPath, atlas, nullptr, scale, error);
}

}  // namespace skeleton
