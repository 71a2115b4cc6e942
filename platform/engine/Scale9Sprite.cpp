/*
 * Cuts a texture region into up to nine coloured quads and queues them as one quad command. The
 * init overloads that name a picture end in initWithSpriteFrame(), which hands the frame to
 * setSpriteFrame(). Changes to size, insets, frame, colour or opacity only set m_dirty; getQuads()
 * rebuilds on the next request, and draw() goes through it. Blend function and program state are
 * not part of the quads, so changing them needs no rebuild.
 */
#include "engine/Scale9Sprite.h"

#include <algorithm>

#include "android/log.h"
#include "engine/GLContext.h"
#include "engine/GLProgramCache.h"
#include "engine/InitCreate.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
const char* kTag = "engine";
const char* kGreyProgram = "position-texture-grey";

// Shared through the program cache under one name, so the shader is built once. A failed build is
// not cached and is tried again on the next call. The grey value is multiplied by the vertex
// colour, so tint and opacity still apply: an opaque pure red texel becomes 0.299 grey before
// tinting.
GLProgram* greyProgram() {
  auto* cache = GLProgramCache::getInstance();
  if (GLProgram* p = cache->getGLProgram(kGreyProgram)) return p;
  static const char* fragment =
      "varying lowp vec4 v_colour;\n"
      "varying mediump vec2 v_texCoord;\n"
      "void main() {\n"
      "  vec4 c = texture2D(u_texture, v_texCoord);\n"
      "  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
      "  gl_FragColor = v_colour * vec4(grey, grey, grey, c.a);\n"
      "}\n";
  GLProgram* p = GLProgram::createWithByteArrays(GLProgramCache::kPositionTextureColourVertex, fragment);
  if (p) cache->addGLProgram(p, kGreyProgram);
  return p;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create() {
  return createInitialised<Scale9Sprite>([](Scale9Sprite* s) { return s->init(); });
}
Scale9Sprite* Scale9Sprite::create(const std::string& file) {
  return createInitialised<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file); });
}
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
  return createInitialised<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  return createInitialised<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  return createInitialised<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite::Scale9Sprite() { m_command.setOwner(this); }

bool Scale9Sprite::init() {
  if (!Node::init()) return false;
  m_anchorPoint = Vec2(0.5f, 0.5f);
  // m_anchorPoint was written directly, so the transform has to be marked by hand.
  markTransformDirty();
  return true;
}

bool Scale9Sprite::initWithFile(const std::string& file) { return initWithFile(file, Rect::ZERO, Rect::ZERO); }

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect) {
  return initWithFile(file, rect, Rect::ZERO);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
  Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
  if (!texture) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Scale9Sprite: no picture '%s'", file.c_str());
    return false;
  }
  // A rect without width stands for the whole picture; the shorter overloads pass Rect::ZERO to
  // ask for that.
  Rect r = rect.size.width > 0
               ? rect
               : Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
  return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, r), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame || !frame->getTexture()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Scale9Sprite: no sprite frame");
    return false;
  }
  if (!init()) return false;
  // With the size at zero, setSpriteFrame() sees no earlier picture and takes the frame's size,
  // even when the sprite is initialised a second time.
  m_contentSize = Size::ZERO;
  markTransformDirty();
  setSpriteFrame(frame, capInsets);
  return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

// A null frame or one without a texture leaves the current picture in place.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame || !frame->getTexture()) return;
  // Has to be read before m_texture is replaced. A sprite stretched to 200x50 keeps that size when
  // it gets a 30x30 frame; one without a picture becomes 30x30.
  bool hadPicture = m_texture && m_contentSize.width > 0 && m_contentSize.height > 0;
  m_texture = frame->getTexture();
  m_frameRect = frame->getRect();
  m_frameRotated = frame->isRotated();
  m_originalSize = frame->getRect().size;
  m_capInsets = capInsets;
  // Follows the new texture's alpha and replaces any blend function set earlier, so a custom one
  // must be set after the frame.
  m_blendFunc =
      m_texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
  if (!hadPicture) Node::setContentSize(m_originalSize);
  m_dirty = true;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
  m_capInsets = insets;
  m_dirty = true;
}

void Scale9Sprite::setScale9Enabled(bool enabled) {
  m_scale9Enabled = enabled;
  m_dirty = true;
}

void Scale9Sprite::setContentSize(const Size& size) {
  Node::setContentSize(size);
  m_dirty = true;
}

// Either state replaces a program state set through setGLProgramState(). If the grey program
// cannot be made, the previous program state stays although m_state says GRAY.
void Scale9Sprite::setState(State state) {
  m_state = state;
  if (state == State::GRAY) {
    if (GLProgram* p = greyProgram()) m_programState = GLProgramState::create(p);
  } else {
    m_programState = nullptr;
  }
}

void Scale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  // Colour and opacity are written into the vertices, so a change needs new quads.
  m_dirty = true;
}

void Scale9Sprite::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  m_dirty = true;
}

// The reference is to the member itself: its contents change at the first call after something
// marked the sprite dirty.
const std::vector<V3F_C4B_T2F_Quad>& Scale9Sprite::getQuads() {
  if (m_dirty) rebuildQuads();
  return m_quads;
}

void Scale9Sprite::rebuildQuads() {
  m_dirty = false;
  m_quads.clear();
  if (!m_texture || m_originalSize.width <= 0 || m_originalSize.height <= 0) return;
  Color4B colour(m_displayedColor, m_displayedOpacity);
  // For premultiplied textures the tint must be premultiplied too: red 200 at opacity 128 becomes
  // 200 * 128 / 255 = 100.
  if (isOpacityModifyRGB()) {
    colour.r = static_cast<uint8_t>(colour.r * m_displayedOpacity / 255);
    colour.g = static_cast<uint8_t>(colour.g * m_displayedOpacity / 255);
    colour.b = static_cast<uint8_t>(colour.b * m_displayedOpacity / 255);
  }
  const Size& o = m_originalSize;
  const Size& c = m_contentSize;
  // Picture slices (frame pixels, from the top-left) and node slices (y up).
  float px[4], py[4], nx[4], ny[4];
  // Four cut lines per axis bound three slices. A 30x30 picture with insets (10, 10, 10, 10) on a
  // 100x20 node gives px 0, 10, 20, 30 and nx 0, 10, 90, 100. ny is 20, 10, 10, 0, so the middle
  // row has no height and six quads remain.
  if (m_scale9Enabled) {
    Rect in = m_capInsets;
    if (in.size.width <= 0 || in.size.height <= 0) in = Rect(o.width / 3, o.height / 3, o.width / 3, o.height / 3);
    // The clamps keep insets that reach outside the picture from producing cuts beyond its edges.
    float left = std::clamp(in.getMinX(), 0.0f, o.width), right = std::clamp(o.width - in.getMaxX(), 0.0f, o.width);
    float top = std::clamp(in.getMinY(), 0.0f, o.height);
    float bottom = std::clamp(o.height - in.getMaxY(), 0.0f, o.height);
    px[0] = 0, px[1] = left, px[2] = o.width - right, px[3] = o.width;
    py[0] = 0, py[1] = top, py[2] = o.height - bottom, py[3] = o.height;
    // Borders of 10 + 10 on a width of 10 give sx = 0.5 and nx 0, 5, 5, 10: the borders meet and
    // the centre column vanishes. The test against 0 avoids dividing by zero when the content size
    // is negative.
    float sx = (left + right > c.width && left + right > 0) ? c.width / (left + right) : 1.0f;
    float sy = (top + bottom > c.height && top + bottom > 0) ? c.height / (top + bottom) : 1.0f;
    nx[0] = 0, nx[1] = left * sx, nx[2] = c.width - right * sx, nx[3] = c.width;
    ny[0] = c.height, ny[1] = c.height - top * sy, ny[2] = bottom * sy, ny[3] = 0;
  } else {
    // The outer slices collapse to nothing, so the loop below emits just the middle one, covering
    // the whole picture.
    px[0] = px[1] = 0, px[2] = px[3] = o.width;
    py[0] = py[1] = 0, py[2] = py[3] = o.height;
    nx[0] = nx[1] = 0, nx[2] = nx[3] = c.width;
    ny[0] = ny[1] = c.height, ny[2] = ny[3] = 0;
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Skips empty slices. The ny test is reversed because row 0 is the top and y falls from row
      // to row.
      if (px[col + 1] <= px[col] || py[row + 1] <= py[row] || nx[col + 1] <= nx[col] || ny[row] <= ny[row + 1])
        continue;
      V3F_C4B_T2F_Quad q;
      Rect part(px[col], py[row], px[col + 1] - px[col], py[row + 1] - py[row]);
      // The corners are passed in the order tl, bl, tr, br, unlike the vertex assignments below;
      // swapping them would twist the picture.
      frameTexCoords(m_texture.get(), m_frameRect, m_frameRotated, part, q.tl.texCoords, q.bl.texCoords, q.tr.texCoords,
                     q.br.texCoords);
      q.tl.vertices = Vec3(nx[col], ny[row], 0);
      q.tr.vertices = Vec3(nx[col + 1], ny[row], 0);
      q.bl.vertices = Vec3(nx[col], ny[row + 1], 0);
      q.br.vertices = Vec3(nx[col + 1], ny[row + 1], 0);
      q.tl.colors = q.tr.colors = q.bl.colors = q.br.colors = colour;
      m_quads.push_back(q);
    }
  }
}

// The sprite has a single command, refilled on every draw, and it must stay alive until the
// renderer has run it. Without quads nothing is queued.
void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer) return;
  const auto& quads = getQuads();
  if (quads.empty()) return;
  m_command.init(m_globalZOrder, m_texture.get(), m_programState.get(), m_blendFunc, quads.data(), quads.size(),
                 transform, flags);
  renderer->addCommand(&m_command);
}

}  // namespace engine
