/*
 * Creates and resizes the render textures behind a paintable picture, routes pen drawing into one
 * of them and reads the picture back. beginDraw picks a target from the pen and the stroke options
 * and pushes it on m_openDraws; the draw calls paint through the pen; endDraw pops the target,
 * closes it and flushes in queue mode. Sizes must pass usableSide before a texture is asked for,
 * and the size members must be set first because _createRender reads them.
 */
#include "framework/widgets/VHCanvas.h"

#include <cmath>
#include <cstdlib>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ProcessState.h"
#include "engine/Renderer.h"
#include "framework/widgets/VHPenDouble.h"

using engine::RenderTexture;
using engine::Vec2;

namespace {
// Render textures larger than this per side are not asked for.
constexpr float kMaxSide = 16384;

// A NaN fails both comparisons and is refused like 0 or a negative side; 1 and 16384 themselves
// pass.
bool usableSide(float side) { return side >= 1 && side <= kMaxSide; }
}  // namespace

bool VHCanvas::s_useRenderQueueMode = true;

namespace {
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("VHCanvas", [] { VHCanvas::setUseRenderQueueMode(true); });
}  // namespace

VHCanvas* VHCanvas::create(float width, float height) {
  // Checked before the cast to int, so no value out of range is converted. A width of 0.5 is
  // refused, 300.7 becomes 300.
  if (!usableSide(width) || !usableSide(height)) {
    vhlog::warn("%s: %s %.1f x %.1f", "VHCanvas::create", "no canvas of size", width, height);
    return nullptr;
  }
  VHCanvas* canvas = engine::createObject<VHCanvas>();
  if (!canvas) return nullptr;
  canvas->setCanvasSize(static_cast<int>(width), static_cast<int>(height));
  return canvas;
}

VHCanvas::VHCanvas() = default;

VHCanvas::~VHCanvas() {
  releaseUndoTextures();
  // Both vectors hold bare pointers, which their own destructors would not free.
  VHUtils::clearCcpArray(&m_touchDrawPoints);
  VHUtils::clearCcpArray(&m_smoothPoints);
}

bool VHCanvas::init() {
  if (!VHLayer::init()) return false;
  VHUtils::randomize();
  return true;
}

// ---- passes in the switch's mode ----

void VHCanvas::beginPass(RenderTexture* render) {
  // The mode is set for this one call and then put back on, so code that calls begin or end on the
  // render directly, such as drawSprite, finds queueing on whatever the switch says.
  render->setQueueMode(s_useRenderQueueMode);
  render->begin();
  render->setQueueMode(true);
}

void VHCanvas::endPass(RenderTexture* render) {
  render->setQueueMode(s_useRenderQueueMode);
  render->end();
  render->setQueueMode(true);
}

void VHCanvas::clearPass(RenderTexture* render, float r, float g, float b, float a) {
  if (!render) return;
  render->setQueueMode(s_useRenderQueueMode);
  render->clear(r, g, b, a);
  render->setQueueMode(true);
}

void VHCanvas::flushRenderer() { engine::Renderer::getInstance()->render(); }

void VHCanvas::flushBeforeRead() {
  if (s_useRenderQueueMode) flushRenderer();
}

// ---- size, render textures and pen ----

void VHCanvas::setCanvasSize(int width, int height) {
  // A fresh canvas is 0 x 0, so the first valid size never stops here.
  if (width == m_width && height == m_height) return;
  if (!usableSide(static_cast<float>(width)) || !usableSide(static_cast<float>(height))) {
    vhlog::warn("%s: %s %d x %d", "setCanvasSize", "size refused, kept:", m_width, m_height);
    // A refused size leaves the members, touch rect and textures as they were.
    return;
  }
  m_width = width;
  m_height = height;
  m_touchRect = engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
  setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
  recreateRender(true);
  // The brushes' textures must cover the new picture too.
  if (m_penRender1) recreatePenRender();
}

engine::Size VHCanvas::getCanvasSize() const {
  return engine::Size(static_cast<float>(m_width), static_cast<float>(m_height));
}

engine::Sprite* VHCanvas::getCanvasSprite() const { return m_canvasRender ? m_canvasRender->getSprite() : nullptr; }

// Returns a transparent render that nobody owns yet: it is autoreleased, so the caller must add it
// as a child within the same frame.
RenderTexture* VHCanvas::_createRender() {
  RenderTexture* render = RenderTexture::create(m_width, m_height, engine::Texture2D::PixelFormat::RGBA8888);
  if (!render) {
    vhlog::warn("%s: %s %d x %d", "VHCanvas", "no render texture of", m_width, m_height);
    return nullptr;
  }
  render->getTexture()->setAntiAliasTexParameters();
  clearPass(render, 0, 0, 0, 0);
  render->setAnchorPoint(Vec2(0.5f, 0.5f));
  // Makes the position below mean the centre. The halves are whole numbers: a width of 101 gives
  // 50.
  render->setIgnoreAnchorPointForPosition(false);
  render->setPosition(static_cast<float>(m_width / 2), static_cast<float>(m_height / 2));
  return render;
}

void VHCanvas::copyTextureInto(RenderTexture* target, engine::Texture2D* texture, bool flip) {
  if (!target || !texture) return;
  engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
  if (!sprite) return;
  // Replaces what it covers, so soft edges keep their exact pixels.
  sprite->setBlendFunc(engine::BlendFunc::DISABLE);
  sprite->setScaleY(flip ? -1.0f : 1.0f);
  // Centred, with the corners on whole pixels so that nothing blurs.
  auto w = static_cast<float>(texture->getPixelsWide());
  auto h = static_cast<float>(texture->getPixelsHigh());
  // A 51 wide texture in a 100 wide target gives 24.5, floored to 24, so the centre lands on 49.5
  // and the edges on 24 and 75. A larger texture gets a negative left and is cropped about equally
  // on both sides.
  float left = std::floor((static_cast<float>(target->getPixelsWide()) - w) / 2);
  float bottom = std::floor((static_cast<float>(target->getPixelsHigh()) - h) / 2);
  sprite->setPosition(left + w / 2, bottom + h / 2);
  target->beginWithClear(0, 0, 0, 0);
  engine::Renderer::getInstance()->visit(sprite);
  target->end();
}

void VHCanvas::recreateRender(bool flip) {
  if (m_canvasRender) {
    // Held here because removing the render may free it together with the texture that the copy
    // still needs.
    engine::RefPtr<engine::Texture2D> old(m_canvasRender->getTexture());
    removeChild(m_canvasRender, true);
    m_canvasRender = _createRender();
    if (m_canvasRender) {
      addChild(m_canvasRender, 0);
      copyTextureInto(m_canvasRender, old.get(), flip);
      // The copy is only queued; it has to run while `old` still holds the source texture.
      flushRenderer();
    }
  } else {
    m_canvasRender = _createRender();
    if (m_canvasRender) addChild(m_canvasRender, 0);
  }
  // The temporary render must match the new size too; what it showed is not carried over.
  recreateTempRender();
}

void VHCanvas::createTempRender() {
  if (m_tempRender) return;
  m_tempRender = _createRender();
  if (!m_tempRender) return;
  m_tempRender->setVisible(false);
  addChild(m_tempRender, 10);
}

void VHCanvas::recreateTempRender() {
  if (m_tempRender) removeChild(m_tempRender, true);
  // Must be null first, as createTempRender returns at once when a render is set.
  m_tempRender = nullptr;
  createTempRender();
}

void VHCanvas::createPenRender() {
  if (m_penRender1) return;
  m_penRender1 = _createRender();
  m_penRender2 = m_penRender1 ? _createRender() : nullptr;
  // Both pen renders exist or neither does. beginDraw relies on this: it tests the first and uses
  // the second.
  if (!m_penRender2) {
    m_penRender1 = nullptr;  // autoreleased: goes at the end of the frame
    return;
  }
  m_penRender1->setVisible(false);
  m_penRender2->setVisible(false);
  addChild(m_penRender1, 98);
  addChild(m_penRender2, 99);
}

void VHCanvas::recreatePenRender() {
  if (m_penRender1) removeChild(m_penRender1, true);
  if (m_penRender2) removeChild(m_penRender2, true);
  m_penRender1 = m_penRender2 = nullptr;
  createPenRender();
}

void VHCanvas::setPen(VHPen* pen) {
  // The child relation is the only hold on the pen, so removing and adding the same one again
  // could free it in between.
  if (pen == m_pen) return;
  if (m_pen) removeChild(m_pen, true);
  m_pen = pen;
  if (m_pen) addChild(m_pen, 100);
}

// ---- drawing steps ----

void VHCanvas::beginDraw() {
  if (!m_pen) return;
  // NONE is pushed as well when no render could be opened, so that the matching endDraw pops its
  // own entry and not that of an outer pair.
  DrawTarget target = DrawTarget::NONE;
  const bool line = m_pen->isDrawContinuousLine();
  if (m_pen->isDoublePen() && line && m_penRender1) {
    // Each brush opens its own render.
    m_penRender1->setVisible(true);
    m_penRender2->setVisible(true);
    target = DrawTarget::PEN_RENDERS;
  } else if ((m_temporary || m_smoothed) && line) {
    // Also reached by a double pen whose two renders are missing, if the stroke is temporary or
    // smoothed.
    createTempRender();
    if (m_tempRender) {
      beginPass(m_tempRender);
      target = DrawTarget::TEMPORARY;
    }
  } else if (m_canvasRender) {
    // A pen that draws no continuous line paints straight into the picture, even with the
    // temporary or smoothed option on.
    beginPass(m_canvasRender);
    target = DrawTarget::CANVAS;
  }
  m_openDraws.push_back(target);
}

void VHCanvas::endDraw() {
  // Ends what the matching beginDraw began, even if the pen's line or the
  // options changed in between.
  if (m_openDraws.empty()) return;
  // Last in, first out, so nested pairs close in the right order.
  DrawTarget target = m_openDraws.back();
  m_openDraws.pop_back();
  switch (target) {
    case DrawTarget::PEN_RENDERS:
      // Both brushes are merged off the picture; the canvas render is not touched here.
      createTempRender();
      if (m_tempRender) {
        // The second brush's texture over the first's.
        clearPass(m_tempRender, 0, 0, 0, 0);
        beginPass(m_tempRender);
        if (m_penRender1) engine::Renderer::getInstance()->visit(m_penRender1);
        if (m_penRender2) engine::Renderer::getInstance()->visit(m_penRender2);
        endPass(m_tempRender);
      }
      // Hidden only after the merge, because visiting an invisible node draws nothing; beginDraw
      // showed them for that reason.
      if (m_penRender1) m_penRender1->setVisible(false);
      if (m_penRender2) m_penRender2->setVisible(false);
      break;
    case DrawTarget::TEMPORARY: endPass(m_tempRender); break;
    case DrawTarget::CANVAS: endPass(m_canvasRender); break;
    case DrawTarget::NONE: break;
  }
  if (s_useRenderQueueMode) {
    flushRenderer();
    // Comes after the flush, when no queued draw is left. The pen is tested again because setPen
    // may have cleared it since beginDraw.
    if (m_pen) m_pen->resetBatchIndex();
  }
}

void VHCanvas::beginDrawWithClear(float r, float g, float b, float a) {
  // Clears the picture itself, even without a pen or when the stroke then goes to another render.
  // It runs first because it is a pass of its own and must not fall inside the one beginDraw
  // opens.
  clear(r, g, b, a);
  beginDraw();
}

// Paints into whatever the last beginDraw opened, so this and the draw calls below belong between
// beginDraw and endDraw.
void VHCanvas::drawLine(const Vec2& from, const Vec2& to) {
  if (m_pen) m_pen->drawLine(from, to);
}

void VHCanvas::drawPoint(const Vec2& point) {
  // A point is a line of no length, from the point to itself.
  if (m_pen) m_pen->drawLine(point, point);
}

void VHCanvas::drawBezier(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3) {
  if (m_pen) m_pen->drawBezier(p0, c1, c2, p3);
}

void VHCanvas::drawSmoothLine(const std::vector<Vec2*>& points, float factor) {
  if (m_pen) m_pen->drawSmoothLine(points, factor);
}

void VHCanvas::drawSprite(engine::Sprite* sprite, const Vec2& point) {
  if (!sprite || !m_canvasRender) return;
  sprite->setPosition(point);
  // Needs neither a pen nor beginDraw. The pass is queued whatever the switch says, hence the
  // flush at the end.
  m_canvasRender->begin();
  engine::Renderer::getInstance()->visit(sprite);
  m_canvasRender->end();
  flushRenderer();
}

void VHCanvas::beginRenderVisit() {
  if (m_canvasRender) m_canvasRender->begin();
}

void VHCanvas::endRenderVisit(bool) {
  // Unlike drawSprite this does not flush: the visited nodes reach the picture when the renderer
  // next runs.
  if (m_canvasRender) m_canvasRender->end();
}

void VHCanvas::clear(float r, float g, float b, float a) {
  if (!m_canvasRender) return;
  // Work queued before a clear at once runs before it.
  if (!s_useRenderQueueMode) flushRenderer();
  // In queue mode the clear waits for the next flush, in order with the other queued passes.
  clearPass(m_canvasRender, r, g, b, a);
}

void VHCanvas::clearWithRandomColor() {
  if (!m_randomColours.empty()) {
    const engine::Color3B& c =
        m_randomColours[static_cast<size_t>(VHUtils::randomInt(static_cast<int>(m_randomColours.size())))];
    // Bytes scaled to the 0 to 1 that clear takes, so 51 becomes 0.2; alpha 1 makes the canvas
    // opaque.
    clear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
    return;
  }
  // Red first, then green, then blue; rand() x 2^-31 each.
  const float scale = 1.0f / 2147483648.0f;
  // Drawn in separate statements because C++ does not fix the order in which call arguments are
  // evaluated, and the same seed should give the same colour.
  float r = static_cast<float>(std::rand()) * scale;
  float g = static_cast<float>(std::rand()) * scale;
  float b = static_cast<float>(std::rand()) * scale;
  clear(r, g, b, 1);
}

engine::Image* VHCanvas::getCanvasImageNew() {
  if (!m_canvasRender) return nullptr;
  flushBeforeRead();
  return m_canvasRender->newImage(true);
}

bool VHCanvas::readCanvasImage(engine::Image* image) {
  if (!m_canvasRender) return false;
  // The pixels go into the caller's own buffer, so its size and format must match exactly: 100 x
  // 50 takes 20000 bytes. Null is tested first, before the image is used.
  if (!image || image->getWidth() != m_width || image->getHeight() != m_height ||
      image->getPixelFormat() != engine::Image::PixelFormat::RGBA8888 || !image->getData()) {
    vhlog::warn("%s: %s %d x %d", "readCanvasImage", "needs an RGBA image of", m_width, m_height);
    return false;
  }
  flushBeforeRead();
  return m_canvasRender->readImage(image);
}
