#pragma once
// A textured quad node.
//
// The sprite retains its texture, sprite frame and program state. Its quad
// is rebuilt when texture, rect, flips or colours change, and read by the
// renderer when the queued command executes.
//
// Colours: the vertex colour is the displayed colour with the displayed
// opacity. With a premultiplied texture (isOpacityModifyRGB true, the
// default for such textures) opacity also scales RGB, so the vertex colour is
// premultiplied like the texels and (ONE, ONE_MINUS_SRC_ALPHA) fades right.
// Default blend: (ONE, ONE_MINUS_SRC_ALPHA) for premultiplied textures,
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) otherwise; setting a texture resets it.
//
// Setting a texture, rect or frame on a live sprite keeps its children,
// position, anchor point, flips and colours.
#include <string>

#include "engine/GLProgramState.h"
#include "engine/Node.h"
#include "engine/RenderCommand.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/VertexTypes.h"

namespace engine {

class Sprite : public Node {
 public:
  // All autoreleased; null when the file, texture or frame is missing.
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);

  Sprite();
  ~Sprite() override;
  bool init() override;
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithFile(const std::string& file, const Rect& rect);
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& name);

  // ---- picture ----
  // The whole texture becomes the rect when the sprite had none.
  virtual void setTexture(Texture2D* texture);
  void setTexture(const std::string& file);
  Texture2D* getTexture() const { return m_texture.get(); }
  virtual void setTextureRect(const Rect& rect);
  virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return m_rect; }
  bool isTextureRectRotated() const { return m_rectRotated; }
  virtual void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(const std::string& name);
  // A new frame of what the sprite shows (autoreleased).
  SpriteFrame* getSpriteFrame() const;
  bool isFrameDisplayed(SpriteFrame* frame) const;
  // Where the quad's lower-left corner lies in the node (trimmed frames).
  const Vec2& getOffsetPosition() const { return m_offsetPosition; }

  // ---- look ----
  void setFlippedX(bool flipped) override;
  void setFlippedY(bool flipped) override;
  bool isFlippedX() const { return m_flippedX; }
  bool isFlippedY() const { return m_flippedY; }
  // Virtual: framework pictures that draw through an inner node pass it on.
  virtual void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }
  void setGLProgramState(GLProgramState* state) { m_programState = state; }
  // The sprite's state; made on the default sprite program when there is a
  // context and none was set; may be null without a context.
  GLProgramState* getGLProgramState();
  void setGLProgram(GLProgram* program);
  GLProgram* getGLProgram();

  void setOpacityModifyRGB(bool modify) override;
  bool isOpacityModifyRGB() const override { return m_opacityModifyRGB; }
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  void updateDisplayedColor(const Color3B& parentColor) override;

  const V3F_C4B_T2F_Quad& getQuad() const { return m_quad; }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 protected:
  void updateColor();
  void updateBlendFunc();
  void setVertexRect(const Rect& rect) { m_rect = rect; }
  void setTextureCoords(const Rect& rect);
  void updateQuadVertices();

  RefPtr<Texture2D> m_texture;
  RefPtr<GLProgramState> m_programState;
  Rect m_rect;
  bool m_rectRotated = false;
  Vec2 m_offsetPosition;
  Vec2 m_unflippedOffsetPositionFromCenter;
  bool m_flippedX = false, m_flippedY = false;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  bool m_opacityModifyRGB = true;
  V3F_C4B_T2F_Quad m_quad;
  QuadCommand m_command;
};

// Maps a sub-rectangle of a frame (in the frame's own pixels, y down from
// its top-left) to texture coordinates, honouring a rotated frame. Used by
// nodes that draw parts of a frame (nine-slice sprites).
void frameTexCoords(const Texture2D* texture, const Rect& frameRect, bool rotated, const Rect& part, Tex2F& tl,
                    Tex2F& bl, Tex2F& tr, Tex2F& br);

}  // namespace engine
