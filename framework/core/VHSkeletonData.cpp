#include "framework/core/VHSkeletonData.h"

#include "bridge/VHLog.h"
#include "framework/core/VHSkeletonTextureLoader.h"
#include "skeleton/Atlas.h"
#include "skeleton/AtlasAttachmentLoader.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonJson.h"

VHSkeletonData::VHSkeletonData(std::unique_ptr<skeleton::SkeletonData> skeletonData,
                               std::unique_ptr<skeleton::Atlas> atlas,
                               std::unique_ptr<skeleton::AtlasAttachmentLoader> attachmentLoader)
    : m_skeletonData(std::move(skeletonData)), m_atlas(std::move(atlas)),
      m_attachmentLoader(std::move(attachmentLoader)) {}

VHSkeletonData::~VHSkeletonData() {
  // The data points into the atlas, so it goes first.
  m_skeletonData.reset();
  m_atlas.reset();
  m_attachmentLoader.reset();
}

VHSkeletonData* VHSkeletonData::createFromFiles(const std::string& jsonPath, const std::string& atlasPath) {
  const char* json = jsonPath.c_str();
  const char* atlasName = atlasPath.c_str();
  VHSkeletonTextureLoader::DeferredPages noTextures;
  std::unique_ptr<skeleton::Atlas> atlas = skeleton::Atlas::createFromFile(atlasPath);
  if (!atlas) {
    vhlog::debug("create spine atlas failed: %s, %s", json, atlasName);
    return nullptr;
  }
  auto loader = std::make_unique<skeleton::AtlasAttachmentLoader>(atlas.get());
  std::unique_ptr<skeleton::SkeletonData> data;
  {
    skeleton::SkeletonJson reader(*loader);
    data = reader.readSkeletonDataFile(jsonPath);
    if (!reader.error().empty()) {
      vhlog::debug("create spine read skeleton data file error: %s, %s, %s", reader.error().c_str(), json, atlasName);
    }
  }
  if (!data) {
    // After the reader's own error line, when it gave one: the two lines
    // say what the runtime found and which files failed.
    vhlog::debug("create spine data failed: %s, %s", json, atlasName);
    return nullptr;  // the loader and then the atlas go with their holders
  }
  return new VHSkeletonData(std::move(data), std::move(atlas), std::move(loader));
}

bool VHSkeletonData::loadPageTextures() { return VHSkeletonTextureLoader::loadPages(*m_atlas); }

bool VHSkeletonData::hasPageTextures() const {
  for (const auto& page : m_atlas->pages())
    if (!page->texture) return false;
  return true;
}
