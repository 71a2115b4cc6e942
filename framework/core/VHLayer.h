#pragma once
// The framework's layer: the engine's layer with the touch mixin, a
// protected node, rectangular clipping and the mixin's picture, copy and
// suffix operations passed on to its children. Game layers, dialogs, scene
// roots, layout layers and scroll views build on it.
//
// Clipping: with a clip area set, everything the layer draws is cut to the
// rect (in the layer's own space, or its parent's) by the GL scissor test,
// through two render commands queued around the layer's drawing. Inside an
// enclosing scissor the boxes intersect; boxes that do not overlap draw
// nothing, and the enclosing box is restored afterwards. While a screen
// capture draws (VHUtils::s_isCaptureScreen), the box of the last normal
// frame is reused, shifted into the capture's coordinates.
//
// Ownership: the layer retains its protected node until it is destroyed;
// its render commands keep the layer alive until they ran. Engine thread
// only.
#include <cstdint>

#include "engine/Layer.h"
#include "engine/RenderCommand.h"
#include "framework/core/VHProtectedNodeOwner.h"

class VHLayer : public VHProtectedNodeOwner<engine::Layer> {
 public:
  // Autoreleased; null when the engine layer's initialiser fails.
  static VHLayer* create();

  VHLayer();
  ~VHLayer() override;

  int getVHInstanceType() const override { return kInstanceLayer; }

  // ---- clipping ----
  // Turns clipping on with the rect, in the parent's space or the layer's.
  void setClipArea(const engine::Rect& rect, bool inParentSpace);
  // The rect and its space stay.
  void setClipEnabled(bool enabled) { m_clipEnabled = enabled; }
  bool isClipAreaEnabled() const { return m_clipEnabled; }
  const engine::Rect& getClipRect() const { return m_clipRect; }
  bool isClipRectInParentSpace() const { return m_clipInParentSpace; }
  // The box in window pixels of the last normal frame.
  const engine::Rect& getScissorBox() const { return m_scissorBox; }
  // The two render commands' bodies (GL thread, while the renderer runs).
  void onBeforeVisitScissor();
  void onAfterVisitScissor();

  void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

  // ---- rects ----
  // Seeds the bounds of getContentRectInWorld; nothing here.
  virtual void initContentRectInWorldEdge(float* minX, float* minY, float* maxX, float* maxY);
  // (0, 0, content width, content height), and through node-to-world.
  virtual engine::Rect getSelfRectInNode();
  virtual engine::Rect getSelfRectInWorld();
  // The union of the mixin children's world content rects; the layer's own
  // world rect when no child carries the mixin.
  engine::Rect getContentRectInWorld() override;
  engine::Rect getContentRectInNode() override;
  // The size of the world content rect.
  engine::Size getContentScaleSize() override;

  // ---- pictures of the children (direct mixin children only) ----
  // Loading shows the layer, unloading hides it.
  void spriteTexture(bool load, bool async);
  void loadSpriteTexture(bool async) override;
  void unloadSpriteTexture() override;
  void loadSpriteTextureAddSuffix(const char* marker, const char* suffix, bool async) override;
  void loadSpriteTextureRemoveSuffix(const char* marker, bool async) override;

  // A new layer of the same size with the mixin's properties, cloned
  // protected contents and children; the clip settings are not copied.
  VHBase* clone(bool withBehaviour, bool withPlainChildren) override;

 private:
  template <typename Call>
  void forEachMixinChild(Call call);

  bool m_clipEnabled = false;
  engine::Rect m_clipRect;
  bool m_clipInParentSpace = false;
  engine::Rect m_scissorBox;
  bool m_scissorWasEnabled = false;
  engine::Rect m_previousScissorBox;
  engine::CustomCommand m_beforeDraw;
  engine::CustomCommand m_afterDraw;
};
