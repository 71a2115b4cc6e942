/*
 * Builds and swaps the inner nine-slice sprite and keeps it fitted to the view. The file
 * initialisers and loadSpriteTexture take one path: makeScale9Sprite builds the new sprite,
 * replaceScale9Sprite puts it in the protected node, and loadTextureAfter settles the view's size
 * and fits the picture. The switch and insets live in the view, because the sprite that shows them
 * is thrown away at each swap. Fitting ends in mirrorScale9Sprite, so the flips survive a change
 * of size.
 */
#include "framework/core/VHSpriteImageView.h"

#include <cmath>

#include "engine/InitCreate.h"

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;

namespace {
// Both sides must be zero: 0 x 50 counts as a size that has been set.
bool isZero(const Size& size) { return size.width == 0 && size.height == 0; }
}  // namespace

VHSpriteImageView* VHSpriteImageView::create(const char* file, bool premultiplied) {
  return engine::createInitialised<VHSpriteImageView>(
      [&](VHSpriteImageView* v) { return v->initWithFile(file, premultiplied); });
}

VHSpriteImageView* VHSpriteImageView::create() {
  return engine::createInitialised<VHSpriteImageView>([](VHSpriteImageView* v) { return v->init(); });
}

bool VHSpriteImageView::init() {
  if (!initWithoutPicture()) return false;
  initScale9Sprite();
  return true;
}

bool VHSpriteImageView::initWithoutPicture() {
  if (!engine::Sprite::init()) return false;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

Scale9Sprite* VHSpriteImageView::makeScale9Sprite(const char* file, const Rect* rect, bool premultiplied) {
  Scale9Sprite* sprite = Scale9Sprite::create();
  if (!sprite) return nullptr;
  // A null `file` skips loading and gives the empty sprite that initScale9Sprite puts in.
  if (file) {
    std::string name = file;
    bool ok = withPremultiplied(premultiplied,
                                [&] { return rect ? sprite->initWithFile(name, *rect) : sprite->initWithFile(name); });
    if (!ok) return nullptr;
  }
  // The file initialiser resets these: set them after it.
  sprite->setAnchorPoint(engine::Vec2::ZERO);
  sprite->setScale9Enabled(m_scale9Enabled);
  sprite->setCapInsets(m_capInsets);
  sprite->setCascadeColorEnabled(true);
  sprite->setCascadeOpacityEnabled(true);
  return sprite;
}

// Null leaves the current sprite in place. `sprite` must not be the current one: removing that
// from its parent can free it before it is added again. The fit to the view's size is left to the
// caller.
void VHSpriteImageView::replaceScale9Sprite(Scale9Sprite* sprite) {
  if (!sprite) return;
  if (m_scale9Sprite) m_scale9Sprite->removeFromParent();
  m_scale9Sprite = sprite;
  getProtectedNode()->addChild(sprite);
  // A new sprite knows nothing of the view's flips, so they are applied at once.
  mirrorScale9Sprite();
}

void VHSpriteImageView::mirrorScale9Sprite() {
  if (!m_scale9Sprite) return;
  const Size& size = getContentSize();
  // The sign is dropped first, so that repeated calls do not turn the picture back and forth.
  const float sx = std::fabs(m_scale9Sprite->getScaleX());
  const float sy = std::fabs(m_scale9Sprite->getScaleY());
  // With a node 100 wide and a picture 50 wide stretched whole, the scale is 2. Flipped, it
  // becomes -2 and the picture would cover -100 to 0; the position x = 100 brings it back to 0 to
  // 100.
  m_scale9Sprite->setScale(isFlippedX() ? -sx : sx, isFlippedY() ? -sy : sy);
  m_scale9Sprite->setPosition(isFlippedX() ? size.width : 0, isFlippedY() ? size.height : 0);
}

void VHSpriteImageView::setFlippedX(bool flipped) {
  // The base stores the flip first, since mirrorScale9Sprite reads it back through isFlippedX.
  VHSprite::setFlippedX(flipped);
  mirrorScale9Sprite();
}

void VHSpriteImageView::setFlippedY(bool flipped) {
  VHSprite::setFlippedY(flipped);
  mirrorScale9Sprite();
}

void VHSpriteImageView::initScale9Sprite() { replaceScale9Sprite(makeScale9Sprite(nullptr, nullptr, true)); }

bool VHSpriteImageView::initWithFile(const char* file, bool premultiplied) {
  // The file's nine-slice replaces the current one directly: an empty one
  // made first would only be thrown away (layouts build many image views).
  if (!initWithoutPicture()) return false;
  newPictureRequest();
  Scale9Sprite* sprite = makeScale9Sprite(file ? file : "", nullptr, premultiplied);
  if (!sprite) {
    // The view still gets an empty nine-slice, so a caller that carries on after false, as clone
    // does, has a sprite to work with.
    initScale9Sprite();
    return false;
  }
  replaceScale9Sprite(sprite);
  return loadTextureAfter(file);
}

bool VHSpriteImageView::initWithFile(const char* file, const Rect& rect, bool premultiplied) {
  if (!initWithoutPicture()) return false;
  newPictureRequest();
  Scale9Sprite* sprite = makeScale9Sprite(file ? file : "", &rect, premultiplied);
  if (!sprite) {
    initScale9Sprite();
    return false;
  }
  replaceScale9Sprite(sprite);
  return loadTextureAfter(file);
}

bool VHSpriteImageView::loadTextureAfter(const char* file) {
  m_loaded = true;
  m_spriteFileName = file ? file : "";
  // With keep off, a 64 x 32 picture makes the node 64 x 32. The engine sprite's setter is called
  // directly because the override here would record the picture's size as the kept one.
  if (!m_keepContentSize || isZero(m_keptContentSize)) {
    // The picture's size, leaving the kept size alone.
    engine::Sprite::setContentSize(m_scale9Sprite ? m_scale9Sprite->getContentSize() : Size::ZERO);
    refreshScale9Sprite();
  } else {
    setContentSize(m_keptContentSize);
  }
  if (m_scale9Sprite) {
    m_scale9Sprite->setColor(engine::Color3B::WHITE);
    m_scale9Sprite->setOpacity(255);
  }
  return true;
}

void VHSpriteImageView::setGrayEnabled(bool grey, bool recursive) {
  if (m_scale9Sprite) m_scale9Sprite->setState(grey ? Scale9Sprite::State::GRAY : Scale9Sprite::State::NORMAL);
  VHBase::setGrayEnabled(grey, recursive);
}

void VHSpriteImageView::loadSpriteTexture(bool) {
  // The flag is set after a failed load too, so a file that cannot be loaded is not tried again at
  // every call.
  if (m_loaded) return;
  newPictureRequest();
  // Inside any premultiplied-alpha switch the caller has set.
  Scale9Sprite* sprite = makeScale9Sprite(m_spriteFileName.c_str(), nullptr, true);
  if (!sprite) {
    // Nothing to show: the current picture stays.
    m_loaded = true;
    return;
  }
  replaceScale9Sprite(sprite);
  // A copy, because loadTextureAfter assigns m_spriteFileName and its argument should not point
  // into that same string.
  std::string file = m_spriteFileName;
  loadTextureAfter(file.c_str());
}

void VHSpriteImageView::loadLazySpriteTexture() {
  newPictureRequest();
  Scale9Sprite* sprite = makeScale9Sprite(kPlaceholderFile, nullptr, true);
  if (sprite)
    replaceScale9Sprite(sprite);
  else
    initScale9Sprite();
  // Set past the override, so the placeholder's size never becomes the kept size.
  engine::Sprite::setContentSize(m_scale9Sprite ? m_scale9Sprite->getContentSize() : Size::ZERO);
  // The remembered file name is untouched: the next loadSpriteTexture loads it in place of the
  // placeholder.
  m_loaded = false;
}

void VHSpriteImageView::asyncLoadCallback(engine::Texture2D*, bool dropReference) {
  // This gives up a reference to the view itself and may destroy it, so no member may be used
  // afterwards.
  if (dropReference) release();
}

void VHSpriteImageView::setScale9Enabled(bool enabled) {
  // Stored as well as passed on, so that sprites made later start with it. The refit is needed
  // because the two modes size the sprite differently.
  m_scale9Enabled = enabled;
  if (m_scale9Sprite) m_scale9Sprite->setScale9Enabled(enabled);
  refreshScale9Sprite();
}

void VHSpriteImageView::setCapInsets(const Rect& insets) {
  m_capInsets = insets;
  if (m_scale9Sprite) m_scale9Sprite->setCapInsets(insets);
}

void VHSpriteImageView::setContentSize(const Size& size) {
  // With keep on and nothing kept, 200 x 100 is stored and applied; a later 300 x 300 is then
  // ignored. With keep off, each call overwrites the kept size.
  if (!m_keepContentSize || isZero(m_keptContentSize)) {
    m_keptContentSize = size;
    engine::Sprite::setContentSize(size);
  }
  refreshScale9Sprite();
}

void VHSpriteImageView::refreshScale9Sprite() {
  if (!m_scale9Sprite) return;
  const Size& size = getContentSize();
  if (m_scale9Enabled) {
    // Clears the factor that an earlier whole-picture fit may have left; otherwise it would
    // multiply the content size.
    m_scale9Sprite->setScale(1.0f);
    m_scale9Sprite->setContentSize(size);
  } else {
    const Size& natural = m_scale9Sprite->getOriginalSize();
    m_scale9Sprite->setContentSize(natural);
    // A picture without width or height would divide by zero, so its scale is left alone.
    // Otherwise a 50 x 50 picture in a 100 x 25 node gets the scales 2 and 0.5.
    if (natural.width != 0 && natural.height != 0)
      m_scale9Sprite->setScale(size.width / natural.width, size.height / natural.height);
  }
  mirrorScale9Sprite();
}

void VHSpriteImageView::setBlendFunc(const engine::BlendFunc& blend) {
  // The view stores no blend function of its own; clone reads it back from the nine-slice.
  if (m_scale9Sprite) m_scale9Sprite->setBlendFunc(blend);
}

VHBase* VHSpriteImageView::clone(bool withBehaviour, bool withPlainChildren) {
  VHSpriteImageView* copy = create();
  if (!copy) return nullptr;
  if (!m_spriteFileName.empty() && m_loaded) {
    copy->initWithFile(m_spriteFileName.c_str(), true);
    // A view never sized by hand keeps no size: its copy keeps the picture's.
    if (!isZero(m_keptContentSize)) copy->setContentSize(m_keptContentSize);
  } else {
    if (!m_spriteFileName.empty()) {
      copy->m_spriteFileName = m_spriteFileName;
      copy->m_loaded = false;
      // The copy takes the current size without recording it as kept; the kept size is copied
      // separately below.
      copy->engine::Sprite::setContentSize(getContentSize());
    }
    copy->m_keptContentSize = m_keptContentSize;
  }
  copyProperties(this, copy, withBehaviour);
  copy->setOpacity(getOpacity());
  copy->setColor(getColor());
  if (m_scale9Sprite) copy->setBlendFunc(m_scale9Sprite->getBlendFunc());
  // Switched on only after the size was set: with keep already on, a kept size would block
  // setContentSize.
  copy->keepContentSize(m_keepContentSize);
  copy->setCapInsets(m_capInsets);
  copy->setScale9Enabled(m_scale9Enabled);
  cloneSubNodes(this, copy, withBehaviour, withPlainChildren);
  return copy;
}
