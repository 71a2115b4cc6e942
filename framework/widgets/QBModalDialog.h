#pragma once
// One content node shown in the middle of a scene over a black mask that
// dims everything below; while it shows, it takes every touch outside its
// content. Every dialog of the game goes through this class: the scene
// builds the content, wraps it with create, adds the dialog and calls show.
//
// Flow: create (hidden, content disabled) -> show (mask fades in, content
// animates in; its buttons work from the start) -> shown callback at the end
// of the animation -> close (content disabled, closed callback at once,
// mask fades out, content animates out) -> hidden 0.6 s later, and removed
// from its parent 0.7 s later when asked. A hidden dialog can be shown
// again. A second close, or a close before the first show, does nothing.
//
// The device back key (through an invisible back-key toolbar child) and,
// when switched on, a tap outside the content press the content's close
// button (tag 3103, else 3104) or close the dialog when it has none.
//
// Ownership: the dialog holds the content, the mask and the back-key toolbar
// as children, nothing more. Callbacks are held by value; they may close,
// show or remove the dialog (it is kept alive for the call). The show and
// close steps are virtual so that a subclass can change the animations, the
// mask or the hiding. Engine thread only.
#include <cstdint>
#include <functional>

#include "framework/core/VHLayer.h"

namespace engine {
class LayerColor;
}
class QBToolbar;

// 1 bounce, 2 back-out; any other value shows without animation (and never
// reports the end of the show). close(-1) takes the type last shown with.
enum QBModalDialogAnimationType : int {
  QBModalDialogAnimationNone = 0,
  QBModalDialogAnimationBounce = 1,
  QBModalDialogAnimationBackOut = 2,
};

class QBModalDialog : public VHLayer {
 public:
  using DialogCallback = std::function<void(QBModalDialog*)>;

  static constexpr int kContentZOrder = 100;
  static constexpr int kMaskZOrder = 1;
  static constexpr int kBackKeyZOrder = -1;
  static constexpr uint8_t kDefaultMaskOpacity = 150;
  static constexpr float kDefaultMaskDuration = 0.5f;
  // After a close starts: hidden, then removed (when asked).
  static constexpr float kHideDelay = 0.6f;
  static constexpr float kRemoveDelay = 0.7f;

  // Null when the layer cannot initialise. The content node becomes a child
  // of the dialog; it must have no parent yet.
  static QBModalDialog* create(VHBase* content, bool removeOnClose);

  QBModalDialog();
  ~QBModalDialog() override;

  virtual void doEventClosed();
  virtual void invokeOrClose();
  virtual void doCloseHide();
  virtual void doShowAnimation(int type);
  virtual void doCloseAnimation(int type);
  virtual void onDialogShown();
  virtual void doShowMaskLayer();
  virtual void doHideMaskLayer();
  using VHLayer::init;
  virtual bool init(VHBase* content, bool removeOnClose);
  // Refuses touches while hidden or disabled and touches inside the
  // content; takes (and swallows) every other one.
  bool touchBegan(engine::Touch* touch, engine::Event* event) override;
  virtual void show(QBModalDialogAnimationType type);
  // Nothing while visible (also during the 0.6 s of a close).
  virtual void show(int type);
  virtual void close(int type = -1);

  void setOnDialogShown(const DialogCallback& callback) { m_onShown = callback; }
  void setOnDialogClose(const DialogCallback& callback) { m_onClose = callback; }
  // On: a tap outside the content runs invokeOrClose. Off: it does nothing
  // (it is still taken, so nothing below sees it).
  void setClickOutsideClose(bool on);
  // The tap outside runs `callback` instead.
  void setOnClickOutside(const TouchCallback& callback);
  // On: the back key runs invokeOrClose (the default). Off: it does nothing.
  void setKeyEscapeClose(bool on);
  // Both apply from the next show or close.
  void setMaskOpacity(uint8_t opacity) { m_maskOpacity = opacity; }
  void setMaskDuration(float seconds) { m_maskDuration = seconds; }

  bool isShowing() const { return isVisible(); }
  bool isShown() const { return isVisible() && m_shown; }
  engine::Node* getContentNode() const;
  engine::LayerColor* getMaskLayer() const { return m_mask; }
  QBToolbar* getBackKeyToolbar() const { return m_backKey; }

 private:
  // The dialog's own click callback; the dialog stays click-able (and so
  // keeps swallowing) with an empty one.
  void setOutsideClick(const TouchCallback& callback);

  VHBase* m_content = nullptr;
  uint8_t m_maskOpacity = kDefaultMaskOpacity;
  float m_maskDuration = kDefaultMaskDuration;
  bool m_removeOnClose = false;
  bool m_shown = false;
  QBToolbar* m_backKey = nullptr;
  engine::LayerColor* m_mask = nullptr;
  int m_animationType = 0;
  DialogCallback m_onClose;
  DialogCallback m_onShown;
};
