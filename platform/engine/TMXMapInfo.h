#pragma once
// What an orthogonal TMX tile map file says: map and tile size, tile sets
// (picture, tile size, spacing, margin; inline or in a .tsx file beside the
// map) and tile layers (CSV, base64, base64 with zlib or gzip, or <tile>
// elements). Object groups and image layers are skipped.
//
// Parsing only: TMXTiledMap builds the drawing nodes from it. File names in
// the map are taken relative to its folder and may not leave it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Value.h"

namespace engine {

// Flip bits in the top of a layer's gids.
constexpr uint32_t kTMXTileHorizontalFlag = 0x80000000u;
constexpr uint32_t kTMXTileVerticalFlag = 0x40000000u;
constexpr uint32_t kTMXTileDiagonalFlag = 0x20000000u;
constexpr uint32_t kTMXFlippedMask = 0x1FFFFFFFu;

struct TMXTilesetInfo {
  std::string name;
  uint32_t firstGid = 1;
  Size tileSize;
  int spacing = 0, margin = 0;
  std::string sourceImage;  // full path (or as found) of the picture
  Size imageSize;           // from the file; 0 when the file gives none
  // Tiles per row of the picture.
  int columns() const;
  // The rect of a gid (flip bits ignored) in the picture, y down.
  Rect getRectForGID(uint32_t gid) const;
};

struct TMXLayerInfo {
  std::string name;
  int width = 0, height = 0;  // in tiles
  // Row by row, top row first; gids with their flip bits; 0 is empty.
  std::vector<uint32_t> tiles;
  bool visible = true;
  uint8_t opacity = 255;
  Vec2 offset;  // pixels, y down as in the file
  ValueMap properties;
};

class TMXMapInfo {
 public:
  enum class Orientation { ORTHOGONAL };
  // Bound on the tiles of one layer, against absurd files.
  static constexpr long kMaxTilesPerLayer = 1L << 22;

  // Null with one log line when the file is missing or malformed.
  static std::shared_ptr<TMXMapInfo> create(const std::string& tmxFile);
  // `folder` (ending in '/') is where tile-set files and pictures are looked
  // for; `what` names the source in log lines.
  static std::shared_ptr<TMXMapInfo> parse(const std::string& xml, const std::string& folder, const std::string& what);

  Orientation getOrientation() const { return Orientation::ORTHOGONAL; }
  const Size& getMapSize() const { return m_mapSize; }    // tiles
  const Size& getTileSize() const { return m_tileSize; }  // pixels
  const std::vector<TMXTilesetInfo>& getTilesets() const { return m_tilesets; }
  const std::vector<TMXLayerInfo>& getLayers() const { return m_layers; }
  const ValueMap& getProperties() const { return m_properties; }
  // The tile set a gid belongs to (the last with firstGid <= gid), or null.
  const TMXTilesetInfo* tilesetForGID(uint32_t gid) const;

 private:
  Size m_mapSize, m_tileSize;
  std::vector<TMXTilesetInfo> m_tilesets;
  std::vector<TMXLayerInfo> m_layers;
  ValueMap m_properties;
};

}  // namespace engine
