#pragma once
// A full-screen preview of a photo (a capture of part of the screen, or an
// image file) lying in the frame picture "snapshotBg.png", stretched to the
// photo's aspect ratio. A close button (tag 3104) sits at the frame's top
// right corner, the other buttons are spread under the photo. It can open
// with a camera flash ("snapshotEffect.png"); the preview shows after it.
// The buttons work only while the preview is complete; then the preview
// takes every touch. The close button and the back key hide it; every
// button click goes to one callback (the back key reports a click of the
// close button). The base scene keeps one per scene at z-order 9000.
//
// Ownership: frame, photo, flash, buttons and the back-key toolbar are
// children; the button list keeps a reference to each button. The callback
// is held by value and may hide, show or remove the layer (it is kept alive
// for the call). Engine thread only, the capture included.
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "framework/core/VHLayer.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine
class VHButton;

class QBSnapshotLayer : public VHLayer {
 public:
  static constexpr int kZOrder = 9000;
  static constexpr int kCloseButtonTag = 3104;
  static constexpr int kFrameZOrder = 0;
  static constexpr int kPhotoZOrder = 1;
  static constexpr int kButtonZOrder = 2;
  static constexpr int kFlashZOrder = 10010;
  static constexpr const char* kFramePicture = "snapshotBg.png";
  static constexpr const char* kFlashPicture = "snapshotEffect.png";

  // Null when the layer cannot initialise (the frame picture is missing).
  static QBSnapshotLayer* create(const TouchCallback& onClick);
  QBSnapshotLayer();
  ~QBSnapshotLayer() override;
  using VHLayer::init;
  bool init(const TouchCallback& onClick);

  // A button (disabled until the preview is complete) at (x, y) when either
  // is not 0; show places every button again anyway. Tag 3104 makes it the
  // close button. Null when the picture cannot load.
  VHButton* addButton(const char* file, int tag, float scale = 1.0f, float x = 0, float y = 0,
                      const char* marker = nullptr, const char* suffix = nullptr, int touchPriority = 0);
  void setOnButtonClick(const TouchCallback& callback) { m_onClick = callback; }

  // Capture the rectangle of the node (a zero-width rectangle: the visible
  // area) and show it.
  void snapShow(engine::Node* node, const engine::Rect& rect, bool flash, bool frameBufferScale);
  void snapShow(engine::Node* node, bool flash, bool frameBufferScale);
  void snapShow(const char* file, bool flash);
  // Lays the photo, frame and buttons out for the window and shows them.
  void show(engine::Texture2D* texture, bool flash);
  // `report`: the callback sees a click of the close button.
  void hide(bool report);
  void setControlVisibleEnabled(bool on);
  void playCameraEffect();
  void onCameraEffectEnded();
  void onButtonClick(engine::Node* node, VHTouchEvent* event);

  // The frame's scales in a portrait (x) and a landscape (y) window.
  void setScaleToWidth(float scale) { m_scaleToWidth = scale; }
  void setScaleToHeight(float scale) { m_scaleToHeight = scale; }
  float getScaleToWidth() const { return m_scaleToWidth; }
  float getScaleToHeight() const { return m_scaleToHeight; }

  engine::Sprite* getSnapshotSprite() const { return m_photo; }
  engine::Sprite* getFrameSprite() const { return m_frame; }
  engine::Sprite* getFlashSprite() const { return m_flash; }
  VHButton* getCloseButton() const { return m_close.get(); }

  void onEnter() override;

 private:
  float m_scaleToWidth = 1;
  float m_scaleToHeight = 1;
  bool m_firstEnter = true;
  engine::Sprite* m_photo = nullptr;
  engine::Sprite* m_flash = nullptr;
  engine::Sprite* m_frame = nullptr;
  engine::RefPtr<VHButton> m_close;
  std::vector<engine::RefPtr<VHButton>> m_others;
  TouchCallback m_onClick;
};
