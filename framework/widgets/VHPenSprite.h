#pragma once
// The brush image of a pen (VHPen.h) as a sprite that can draw itself at
// once, outside the renderer's queue.
//
// With the canvas's render-queue switch on (VHCanvas::isUseRenderQueueMode)
// its draw is the sprite's ordinary queued draw. With it off the sprite
// draws straight through GL when visited, into whatever framebuffer is bound
// (the render texture a pass at once has opened), with the projection on
// top of the renderer's stack. A brush made while the switch is off gets the
// program that applies the model-view-projection matrix; one made while it
// was on takes that program the first time it draws at once.
//
// Engine thread only.
#include <string>

#include "engine/Sprite.h"

class VHPenSprite : public engine::Sprite {
 public:
  // Autoreleased; null when the image does not load.
  static VHPenSprite* create(const std::string& file);
  // Autoreleased; null for a null texture.
  static VHPenSprite* createWithTexture(engine::Texture2D* texture);

  bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;
  using engine::Sprite::initWithTexture;

  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

 private:
  engine::GLProgram* mvpProgram();
  void drawAtOnce(engine::Renderer* renderer, const engine::Mat4& transform);

  engine::RefPtr<engine::GLProgram> m_mvpProgram;
};
