/*
 * Creates picture sprites and moves them between the placeholder and their real picture. The
 * remembered name says what to load, m_frameMode whether it names a sprite frame or a file, and
 * m_loaded whether there is anything left to do. Immediate and background file loads both end in
 * asyncLoadCallback, which swaps the texture and keeps the look. Each new picture request raises a
 * counter, which is how a late background load finds out that it has been overtaken. The disabled
 * look is built on the same path, by loading a changed file name.
 */
#include "framework/core/VHSprite.h"

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/InitCreate.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::Texture2D;

namespace {
const char* orEmpty(const char* text) { return text ? text : ""; }
}  // namespace

// ---- creating ----

VHSprite* VHSprite::create() {
  return engine::createInitialised<VHSprite>([](VHSprite* s) { return s->init(); });
}

VHSprite* VHSprite::create(const char* file, bool premultiplied) {
  return engine::createInitialised<VHSprite>([&](VHSprite* s) { return s->initWithFile(file, premultiplied); });
}

VHSprite* VHSprite::spriteWithFile(const char* file) { return create(file, true); }

VHSprite* VHSprite::spriteWithoutLoad(const char* file) {
  return engine::createInitialised<VHSprite>([&](VHSprite* s) {
    if (!s->init()) return false;
    // The placeholder step leaves the remembered name alone and marks the sprite not loaded, so a
    // later loadSpriteTexture(bool) does not return early but loads the name stored next.
    s->loadLazySpriteTexture();
    if (file) s->m_spriteFileName = file;
    return true;
  });
}

VHSprite* VHSprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  return engine::createInitialised<VHSprite>([&](VHSprite* s) { return s->initWithSpriteFrame(frame); });
}

VHSprite* VHSprite::createWithSpriteFrameName(const char* name) {
  SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(orEmpty(name));
  if (!frame) {
    vhlog::warn("VHSprite: no sprite frame named '%s'", orEmpty(name));
    return nullptr;
  }
  VHSprite* sprite = createWithSpriteFrame(frame);
  if (sprite) sprite->m_spriteFileName = name;
  return sprite;
}

VHSprite* VHSprite::createWithSpriteFrame() {
  VHSprite* sprite = create();
  // m_loaded keeps its default of true, so loadSpriteTexture(bool) does nothing on this sprite
  // until it is unloaded or the overload that takes a name clears the flag.
  if (sprite) sprite->m_frameMode = true;
  return sprite;
}

VHSprite* VHSprite::createWithTexture(Texture2D* texture, const char* name) {
  VHSprite* sprite = engine::createInitialised<VHSprite>([&](VHSprite* s) { return s->initWithTexture(texture); });
  if (sprite && name) sprite->m_spriteFileName = name;
  return sprite;
}

VHSprite::VHSprite() = default;

VHSprite::~VHSprite() = default;

// ---- initialisers ----

bool VHSprite::initWithFile(const char* file, bool premultiplied) {
  m_loaded = true;
  m_spriteFileName = orEmpty(file);
  // Makes a background load still under way out of date, so that its late texture cannot replace
  // this picture.
  newPictureRequest();
  return withPremultiplied(premultiplied, [&] { return engine::Sprite::initWithFile(m_spriteFileName); });
}

bool VHSprite::initWithFile(const char* file, const Rect& rect, bool premultiplied) {
  m_loaded = true;
  m_spriteFileName = orEmpty(file);
  newPictureRequest();
  return withPremultiplied(premultiplied, [&] { return engine::Sprite::initWithFile(m_spriteFileName, rect); });
}

bool VHSprite::initWithSpriteFrameName(const char* name) {
  m_spriteFileName = orEmpty(name);
  return initWithSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(m_spriteFileName));
}

bool VHSprite::initWithSpriteFrame(SpriteFrame* frame) {
  m_loaded = true;
  // From here on loadSpriteTexture takes the remembered name as the name of a sprite frame, not of
  // a file.
  m_frameMode = true;
  newPictureRequest();
  return engine::Sprite::initWithSpriteFrame(frame);
}

// ---- loading ----

VHSprite::Look VHSprite::keepLook() const {
  return Look{getAnchorPoint(), getOpacity(), getColor(), isFlippedX(), isFlippedY()};
}

void VHSprite::restoreLook(const Look& look) {
  setAnchorPoint(look.anchor);
  setOpacity(look.opacity);
  setColor(look.color);
  setFlippedX(look.flippedX);
  setFlippedY(look.flippedY);
}

// Shared end of immediate and background loads. A null texture skips the swap, but the reference
// is still dropped when asked for, so the retain of a background load stays balanced.
void VHSprite::asyncLoadCallback(Texture2D* texture, bool dropReference) {
  if (texture) {
    Look look = keepLook();
    initWithTexture(texture);
    restoreLook(look);
  }
  // Must stay the last step: this may be the final reference, and no member may be touched once
  // the sprite is destroyed.
  if (dropReference) release();
}

void VHSprite::asyncLoadFailCallback() { release(); }

void VHSprite::loadLazySpriteTexture() {
  newPictureRequest();
  // The qualified call goes past this class's own initialisers, which would store the placeholder
  // as the remembered name and mark the sprite loaded.
  if (!engine::Sprite::initWithFile(kPlaceholderFile)) {
    // No placeholder in the resources: an empty picture stands in.
    Look look = keepLook();
    initWithTexture(nullptr, Rect::ZERO, false);
    restoreLook(look);
  }
  m_loaded = false;
}

void VHSprite::loadSpriteTexture(bool async) {
  if (m_loaded) return;
  // Frames come from the sprite-frame cache, so this branch finishes at once even when a
  // background load was asked for.
  if (m_frameMode) {
    Look look = keepLook();
    // The argument points into m_spriteFileName, which the initialiser assigns to itself;
    // std::string handles assignment from its own buffer.
    initWithSpriteFrameName(m_spriteFileName.c_str());
    restoreLook(look);
    m_loaded = true;
    return;
  }
  uint64_t request = newPictureRequest();
  // Stays true even if the load fails, so calling loadSpriteTexture(bool) again does not retry. A
  // retry needs an unload first, or the overload that takes a name.
  m_loaded = true;
  if (async) {
    // Lives until the load reports; a report for an older request than the
    // newest only lets go.
    retain();
    engine::TextureCache::getInstance()->addImageAsync(
        m_spriteFileName,
        [this, request](Texture2D* texture) {
          // Suppose file A loads as request 5 and file B is then asked for as request 6. When A
          // reports, 5 is not 6, so its texture is ignored and only the reference taken for A is
          // released; B's report matches and is shown.
          if (request == m_pictureRequest)
            asyncLoadCallback(texture, true);
          else
            release();
        },
        [this] { asyncLoadFailCallback(); });
    return;
  }
  // No reference was taken on this path, so none is dropped. A null from the cache leaves the
  // present picture in place.
  asyncLoadCallback(engine::TextureCache::getInstance()->addImage(m_spriteFileName), false);
}

void VHSprite::loadSpriteTexture(const char* file, bool async, bool premultiplied) {
  m_spriteFileName = orEmpty(file);
  // Without this the call below would return at once on a sprite that is already loaded, and the
  // new name would be stored but not shown.
  m_loaded = false;
  if (async) {
    loadSpriteTexture(true);
    return;
  }
  withPremultiplied(premultiplied, [this] {
    loadSpriteTexture(false);
    return true;
  });
}

void VHSprite::loadSpriteTextureAddSuffix(const char* marker, const char* suffix, bool async) {
  if (!marker) return;
  // The suffix replaces the whole remembered name here, so the old name cannot be worked out from
  // it afterwards; the way back depends on the mixin's normal file name.
  if (marker[0] == '|') {
    loadSpriteTexture(suffix, async, true);
    return;
  }
  if (m_spriteFileName.empty()) return;
  std::string name = VHUtils::addFileSuffix(m_spriteFileName.c_str(), marker, suffix);
  // An equal name is skipped because the overload that takes a name clears m_loaded and would load
  // the same picture again.
  if (name != m_spriteFileName) loadSpriteTexture(name.c_str(), async, true);
}

void VHSprite::loadSpriteTextureRemoveSuffix(const char* marker, bool async) {
  if (!marker) return;
  if (marker[0] == '|') {
    if (getNormalFileName().empty()) {
      vhlog::warn("VHSprite: no normal file name to go back to");
      return;
    }
    // Held in a local string so that the pointer passed on stays valid for the whole call.
    std::string normal = getNormalFileName();
    loadSpriteTexture(normal.c_str(), async, true);
    return;
  }
  if (m_spriteFileName.empty()) return;
  std::string name = VHUtils::removeFileSuffix(m_spriteFileName.c_str(), marker);
  if (name != m_spriteFileName) loadSpriteTexture(name.c_str(), async, true);
}

void VHSprite::unloadSpriteTexture() {
  if (!m_loaded) return;
  engine::Vec2 anchor = getAnchorPoint();
  // Also takes a new request number, so a background load still running cannot bring the picture
  // back. The remembered name is kept, and loadSpriteTexture(bool) can load it again.
  loadLazySpriteTexture();
  setAnchorPoint(anchor);
}

// ---- geometry ----

Size VHSprite::getContentScaleSize() {
  const Size& size = getContentSize();
  return Size(size.width * getScaleX(), size.height * getScaleX());
}

Rect VHSprite::getContentRectInWorld() {
  return getContentRectInNode().applyTransform(getNodeToWorldAffineTransform());
}

Rect VHSprite::getContentRectInNode() { return Rect(engine::Vec2(), getContentSize()); }

// ---- enabled look ----

void VHSprite::setEnabled(bool enabled, bool recursive) {
  VHBase::setEnabled(enabled, recursive);
  const std::string& marker = getDisabledMarker();
  if (marker.empty()) return;
  if (enabled)
    loadSpriteTextureRemoveSuffix(marker.c_str(), false);
  else
    loadSpriteTextureAddSuffix(marker.c_str(), getDisabledSuffix().c_str(), false);
}

// ---- copying ----

VHBase* VHSprite::clone(bool withBehaviour, bool withPlainChildren) {
  VHSprite* copy = create();
  if (!copy) return nullptr;
  if (getTexture()) {
    // The part of the texture this sprite shows: a sprite cut from a sheet
    // copies its frame, not the whole sheet.
    copy->engine::Sprite::initWithSpriteFrame(getSpriteFrame());
  }
  // Name and flags are copied along with the picture, so the clone of an unloaded sprite shows the
  // placeholder too and can still load its real picture later.
  copy->m_spriteFileName = m_spriteFileName;
  copy->m_frameMode = m_frameMode;
  copy->m_loaded = m_loaded;
  copyProperties(this, copy, withBehaviour);
  copy->setOpacity(getOpacity());
  copy->setColor(getColor());
  copy->setBlendFunc(getBlendFunc());
  copy->setFlippedX(isFlippedX());
  copy->setFlippedY(isFlippedY());
  // Checked on the source first, so the copy's protected node is requested only when there is
  // something to clone into it.
  if (m_protected.has()) cloneSubNodes(m_protected.peek(), copy->getProtectedNode(), withBehaviour, withPlainChildren);
  cloneSubNodes(this, copy, withBehaviour, withPlainChildren);
  return copy;
}
