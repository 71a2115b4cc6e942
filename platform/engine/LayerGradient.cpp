/*
 * Shades a layer by giving each corner of the inherited quad its own blend of two colours.
 * Initialisation and the setters only store the ends and the vector; the blending happens in
 * getSquareColors, which LayerColor's draw calls each time, so a changed end or vector shows at
 * the next draw.
 */
#include "engine/LayerGradient.h"

#include <cmath>

namespace engine {

LayerGradient* LayerGradient::create() { return createObject<LayerGradient>(); }

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
  return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
  return createObject<LayerGradient>(start, end, vector);
}

bool LayerGradient::init() { return initWithColor(Color4B::WHITE, Color4B::BLACK); }

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
  return initWithColor(start, end, Vec2(0, -1));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
  // The node's own colour stays white: it only tints, the ends are separate.
  if (!LayerColor::initWithColor(Color4B::WHITE)) return false;
  m_startColor = Color3B(start);
  m_endColor = Color3B(end);
  m_startOpacity = start.a;
  m_endOpacity = end.a;
  m_vector = vector;
  return true;
}

std::array<Color4F, 4> LayerGradient::getSquareColors() const {
  float tint[3] = {m_displayedColor.r / 255.0f, m_displayedColor.g / 255.0f, m_displayedColor.b / 255.0f};
  float fade = m_displayedOpacity / 255.0f;
  Color4F s(m_startColor, m_startOpacity / 255.0f), e(m_endColor, m_endOpacity / 255.0f);
  // A start weight of 1 gives the start colour and 0 the end colour, each multiplied by the
  // displayed tint and fade.
  auto mix = [&](float startWeight) {
    auto lerp = [startWeight](float a, float b) { return b + (a - b) * startWeight; };
    return Color4F(lerp(s.r, e.r) * tint[0], lerp(s.g, e.g) * tint[1], lerp(s.b, e.b) * tint[2], lerp(s.a, e.a) * fade);
  };
  float length = std::sqrt(m_vector.x * m_vector.x + m_vector.y * m_vector.y);
  // Returning here also keeps the division by length below from dividing by zero.
  if (length == 0) return {mix(1), mix(1), mix(1), mix(1)};

  // Corners of the quad as (-1|1, -1|1); the start weight falls linearly
  // along the direction, from 1 at the back corner to 0 at the front one.
  const float reach = std::sqrt(2.0f);
  Vec2 dir(m_vector.x / length, m_vector.y / length);
  // Stretches the direction so that the extreme corners project to exactly -reach and +reach. For
  // (0, -1) the spread is 1.414, so the top corners get weight 1 and the bottom ones 0;
  // uncompressed they get about 0.85 and 0.15.
  if (m_compressed) {
    float spread = reach / (std::fabs(dir.x) + std::fabs(dir.y));
    dir = Vec2(dir.x * spread, dir.y * spread);
  }
  const Vec2 corners[4] = {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)};
  std::array<Color4F, 4> out;
  for (int i = 0; i < 4; ++i) {
    float along = dir.x * corners[i].x + dir.y * corners[i].y;
    out[i] = mix((reach - along) / (2 * reach));
  }
  return out;
}

}  // namespace engine
