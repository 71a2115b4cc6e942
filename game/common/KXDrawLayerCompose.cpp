// The colouring layer's strokes, the per-frame composition and the whole
// picture operations.
#include "bridge/VHLog.h"
#include "engine/Renderer.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXDrawLayer.h"
#include "game/common/KXEraserLayer.h"

using engine::BlendFunc;
using engine::RenderTexture;
using engine::Vec2;

namespace {
// Canvas alpha decides how much of the target survives: under a stroke of alpha 1 nothing is left,
// at 0.25 three quarters stay, and where nothing was drawn the target is unchanged.
const BlendFunc kCutOut{engine::gl::ZERO, engine::gl::ONE_MINUS_SRC_ALPHA};
const BlendFunc kMaskByCanvas{engine::gl::ZERO, engine::gl::SRC_ALPHA};
const BlendFunc kStrokeAsDrawn{engine::gl::ONE, engine::gl::ZERO};
// The stroke's colour is scaled by the alpha already in the target, so the shape has to be drawn
// first; over an empty target the stroke vanishes.
const BlendFunc kStrokeInShape{engine::gl::DST_ALPHA, engine::gl::ZERO};

engine::Touch* touchOf(VHTouchEvent* event, const char* function) {
  if (event && event->touch) return event->touch;
  vhlog::warn("%s: %s", function, "no touch to draw with");
  return nullptr;
}
}  // namespace

// ---- passes ----

void KXDrawLayer::beginPass(RenderTexture* render, bool clear) {
  render->setQueueMode(VHCanvas::isUseRenderQueueMode());
  if (clear)
    render->beginWithClear(0, 0, 0, 0);
  else
    render->begin();
}

void KXDrawLayer::endPass(RenderTexture* render) { render->end(); }

// Runs the queued draw commands now, because the next pass may sample the texture just written or
// change the canvas sprite's blend function.
void KXDrawLayer::flush() { engine::Renderer::getInstance()->render(); }

// The two scales are saved separately because setScale overwrites both, and a node with unequal
// scales would come back uniform. Visibility is forced since a hidden node, such as the canvas,
// would draw nothing.
void KXDrawLayer::visitNode(engine::Node* node, const Vec2& position, float scale) {
  if (!node) return;
  const Vec2 oldPosition = node->getPosition();
  const float scaleX = node->getScaleX(), scaleY = node->getScaleY();
  const bool visible = node->isVisible();
  node->setPosition(position);
  node->setScale(scale);
  node->setVisible(true);
  engine::Renderer::getInstance()->visit(node);
  node->setPosition(oldPosition);
  node->setScaleX(scaleX);
  node->setScaleY(scaleY);
  node->setVisible(visible);
}

// ---- strokes ----

void KXDrawLayer::drawTouchAble(VHTouchEvent* event, const std::vector<std::string>& categories, const Vec2& offset) {
  engine::Touch* touch = touchOf(event, "drawTouchAble");
  if (!touch) return;
  m_currentCates = categories;
  m_canvas->setTouchDrawOffset(offset, true);
  m_canvas->doTouchBegan(touch);
  m_drawing = true;
  if (m_eraserLayer) m_eraserLayer->eraseTouchBegin(event, offset);
}

void KXDrawLayer::drawTouchAble(VHTouchEvent* event, const std::string& category, const Vec2& offset) {
  drawTouchAble(event, std::vector<std::string>{category}, offset);
}

void KXDrawLayer::drawTouchMove(VHTouchEvent* event) {
  // A move after the stroke ended would leave a stray line on the canvas
  // for the next stroke to compose.
  if (!m_drawing) return;
  engine::Touch* touch = touchOf(event, "drawTouchMove");
  if (!touch) return;
  m_canvas->doTouchMoved(touch);
  if (m_eraserLayer) m_eraserLayer->eraseTouchMove(event);
}

void KXDrawLayer::drawTouchEnd(VHTouchEvent* event) {
  engine::Touch* touch = touchOf(event, "drawTouchEnd");
  if (!touch) return;
  m_canvas->doTouchEnded(touch);
  if (m_eraserLayer) m_eraserLayer->eraseTouchEnd(event);
  m_drawing = false;
  // The copies are the base for the next stroke when the replace flag is false, so they are taken
  // once per stroke, not per frame. Clearing the canvas then keeps this stroke from being composed
  // again with the next one.
  for (const std::string& category : m_currentCates) copyCateRenderToTmp(category);
  m_canvas->clear(0, 0, 0, 0);
  flush();
}

// The target is cleared first, so the new copy replaces the older one instead of blending over it.
// A 200 x 100 sprite is drawn at (100, 50) and so fills the copy from edge to edge.
void KXDrawLayer::copyCateRenderToTmp(const std::string& category) {
  RenderTexture* render = getCateRender(category);
  RenderTexture* copy = getTmpRender(category);
  if (!render || !copy) return;
  engine::Sprite* sprite = render->getSprite();
  const engine::Size size = sprite->getContentSize();
  beginPass(copy, true);
  visitNode(sprite, Vec2(size.width / 2, size.height / 2), 1.0f);
  endPass(copy);
  flush();
}

// ---- composition, once per frame while a stroke runs ----

void KXDrawLayer::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
  VHLayer::visit(renderer, parentTransform, parentFlags);
  if (!m_drawing) return;
  if (m_drawMode == kDrawModeErase) {
    eraseCurrentRenders();
    return;
  }
  composeCommonRender();
  composeCateRenders();
}

void KXDrawLayer::eraseCurrentRenders() {
  engine::Sprite* canvasSprite = m_canvas->getCanvasSprite();
  if (!canvasSprite) return;
  for (const std::string& category : m_currentCates) {
    RenderTexture* render = getCateRender(category);
    if (!render) continue;
    canvasSprite->setBlendFunc(kCutOut);
    // Begun without a clear, because the paint already in the render is what the blend function
    // cuts into.
    beginPass(render, false);
    visitNode(m_canvas, getPostionOfCommonRenderInCateRender(render), 1.0f);
    endPass(render);
    flush();
  }
}

void KXDrawLayer::composeCommonRender() {
  engine::Sprite* canvasSprite = m_canvas->getCanvasSprite();
  if (!canvasSprite) return;
  beginPass(m_commonRender, true);
  // The canvas sprite queues a single command, which a second visit in the
  // same pass re-initialises: a visit with another blend function than the
  // one queued gets a pass of its own, which composes the same.
  bool canvasQueued = false;
  BlendFunc queuedBlend;
  auto visitCanvas = [&](const BlendFunc& blend) {
    if (canvasQueued && blend != queuedBlend) {
      endPass(m_commonRender);
      flush();
      // Reopened without a clear, so that what was drawn before the split is still there for the
      // canvas to blend with. A category without a shape followed by one with a shape leads here:
      // kStrokeAsDrawn is queued when kStrokeInShape is asked for.
      beginPass(m_commonRender, false);
    }
    canvasSprite->setBlendFunc(blend);
    visitNode(m_canvas, m_canvas->getPosition(), m_canvas->getScale());
    canvasQueued = true;
    queuedBlend = blend;
  };
  for (const std::string& category : m_currentCates) {
    if (m_drawMode == kDrawModePicture) {
      // Where the strokes are, the picture stays.
      VHSprite* picture = getPicture(category);
      if (!picture) continue;
      visitNode(picture, picture->getPosition(), picture->getScale());
      visitCanvas(kMaskByCanvas);
    } else {
      BlendFunc blend = kStrokeAsDrawn;
      if (engine::Node* shape = getShape(category)) {
        visitNode(shape, shape->getPosition(), shape->getScale());
        blend = kStrokeInShape;
      }
      visitCanvas(blend);
    }
  }
  endPass(m_commonRender);
  flush();
}

void KXDrawLayer::composeCateRenders() {
  engine::Sprite* canvasSprite = m_canvas->getCanvasSprite();
  for (const std::string& category : m_currentCates) {
    RenderTexture* render = getCateRender(category);
    if (!render) continue;
    // With the common render at (500, 300) and a category of 200 x 100 at (300, 200), this gives
    // (500 - 200, 300 - 150) = (300, 150).
    const Vec2 at = getPostionOfCommonRenderInCateRender(render);
    if (getReplaceFlag(category)) {
      // Under the stroke, the new content takes the place of the old.
      beginPass(render, false);
      // The cut has to come before the new content, or it would remove that as well. A stroke
      // pixel of alpha 0.25 leaves 0.75 of the old paint, and the common render is drawn over it.
      if (canvasSprite) canvasSprite->setBlendFunc(kCutOut);
      visitNode(m_canvas, at, m_canvas->getScale());
      visitNode(m_commonRender, at, m_commonRender->getScale());
    } else {
      // Over the category as the last stroke left it. The copy is drawn at
      // scale 1, where it matches the category's texture pixel for pixel:
      // at the category's own scale it would shrink or grow the old paint
      // with every stroke.
      beginPass(render, true);
      // Rebuilding from the copy each frame keeps a half-transparent stroke half transparent;
      // added to the render itself, it would grow denser with every frame.
      if (RenderTexture* copy = getTmpRender(category)) visitNode(copy, copy->getPosition(), 1.0f);
      visitNode(m_commonRender, at, m_commonRender->getScale());
    }
    endPass(render);
    flush();
  }
}

// ---- whole pictures ----

void KXDrawLayer::visitWithFullCanvas() {
  engine::Renderer* renderer = engine::Renderer::getInstance();
  // Alpha 1 everywhere counts as a stroke over the whole canvas. In mode 2 the colour plays no
  // part, as kMaskByCanvas reads the alpha alone.
  m_canvas->clear(1, 0, 0, 1);
  visit(renderer, renderer->getMatrix(engine::Renderer::MatrixStack::MODELVIEW), 1);
  m_canvas->clear(0, 0, 0, 0);
}

void KXDrawLayer::showFullContent() { visitWithFullCanvas(); }

void KXDrawLayer::drawFullRenderContent(const std::vector<std::string>& categories,
                                        const std::vector<std::string>& files) {
  if (categories.size() != files.size()) {
    vhlog::warn("%s: %s %zu / %zu", "drawFullRenderContent",
                "lists differ in length, nothing drawn:", categories.size(), files.size());
    return;
  }
  m_drawMode = kDrawModePicture;
  m_currentCates = categories;
  // visit composes nothing while this is false, so it is raised for the visit below and dropped
  // once the copies are taken. Mode 2 and the category list stay set afterwards.
  m_drawing = true;
  for (size_t i = 0; i < categories.size(); ++i) changeRenderFile(categories[i], files[i]);
  visitWithFullCanvas();
  for (const std::string& category : m_currentCates) copyCateRenderToTmp(category);
  m_drawing = false;
}

void KXDrawLayer::protectRender(const std::string&) {
  if (!m_protectedRender) {
    const engine::Size size = getContentSize();
    m_protectedRender = createRender(size, Vec2(size.width / 2, size.height / 2), kProtectedZOrder);
    // Leaving here keeps the paint: the categories are cleared further down, once the bake has
    // somewhere to go.
    if (!m_protectedRender) return;
  }
  // No clear, so each call adds to what earlier calls baked. The map is walked in name order,
  // which puts later names on top.
  beginPass(m_protectedRender, false);
  for (const auto& entry : m_cateRenders) engine::Renderer::getInstance()->visit(entry.second);
  endPass(m_protectedRender);
  flush();
  for (const auto& entry : m_cateRenders) {
    beginPass(entry.second, true);
    endPass(entry.second);
  }
  flush();
}
