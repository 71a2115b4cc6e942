/*
 * Cuts a sprite's quad down to a bar or a radial wipe and queues the piece as textured quads. The
 * shape is computed in the unit square by progressBarRect or progressRadialFan, and pointAt
 * carries each unit point onto the sprite's quad. draw and getShownTriangles follow the same path,
 * one ending at the renderer, the other in plain node-space triangles. The shape is worked out
 * anew on each call, so a changed percentage or midpoint needs no update step.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

#include "engine/InitCreate.h"
#include "engine/ProgressTimerGeometry.h"
#include "engine/QuadBuilder.h"
#include "engine/Renderer.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return createInitialised<ProgressTimer>([&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!sprite || !Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  // A null leaves the present sprite in place, so a timer that has been initialised keeps one.
  if (!sprite) return;
  m_sprite = sprite;
  // The size is copied here once; if the sprite's size changes later, setSprite has to run again
  // to pick it up.
  setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  m_midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  m_barChangeRate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

V3F_C4B_T2F ProgressTimer::pointAt(const Vec2& u, const Color4B& colour) const {
  // Bilinear over the sprite's quad: corners and texture coordinates alike.
  const V3F_C4B_T2F_Quad& q = m_sprite->getQuad();
  // Takes the corner values in the order bl, br, tl, tr. With x values 0, 100, 0, 100 and u =
  // (0.25, 0.5), both rows give 25, and so does the result.
  auto mix = [&](float a, float b, float c, float d) {
    return (a * (1 - u.x) + b * u.x) * (1 - u.y) + (c * (1 - u.x) + d * u.x) * u.y;
  };
  V3F_C4B_T2F v;
  v.vertices = Vec3(mix(q.bl.vertices.x, q.br.vertices.x, q.tl.vertices.x, q.tr.vertices.x),
                    mix(q.bl.vertices.y, q.br.vertices.y, q.tl.vertices.y, q.tr.vertices.y), 0);
  v.texCoords = {mix(q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u),
                 mix(q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v)};
  v.colors = colour;
  return v;
}

std::vector<Vec2> ProgressTimer::getShownTriangles() const {
  std::vector<Vec2> unit;
  if (m_type == Type::BAR) {
    Rect r = progressBarRect(m_percentage, m_midpoint, m_barChangeRate);
    if (r.size.width <= 0 || r.size.height <= 0) return {};
    Vec2 bl(r.getMinX(), r.getMinY()), br(r.getMaxX(), r.getMinY()), tl(r.getMinX(), r.getMaxY()),
        tr(r.getMaxX(), r.getMaxY());
    unit = {tl, bl, tr, tr, bl, br};
  } else {
    std::vector<Vec2> fan = progressRadialFan(m_percentage, m_midpoint, m_reverse);
    // A fan of n points yields n - 2 triangles, all sharing fan[0]. Writing i + 1 < size() avoids
    // subtracting from an unsigned size, which would wrap for the empty fan.
    for (size_t i = 1; i + 1 < fan.size(); ++i) unit.insert(unit.end(), {fan[0], fan[i], fan[i + 1]});
  }
  std::vector<Vec2> out;
  out.reserve(unit.size());
  for (const Vec2& u : unit) {
    V3F_C4B_T2F v = pointAt(u, Color4B());
    out.emplace_back(v.vertices.x, v.vertices.y);
  }
  return out;
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer || !m_sprite || m_percentage <= 0) return;
  Texture2D* texture = m_sprite->getTexture();
  const bool premultiply = texture ? texture->hasPremultipliedAlpha() : true;
  Color4B colour = vertexColour(Color4F(1, 1, 1, 1), m_displayedOpacity, m_displayedColor, premultiply);
  m_quads.clear();
  if (m_type == Type::BAR) {
    Rect r = progressBarRect(m_percentage, m_midpoint, m_barChangeRate);
    if (r.size.width <= 0 || r.size.height <= 0) return;
    V3F_C4B_T2F_Quad q;
    q.bl = pointAt(Vec2(r.getMinX(), r.getMinY()), colour);
    q.br = pointAt(Vec2(r.getMaxX(), r.getMinY()), colour);
    q.tl = pointAt(Vec2(r.getMinX(), r.getMaxY()), colour);
    q.tr = pointAt(Vec2(r.getMaxX(), r.getMaxY()), colour);
    m_quads.push_back(q);
  } else {
    std::vector<Vec2> fan = progressRadialFan(m_percentage, m_midpoint, m_reverse);
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
      V3F_C4B_T2F_Quad q;
      q.tl = pointAt(fan[0], colour);
      q.bl = pointAt(fan[i], colour);
      q.tr = pointAt(fan[i + 1], colour);
      q.br = q.tr;
      m_quads.push_back(q);
    }
  }
  if (m_quads.empty()) return;
  // The command keeps only the pointer to the quads, so it is taken after the last push_back,
  // which could move the storage. m_quads is a member so that it outlives this call.
  m_command.init(m_globalZOrder, texture, nullptr, m_sprite->getBlendFunc(), m_quads.data(), m_quads.size(), transform,
                 flags);
  m_command.setOwner(this);
  renderer->addCommand(&m_command);
}

}  // namespace engine
