/*
 * Turns one parsed tile layer into textured quads once, at creation, and afterwards only recolours
 * and submits them. initWithInfo scans the grid, finds each tile's set through the map and appends
 * a quad to that set's batch, which holds a texture, the quads and one draw command. Changes of
 * opacity or colour reach the quads through updateColours, and draw hands each filled batch to the
 * renderer. The raw tile numbers are kept apart from the quads, for getTileGIDAt.
 */
#include "engine/TMXLayer.h"

#include <memory>

#include "android/log.h"
#include "engine/InitCreate.h"
#include "engine/QuadBuilder.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {

TMXLayer* TMXLayer::create(const TMXMapInfo& map, const TMXLayerInfo& layer) {
  return createInitialised<TMXLayer>([&](TMXLayer* l) { return l->initWithInfo(map, layer); });
}

bool TMXLayer::initWithInfo(const TMXMapInfo& map, const TMXLayerInfo& layer) {
  if (!Node::init()) return false;
  m_name = layer.name;
  setName(layer.name);
  m_layerSize = Size(static_cast<float>(layer.width), static_cast<float>(layer.height));
  m_mapTileSize = map.getTileSize();
  m_tiles = layer.tiles;
  m_properties = layer.properties;
  setContentSize(Size(m_layerSize.width * m_mapTileSize.width, m_layerSize.height * m_mapTileSize.height));
  setVisible(layer.visible);
  setOpacity(layer.opacity);
  // Layer offsets count y downwards and node positions upwards, so an offset of (8, 16) becomes
  // the position (8, -16).
  setPosition(layer.offset.x, -layer.offset.y);

  std::vector<std::pair<const TMXTilesetInfo*, Batch*>> batchOf;
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      uint32_t raw = layer.tiles[static_cast<size_t>(y) * layer.width + x];
      uint32_t gid = raw & kTMXFlippedMask;
      if (gid == 0) continue;
      const TMXTilesetInfo* set = map.tilesetForGID(gid);
      // A number below every set's first one has no set and gets no quad, though getTileGIDAt
      // still reports it.
      if (!set) continue;
      Batch* batch = nullptr;
      for (auto& [s, b] : batchOf)
        if (s == set) batch = b;
      if (!batch) {
        Texture2D* texture = TextureCache::getInstance()->addImage(set->sourceImage);
        if (!texture) {
          __android_log_print(ANDROID_LOG_ERROR, "engine", "tile map: picture %s of tile set %s cannot be loaded",
                              set->sourceImage.c_str(), set->name.c_str());
          return false;
        }
        // Each batch is allocated on its own, so the pointers in batchOf stay valid while
        // m_batches grows.
        m_batches.push_back(std::make_unique<Batch>());
        batch = m_batches.back().get();
        batch->texture = texture;
        batchOf.emplace_back(set, batch);
      }
      TMXTilesetInfo sized = *set;
      // A set that gives no picture width would count 0 columns, so the copy takes the loaded
      // texture's size.
      if (sized.imageSize.width <= 0)
        sized.imageSize = Size(static_cast<float>(batch->texture->getPixelsWide()),
                               static_cast<float>(batch->texture->getPixelsHigh()));
      // With 10 rows of height 32, file row 0 lands at y 288 and row 9 at y 0.
      Rect cell(x * m_mapTileSize.width, (layer.height - 1 - y) * m_mapTileSize.height, set->tileSize.width,
                set->tileSize.height);
      V3F_C4B_T2F_Quad q;
      makeTexturedQuad(q, cell, batch->texture.get(), sized.getRectForGID(gid), Color4B::WHITE);
      // Flips swap texture coordinates; the diagonal flip mirrors along
      // the top-left to bottom-right diagonal.
      if (raw & kTMXTileDiagonalFlag) std::swap(q.bl.texCoords, q.tr.texCoords);
      if (raw & kTMXTileHorizontalFlag) {
        std::swap(q.tl.texCoords, q.tr.texCoords);
        std::swap(q.bl.texCoords, q.br.texCoords);
      }
      if (raw & kTMXTileVerticalFlag) {
        std::swap(q.tl.texCoords, q.bl.texCoords);
        std::swap(q.tr.texCoords, q.br.texCoords);
      }
      batch->quads.push_back(q);
    }
  }
  // The quads were made white, so the node's displayed opacity and colour are applied before the
  // first draw.
  updateColours();
  return true;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& t) const {
  int x = static_cast<int>(t.x), y = static_cast<int>(t.y);
  // The sign is tested on the floats because the cast rounds towards zero: -0.5 would become
  // column 0.
  if (t.x < 0 || t.y < 0 || x >= static_cast<int>(m_layerSize.width) || y >= static_cast<int>(m_layerSize.height))
    return 0;
  return m_tiles[static_cast<size_t>(y) * static_cast<size_t>(m_layerSize.width) + x] & kTMXFlippedMask;
}

void TMXLayer::updateColours() {
  for (auto& batch : m_batches) {
    Color4B c = vertexColour(Color4F(1, 1, 1, 1), m_displayedOpacity, m_displayedColor,
                             batch->texture->hasPremultipliedAlpha());
    for (auto& q : batch->quads) q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
  }
}

void TMXLayer::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  updateColours();
}

void TMXLayer::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  updateColours();
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer) return;
  for (auto& batch : m_batches) {
    if (batch->quads.empty()) continue;
    // The blend mode has to match the vertex colours, which updateColours derives from the same
    // texture flag.
    BlendFunc blend =
        batch->texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    batch->command.init(m_globalZOrder, batch->texture.get(), nullptr, blend, batch->quads.data(), batch->quads.size(),
                        transform, flags);
    batch->command.setOwner(this);
    renderer->addCommand(&batch->command);
  }
}

}  // namespace engine
