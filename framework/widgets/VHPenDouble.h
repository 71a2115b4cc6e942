#pragma once
// Two brushes that paint the same geometry: the drawing slots, the size and
// the draw step run on this pen and then on the second pen. While the
// canvas hands both their continuous-line renders (setPenRender), each
// brush paints into a texture of its own, and the canvas shows the second
// brush's texture over the first's. Colour, opacity, rotation and blend stay
// each brush's own.
//
// Ownership: the second pen is a child at z-order 1 and goes with the
// node's children. Engine thread only.
#include <string>

#include "framework/widgets/VHPen.h"

class VHPenDouble : public VHPen {
 public:
  // Autoreleased; null when either brush does not load.
  static VHPenDouble* create(const std::string& file, uint8_t opacity, const std::string& secondFile);

  VHPen* getSecondPen() const { return m_second; }
  // This pen's continuous-line render and the second pen's; null, null
  // takes them away.
  void setPenRender(engine::RenderTexture* first, engine::RenderTexture* second);

  void beginDrawContinuousLine() override;
  void endDrawContinuousLine() override;
  void drawLine(const engine::Vec2& from, const engine::Vec2& to) override;
  void drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                  const engine::Vec2& p3) override;
  void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c, const engine::Vec2& p2) override;
  void setPenSize(float scale) override;
  // The first brush's size.
  float getPenSize() const override;
  void setDrawStep(int step) override;
  bool isDoublePen() const override { return true; }
  // Both batches start again: the second pen's pool would grow otherwise.
  void resetBatchIndex() override;

 private:
  bool initDouble(const std::string& file, uint8_t opacity, const std::string& secondFile);

  VHPen* m_second = nullptr;
};
