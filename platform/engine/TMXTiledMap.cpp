/*
 * Builds a node tree from a parsed map: sizes and properties are copied into the node, and one
 * child is made per layer description. The parse result lives only during init, so later lookups
 * use the children and the copies.
 */
#include "engine/TMXTiledMap.h"

#include "engine/InitCreate.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
  return createInitialised<TMXTiledMap>([&](TMXTiledMap* m) { return m->initWithTMXFile(tmxFile); });
}

bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile) {
  if (!Node::init()) return false;
  std::shared_ptr<TMXMapInfo> info = TMXMapInfo::create(tmxFile);
  if (!info) return false;
  m_mapSize = info->getMapSize();
  m_tileSize = info->getTileSize();
  m_properties = info->getProperties();
  setContentSize(Size(m_mapSize.width * m_tileSize.width, m_mapSize.height * m_tileSize.height));
  int z = 0;
  for (const TMXLayerInfo& layerInfo : info->getLayers()) {
    TMXLayer* layer = TMXLayer::create(*info, layerInfo);
    // One layer that cannot be made fails the whole map.
    if (!layer) return false;
    addChild(layer, z++, layerInfo.name);
  }
  return true;
}

// If two layers share a name, the first in child order is returned.
TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
  for (Node* child : m_children)
    if (auto* layer = dynamic_cast<TMXLayer*>(child); layer && layer->getLayerName() == name) return layer;
  return nullptr;
}

Value TMXTiledMap::getProperty(const std::string& name) const {
  auto it = m_properties.find(name);
  return it == m_properties.end() ? Value() : it->second;
}

}  // namespace engine
