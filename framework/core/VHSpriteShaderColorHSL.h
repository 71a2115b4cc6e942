#pragma once
// A tint in HSL: the mask colour's hue, saturation scaled by the picture's
// and by the saturation scale, lightness scaled by the picture's and by the
// luminosity scale; the picture's alpha. Every fragment is tinted, the
// transparent ones too.
#include "engine/Color.h"
#include "framework/core/VHSpriteShader.h"

class VHSpriteShaderColorHSL : public VHSpriteShader {
 public:
  // Autoreleased; null when the picture or the shader fails (logged).
  static VHSpriteShaderColorHSL* create(const char* file);

  const char* getShaderFrag() override;
  const char* getShaderName() override { return "colorhsl"; }
  void onInitShaderEnded() override;
  void onDrawBindParameters(engine::GLProgramState* state) override;

  void setSaturationScale(float scale) { m_saturationScale = scale; }
  void setLuminosityScale(float scale) { m_luminosityScale = scale; }
  // Kept as 0 to 1 per channel.
  void setMaskColor(const engine::Color3B& colour);
  float getSaturationScale() const { return m_saturationScale; }
  float getLuminosityScale() const { return m_luminosityScale; }
  const engine::Vec3& getMaskColor() const { return m_maskColor; }

 protected:
  int m_saturationLocation = -1;
  int m_luminosityLocation = -1;
  int m_maskColorLocation = -1;
  float m_saturationScale = 1.0f;
  float m_luminosityScale = 1.0f;
  engine::Vec3 m_maskColor{0, 0, 0};
};
