#pragma once
// A layer holding a picture that the player or the game paints on with a
// pen (VHPen.h).
//
// The picture lives in the canvas render, a render texture of the canvas's
// size at z-order 0, shown centred on (width / 2, height / 2). Strokes of the
// temporary and smoothed options and of double pens are built in the
// temporary render (z-order 10, shown only while such a stroke runs) and
// reach the picture when the finger lifts (never with the temporary
// option). A double pen's brushes paint into the two pen renders (z-orders
// 98 and 99) that the canvas merges into the temporary render after every
// drawing step. The pen is a child at z-order 100.
//
// Render-queue switch (s_useRenderQueueMode, on from program start): with
// it on every pass into the canvas's render textures is queued, and the
// canvas flushes the renderer after every drawing step, so a stroke is in
// the picture when the touch handler returns; with it off every pass and
// stamp takes effect at once.
//
// Finger strokes come from the mixin's one-by-one listener, registered while
// the canvas runs; the layer and scratch-off layers that drive a hidden
// canvas call doTouchBegan / doTouchMoved / doTouchEnded themselves.
//
// Undo keeps whole pictures of the canvas render (limit x width x height x 4
// bytes), oldest first; a picture of another size than the render's is
// never written back.
//
// Ownership: the render textures and the pen are children; the canvas holds
// one reference to each undo picture. Callbacks are held by value.
// Engine thread only: every operation issues or queues GL work.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "framework/core/VHLayer.h"
#include "framework/widgets/VHPen.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

// How the undo stack changed.
enum CanvasUndoType : int {
  CanvasUndoTypeClear = 0,          // emptied
  CanvasUndoTypePush = 1,           // a picture pushed
  CanvasUndoTypeUndo = 2,           // the newest restored and removed
  CanvasUndoTypePushDropFirst = 3,  // pushed after the oldest was dropped
};

class VHCanvas : public VHLayer {
 public:
  using TouchDrawCallback = std::function<void(VHCanvas*, engine::Touch*)>;
  using UndoChangedCallback = std::function<void(VHCanvas*, CanvasUndoType)>;
  using Pictures = std::vector<engine::RefPtr<engine::Image>>;

  // Autoreleased, of the size truncated to whole points; null when the
  // layer cannot be made.
  static VHCanvas* create(float width, float height);

  VHCanvas();
  ~VHCanvas() override;
  // Also reseeds the C library's generator from the clock.
  bool init() override;

  // ---- the render-queue switch (class-wide) ----
  static void setUseRenderQueueMode(bool on) { s_useRenderQueueMode = on; }
  static bool isUseRenderQueueMode() { return s_useRenderQueueMode; }

  // ---- size and pen ----
  // A new size resets the touch rect to the whole canvas and keeps the
  // picture upright, centred and unscaled; the same size changes nothing.
  void setCanvasSize(int width, int height);
  engine::Size getCanvasSize() const;
  engine::RenderTexture* getRender() const { return m_canvasRender; }
  engine::RenderTexture* getTempRender() const { return m_tempRender; }
  engine::RenderTexture* getPenRender1() const { return m_penRender1; }
  engine::RenderTexture* getPenRender2() const { return m_penRender2; }
  // The sprite through which the canvas render shows its picture.
  engine::Sprite* getCanvasSprite() const;
  // Replaces the pen (the old one leaves with cleanup); the child relation is
  // the canvas's only hold on it.
  void setPen(VHPen* pen);
  VHPen* getPen() const { return m_pen; }

  // ---- drawing by the caller (nothing without a pen) ----
  void beginDraw();
  void endDraw();
  void beginDrawWithClear(float r, float g, float b, float a);
  void drawLine(const engine::Vec2& from, const engine::Vec2& to);
  void drawPoint(const engine::Vec2& point);
  void drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2, const engine::Vec2& p3);
  void drawSmoothLine(const std::vector<engine::Vec2*>& points, float factor);
  // Moves the sprite to the point and draws it into the picture at once.
  void drawSprite(engine::Sprite* sprite, const engine::Vec2& point);
  // Begin and end drawing into the canvas render, to visit nodes into it.
  void beginRenderVisit();
  void endRenderVisit(bool unused = false);
  // Colour channels 0 to 1.
  void clear(float r, float g, float b, float a);
  void setRandomCanvasColorArray(const std::vector<engine::Color3B>& colours) { m_randomColours = colours; }
  void clearWithRandomColor();
  // A new upright image of the picture (the caller owns it); null when the
  // read fails.
  engine::Image* getCanvasImageNew();
  // Reads the picture into an RGBA8888 image of the canvas size, rows
  // bottom-up as the texture stores them, without allocating. Another size
  // or format is refused with one log line.
  bool readCanvasImage(engine::Image* image);

  // ---- finger drawing ----
  void setTouchDrawEnabled(bool enabled, bool temporary, bool smoothed, bool noDrawOnMove);
  bool isTouchDrawEnabled() const { return m_touchDrawEnabled; }
  bool isTouchDrawTemporary() const { return m_temporary; }
  bool isTouchDrawSmoothed() const { return m_smoothed; }
  bool isTouchDrawNoDrawOnMove() const { return m_noDrawOnMove; }
  bool isTouchDrawing() const { return m_touchDrawing; }
  // Added to every touch point: in canvas coordinates (inNode), or to the
  // world location before it is converted.
  void setTouchDrawOffset(const engine::Vec2& offset, bool inNode) {
    m_touchDrawOffset = offset;
    m_offsetInNode = inNode;
  }
  const engine::Vec2& getTouchDrawOffset() const { return m_touchDrawOffset; }
  bool isTouchDrawOffsetInNode() const { return m_offsetInNode; }
  void setTouchDrawFlipY(bool flip) { m_flipY = flip; }
  bool isTouchDrawFlipY() const { return m_flipY; }
  void setTouchDrawOutside(bool outside) { m_touchDrawOutside = outside; }
  bool isTouchDrawOutside() const { return m_touchDrawOutside; }
  // Where strokes may start, in canvas coordinates, until the next resize.
  void setCustomizeTouchRect(const engine::Rect& rect) { m_touchRect = rect; }
  const engine::Rect& getTouchRect() const { return m_touchRect; }
  void setOnTouchDrawBegan(const TouchDrawCallback& callback) { m_onBegan = callback; }
  void setOnTouchDrawBeganAfter(const TouchDrawCallback& callback) { m_onBeganAfter = callback; }
  void setOnTouchDrawing(const TouchDrawCallback& callback) { m_onDrawing = callback; }
  void setOnTouchDrawEnd(const TouchDrawCallback& callback) { m_onEnd = callback; }
  // The touch point of a touch in canvas coordinates (offset and flip applied).
  engine::Vec2 touchDrawPoint(engine::Touch* touch) const;
  void doTouchBegan(engine::Touch* touch);
  void doTouchMoved(engine::Touch* touch);
  void doTouchEnded(engine::Touch* touch);
  // With `options` the stroke's options decide about the temporary render.
  void beginContinuousLine(bool options);
  void endContinuousLine(bool options);
  // The raw and the key points of the last smoothed stroke.
  const std::vector<engine::Vec2*>& getTouchDrawPoints() const { return m_touchDrawPoints; }
  const std::vector<engine::Vec2*>& getTouchDrawSmoothPoints() const { return m_smoothPoints; }
  // Empties `keys` (freeing its points) and fills it with new copies of the
  // start, the end and one point per turn of the path.
  static void computeBezierCurveKeyPoint(const std::vector<engine::Vec2*>& points, std::vector<engine::Vec2*>& keys);

  // ---- undo ----
  // Off: the pictures go, the limit stays. With `pictures` they become the
  // stack (the canvas holds its own reference to each). On: an empty stack
  // of at most `limit` pictures (below 1 acts as 1).
  void setEnableUndo(bool on, int64_t limit, const Pictures* pictures = nullptr);
  bool isEnableUndo() const { return m_undo != nullptr; }
  bool isUndoAble() const { return m_undo && !m_undo->empty(); }
  size_t getUndoSize() const { return m_undo ? m_undo->size() : 0; }
  int64_t getUndoLimit() const { return m_undoLimit; }
  // Stores the current picture; the oldest goes only once the read worked.
  void pushUndo();
  // Writes the newest picture back into the canvas render and drops it.
  // False with no picture, or when the newest has another size than the
  // render (it is dropped with one log line, and no event runs).
  bool undo();
  void clearUndo(bool notify);
  void releaseUndoTextures();
  void setOnUndoChanged(const UndoChangedCallback& callback) { m_onUndoChanged = callback; }
  virtual void doEventUndoChanged(CanvasUndoType type);

  // ---- copies ----
  // Draws this picture into the other canvas (cleared first) and gives it a
  // clone of the pen.
  void cloneTo(VHCanvas* other);
  VHBase* clone(bool withBehaviour, bool withPlainChildren) override;

  // ---- stage and touches ----
  void onEnter() override;
  void onExit() override;
  bool touchBegan(engine::Touch* touch, engine::Event* event) override;
  void touchMoved(engine::Touch* touch, engine::Event* event) override;
  void touchEnded(engine::Touch* touch, engine::Event* event) override;

 protected:
  engine::RenderTexture* _createRender();
  void createTempRender();
  void recreateTempRender();
  void recreateRender(bool flip);
  void createPenRender();
  void recreatePenRender();

 private:
  // What a beginDraw opened, so that endDraw closes the same.
  enum class DrawTarget { NONE, CANVAS, TEMPORARY, PEN_RENDERS };

  static bool s_useRenderQueueMode;

  // A pass into one of the canvas's render textures, in the switch's mode.
  static void beginPass(engine::RenderTexture* render);
  static void endPass(engine::RenderTexture* render);
  static void clearPass(engine::RenderTexture* render, float r, float g, float b, float a);
  static void flushRenderer();
  // Flushes what is queued so that a read sees it.
  void flushBeforeRead();
  void commitTempRender();
  // The picture of `texture` into `target` (cleared to transparent),
  // centred, unscaled, mirrored vertically when asked.
  static void copyTextureInto(engine::RenderTexture* target, engine::Texture2D* texture, bool flip);
  bool undoPictureFits(const engine::Image* picture) const;

  engine::Vec2 m_lastTouchPoint;
  int m_width = 0, m_height = 0;
  engine::RenderTexture* m_canvasRender = nullptr;
  engine::RenderTexture* m_tempRender = nullptr;
  engine::RenderTexture* m_penRender1 = nullptr;
  engine::RenderTexture* m_penRender2 = nullptr;
  VHPen* m_pen = nullptr;
  bool m_touchDrawing = false;
  bool m_touchDrawEnabled = false;
  bool m_smoothed = false;
  bool m_temporary = false;
  bool m_noDrawOnMove = false;
  bool m_touchDrawOutside = false;
  engine::Rect m_touchRect;
  engine::Vec2 m_touchDrawOffset;
  bool m_offsetInNode = true;
  bool m_flipY = false;
  std::vector<engine::Color3B> m_randomColours;
  TouchDrawCallback m_onBegan, m_onBeganAfter, m_onEnd, m_onDrawing;
  std::unique_ptr<Pictures> m_undo;
  int64_t m_undoLimit = 1;
  UndoChangedCallback m_onUndoChanged;
  std::vector<engine::Vec2*> m_touchDrawPoints;
  std::vector<engine::Vec2*> m_smoothPoints;
  std::vector<DrawTarget> m_openDraws;
};
