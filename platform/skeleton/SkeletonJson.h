#pragma once
// Reads skeleton data from skeleton JSON (the 3.x layout, with skins keyed
// by name or listed as an array). Lengths and positions are multiplied by
// the scale. On failure the reader returns null and keeps an error text.
//
// A reader holds no shared state: several readers may run on different
// threads at once (each with its own loader). The data returned points into
// the loader's atlas; dispose it before the atlas.
#include <memory>
#include <string>
#include <string_view>

#include "skeleton/SkeletonData.h"

namespace skeleton {

class Atlas;
class AtlasAttachmentLoader;

class SkeletonJson {
 public:
  // The loader is not owned and must outlive the reader.
  explicit SkeletonJson(AtlasAttachmentLoader& loader);
  // Uses a loader of its own over `atlas`.
  explicit SkeletonJson(const Atlas* atlas);
  ~SkeletonJson();

  float scale() const { return m_scale; }
  void setScale(float scale) { m_scale = scale; }

  std::unique_ptr<SkeletonData> readSkeletonData(std::string_view json);
  std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& path);

  // Empty after a successful read.
  const std::string& error() const { return m_error; }

 private:
  class Reader;
  std::unique_ptr<AtlasAttachmentLoader> m_ownLoader;
  AtlasAttachmentLoader& m_loader;
  float m_scale = 1;
  std::string m_error;
};

}  // namespace skeleton
