/*
 * Turns a region of a texture into one coloured quad and queues it for the renderer. The init
 * functions that succeed end in the three-argument initWithTexture, which resets the sprite, sets
 * the texture and then the rect. The four vertices combine three inputs: positions from content
 * size, rect and trim offset, texture coordinates from rect, rotation and flips, and colours from
 * the displayed colour and opacity. A setter must refresh the parts that depend on what it
 * changed, because draw only passes the finished quad on.
 */
#include "engine/Sprite.h"

#include <algorithm>

#include "android/log.h"
#include "engine/GLContext.h"
#include "engine/GLProgramCache.h"
#include "engine/InitCreate.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
const char* kTag = "engine";

Rect wholeTexture(const Texture2D* t) {
  return t ? Rect(0, 0, static_cast<float>(t->getPixelsWide()), static_cast<float>(t->getPixelsHigh())) : Rect::ZERO;
}
}  // namespace

// Each corner of part is carried into the stored region and divided by the texture size. Example
// in a 100x100 texture: a rotated frame at (10, 20) of display size 30x40 fills 40x30 stored
// pixels. Its display top-left (0, 0) maps to pixel (50, 20), so tl is (0.5, 0.2); its
// bottom-right (30, 40) maps to (10, 50), so br is (0.1, 0.5).
void frameTexCoords(const Texture2D* texture, const Rect& frame, bool rotated, const Rect& part, Tex2F& tl, Tex2F& bl,
                    Tex2F& tr, Tex2F& br) {
  float aw = texture ? static_cast<float>(texture->getPixelsWide()) : 1.0f;
  float ah = texture ? static_cast<float>(texture->getPixelsHigh()) : 1.0f;
  // Keeps the division in map defined for a texture that reports no size.
  if (aw <= 0) aw = 1;
  if (ah <= 0) ah = 1;
  // A rotated frame is stored turned 90 degrees clockwise: its display
  // top-left lies at the stored region's top-right.
  auto map = [&](float dx, float dy) {
    // frame.size is the upright display size, so for a rotated frame the stored width is
    // size.height. Moving down the display moves left in the texture, and moving right moves down.
    float tx = rotated ? frame.origin.x + frame.size.height - dy : frame.origin.x + dx;
    float ty = rotated ? frame.origin.y + dx : frame.origin.y + dy;
    return Tex2F{tx / aw, ty / ah};
  };
  // part has y down, so its smallest y belongs to the top corners.
  float x0 = part.getMinX(), x1 = part.getMaxX(), y0 = part.getMinY(), y1 = part.getMaxY();
  tl = map(x0, y0);
  tr = map(x1, y0);
  bl = map(x0, y1);
  br = map(x1, y1);
}

Sprite* Sprite::create() {
  return createInitialised<Sprite>([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& file) {
  return createInitialised<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return createInitialised<Sprite>([&](Sprite* s) { return s->initWithFile(file, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return createInitialised<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  return createInitialised<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createInitialised<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createInitialised<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() { m_command.setOwner(this); }
Sprite::~Sprite() = default;

// Succeeds without a picture: the zero rect makes draw return early, and the first texture set
// later supplies its whole area as the rect.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithFile(const std::string& file) {
  if (file.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Sprite: empty file name");
    return false;
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (!texture) return false;
  return initWithTexture(texture, wholeTexture(texture), false);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
  Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
  if (!texture) {
    if (file.empty()) __android_log_print(ANDROID_LOG_WARN, kTag, "Sprite: empty file name");
    return false;
  }
  return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
  if (!texture) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Sprite: no texture");
    return false;
  }
  return initWithTexture(texture, wholeTexture(texture), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

// The texture goes in before the rect because texture coordinates are divided by the texture's
// size. Flips and trim offset are cleared before both, since the quad calculations read them.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!Node::init()) return false;
  m_anchorPoint = Vec2(0.5f, 0.5f);
  // The anchor is written straight to the field, so the transform has to be marked by hand.
  markTransformDirty();
  m_flippedX = m_flippedY = false;
  m_offsetPosition = Vec2::ZERO;
  m_unflippedOffsetPositionFromCenter = Vec2::ZERO;
  m_quad = V3F_C4B_T2F_Quad();
  m_texture = nullptr;
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !frame->getTexture()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Sprite: no sprite frame");
    return false;
  }
  // The first call takes the trimmed rect as the content size; setSpriteFrame then puts in the
  // trim offset and the untrimmed size.
  if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Sprite: no sprite frame named '%s'", name.c_str());
    return false;
  }
  return initWithSpriteFrame(frame);
}

// ---- picture -----------------------------------------------------------------

void Sprite::setTexture(Texture2D* texture) {
  if (m_texture.get() != texture) m_texture = texture;
  // Both sides must be zero for the whole texture to be taken. A rect chosen earlier survives a
  // change of texture.
  if (texture && m_rect.size.width == 0 && m_rect.size.height == 0) {
    setTextureRect(wholeTexture(texture));
  }
  updateBlendFunc();
  // The same rect gives other coordinates in a texture of another size: 64 pixels are 0.5 of a
  // 128-pixel width but 0.25 of 256.
  setTextureCoords(m_rect);
}

void Sprite::setTexture(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  // A failed load leaves the present texture in place.
  if (texture) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The rotation flag must be stored before setTextureCoords reads it, and content size and rect
// before updateQuadVertices centres one in the other.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  m_rectRotated = rotated;
  setContentSize(untrimmedSize);
  setVertexRect(rect);
  setTextureCoords(rect);
  updateQuadVertices();
}

// Centres the trimmed rect in the content size, then shifts it by the trim offset. Example:
// content 100x80, rect 60x40 and offset (5, -10) give a lower-left corner of (5 + 20, -10 + 20) =
// (25, 10) and an upper-right of (85, 50). Flipped in x, the left edge is -5 + 20 = 15, the mirror
// image of the 15 units that were free on the right.
void Sprite::updateQuadVertices() {
  Vec2 relative = m_unflippedOffsetPositionFromCenter;
  if (m_flippedX) relative.x = -relative.x;
  if (m_flippedY) relative.y = -relative.y;
  m_offsetPosition.x = relative.x + (m_contentSize.width - m_rect.size.width) / 2;
  m_offsetPosition.y = relative.y + (m_contentSize.height - m_rect.size.height) / 2;
  float x1 = m_offsetPosition.x, y1 = m_offsetPosition.y;
  float x2 = x1 + m_rect.size.width, y2 = y1 + m_rect.size.height;
  m_quad.bl.vertices = Vec3(x1, y1, 0);
  m_quad.br.vertices = Vec3(x2, y1, 0);
  m_quad.tl.vertices = Vec3(x1, y2, 0);
  m_quad.tr.vertices = Vec3(x2, y2, 0);
  updateColor();
}

void Sprite::setTextureCoords(const Rect& rect) {
  Rect part(0, 0, rect.size.width, rect.size.height);
  frameTexCoords(m_texture.get(), rect, m_rectRotated, part, m_quad.tl.texCoords, m_quad.bl.texCoords,
                 m_quad.tr.texCoords, m_quad.br.texCoords);
  // Flips exchange texture coordinates between display corners and leave the vertex positions
  // alone, so they work alike for rotated frames. Both flips together turn the picture by 180
  // degrees.
  if (m_flippedX) {
    std::swap(m_quad.tl.texCoords, m_quad.tr.texCoords);
    std::swap(m_quad.bl.texCoords, m_quad.br.texCoords);
  }
  if (m_flippedY) {
    std::swap(m_quad.tl.texCoords, m_quad.bl.texCoords);
    std::swap(m_quad.tr.texCoords, m_quad.br.texCoords);
  }
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Stored first because setTextureRect below places the quad with it.
  m_unflippedOffsetPositionFromCenter = frame->getOffset();
  Texture2D* texture = frame->getTexture();
  if (texture && texture != m_texture.get()) setTexture(texture);
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Sprite: no sprite frame named '%s'", name.c_str());
    return;
  }
  setSpriteFrame(frame);
}

// Null while the sprite has no texture. The content size serves as the untrimmed size.
SpriteFrame* Sprite::getSpriteFrame() const {
  return SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated, m_unflippedOffsetPositionFromCenter,
                                        m_contentSize);
}

// Offset, rotation and untrimmed size are not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

// ---- look ----------------------------------------------------------------------

void Sprite::setFlippedX(bool flipped) {
  if (m_flippedX == flipped) return;
  m_flippedX = flipped;
  // The rotation and content size are passed along because the one-argument overload would reset
  // them and lose a trimmed or rotated frame.
  setTextureRect(m_rect, m_rectRotated, m_contentSize);
}

void Sprite::setFlippedY(bool flipped) {
  if (m_flippedY == flipped) return;
  m_flippedY = flipped;
  setTextureRect(m_rect, m_rectRotated, m_contentSize);
}

GLProgramState* Sprite::getGLProgramState() {
  // Without a current context nothing is stored, so a later call tries again.
  if (!m_programState && GLContext::isCurrent()) {
    m_programState = GLProgramState::getOrCreateWithGLProgramName(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
  }
  return m_programState.get();
}

void Sprite::setGLProgram(GLProgram* program) {
  if (!program) return;
  m_programState = GLProgramState::create(program);
}

GLProgram* Sprite::getGLProgram() {
  GLProgramState* state = getGLProgramState();
  return state ? state->getGLProgram() : nullptr;
}

void Sprite::updateBlendFunc() {
  bool premultiplied = m_texture && m_texture->hasPremultipliedAlpha();
  m_blendFunc = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
  m_opacityModifyRGB = premultiplied;
  // The vertex colour depends on m_opacityModifyRGB and must follow it.
  updateColor();
}

// Example with RGB scaling on: colour (200, 100, 50) at opacity 128 becomes (100, 50, 25, 128), as
// the integer division rounds down. With it off, RGB stays (200, 100, 50).
void Sprite::updateColor() {
  Color4B c(m_displayedColor, m_displayedOpacity);
  if (m_opacityModifyRGB) {
    c.r = static_cast<uint8_t>(c.r * m_displayedOpacity / 255);
    c.g = static_cast<uint8_t>(c.g * m_displayedOpacity / 255);
    c.b = static_cast<uint8_t>(c.b * m_displayedOpacity / 255);
  }
  m_quad.bl.colors = m_quad.br.colors = m_quad.tl.colors = m_quad.tr.colors = c;
}

// Holds until the next setTexture, where updateBlendFunc derives the flag from the texture again.
void Sprite::setOpacityModifyRGB(bool modify) {
  m_opacityModifyRGB = modify;
  updateColor();
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The base class goes first, since updateColor reads the displayed opacity.
  Node::updateDisplayedOpacity(parentOpacity);
  updateColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  updateColor();
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
  // The command receives the quad's address, so m_quad has to stay in place until the command has
  // run.
  m_command.init(m_globalZOrder, m_texture.get(), getGLProgramState(), m_blendFunc, &m_quad, 1, transform, flags);
  renderer->addCommand(&m_command);
}

}  // namespace engine
