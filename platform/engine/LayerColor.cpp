#include "engine/LayerColor.h"

#include "engine/Director.h"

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

}  // namespace engine
