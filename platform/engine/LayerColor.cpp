/*
 * Turns a node's colour, opacity and content size into one quad per draw. The init overloads
 * funnel into the sized initWithColor, which stores everything through the node's own setters, so
 * later colour or size changes need no extra work here. At draw time the corner positions and
 * corner colours are computed afresh, merged into the member quad and queued as one command.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return createObject<LayerColor>(); }
LayerColor* LayerColor::create(const Color4B& color) { return createObject<LayerColor>(color); }
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createObject<LayerColor>(color, width, height);
}

bool LayerColor::init() { return initWithColor(Color4B::TRANSPARENT_BLACK); }

bool LayerColor::initWithColor(const Color4B& color) {
  Size win = Director::getInstance()->getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  // Color3B has no alpha, so the alpha is stored separately as the node's opacity.
  setColor(Color3B(color));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, m_contentSize.height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(m_contentSize.width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

std::array<Vec2, 4> LayerColor::getSquareVertices() const {
  float w = m_contentSize.width, h = m_contentSize.height;
  return {Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h)};
}

std::array<Color4F, 4> LayerColor::getSquareColors() const {
  Color4F c(m_displayedColor, m_displayedOpacity / 255.0f);
  return {c, c, c, c};
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  // A zero or negative side queues nothing.
  if (!renderer || m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
  std::array<Vec2, 4> vertices = getSquareVertices();
  std::array<Color4F, 4> colours = getSquareColors();
  // This order must match both arrays, since index i picks position and colour together.
  // getSquareColors is virtual, so a subclass can shade the corners without its own draw.
  V3F_C4B_T2F* corners[4] = {&m_quad.bl, &m_quad.br, &m_quad.tl, &m_quad.tr};
  for (size_t i = 0; i < 4; ++i) {
    corners[i]->vertices = Vec3(vertices[i].x, vertices[i].y, 0);
    corners[i]->colors = Color4B(colours[i]);
    corners[i]->texCoords = Tex2F();
  }
  m_command.init(m_globalZOrder, nullptr, nullptr, m_blendFunc, &m_quad, 1, transform, flags);
  renderer->addCommand(&m_command);
}

}  // namespace engine
