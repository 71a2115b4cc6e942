#pragma once
// A layer shaded from a start colour to an end colour along a vector.
//
// The vector points from the start towards the end colour, in the layer's
// own space: the default (0, -1) puts the start colour at the top edge and
// the end colour at the bottom. A zero vector shades nothing (the start
// colour everywhere). With compressed interpolation (the default) the corner
// that lies furthest along the vector gets the end colour and the one
// furthest back the start colour, whatever the vector's direction; without
// it, diagonal corners do so only for a diagonal vector.
//
// The node's displayed colour and opacity (white and 255 unless set or
// cascaded) multiply both ends, so a cascading parent fades the whole layer.
#include "engine/LayerColor.h"

namespace engine {

class LayerGradient : public LayerColor {
 public:
  // Opaque white to opaque black, top to bottom.
  static LayerGradient* create();
  static LayerGradient* create(const Color4B& start, const Color4B& end);
  static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);
  bool init() override;
  virtual bool initWithColor(const Color4B& start, const Color4B& end);
  virtual bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);
  using LayerColor::init;
  using LayerColor::initWithColor;
  bool init(const Color4B& start, const Color4B& end, const Vec2& vector) { return initWithColor(start, end, vector); }

  void setStartColor(const Color3B& color) { m_startColor = color; }
  const Color3B& getStartColor() const { return m_startColor; }
  void setEndColor(const Color3B& color) { m_endColor = color; }
  const Color3B& getEndColor() const { return m_endColor; }
  void setStartOpacity(uint8_t opacity) { m_startOpacity = opacity; }
  uint8_t getStartOpacity() const { return m_startOpacity; }
  void setEndOpacity(uint8_t opacity) { m_endOpacity = opacity; }
  uint8_t getEndOpacity() const { return m_endOpacity; }
  void setVector(const Vec2& vector) { m_vector = vector; }
  const Vec2& getVector() const { return m_vector; }
  void setCompressedInterpolation(bool compressed) { m_compressed = compressed; }
  bool isCompressedInterpolation() const { return m_compressed; }

  std::array<Color4F, 4> getSquareColors() const override;

 private:
  Color3B m_startColor = Color3B::WHITE;
  Color3B m_endColor = Color3B::BLACK;
  uint8_t m_startOpacity = 255;
  uint8_t m_endOpacity = 255;
  Vec2 m_vector{0, -1};
  bool m_compressed = true;
};

}  // namespace engine
