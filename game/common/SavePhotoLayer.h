#pragma once
// The photo dialog: the last screenshot the bridge keeps, shown in the photo
// frame that suits the window's shape, with buttons to share it, mail it,
// enter it in the photo contest by mail, save it to the device album or to
// the in-game album (a small copy flies into the album icon). Touches around
// the panel leave a sparkle under the finger. When the dialog has closed,
// the close callback runs 0.7 s later and the layer leaves the scene.
//
// Opened without a kept screenshot, the frame keeps its own picture, no
// album picture exists, and the buttons that need the photo only log one
// line; "cancel" still closes.
//
// Ownership: the layer holds the modal dialog (whose content is the
// layout), the layout holds the frames, the album icon, the sparkle layer
// and both render textures. The close callback is held by value; it may do
// anything but remove the layer itself. The contest question's reply does
// not reach back into the layer, so it is safe after the layer is gone.
// Engine thread only.
#include <functional>
#include <string>

#include "framework/core/VHLayer.h"

namespace engine {
class RenderTexture;
}
class QBModalDialog;
class VHLayerJson;
class VHSprite;

class SavePhotoLayer : public VHLayer {
 public:
  using Callback = std::function<void()>;

  static constexpr int kZOrder = 9001;
  static constexpr int kContestTag = 115;
  static constexpr int kAlbumIconZOrder = 1000;
  static constexpr int kSparkleZOrder = 200;
  static constexpr float kCloseDelay = 0.7f;
  static constexpr int kIconWidth = 216;
  static constexpr int kIconHeight = 162;
  static constexpr const char* kLayoutFile = "game/json/savealbum.json";
  static constexpr const char* kAlbumIconFile = "game/01_common/ui/albumicon.png";
  static constexpr const char* kSparkleParticle = "particles/change01.plist";
  static constexpr const char* kAlbumParticle = "particles/magic002.plist";
  static constexpr const char* kDeviceAlbum = "PirraCarnival";

  // Opens the dialog on the running scene at kZOrder. Null (nothing added)
  // when there is no running scene or the layout cannot be read.
  static SavePhotoLayer* show(const Callback& onClosed);

  SavePhotoLayer();
  ~SavePhotoLayer() override;
  bool init(const Callback& onClosed);

  void initButtonsClickEvent();
  void initRenderShow();
  void initIconRender();
  void playPhotoIntoAlbumAni();
  // The reply to the contest question: acts on tag 115 with an answer
  // beginning with "Y".
  void contestAlterClicked(int tag, const char* answer);

  static void setSavedPhotos(bool saved) { s_savedPhotos = saved; }
  static bool isSavedPhotos() { return s_savedPhotos; }

  // The frame key for a window of width / height `ratio`: the nearest of
  // 4:3 ("photo_ipad"), 1.775 ("photo_iphone5") and 3:2 ("photo_iphone4"),
  // a later one only when strictly nearer.
  static const char* photoFrameKeyFor(float ratio);

  const std::string& getPhotoFrameKey() const { return m_frameKey; }
  QBModalDialog* getDialog() const { return m_dialog; }
  VHLayerJson* getLayout() const { return m_layout; }
  engine::RenderTexture* getPhotoRender() const { return m_photoRender; }
  engine::RenderTexture* getIconRender() const { return m_iconRender; }
  VHSprite* getAlbumIcon() const { return m_albumIcon; }
  VHLayer* getSparkleLayer() const { return m_sparkleLayer; }

 private:
  // The kept screenshot saved as a JPEG in the temporary folder; "" (one
  // log line naming `what`) when there is none or it cannot be written.
  static std::string savedPhoto(const char* what);
  static bool hasScreenshot(const char* what);
  static void sendContestEntry(int tag, const char* answer);
  void initSparkleLayer(VHSprite* panel);
  void onButton(const std::string& key);

  QBModalDialog* m_dialog = nullptr;
  VHLayerJson* m_layout = nullptr;
  engine::RenderTexture* m_photoRender = nullptr;
  engine::RenderTexture* m_iconRender = nullptr;
  Callback m_onClosed;
  VHSprite* m_albumIcon = nullptr;
  VHLayer* m_sparkleLayer = nullptr;
  std::string m_frameKey;

  static bool s_savedPhotos;
};
