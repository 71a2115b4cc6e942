#pragma once
// An orthogonal TMX tile map: one TMXLayer child per tile layer, in file
// order (local z 0, 1, ...), named by the layer. Content size is the map's
// pixel size. Invisible layers are kept but hidden; a layer's opacity
// becomes its node's.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/TMXLayer.h"
#include "engine/TMXMapInfo.h"

namespace engine {

class TMXTiledMap : public Node {
 public:
  // Null (one log line) when the file is missing or malformed, or a tile
  // set's picture cannot be loaded.
  static TMXTiledMap* create(const std::string& tmxFile);
  bool initWithTMXFile(const std::string& tmxFile);

  TMXLayer* getLayer(const std::string& name) const;
  const Size& getMapSize() const { return m_mapSize; }
  const Size& getTileSize() const { return m_tileSize; }
  const ValueMap& getProperties() const { return m_properties; }
  Value getProperty(const std::string& name) const;

 private:
  Size m_mapSize, m_tileSize;
  ValueMap m_properties;
};

}  // namespace engine
