#pragma once
// The framework's picture node: the engine's sprite with the touch mixin.
//
// A sprite remembers the file (or sprite-frame name) it was loaded from, so
// it can be made without its picture and loaded later, at once or in the
// background, unloaded again (the placeholder "base/none.png" stands in),
// and switched to file-name variants for its pressed and disabled looks.
// It may carry a protected node, drawn above its own picture and below its
// children of z-order 0 and more (VHProtectedNodeOwner.h).
//
// Ownership and lifetime:
// - The texture is the engine sprite's (retained); the protected node is
//   retained from its first request until the sprite is destroyed.
// - A background load retains the sprite from its start until its success
//   or failure callback, so a sprite removed meanwhile lives until then.
//   Only the newest picture request shows: a background load that reports
//   after a later load, unload or initialisation drops its texture.
// - Callbacks of the texture cache run on the engine thread; the sprite is
//   used on the engine thread only.
//
// The premultiplied-alpha switch of image decoding is turned off and on
// again around one synchronous decode; a background load always decodes
// with premultiplied alpha.
#include <cstdint>
#include <string>

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "framework/core/VHProtectedNodeOwner.h"

class VHSprite : public VHProtectedNodeOwner<engine::Sprite> {
 public:
  // The picture of a sprite that is not loaded.
  static constexpr const char* kPlaceholderFile = "base/none.png";

  // All autoreleased; null when the initialiser fails.
  // An empty sprite.
  static VHSprite* create();
  // With `premultiplied` false the image is decoded without premultiplying.
  static VHSprite* create(const char* file, bool premultiplied);
  static VHSprite* spriteWithFile(const char* file);
  // Shows the placeholder, not loaded, remembering `file` (when not null)
  // for a later loadSpriteTexture.
  static VHSprite* spriteWithoutLoad(const char* file);
  static VHSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
  // The name is remembered as the file name; null when the sprite-frame
  // cache has no such frame.
  static VHSprite* createWithSpriteFrameName(const char* name);
  // An empty sprite in frame mode: its picture is a sprite frame named later.
  static VHSprite* createWithSpriteFrame();
  // The name, when not null, is remembered as the file name.
  static VHSprite* createWithTexture(engine::Texture2D* texture, const char* name);

  VHSprite();
  ~VHSprite() override;

  int getVHInstanceType() const override { return kInstanceSprite; }

  // ---- loading ----
  // A texture arrived: shown as a whole, keeping anchor point, opacity,
  // colour and flips. With `dropReference`, the reference a background load
  // took is released (the sprite may be gone when this returns).
  virtual void asyncLoadCallback(engine::Texture2D* texture, bool dropReference);
  // Releases the background load's reference; the picture stays.
  virtual void asyncLoadFailCallback();
  // Shows the placeholder; not loaded.
  virtual void loadLazySpriteTexture();
  using engine::Sprite::initWithFile;
  virtual bool initWithFile(const char* file, bool premultiplied);
  virtual bool initWithFile(const char* file, const engine::Rect& rect, bool premultiplied);
  using engine::Sprite::initWithSpriteFrameName;
  // Remembers the name and initialises from the cached frame of that name.
  virtual bool initWithSpriteFrameName(const char* name);
  // Loaded and in frame mode, then the engine's frame initialiser.
  bool initWithSpriteFrame(engine::SpriteFrame* frame) override;
  // Nothing when loaded. In frame mode reloads the named frame; otherwise
  // loads the file at once or in the background (marked loaded at once, so
  // a second call starts no second load; the placeholder shows meanwhile).
  // A load that yields nothing leaves the picture and marks the sprite
  // loaded.
  void loadSpriteTexture(bool async) override;
  // Remembers the file, marks the sprite not loaded and loads it.
  virtual void loadSpriteTexture(const char* file, bool async, bool premultiplied);
  // The marker "|" loads the suffix as a whole file name (and back: the
  // mixin's normal file name). Otherwise the file name with the marked
  // suffix added or removed, when that differs from the current name.
  void loadSpriteTextureAddSuffix(const char* marker, const char* suffix, bool async) override;
  void loadSpriteTextureRemoveSuffix(const char* marker, bool async) override;
  // When loaded: the placeholder, keeping the anchor point.
  void unloadSpriteTexture() override;

  // ---- geometry ----
  // Content size times the x scale.
  engine::Size getContentScaleSize() override;
  engine::Rect getContentRectInWorld() override;
  // (0, 0, content width, content height): the default touch area.
  engine::Rect getContentRectInNode() override;

  // The mixin's; then the disabled look (a disabled marker swaps the file).
  void setEnabled(bool enabled, bool recursive = false) override;
  // A copy showing the same picture (the frame it shows, for a sprite cut
  // from a sheet), with the mixin's properties and cloned children.
  VHBase* clone(bool withBehaviour, bool withPlainChildren) override;

  bool isSpriteLoaded() const { return m_loaded; }
  const std::string& getSpriteFileName() const { return m_spriteFileName; }
  void setSpriteFileName(const char* name) { m_spriteFileName = name ? name : ""; }
  bool isFrameMode() const { return m_frameMode; }

 protected:
  // What a picture swap keeps.
  struct Look {
    engine::Vec2 anchor;
    uint8_t opacity = 255;
    engine::Color3B color;
    bool flippedX = false, flippedY = false;
  };
  Look keepLook() const;
  void restoreLook(const Look& look);
  // Every picture request takes a new number; a background load shows its
  // texture only while its number is the newest.
  uint64_t newPictureRequest() { return ++m_pictureRequest; }
  // The engine's file initialiser inside the premultiplied-alpha switch.
  template <typename Init>
  static bool withPremultiplied(bool premultiplied, Init init);

  std::string m_spriteFileName;
  bool m_loaded = true;
  bool m_frameMode = false;

 private:
  uint64_t m_pictureRequest = 0;
};

template <typename Init>
bool VHSprite::withPremultiplied(bool premultiplied, Init init) {
  if (premultiplied) return init();
  engine::Image::setPremultipliedAlphaEnabled(false);
  bool ok = init();
  engine::Image::setPremultipliedAlphaEnabled(true);
  return ok;
}
