#include "framework/widgets/QBSnapshotLayer.h"

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "framework/core/VHButton.h"
#include "framework/widgets/QBToolbar.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {
Size winSize() { return engine::Director::getInstance()->getWinSize(); }
Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// The layout of show(), in the frame picture's points unless said otherwise.
// How much shorter than the photo's aspect ratio the frame's free side is:
// its height in portrait, its width in landscape.
const Size kFrameShortening(20, 15);
// Portrait: the close button's top right corner this far inside the frame's.
constexpr float kCloseInsetPortrait = 5;
// Landscape: the close button's centre this far left of and below the
// frame's top right corner, scaled with the frame.
const Vec2 kCloseCentreLandscape(66, 42);
// Share of the visible width (portrait) or height (landscape) the photo fills.
constexpr float kPhotoShareOfWidth = 0.8f;
constexpr float kPhotoShareOfHeight = 0.775f;
// The frame's left and right borders together, scaled with the frame:
// portrait photos sit centred between them.
constexpr float kFrameSideBorders = 16;
// Landscape: share of the free height above the photo (the rest is below,
// for the buttons).
constexpr float kPhotoTopShareLandscape = 0.4f;
// The frame's bottom border, scaled with the frame: the button row sits
// halfway between it and the photo.
constexpr float kFrameBottomBorder = 34;
// A lone button stands this far inside the photo's right edge.
constexpr float kLoneButtonInset = 20;

}  // namespace

QBSnapshotLayer* QBSnapshotLayer::create(const TouchCallback& onClick) {
  return engine::createObject<QBSnapshotLayer>(onClick);
}

QBSnapshotLayer::QBSnapshotLayer() = default;
QBSnapshotLayer::~QBSnapshotLayer() = default;

bool QBSnapshotLayer::init(const TouchCallback& onClick) {
  if (!VHLayer::init()) return false;
  m_onClick = onClick;
  m_firstEnter = true;

  setClickAble(true);
  noClickMoveEffect();
  setTouchSwallowsTouches(true);
  Size win = winSize();
  setCustomizeTouchRect(Rect(0, 0, win.width, win.height), false);
  setVisible(false);
  setEnabled(false, true);

  m_frame = engine::Sprite::create(kFramePicture);
  if (!m_frame) {
    vhlog::error("QBSnapshotLayer: missing frame picture %s", kFramePicture);
    return false;
  }
  addChild(m_frame, kFrameZOrder);
  Size frame = m_frame->getContentSize();
  Size visible = visibleSize();
  m_scaleToWidth = frame.width > 0 ? visible.width / frame.width : 1;
  m_scaleToHeight = frame.height > 0 ? visible.height / frame.height : 1;

  if (QBToolbar* backKey = QBToolbar::createBackKey([this] { hide(true); })) addChild(backKey, kFrameZOrder);
  return true;
}

VHButton* QBSnapshotLayer::addButton(const char* file, int tag, float scale, float x, float y, const char* marker,
                                     const char* suffix, int touchPriority) {
  VHButton* button = VHButton::create(file);
  if (!button) {
    vhlog::warn("QBSnapshotLayer::addButton: cannot load %s", file ? file : "(null)");
    return nullptr;
  }
  button->setGlobalZOrder(getGlobalZOrder());
  button->setTag(tag);
  button->setScale(scale);
  button->setSelectedSpriteSuffix(marker, suffix, false);
  button->setTouchPriority(touchPriority);
  button->setTouchSwallowsTouches(true);
  button->setOnClick([this](Node* node, VHTouchEvent* event) { onButtonClick(node, event); });
  // The picture swap is the pressed look.
  if (marker && suffix) button->noClickMoveEffect();
  button->setEnabled(false, true);
  if (tag == kCloseButtonTag)
    m_close = button;
  else
    m_others.emplace_back(button);
  if (x != 0 || y != 0) button->setPosition(x, y);
  addChild(button, kButtonZOrder);
  return button;
}

void QBSnapshotLayer::snapShow(Node* node, const Rect& rect, bool flash, bool frameBufferScale) {
  show(VHUtils::captureScreen(node, rect, frameBufferScale), flash);
}

void QBSnapshotLayer::snapShow(Node* node, bool flash, bool frameBufferScale) {
  snapShow(node, Rect(0, 0, 0, 0), flash, frameBufferScale);
}

void QBSnapshotLayer::snapShow(const char* file, bool flash) { show(VHUtils::captureScreenFromFile(file), flash); }

void QBSnapshotLayer::show(engine::Texture2D* texture, bool flash) {
  if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
    vhlog::warn("QBSnapshotLayer::show: no photo to show");
    return;
  }
  Size win = winSize();
  Size visible = visibleSize();
  bool portrait = win.height > win.width;
  float tw = static_cast<float>(texture->getPixelsWide());
  float th = static_cast<float>(texture->getPixelsHigh());
  Size frameSize = m_frame->getContentSize();
  float bw = frameSize.width, bh = frameSize.height;

  if (m_photo) m_photo->removeFromParent();
  m_photo = engine::Sprite::createWithTexture(texture);
  addChild(m_photo, kPhotoZOrder);

  // The frame spans the visible width (portrait) or height (landscape); its
  // other side follows the photo's aspect ratio, a little shorter.
  float fx, fy;
  if (portrait) {
    fx = m_scaleToWidth;
    fy = (bw * m_scaleToWidth * th / tw - kFrameShortening.height) / bh;
  } else {
    fx = (bh * m_scaleToHeight * tw / th - kFrameShortening.width) / bw;
    fy = m_scaleToHeight;
  }
  m_frame->setScaleX(fx);
  m_frame->setScaleY(fy);
  m_frame->setPosition(win.width / 2, win.height / 2);
  Rect b = m_frame->getBoundingBox();

  if (m_close) {
    if (portrait) {
      m_close->setAnchorPoint(Vec2(1, 1));
      m_close->setPosition(b.getMaxX() - kCloseInsetPortrait, b.getMaxY());
    } else {
      m_close->setAnchorPoint(Vec2(0.5f, 0.5f));
      m_close->setPosition(b.getMaxX() - kCloseCentreLandscape.x * fx, b.getMaxY() - kCloseCentreLandscape.y * fy);
    }
  }

  // The photo hangs by its top centre.
  m_photo->setScale(portrait ? visible.width / tw * kPhotoShareOfWidth : visible.height / th * kPhotoShareOfHeight);
  Rect p = m_photo->getBoundingBox();
  m_photo->setAnchorPoint(Vec2(0.5f, 1));
  float top = portrait ? b.getMaxY() - (b.size.width - kFrameSideBorders * fx - p.size.width) * 0.5f
                       : b.getMaxY() - (b.size.height - p.size.height) * kPhotoTopShareLandscape;
  m_photo->setPosition(win.width / 2, top);
  p = m_photo->getBoundingBox();

  // The other buttons in a row halfway between the photo and the frame's
  // bottom border, with equal gaps.
  float rowY = p.getMinY() - (p.getMinY() - (b.getMinY() + kFrameBottomBorder * fy)) * 0.5f;
  if (m_others.size() == 1) {
    VHButton* button = m_others.front().get();
    button->setPosition(p.getMaxX() - button->getContentScaleSize().width / 2 - kLoneButtonInset, rowY);
  } else if (m_others.size() >= 2) {
    float sum = 0;
    for (auto& button : m_others) sum += button->getContentScaleSize().width;
    float gap = (p.size.width - sum) / static_cast<float>(m_others.size() + 1);
    float edge = b.getMinX() + (b.size.width - p.size.width) / 2;
    for (auto& button : m_others) {
      float w = button->getContentScaleSize().width;
      button->setPosition(edge + gap + w / 2, rowY);
      edge += gap + w;
    }
  }

  // Shrink to fit; a frame that fits keeps an earlier shrink.
  if (b.size.width > visible.width)
    setScale(visible.width / b.size.width);
  else if (b.size.height > visible.height)
    setScale(visible.height / b.size.height);

  setVisible(true);
  if (flash)
    playCameraEffect();
  else
    setControlVisibleEnabled(true);
}

void QBSnapshotLayer::playCameraEffect() {
  if (!m_flash) {
    m_flash = engine::Sprite::create(kFlashPicture);
    if (!m_flash) {
      vhlog::warn("QBSnapshotLayer: missing flash picture %s", kFlashPicture);
      setControlVisibleEnabled(true);
      return;
    }
    // Stretched over everything.
    m_flash->setScale(1000);
    addChild(m_flash, kFlashZOrder);
  }
  Size win = winSize();
  m_flash->setPosition(convertToNodeSpace(Vec2(win.width / 2, win.height / 2)));
  setControlVisibleEnabled(false);
  m_flash->stopAllActions();
  m_flash->setVisible(true);
  m_flash->setOpacity(255);
  m_flash->runAction(engine::Sequence::create(engine::FadeOut::create(0.25f), engine::Hide::create(),
                                              engine::DelayTime::create(0.3f),
                                              engine::CallFunc::create([this] { onCameraEffectEnded(); })));
}

void QBSnapshotLayer::onCameraEffectEnded() { setControlVisibleEnabled(true); }

void QBSnapshotLayer::setControlVisibleEnabled(bool on) {
  setEnabled(on, true);
  if (m_close) {
    m_close->setEnabled(on, true);
    m_close->setVisible(on);
  }
  for (auto& button : m_others) {
    button->setEnabled(on, true);
    button->setVisible(on && button->getSavedVisible());
  }
  m_frame->setVisible(on);
  if (m_photo) m_photo->setVisible(on);
}

void QBSnapshotLayer::hide(bool report) {
  RefPtr<Node> keep(this);
  setVisible(false);
  setControlVisibleEnabled(false);
  if (report && m_close && m_onClick) {
    TouchCallback callback = m_onClick;
    callback(m_close.get(), nullptr);
  }
}

void QBSnapshotLayer::onButtonClick(Node* node, VHTouchEvent* event) {
  if (!node) return;
  RefPtr<Node> keep(this);
  if (node->getTag() == kCloseButtonTag) hide(false);
  if (m_onClick) {
    TouchCallback callback = m_onClick;
    callback(node, event);
  }
}

void QBSnapshotLayer::onEnter() {
  VHLayer::onEnter();
  if (!m_firstEnter) return;
  m_firstEnter = false;
  // A button the scene hid before adding the layer stays hidden.
  for (auto& button : m_others) button->saveCurrentVisible();
}
