#pragma once
// A picture stretched to the node's content size with fixed corners.
//
// Cap insets are the centre rectangle of the picture, in its pixels from the
// top-left; the borders around it keep their size and only the centre (and
// the edges along their length) stretch. Zero insets take the middle third.
// With scale-9 off the whole picture is stretched to the content size.
// When the content size is smaller than the two borders, they shrink
// proportionally. The original size is the picture's (the frame's) size.
//
// Retains its texture and program state. Grey state draws the picture in
// grey ("position-texture-grey", made on first use).
#include <string>

#include "engine/GLProgramState.h"
#include "engine/Node.h"
#include "engine/RenderCommand.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/VertexTypes.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  enum class State { NORMAL, GRAY };

  static Scale9Sprite* create();
  static Scale9Sprite* create(const std::string& file);
  static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

  Scale9Sprite();
  bool init() override;
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithFile(const std::string& file, const Rect& rect);
  virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
  virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
  virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);

  // Keeps the content size when the sprite already had a picture.
  void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
  Texture2D* getTexture() const { return m_texture.get(); }

  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return m_capInsets; }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9Enabled; }
  const Size& getOriginalSize() const { return m_originalSize; }
  void setPreferredSize(const Size& size) { setContentSize(size); }
  const Size& getPreferredSize() const { return m_contentSize; }
  void setContentSize(const Size& size) override;

  void setState(State state);
  State getState() const { return m_state; }
  void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }
  void setGLProgramState(GLProgramState* state) { m_programState = state; }
  GLProgramState* getGLProgramState() const { return m_programState.get(); }

  bool isOpacityModifyRGB() const override { return m_texture && m_texture->hasPremultipliedAlpha(); }
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  void updateDisplayedColor(const Color3B& parentColor) override;

  const std::vector<V3F_C4B_T2F_Quad>& getQuads();
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 private:
  void rebuildQuads();

  RefPtr<Texture2D> m_texture;
  RefPtr<GLProgramState> m_programState;
  Rect m_frameRect;
  bool m_frameRotated = false;
  Size m_originalSize;
  Rect m_capInsets;
  bool m_scale9Enabled = true;
  State m_state = State::NORMAL;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  std::vector<V3F_C4B_T2F_Quad> m_quads;
  bool m_dirty = true;
  QuadCommand m_command;
};

}  // namespace engine
