#pragma once
// A layer filled with one colour: the whole window, or a given size.
//
// What the renderer draws is a quad of the content size with one colour per
// corner, both in the same corner order: bottom-left, bottom-right, top-left,
// top-right (a triangle strip). The corner colours are the displayed colour
// and opacity (own values times the parent's when the parent cascades), read
// at draw time, so a cascading parent's fade shows at once. Not premultiplied:
// the default blend function is ALPHA_NON_PREMULTIPLIED.
#include <array>

#include "engine/Color.h"
#include "engine/Layer.h"
#include "engine/RenderCommand.h"
#include "engine/VertexTypes.h"

namespace engine {

class LayerColor : public Layer {
 public:
  // Transparent black, the window's size.
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override;
  virtual bool initWithColor(const Color4B& color);
  virtual bool initWithColor(const Color4B& color, float width, float height);
  using Layer::init;
  bool init(const Color4B& color) { return initWithColor(color); }
  bool init(const Color4B& color, float width, float height) { return initWithColor(color, width, height); }

  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);

  const BlendFunc& getBlendFunc() const { return m_blendFunc; }
  void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }

  // The quad, in the node's own space.
  std::array<Vec2, 4> getSquareVertices() const;
  virtual std::array<Color4F, 4> getSquareColors() const;

  // Queues the quad, untextured (the renderer's white texture), with the
  // renderer's default program and the layer's blend function.
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 protected:
  BlendFunc m_blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;

 private:
  // Read when the renderer executes the command, so they live in the layer.
  V3F_C4B_T2F_Quad m_quad;
  QuadCommand m_command;
};

}  // namespace engine
