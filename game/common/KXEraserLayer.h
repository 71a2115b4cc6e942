#pragma once
// A scratch-off layer that takes a node's place on screen: the node is
// rendered once into a drawing canvas and hidden, strokes rub the picture
// away with an eraser pen, and a coverage test answers when enough of the
// picture's opaque area is gone.
//
// Geometry: the layer takes the node's content size, ignore-anchor flag,
// anchor point, position and scale, and joins the node's parent at the
// node's local z-order + 1 (a node without a parent: the caller adds the
// layer). The canvas has the same size in whole pixels and sits at the
// layer's centre, so canvas and layer coordinates agree.
//
// Coverage: a grid of check cells (bottom row first, left to right) lies
// over the picture; cells whose centre shows a transparent pixel are
// dropped at creation and by every test. A test answers whether at most
// (1 - ratio) x (cells left after creation) cells still show the picture,
// the product in single precision and truncated. Cells whose centre is not
// strictly inside the picture stay and never count. Tests share the
// process-wide throttle key "erase_check" (KXUtils::canClick), so two layers
// tested within one interval share it.
//
// The layer has no touch handling of its own: its owner hands on the touch
// events of its own handlers (eraseTouchBegin / Move / End); the canvas does
// not draw from its own listener and lets touches through.
//
// Ownership: the canvas is a child and holds the pen; the layer owns the CPU
// copy of the canvas pixels, made once at creation, into which every test
// reads without allocating. Engine thread only.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "framework/core/VHLayer.h"
#include "framework/widgets/VHCanvas.h"

struct VHTouchEvent;

class KXEraserLayer : public VHLayer {
 public:
  // The throttle key every coverage test with an interval shares.
  static constexpr const char* kEraseCheckKey = "erase_check";
  // The eraser every layer starts with.
  static constexpr const char* kDefaultBrush = "pen/solid_brush.png";

  // Autoreleased; null when init fails.
  static KXEraserLayer* create(engine::Node* node, const engine::Size& checkSize);

  KXEraserLayer();
  ~KXEraserLayer() override;
  // False (one log line) for a null node, a check size with a side of 0 or
  // less, a node smaller than one pixel, or a grid too large to hold.
  virtual bool init(engine::Node* node, const engine::Size& checkSize);
  using VHLayer::init;

  void initCanvas();
  // A new eraser pen for the canvas: the brush at `size`, its sprite turned
  // by `rotation` degrees. A brush that does not load keeps the old pen.
  void setPen(const std::string& file, float size, float rotation);
  // Renders the node into the canvas and builds and prunes the grid.
  void renderNodeInCanvas(engine::Node* node);

  // A stroke, shifted by `offset` (canvas coordinates), from the owner's
  // touch events; a null event or one without a touch is ignored (logged).
  void eraseTouchBegin(VHTouchEvent* event, const engine::Vec2& offset);
  void eraseTouchMove(VHTouchEvent* event);
  void eraseTouchEnd(VHTouchEvent* event);
  // Erases one brush stamp at the world point, when it lies farther than
  // one check width from the last erased point (which starts at (0, 0)) and
  // the picture is not transparent there as of the last test.
  bool erasePoint(const engine::Vec2& worldPoint);
  // Clears the canvas and the check list: every later test answers true
  // for ratios up to 1.
  void eraseAll();
  // The coverage test. With interval > 0 (ms) it first asks the shared
  // throttle and answers false when refused. A full scan walks every cell;
  // a partial one stops at the first count over the allowance.
  bool isEraseFinish(bool fullScan, int interval, float ratio);
  bool isEraseFinish(int interval, float ratio) { return isEraseFinish(false, interval, ratio); }

  VHCanvas* getCanvas() const { return m_canvas; }
  const std::vector<engine::Rect>& getCheckCells() const { return m_checkCells; }
  int getCheckTotal() const { return m_checkTotal; }
  const engine::Size& getCheckSize() const { return m_checkSize; }
  const engine::Vec2& getLastErasePoint() const { return m_lastErasePoint; }
  engine::Image* getCanvasImage() const { return m_canvasImage.get(); }

 private:
  VHCanvas* m_canvas = nullptr;
  std::vector<engine::Rect> m_checkCells;
  engine::RefPtr<engine::Image> m_canvasImage;
  int m_checkTotal = 0;
  engine::Vec2 m_lastErasePoint;
  engine::Size m_checkSize;
};
