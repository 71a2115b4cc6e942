#pragma once
// The colouring layer: the player paints named areas (categories) of a
// picture, such as make-up on a face or a pattern on a mask.
//
// Each category has a render texture of its own, the category render, that
// holds what has been painted on it; it is made from a sprite (its size,
// place and scale), from the whole layer, or from a skeleton slot, which
// then shows the category render's texture. Strokes land on a hidden canvas
// (VHCanvas) drawn with a KXPen. While a stroke runs, every frame's visit
// composes the canvas into the stroke's categories, in one of three modes:
// - 0 erase: the strokes cut the painted content away;
// - 1 colour pen: the strokes' own colour, clipped to the category's shape
//   when it has one;
// - 2 picture: the strokes reveal the category's source picture.
// Modes 1 and 2 first compose into the common render (the layer's size, at
// its centre); each category then keeps what falls on it: in place of what
// lay under the stroke (replace flag true), or over the category as it was
// at the end of the last stroke (false; kept in the temporary copy).
//
// Geometry: render textures show their picture centred on their position,
// in the layer's coordinates. Drawn into a category render, the canvas and
// the common render land at P = common render position - (category
// position - half its size): where the category lies on the layer. Scales
// are not taken into account.
//
// The owning scene drives strokes from its own touch handlers: drawTouchAble
// when it accepts a touch, drawTouchMove on each move, drawTouchEnd at the
// end. Composition follows the render-queue switch of VHCanvas and flushes
// the renderer after every pass.
//
// Ownership: canvas, render textures, shape clones and the coverage layer
// are children; the pictures are held by the layer outside the node tree and
// given up with it. Engine thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/VHCanvas.h"

class KXEraserLayer;
class VHSkeletonAnimation;
struct VHTouchEvent;

// How strokes are composed into the categories.
enum _eDrawMode : int {
  kDrawModeErase = 0,
  kDrawModePen = 1,
  kDrawModePicture = 2,
};

class KXDrawLayer : public VHLayer {
 public:
  // The pen every layer starts with.
  static constexpr const char* kDefaultBrush = "pen/solid_brush.png";
  static constexpr int kCanvasZOrder = 0;
  static constexpr int kProtectedZOrder = 10;
  static constexpr int kCategoryZOrder = 20;
  static constexpr int kCommonZOrder = 30;
  static constexpr int kCoverageZOrder = 1000;

  // Autoreleased; null (one log line) when the template has no touch mixin
  // or no parent, or the layer cannot be made.
  static KXDrawLayer* create(engine::Node* templateNode);

  KXDrawLayer();
  ~KXDrawLayer() override;
  // Takes the template's properties (no handlers), content size and place:
  // the layer joins the template's parent at its z-order, above it.
  virtual bool init(engine::Node* templateNode);
  using VHLayer::init;

  // ---- pen and mode ----
  // A new KXPen from the file with that size and draw step (truncated) on
  // the canvas, and mode 1. A brush that does not load keeps pen and mode.
  void setPen(const std::string& file, float penSize, float drawStep);
  // Sets the mode and the size of the canvas's current pen; a mode outside
  // 0..2 keeps the mode (logged).
  void changeMode(_eDrawMode mode, float penSize);
  _eDrawMode getDrawMode() const { return m_drawMode; }

  // ---- categories ----
  // A render texture of `size` truncated to whole pixels, content size
  // `size`, anchor (0, 0), its picture centred on `position`, antialiased,
  // added at z. Null (logged) for a side below 1 or too large.
  engine::RenderTexture* createRender(const engine::Size& size, const engine::Vec2& position, int z);
  // The category's render; a second call under the same name answers the
  // existing one and changes nothing. The shape (taken at its own place and
  // scale, in the layer's coordinates) is cloned, hidden. Null when the
  // render cannot be made.
  engine::RenderTexture* addCateRender(const std::string& category, const engine::Size& size,
                                       const engine::Vec2& centre, float scale, VHBase* shape, bool replace);
  // With a sprite: its content size, position and scale; without: the
  // whole layer at scale 1.
  engine::RenderTexture* addRender(const std::string& category, VHSprite* sprite, VHBase* shape = nullptr,
                                   bool replace = false);
  // A category named after the slot, of the slot attachment's size and
  // place and the skeleton's world x scale; the slot shows the render's
  // texture and the render itself stays hidden. Null (logged) for a null
  // skeleton or a missing slot.
  engine::RenderTexture* addRenderFromSkeleton(VHSkeletonAnimation* skeleton, const std::string& slot, VHBase* shape,
                                               bool replace);
  // Gives the category its source picture (mode 2). The file already in
  // use only sets the mode; a category without a render, or a picture that
  // does not load, is left as it was (logged).
  void changeRenderFile(const std::string& category, const std::string& file);

  // ---- strokes ----
  // Starts a stroke on the listed categories at the event's touch plus
  // `offset` (canvas coordinates), and on the coverage layer when there is
  // one. A null event or one without a touch is ignored (logged).
  void drawTouchAble(VHTouchEvent* event, const std::vector<std::string>& categories, const engine::Vec2& offset);
  void drawTouchAble(VHTouchEvent* event, const std::string& category, const engine::Vec2& offset);
  void drawTouchMove(VHTouchEvent* event);
  // Ends the stroke: each active category goes into its temporary copy and
  // the canvas is cleared.
  void drawTouchEnd(VHTouchEvent* event);
  bool isDrawing() const { return m_drawing; }
  const std::vector<std::string>& getCurrentCates() const { return m_currentCates; }

  // Draws as a layer, then composes while a stroke runs.
  void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
  // The erase pass of mode 0 on every active category.
  void eraseCurrentRenders();
  void copyCateRenderToTmp(const std::string& category);
  // Draws the node into the open pass at `position` and `scale`, visible,
  // then puts its position, scales and visibility back.
  void visitNode(engine::Node* node, const engine::Vec2& position, float scale);
  engine::Vec2 getPostionOfCommonRenderInCateRender(engine::RenderTexture* render) const;

  // ---- whole pictures ----
  // Composes as if the whole layer were painted; it shows only during a
  // stroke, since composition runs only then.
  void showFullContent();
  // Gives each category its picture, reveals them in full and keeps the
  // result; lists of unequal length do nothing (logged).
  void drawFullRenderContent(const std::vector<std::string>& categories, const std::vector<std::string>& files);
  // Bakes every category render (the name is not read) into the protected
  // render under them, then clears them.
  void protectRender(const std::string& category);

  // ---- tests ----
  // Whether the world point lies on the category render's rectangle,
  // borders included; false for a category without a render.
  bool isPointInRender(const engine::Vec2& worldPoint, const char* category);
  // The coverage test on a hidden scratch-off layer, made by the first call
  // from the category pictures (each in name order replacing the last), that
  // repeats every stroke begun after it exists. False while no category has
  // a picture, and inside the interval (seconds).
  bool isDrawFinish(const engine::Size& cellSize, float ratio, float interval);

  // ---- parts ----
  VHCanvas* getCanvas() const { return m_canvas; }
  engine::RenderTexture* getCommonRender() const { return m_commonRender; }
  engine::RenderTexture* getCateRender(const std::string& category) const;
  engine::RenderTexture* getTmpRender(const std::string& category) const;
  VHSprite* getPicture(const std::string& category) const;
  engine::Node* getShape(const std::string& category) const;
  bool getReplaceFlag(const std::string& category) const;
  engine::RenderTexture* getProtectedRender() const { return m_protectedRender; }
  KXEraserLayer* getEraserLayer() const { return m_eraserLayer; }

 private:
  // Passes and clears in the mode of VHCanvas's switch.
  static void beginPass(engine::RenderTexture* render, bool clear);
  static void endPass(engine::RenderTexture* render);
  static void flush();
  void composeCommonRender();
  void composeCateRenders();
  // The layer's visit outside a frame, as if a stroke covered everything.
  void visitWithFullCanvas();
  void beginStroke(const std::vector<std::string>& categories);

  _eDrawMode m_drawMode = kDrawModePen;
  bool m_drawing = false;
  std::vector<std::string> m_currentCates;
  std::map<std::string, bool> m_replaceFlags;
  VHCanvas* m_canvas = nullptr;
  engine::RenderTexture* m_commonRender = nullptr;
  std::map<std::string, engine::RenderTexture*> m_cateRenders;
  std::map<std::string, engine::RenderTexture*> m_tmpRenders;
  std::map<std::string, engine::RefPtr<VHSprite>> m_pictures;
  std::map<std::string, engine::Node*> m_shapes;
  engine::RenderTexture* m_protectedRender = nullptr;
  KXEraserLayer* m_eraserLayer = nullptr;
};
