#pragma once
// A framework sprite that draws its picture through an inner nine-slice
// sprite, so it can be stretched with fixed corners (or stretched whole
// with scale-9 off). The image views of layouts and the button build on it.
//
// The nine-slice sprite is a child of the protected node, anchored at its
// lower left corner; the view's own engine sprite shows nothing. With keep
// content size on, the first content size set while no size is kept stays
// through later picture swaps and ignores later sizes.
//
// Ownership: the protected node retains the nine-slice sprite; a reload
// replaces it. Loads are always synchronous. Engine thread only.
#include "engine/Scale9Sprite.h"
#include "framework/core/VHSprite.h"

class VHSpriteImageView : public VHSprite {
 public:
  // Autoreleased; null when the picture cannot be loaded.
  static VHSpriteImageView* create(const char* file, bool premultiplied);
  // Autoreleased: a view without a picture (the plain initialiser).
  static VHSpriteImageView* create();

  // The engine sprite's plain initialiser, a fresh nine-slice sprite,
  // colour and opacity cascade on.
  bool init() override;
  // Replaces the nine-slice sprite by a new one with the stored switch and
  // insets, in the protected node.
  void initScale9Sprite();
  // The sprite's own set-up, leaving the nine-slice as it is.
  bool initWithoutPicture();
  using VHSprite::initWithFile;
  bool initWithFile(const char* file, bool premultiplied) override;
  bool initWithFile(const char* file, const engine::Rect& rect, bool premultiplied) override;

  // After a picture came: loaded, file name remembered, the node's size
  // from the picture (or the kept size), the nine-slice sprite white and
  // opaque. Answers true.
  virtual bool loadTextureAfter(const char* file);
  // The nine-slice sprite grey or normal, then the mixin's grey switch.
  void setGrayEnabled(bool grey, bool recursive = false) override;

  // Nothing when loaded; otherwise the file at once (never in the
  // background). A file that cannot be loaded leaves the picture.
  using VHSprite::loadSpriteTexture;
  void loadSpriteTexture(bool async) override;
  // The placeholder in the nine-slice sprite; the node takes its size.
  void loadLazySpriteTexture() override;
  // The view takes no textures from background loads.
  void asyncLoadCallback(engine::Texture2D* texture, bool dropReference) override;

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9Enabled; }
  void setCapInsets(const engine::Rect& insets);
  const engine::Rect& getCapInsets() const { return m_capInsets; }
  void keepContentSize(bool keep) { m_keepContentSize = keep; }
  bool isKeepContentSize() const { return m_keepContentSize; }
  const engine::Size& getKeptContentSize() const { return m_keptContentSize; }
  // Stored as the kept size and applied unless a size is kept already;
  // the picture is fitted again in every case.
  void setContentSize(const engine::Size& size) override;
  // Fits the nine-slice sprite to the node: scale-9 on stretches the middle
  // only, off scales the whole picture; then mirrors it for the flips.
  void refreshScale9Sprite();
  // Stored as the engine sprite's and drawn: the nine-slice sprite is
  // mirrored within the node's rect (the button's title is not).
  void setFlippedX(bool flipped) override;
  void setFlippedY(bool flipped) override;
  // The nine-slice sprite's.
  void setBlendFunc(const engine::BlendFunc& blend) override;
  engine::Scale9Sprite* getScale9Sprite() const { return m_scale9Sprite; }

  // A new view: loaded sources load the same file, unloaded ones load on
  // the copy's own loadSpriteTexture. The copy has its own nine-slice
  // sprite; other protected contents are not copied.
  VHBase* clone(bool withBehaviour, bool withPlainChildren) override;

 protected:
  // A nine-slice sprite with the stored settings (anchor (0, 0), switch,
  // insets, cascades on), made from `file` when given; null when the file
  // cannot be loaded.
  engine::Scale9Sprite* makeScale9Sprite(const char* file, const engine::Rect* rect, bool premultiplied);
  // Puts `sprite` in the protected node in place of the current one.
  void replaceScale9Sprite(engine::Scale9Sprite* sprite);
  // The nine-slice sprite's scale signs and corner for the flips: a negative
  // scale about its lower left anchor, moved back by the node's width or
  // height.
  void mirrorScale9Sprite();

  engine::Scale9Sprite* m_scale9Sprite = nullptr;  // held by the protected node
  bool m_scale9Enabled = false;
  engine::Rect m_capInsets;
  bool m_keepContentSize = false;
  engine::Size m_keptContentSize;
};
