/*
 * Builds frames around either a ready texture or a file name, and loads the named texture when it
 * is first asked for. The public factories check their input and hand over to make, which fills in
 * the fields.
 */
#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::make(Texture2D* texture, const std::string& textureFile, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize) {
  auto* frame = new SpriteFrame();
  frame->m_texture = texture;
  frame->m_textureFile = textureFile;
  frame->m_rect = rect;
  frame->m_rotated = rotated;
  frame->m_offset = offset;
  frame->m_originalSize = originalSize;
  // The pool now holds the creating reference, so a caller that keeps the frame must retain it.
  frame->autorelease();
  return frame;
}

// An untrimmed, upright frame: no offset, and the rect's size as the original size.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
  return texture ? make(texture, std::string(), rect, rotated, offset, originalSize) : nullptr;
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
  return create(textureFile, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
  // Only an empty name gives null; a missing file shows up later, in getTexture.
  return textureFile.empty() ? nullptr : make(nullptr, textureFile, rect, rotated, offset, originalSize);
}

Texture2D* SpriteFrame::getTexture() {
  // A failed load leaves m_texture null, so the next call tries again.
  if (!m_texture && !m_textureFile.empty()) m_texture = TextureCache::getInstance()->addImage(m_textureFile);
  return m_texture.get();
}

}  // namespace engine
