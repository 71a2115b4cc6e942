#pragma once
// A texture atlas in the libgdx text format: pages (images) cut into named
// regions.
//
// The atlas owns its pages and regions; region pointers stay valid until the
// atlas is destroyed, so skeleton data read over an atlas must be disposed
// before the atlas. Destroying the atlas releases every page texture through
// the unload hook that was current when it was read (Hooks.h). Reading is
// re-entrant and may run on worker threads; the texture hook then runs there.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skeleton/Hooks.h"

namespace skeleton {

enum class AtlasFilter {
  Nearest,
  Linear,
  MipMap,
  MipMapNearestNearest,
  MipMapLinearNearest,
  MipMapNearestLinear,
  MipMapLinearLinear
};
enum class AtlasWrap { ClampToEdge, Repeat };

class AtlasPage {
 public:
  std::string name;  // as written in the atlas
  std::string path;  // folder + name: what the texture loader is given
  std::string format = "RGBA8888";
  AtlasFilter minFilter = AtlasFilter::Nearest;
  AtlasFilter magFilter = AtlasFilter::Nearest;
  AtlasWrap uWrap = AtlasWrap::ClampToEdge;
  AtlasWrap vWrap = AtlasWrap::ClampToEdge;
  int width = 0;  // pixels; 0 until known
  int height = 0;
  // The engine's texture, owned through the texture hooks; null by default.
  void* texture = nullptr;
};

class AtlasRegion {
 public:
  std::string name;
  AtlasPage* page = nullptr;
  int x = 0, y = 0;                           // top-left corner on the page, pixels
  int width = 0, height = 0;                  // packed size (before rotation on the page)
  int originalWidth = 0, originalHeight = 0;  // size before whitespace was stripped
  float offsetX = 0, offsetY = 0;             // stripped margin, bottom-left
  int index = -1;
  // Rotated 90 degrees clockwise on the page: it occupies height x width.
  bool rotate = false;
  int degrees = 0;
  // Texture coordinates of the occupied rectangle (v grows downward).
  float u = 0, v = 0, u2 = 0, v2 = 0;
};

class Atlas {
 public:
  // Reads "<path>"; page images are looked up beside it. Null and *error on
  // failure (unreadable file, malformed text, no page).
  static std::unique_ptr<Atlas> createFromFile(const std::string& path, std::string* error = nullptr);
  // Reads atlas text; page paths are `folder` + "/" + page name, or the page
  // name alone when `folder` is empty.
  static std::unique_ptr<Atlas> createFromText(std::string_view text, const std::string& folder,
                                               std::string* error = nullptr);
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // The first region of that name, or null.
  const AtlasRegion* findRegion(std::string_view name) const;
  const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return m_pages; }
  const std::vector<std::unique_ptr<AtlasRegion>>& regions() const { return m_regions; }

 private:
  Atlas() = default;
  class Parser;
  std::vector<std::unique_ptr<AtlasPage>> m_pages;
  std::vector<std::unique_ptr<AtlasRegion>> m_regions;
  Hooks m_hooks;
};

}  // namespace skeleton
