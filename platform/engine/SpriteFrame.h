#pragma once
// A rectangle of a texture, as a sprite shows it: the rect in texture pixels,
// whether it is stored turned 90 degrees clockwise in the sheet, and, for
// frames trimmed of transparent borders, the untrimmed size and the offset of
// the rect's centre from the untrimmed centre (y up).
//
// The frame retains its texture; a frame made from a file name loads the
// texture through the TextureCache on first use.
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // Autoreleased; null when the texture is null.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize);
  static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
  static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);

  // Null when a file-named frame's texture cannot be loaded.
  Texture2D* getTexture();
  void setTexture(Texture2D* texture) { m_texture = texture; }
  const std::string& getTextureFilename() const { return m_textureFile; }
  const Rect& getRect() const { return m_rect; }
  const Rect& getRectInPixels() const { return m_rect; }
  void setRect(const Rect& rect) { m_rect = rect; }
  bool isRotated() const { return m_rotated; }
  void setRotated(bool rotated) { m_rotated = rotated; }
  const Vec2& getOffset() const { return m_offset; }
  const Vec2& getOffsetInPixels() const { return m_offset; }
  void setOffset(const Vec2& offset) { m_offset = offset; }
  const Size& getOriginalSize() const { return m_originalSize; }
  const Size& getOriginalSizeInPixels() const { return m_originalSize; }
  void setOriginalSize(const Size& size) { m_originalSize = size; }

 private:
  static SpriteFrame* make(Texture2D* texture, const std::string& textureFile, const Rect& rect, bool rotated,
                           const Vec2& offset, const Size& originalSize);

  RefPtr<Texture2D> m_texture;
  std::string m_textureFile;
  Rect m_rect;
  bool m_rotated = false;
  Vec2 m_offset;
  Size m_originalSize;
};

}  // namespace engine
