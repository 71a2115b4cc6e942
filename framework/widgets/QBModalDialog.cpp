/*
 * Runs one dialog through show and close by starting timed actions on three nodes: the dialog
 * itself, its mask and its content. The content's enabled flag tells an open dialog from a closed
 * or closing one: init clears it, show restores it, and close returns without it. Both animations
 * work from the scale saved in init. The back key and an outside tap end in invokeOrClose, which
 * leaves through the content's own button or through close.
 */
#include "framework/widgets/QBModalDialog.h"

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "framework/widgets/QBToolbar.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;

namespace {
Rect windowRect() {
  engine::Size win = engine::Director::getInstance()->getWinSize();
  return Rect(0, 0, win.width, win.height);
}
}  // namespace

QBModalDialog* QBModalDialog::create(VHBase* content, bool removeOnClose) {
  return engine::createObject<QBModalDialog>(content, removeOnClose);
}

QBModalDialog::QBModalDialog() = default;
QBModalDialog::~QBModalDialog() = default;

bool QBModalDialog::init(VHBase* content, bool removeOnClose) {
  if (!VHLayer::init()) return false;
  m_content = content;
  m_removeOnClose = removeOnClose;
  m_maskOpacity = kDefaultMaskOpacity;
  m_maskDuration = kDefaultMaskDuration;
  m_shown = false;
  m_animationType = 0;
  m_onClose = nullptr;
  m_onShown = nullptr;
  setVisible(false);

  setClickAble(true);
  noClickMoveEffect();
  setTouchSwallowsTouches(true);
  setCustomizeTouchRect(windowRect(), false);

  m_mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
  m_mask->setOpacity(0);
  addChild(m_mask, kMaskZOrder);

  if (m_content) {
    Node* node = m_content->nodeInstance();
    m_content->saveCurrentScale();
    m_content->saveCurrentPosition();
    m_content->saveCurrentRotation();
    m_content->setClickAble(true);
    m_content->noClickMoveEffect();
    m_content->setTouchSwallowsTouches(true);
    // Saved before the content is disabled, so show gives back the state the scene set up. In the
    // other order show would restore a disabled content, which close refuses.
    m_content->saveCurrentEnabled(true);
    m_content->setEnabled(false, true);
    addChild(node, kContentZOrder);
  } else {
    vhlog::warn("QBModalDialog::init: no content; the dialog only dims");
  }

  setKeyEscapeClose(true);
  return true;
}

Node* QBModalDialog::getContentNode() const { return m_content ? m_content->nodeInstance() : nullptr; }

void QBModalDialog::show(QBModalDialogAnimationType type) { show(static_cast<int>(type)); }

void QBModalDialog::show(int type) {
  if (isVisible()) return;
  m_animationType = type;
  m_shown = false;
  if (m_content) {
    m_content->nodeInstance()->setVisible(false);
    m_content->restoreSavedEnabled(true);
  }
  setVisible(true);

  // The mask covers the window wherever the dialog stands. Its position is
  // in the dialog's space, so the window is taken through the dialog's
  // transform (the mask's own would shift it again on every show of a
  // moved dialog).
  Rect fitted = windowRect().applyTransform(getWorldToNodeAffineTransform());
  // With the dialog at (100, 50) in the window and not scaled, a 960 x 640 window gives origin
  // (-100, -50) and an unchanged size, which brings the mask back over the window.
  m_mask->setContentSize(fitted.size);
  m_mask->setPosition(fitted.origin);

  doShowMaskLayer();
  doShowAnimation(type);
}

// With a saved scale of 1.5 the bounce runs 0.75, 1.8, 1.2, 1.5 in 0.4 s, and the back-out goes
// from 0.75 to 1.5 in 0.5 s. The shown callback is the last step of the sequence, so a close
// during the animation drops it.
void QBModalDialog::doShowAnimation(int type) {
  if (!m_content) return;
  Node* node = m_content->nodeInstance();
  float s = m_content->getSavedScale();
  node->stopAllActions();
  node->setScale(s * 0.5f);
  auto shown = engine::CallFunc::create([this] { onDialogShown(); });
  if (type == QBModalDialogAnimationBounce) {
    m_content->runActionFadeInSavedOpacity(0.3f, 0, false, 0, false);
    node->runAction(engine::Sequence::create(engine::Show::create(), engine::ScaleTo::create(0.2f, 1.2f * s),
                                             engine::ScaleTo::create(0.1f, 0.8f * s), engine::ScaleTo::create(0.1f, s),
                                             shown));
  } else if (type == QBModalDialogAnimationBackOut) {
    m_content->runActionFadeInSavedOpacity(0.3f, 0, false, 0, false);
    node->runAction(engine::Sequence::create(engine::Show::create(),
                                             engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, s)), shown));
  }
}

void QBModalDialog::close(int type) {
  if (!m_content || !m_content->isEnabled()) return;
  RefPtr<Node> keep(this);
  // Disabled before the callback runs, so a close called from inside it returns at the first test.
  m_content->setEnabled(false, true);
  // Must precede doCloseHide, whose delayed hide and removal run on this same node and would be
  // stopped too.
  stopAllActions();
  doHideMaskLayer();
  doEventClosed();
  doCloseHide();
  doCloseAnimation(type == -1 ? m_animationType : type);
}

// The two sequences run side by side, so both delays count from the close. The closing animations
// are over before the hide (bounce 0.4 s, back-out 0.5 s); a longer one in a subclass would be cut
// off at 0.6 s.
void QBModalDialog::doCloseHide() {
  runAction(engine::Sequence::create(engine::DelayTime::create(kHideDelay), engine::Hide::create()));
  if (m_removeOnClose)
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelay), engine::RemoveSelf::create(true)));
}

void QBModalDialog::doCloseAnimation(int type) {
  if (!m_content) return;
  Node* node = m_content->nodeInstance();
  // The saved scale is used because a close can interrupt the show animation and find the node at
  // a scale in between.
  float s = m_content->getSavedScale();
  node->stopAllActions();
  if (type == QBModalDialogAnimationBackOut) {
    m_content->runActionFadeOut(0.2f, 0.3f, false, 0, false);
    // 0.5 is an absolute scale.
    node->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::FadeOut::create(0.5f),
                                                       engine::EaseBackIn::create(engine::ScaleTo::create(0.5f, 0.5f))),
                                 engine::Hide::create()));
  } else if (type == QBModalDialogAnimationBounce) {
    m_content->runActionFadeOut(0.2f, 0.2f, false, 0, false);
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.3f * s),
                                             engine::ScaleTo::create(0.2f, 0.1f * s), engine::Hide::create()));
  }
}

// The first button found decides alone: a 3103 button without a click callback closes the dialog
// even if a 3104 button has one. If the button has a callback but is disabled or hidden, nothing
// happens, not even a close.
void QBModalDialog::invokeOrClose() {
  RefPtr<Node> keep(this);
  Node* contentNode = getContentNode();
  VHBase* button = nullptr;
  for (int tag : {QBToolbar::kCloseButtonTag, QBToolbar::kBackButtonTag}) {
    button = VHBase::convertToVHBase(contentNode ? VHUtils::findChildByTag(contentNode, tag) : nullptr);
    if (button) break;
  }
  if (!button || !button->getOnClick()) {
    close(-1);
    return;
  }
  Node* buttonNode = button->nodeInstance();
  if (!button->isEnabled() || !VHUtils::isVisibleInParent(buttonNode)) return;
  RefPtr<Node> keepButton(buttonNode);
  TouchCallback click = button->getOnClick();  // may replace itself
  // No touch lies behind this click, so the button's callback must accept a null event.
  click(buttonNode, nullptr);
}

void QBModalDialog::doShowMaskLayer() {
  m_mask->stopAllActions();
  m_mask->runAction(engine::FadeTo::create(m_maskDuration, m_maskOpacity));
}

void QBModalDialog::doHideMaskLayer() {
  m_mask->stopAllActions();
  m_mask->runAction(engine::FadeTo::create(m_maskDuration, 0));
}

void QBModalDialog::onDialogShown() {
  m_shown = true;
  if (!m_onShown) return;
  RefPtr<Node> keep(this);
  DialogCallback callback = m_onShown;
  callback(this);
}

void QBModalDialog::doEventClosed() {
  if (!m_onClose) return;
  RefPtr<Node> keep(this);
  DialogCallback callback = m_onClose;
  callback(this);
}

bool QBModalDialog::touchBegan(engine::Touch* touch, engine::Event* event) {
  if (!isVisible() || !isEnabled()) return false;
  if (m_content && m_content->containsTouchLocation(touch)) return false;
  return VHLayer::touchBegan(touch, event);
}

void QBModalDialog::setOutsideClick(const TouchCallback& callback) {
  VHBase::setOnClick(callback);
  setClickAble(true);
}

// Shares one callback slot with setOnClickOutside: the later call wins, and switching off also
// drops a callback set there.
void QBModalDialog::setClickOutsideClose(bool on) {
  if (on)
    setOutsideClick([this](Node*, VHTouchEvent*) { invokeOrClose(); });
  else
    setOutsideClick(TouchCallback());
}

void QBModalDialog::setOnClickOutside(const TouchCallback& callback) { setOutsideClick(callback); }

// m_backKey doubles as the on/off state, so a repeated call changes nothing. It is a plain pointer
// to a child, so it is cleared when the toolbar is removed.
void QBModalDialog::setKeyEscapeClose(bool on) {
  if (on && !m_backKey) {
    m_backKey = QBToolbar::createBackKey([this] { invokeOrClose(); });
    if (m_backKey) addChild(m_backKey, kBackKeyZOrder);
  } else if (!on && m_backKey) {
    m_backKey->removeFromParent();
    m_backKey = nullptr;
  }
}
