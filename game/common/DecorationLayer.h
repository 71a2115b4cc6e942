#pragma once
// The sticker layer the decorating scenes lay over a picture: the player
// drops stickers (pictures or skeletons) on it, drags, turns and scales them,
// and throws them away. Stickers are kept per category, each with a limit;
// a drop mask rendered from the area node (or, for a layer made from a size,
// its plain rectangle) says where a sticker may lie. The parade float keeps
// its stickers between visits in a save file.
//
// Ownership:
// - The layer owns its container (a child), its mask image and one reference
//   on every sticker in a category list; the container holds every sticker as
//   a child, also one flying off after deletion, until its flight ends.
// - touchingDeco is not owned: it is the one sticker under a finger, and is
//   cleared when that touch ends and whenever that sticker is deleted.
// - The stickers' touch callbacks point at this layer; the destructor clears
//   them on every sticker that may outlive it.
// - addEnableCallback is held by value; it must not delete stickers.
//
// Bad input (a missing picture or skeleton, a malformed save file or entry,
// an entry whose file is not a plain resource path) gets one log line under
// "VHUtils" and adds nothing. Engine thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "framework/core/VHLayer.h"

namespace engine {
class Node;
}

class DecorationLayer : public VHLayer {
 public:
  using EnableCallback = std::function<bool(const engine::Vec2& worldPoint, const std::string& file)>;
  using NodeList = std::vector<engine::RefPtr<engine::Node>>;

  static constexpr const char* kDefaultCategory = "common_category";
  static constexpr int kDefaultCategoryLimit = 200;
  // Local z-order of every sticker in the container.
  static constexpr int kDecorationZOrder = 10;
  static constexpr int kTouchGlobalZOrder = 100;
  // A point below this on both axes asks for a random spot.
  static constexpr float kRandomSpotBelow = -999;
  // Candidates tried before a random-spot search gives up.
  static constexpr int kRandomSpotAttempts = 10000;
  static constexpr const char* kAddSound = "Common:064";
  static constexpr int kAddSoundInterval = 500;
  static constexpr const char* kThrowSound = "Common:011";
  static constexpr const char* kThrowSoundKey = "throw_sound";
  static constexpr int kThrowSoundInterval = 300;
  static constexpr float kThrowSeconds = 1.2f;
  static constexpr float kZoomMin = 0.5f;
  static constexpr float kZoomMax = 1.5f;
  // The layer's own hint child, removed when a sticker is first touched.
  static constexpr const char* kFingerTipsName = "fingerTips";
  // A sticker's pinch hint, hidden when the sticker is deleted.
  static constexpr const char* kPinchTipName = "finger_pinch_tip";
  static constexpr const char* kSaveKey = "decos";

  // A layer over `area`: same size, anchor and position, added to the area's
  // parent just above it, with the drop mask rendered from the area. Null
  // (one log line) for a null area. An area without a parent gives a layer
  // the caller must add itself.
  static DecorationLayer* create(engine::Node* area, bool rotateAble, bool zoomAble);
  // A layer over a plain rectangle (anchor at its centre, no mask); the
  // caller adds and places it.
  static DecorationLayer* create(const engine::Size& size, bool rotateAble, bool zoomAble);

  DecorationLayer();
  ~DecorationLayer() override;

  using VHLayer::init;
  virtual bool init(engine::Node* area, bool rotateAble, bool zoomAble);
  virtual bool init(const engine::Size& size, bool rotateAble, bool zoomAble);

  // ---- the drop mask ----
  // Renders the node's present look, with its children, into a new mask
  // (GL; read back top row first). The node is drawn filling a texture of
  // its content size and is left as it was.
  void setAddDecorationEnableArea(engine::Node* area);
  // Whether a sticker may lie at the world point: inside the rectangle
  // (edges included) for a size-made layer; else an opaque mask pixel
  // (alpha above 4) under it or up to enableTolerance pixels straight left,
  // right, above or below it. At most 1 + 4 x enableTolerance pixel reads.
  bool isAddDecorationEnable(const engine::Vec2& worldPoint);

  // ---- limits and queries ----
  // A null category means "common_category"; the value replaces the old one.
  void setMaxDecorations(int max, const char* category);
  // 0 for a category never limited (which then accepts nothing).
  int getMaxDecosCount(const char* category);
  // With a category, the length of its list. With null, every child of the
  // container, stickers flying off included.
  int getDecorationsCount(const char* category);
  // A copy of the list (adding order), or with null every child of the
  // container in drawing order, flying ones included.
  NodeList getDecorations(const char* category);

  // ---- adding ----
  // A sticker from a ".png" picture, else a skeleton base path, at a world
  // point (both coordinates below -999: a random spot), in `category` (null:
  // "common_category"). It swings once, "Common:064" sounds when asked and
  // its 500-ms throttle lets it, and it comes last in the container. Null
  // when the category is full or has no limit, when no random spot is found
  // (one log line) or the file cannot be loaded (one log line).
  engine::Node* addDecoration(const std::string& file, const engine::Vec2& worldPoint, bool movable,
                              const char* category, bool playSound);
  // Removes every sticker at once; the limits stay.
  void deleteAllDecorations();
  // Replaces this layer's stickers by copies of the other layer's resting
  // ones, wired to this layer. Limits are not applied.
  void addDecorationsFromAnother(DecorationLayer* other);

  // ---- gestures ----
  // Wires a sticker's touch handling to this layer (addDecoration does it).
  void addDecoEvent(engine::Node* node);
  // The three touch callbacks addDecoEvent installs.
  bool decoTouchBegan(engine::Node* node, VHTouchEvent* event);
  bool decoWillMoveTo(engine::Node* node, VHTouchEvent* event);
  void decoTouchEnded(engine::Node* node, VHTouchEvent* event);

  // ---- deletion ----
  // Takes the sticker at `index` of the category's list (null:
  // "common_category") out of it, disables it and marks it selected (flying
  // off); animated it is thrown away from the layer's centre (gone 1.8 s
  // later), else removed at once. An index out of range does nothing.
  void deleteDecoration(const char* category, int index, bool animated);
  // Throws away the category's most recently added sticker.
  void deleteLatestDecoration(const char* category);
  void delteFirstDecoration(const char* category, bool animated);
  // Shows or hides the stickers that are flying off (around photos).
  void setDecorationsDeletingIsVisible(bool visible);

  // ---- the save file ----
  // Writes every resting sticker, in drawing order, as
  // "file#{x,y}#rotation#scale#category" (world position) under "decos" in
  // the writable folder's `name` (".plist" added when missing), atomically.
  // False (one log line) when the file could not be written.
  bool saveToFile(const std::string& name);
  // Adds the stickers of that file to those already here, up to each
  // category's limit, without sound and without their placement swing. A
  // missing file adds nothing; a malformed one, or one without a list under
  // "decos", adds nothing with one log line. Entries without exactly five
  // fields, with numbers that are not finite, or whose file is not a plain
  // resource path are skipped (one log line per kind and file).
  void addDecosFromFile(const std::string& name);
  // The file name saveToFile and addDecosFromFile use for `name`.
  static std::string saveFileName(const std::string& name);

  // ---- state ----
  VHLayer* getDecosLayer() const { return m_decosLayer.get(); }
  engine::Image* getEnableAreaImage() const { return m_enableAreaImage.get(); }
  engine::Node* getTouchingDeco() const { return m_touchingDeco; }
  bool isSizeArea() const { return m_isSizeArea; }
  bool isRotateAble() const { return m_rotateAble; }
  bool isZoomAble() const { return m_zoomAble; }

  // Set directly by scenes after creation.
  // When set, judges where a sticker may lie instead of the mask.
  EnableCallback addEnableCallback;
  // Seconds of one swing of a sticker just placed or dropped.
  float swingPeriod = 0.8f;
  // How far (pixels) the mask test looks for an opaque pixel.
  int enableTolerance = 20;

 private:
  bool initBase(bool rotateAble, bool zoomAble);
  bool addContainer();
  static std::string categoryOr(const char* category);
  // Whether the layer-space point lies on an opaque mask pixel.
  bool isMaskOpaque(const engine::Vec2& layerPoint) const;
  // A random spot in the container's space; false when none was found.
  bool findRandomSpot(const std::string& file, engine::Vec2* spot);
  // Whether the category has room, without entering it.
  bool hasRoom(const std::string& category) const;
  // Forgets the held sticker (its touch is dropped) when it is `node`.
  void releaseTouchingDeco(engine::Node* node);
  void clearCallbacks(engine::Node* node);
  // The file a sticker was made from (picture file or skeleton base path);
  // empty for other nodes.
  static std::string fileOf(engine::Node* node);

  engine::RefPtr<VHLayer> m_decosLayer;
  engine::RefPtr<engine::Image> m_enableAreaImage;
  std::map<std::string, NodeList> m_decosMap;
  std::map<std::string, int> m_maxDecosMap;
  engine::Node* m_touchingDeco = nullptr;
  bool m_rotateAble = false;
  bool m_zoomAble = false;
  int m_touchGlobalZOrder = kTouchGlobalZOrder;
  bool m_isSizeArea = false;
};
