#pragma once
// One tile layer of a TMX map: a quad per non-empty tile, grouped by tile
// set texture. Row 0 of the file is the top row; tile (x, y) covers
// (x × tile width, (rows − 1 − y) × tile height) in the layer's space, and
// a tile set with taller tiles draws them up from the cell's bottom edge.
// The layer retains its tile-set textures.
#include <vector>

#include "engine/Node.h"
#include "engine/RenderCommand.h"
#include "engine/TMXMapInfo.h"
#include "engine/Texture2D.h"
#include "engine/VertexTypes.h"

namespace engine {

class TMXLayer : public Node {
 public:
  // Null (one log line) when a tile set's picture cannot be loaded.
  static TMXLayer* create(const TMXMapInfo& map, const TMXLayerInfo& layer);
  bool initWithInfo(const TMXMapInfo& map, const TMXLayerInfo& layer);

  const std::string& getLayerName() const { return m_name; }
  const Size& getLayerSize() const { return m_layerSize; }
  const Size& getMapTileSize() const { return m_mapTileSize; }
  // The gid at a tile coordinate (x right, y down from the top row), flip
  // bits dropped; 0 for an empty or out-of-range tile.
  uint32_t getTileGIDAt(const Vec2& tileCoordinate) const;
  const ValueMap& getProperties() const { return m_properties; }

  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 private:
  struct Batch {
    RefPtr<Texture2D> texture;
    std::vector<V3F_C4B_T2F_Quad> quads;
    QuadCommand command;
  };
  void updateColours();

  std::string m_name;
  Size m_layerSize, m_mapTileSize;
  std::vector<uint32_t> m_tiles;
  ValueMap m_properties;
  std::vector<std::unique_ptr<Batch>> m_batches;
};

}  // namespace engine
