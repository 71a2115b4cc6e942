#pragma once
// A framework sprite drawn, with its children, under a GL blend equation of
// its own: add (the engine's), subtract or reverse subtract. The blend
// factors stay the sprite's own blend function.
//
// Around its visit the sprite queues two commands at its global z-order:
// the one before switches the renderer's equation, the one after puts back
// the equation that was in force before (so a sprite nested in another
// keeps the outer one for the rest of the outer's drawing). In add mode no
// equation is set at all. The commands are members; the renderer retains
// the sprite while they are queued. Engine thread only.
#include <cstdint>

#include "engine/RenderCommand.h"
#include "framework/core/VHSprite.h"

class VHSpriteBlendEquation : public VHSprite {
 public:
  enum BlendMode { kBlendAdd = 0, kBlendSubtract = 1, kBlendReverseSubtract = 2 };

  // Autoreleased; null when the picture cannot be loaded (logged).
  static VHSpriteBlendEquation* create(const char* file);

  VHSpriteBlendEquation();

  VHSpriteBlendEquation* setBlendGlFuncAdd();
  VHSpriteBlendEquation* setBlendGlFuncSubtract();
  VHSpriteBlendEquation* setBlendGlFuncReverseSutract();
  int getBlendMode() const { return m_blendMode; }

  void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

  // Run by the two commands while the renderer executes.
  virtual void onBeforeVisitScissor();
  virtual void onAfterVisitScissor();

 protected:
  int m_blendMode = kBlendAdd;
  engine::CustomCommand m_beforeVisitCommand;
  engine::CustomCommand m_afterVisitCommand;

 private:
  unsigned m_previousEquation;
  bool m_switched = false;
};
