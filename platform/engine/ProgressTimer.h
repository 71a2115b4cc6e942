#pragma once
// Shows part of a sprite: a bar that grows from a midpoint, or a radial
// wipe clockwise from twelve o'clock, by a percentage (0..100).
//
// The timer retains its sprite but does not make it a child; it draws the
// sprite's quad cut to the shape, so rotated and trimmed frames work. Its
// content size is the sprite's; its colour and opacity tint the sprite.
#include <vector>

#include "engine/Node.h"
#include "engine/RenderCommand.h"
#include "engine/Sprite.h"
#include "engine/VertexTypes.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  // Null for a null sprite.
  static ProgressTimer* create(Sprite* sprite);
  bool initWithSprite(Sprite* sprite);

  Type getType() const { return m_type; }
  void setType(Type type) { m_type = type; }
  float getPercentage() const { return m_percentage; }
  // Clamped to 0..100.
  void setPercentage(float percentage);
  // Bar: where it grows from; radial: the centre of the wipe. (0.5, 0.5)
  // by default.
  const Vec2& getMidpoint() const { return m_midpoint; }
  void setMidpoint(const Vec2& midpoint);
  // Bar: per axis, 1 lets the percentage change it, 0 keeps it whole.
  const Vec2& getBarChangeRate() const { return m_barChangeRate; }
  void setBarChangeRate(const Vec2& rate);
  bool isReverseDirection() const { return m_reverse; }
  void setReverseDirection(bool reverse) { m_reverse = reverse; }
  Sprite* getSprite() const { return m_sprite.get(); }
  void setSprite(Sprite* sprite);

  // The triangles (three corners each, node space) the timer shows now.
  std::vector<Vec2> getShownTriangles() const;

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 private:
  // The sprite's quad corner and texture coordinate at unit point u.
  V3F_C4B_T2F pointAt(const Vec2& u, const Color4B& colour) const;

  RefPtr<Sprite> m_sprite;
  Type m_type = Type::RADIAL;
  float m_percentage = 0;
  Vec2 m_midpoint = Vec2(0.5f, 0.5f);
  Vec2 m_barChangeRate = Vec2(1, 1);
  bool m_reverse = false;
  std::vector<V3F_C4B_T2F_Quad> m_quads;
  QuadCommand m_command;
};

}  // namespace engine
