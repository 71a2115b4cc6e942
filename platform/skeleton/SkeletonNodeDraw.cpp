// Drawing of SkeletonNode: every slot's region or mesh becomes textured
// quads (a mesh triangle is a quad whose last corner repeats its third), and
// runs of slots that share texture and blend go in one quad command, so the
// renderer batches them like sprites.
#include "skeleton/SkeletonNode.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/RenderCommand.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "skeleton/Atlas.h"
#include "skeleton/EngineHooks.h"
#include "skeleton/MeshAttachment.h"
#include "skeleton/RegionAttachment.h"

namespace skeleton {

// Commands and their quads live here from one draw to the next: the
// renderer reads the quads when it executes, after the visit. Batches are
// only ever added, never freed, while the node lives, so a command still
// queued never points at freed quads.
struct SkeletonNode::DrawCache {
  struct Batch {
    engine::QuadCommand command;
    engine::Texture2D* texture = nullptr;
    engine::BlendFunc blend;
    std::vector<engine::V3F_C4B_T2F_Quad> quads;
  };
  std::vector<std::unique_ptr<Batch>> batches;
  std::vector<float> world;
};

void SkeletonNode::destroyDrawCache(DrawCache* cache) { delete cache; }

namespace {

engine::BlendFunc blendFor(BlendMode mode, bool premultiplied) {
  using engine::BlendFunc;
  namespace gl = engine::gl;
  switch (mode) {
    case BlendMode::Additive: return BlendFunc{premultiplied ? gl::ONE : gl::SRC_ALPHA, gl::ONE};
    case BlendMode::Multiply: return BlendFunc{gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA};
    case BlendMode::Screen: return BlendFunc{gl::ONE, gl::ONE_MINUS_SRC_COLOR};
    case BlendMode::Normal: break;
  }
  return premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

uint8_t toByte(float value) {
  if (!(value > 0)) return 0;
  if (value >= 1) return 255;
  return static_cast<uint8_t>(value * 255 + 0.5f);
}

engine::Color4B vertexColor(const engine::Color4F& c, bool premultiplied) {
  const float k = premultiplied ? c.a : 1.0f;
  return engine::Color4B(toByte(c.r * k), toByte(c.g * k), toByte(c.b * k), toByte(c.a));
}

engine::V3F_C4B_T2F corner(const float* world, const float* uvs, int i, const engine::Color4B& color) {
  engine::V3F_C4B_T2F v;
  v.vertices = engine::Vec3(world[2 * i], world[2 * i + 1], 0);
  v.colors = color;
  v.texCoords.u = uvs[2 * i];
  v.texCoords.v = uvs[2 * i + 1];
  return v;
}

engine::Color4F times(const engine::Color4F& a, const engine::Color4F& b) {
  return engine::Color4F(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

}  // namespace

void SkeletonNode::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
  if (!m_skeleton || !renderer) return;
  if (!m_drawCache) m_drawCache.reset(new DrawCache());
  DrawCache& cache = *m_drawCache;
  const engine::Color4F nodeColor(getDisplayedColor(), getDisplayedOpacity() / 255.0f);
  const engine::Color4F tint = times(m_skeleton->color, nodeColor);

  size_t used = 0;
  DrawCache::Batch* open = nullptr;
  for (const Slot* slot : m_skeleton->drawOrder()) {
    const Attachment* attachment = slot->attachment();
    if (!attachment) continue;
    const AtlasRegion* region = nullptr;
    const engine::Color4F* own = nullptr;
    if (attachment->type() == AttachmentType::Region) {
      const auto* r = static_cast<const RegionAttachment*>(attachment);
      region = r->region;
      own = &r->color;
    } else if (attachment->type() == AttachmentType::Mesh) {
      const auto* m = static_cast<const MeshAttachment*>(attachment);
      region = m->region;
      own = &m->color;
    } else {
      continue;
    }
    engine::Texture2D* texture = region && region->page ? pageTexture(*region->page) : nullptr;
    if (!texture) continue;
    const engine::Color4F color = times(times(tint, slot->color), *own);
    if (!(color.a > 0)) continue;
    const bool premultiplied = texture->hasPremultipliedAlpha();
    const engine::BlendFunc blend = blendFor(slot->data.blendMode, premultiplied);
    const engine::Color4B vertex = vertexColor(color, premultiplied);

    if (!open || open->texture != texture || open->blend != blend) {
      if (used == cache.batches.size()) cache.batches.push_back(std::make_unique<DrawCache::Batch>());
      open = cache.batches[used++].get();
      open->texture = texture;
      open->blend = blend;
      open->quads.clear();
    }
    if (attachment->type() == AttachmentType::Region) {
      const auto* r = static_cast<const RegionAttachment*>(attachment);
      cache.world.resize(8);
      r->computeWorldVertices(slot->bone, cache.world.data());
      // Attachment order bottom-left, top-left, top-right, bottom-right.
      const float* w = cache.world.data();
      open->quads.push_back({corner(w, r->uvs, 1, vertex), corner(w, r->uvs, 0, vertex), corner(w, r->uvs, 2, vertex),
                             corner(w, r->uvs, 3, vertex)});
    } else {
      const auto* m = static_cast<const MeshAttachment*>(attachment);
      const size_t count = static_cast<size_t>(m->worldVerticesLength) / 2;
      if (m->uvs.size() < count * 2) continue;
      cache.world.resize(count * 2);
      m->computeWorldVertices(*slot, cache.world.data());
      const float* w = cache.world.data();
      for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
        const int a = m->triangles[t], b = m->triangles[t + 1], c = m->triangles[t + 2];
        if (static_cast<size_t>(std::max(a, std::max(b, c))) >= count) continue;
        open->quads.push_back({corner(w, m->uvs.data(), a, vertex), corner(w, m->uvs.data(), b, vertex),
                               corner(w, m->uvs.data(), c, vertex), corner(w, m->uvs.data(), c, vertex)});
      }
    }
  }
  for (size_t i = 0; i < used; ++i) {
    DrawCache::Batch& batch = *cache.batches[i];
    if (batch.quads.empty()) continue;
    batch.command.init(getGlobalZOrder(), batch.texture, nullptr, batch.blend, batch.quads.data(), batch.quads.size(),
                       transform, flags);
    batch.command.setOwner(this);
    renderer->addCommand(&batch.command);
  }
}

}  // namespace skeleton
