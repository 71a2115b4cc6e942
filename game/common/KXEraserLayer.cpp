/*
 * Covers a node with a canvas holding its picture, lets strokes rub that picture away, and tells
 * when enough of it is gone. init builds the canvas, draws the node into it and hides the node;
 * strokes then change the canvas and leave the node alone. Progress is measured on a grid of
 * cells, each tested at its centre and dropped for good once erased. The pixels come from
 * m_canvasImage, a readable copy that isEraseFinish refreshes and erasePoint merely consults, so
 * erasePoint sees the canvas as of the last check.
 */
#include "game/common/KXEraserLayer.h"

#include <cmath>
#include <limits>

#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "engine/Renderer.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXPen.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {
// More cells than this would hold more than the largest picture has pixels
// to spare: such a grid is refused rather than allocated.
constexpr double kMaxCheckCells = 1 << 22;

void logLine(const char* function, const char* message) { vhlog::warn("%s: %s", function, message); }

// (1 - ratio) x total in single precision, truncated toward zero; held in
// int range so that no ratio makes the conversion undefined.
int allowanceOf(float ratio, int total) {
  // With ratio 0.75 and 10 cells, 2.5 becomes 2. A ratio a little above 1, such as 1.05, still
  // gives 0, as about -0.5 is cut to 0.
  const float allowance = (1.0f - ratio) * static_cast<float>(total);
  if (std::isnan(allowance)) return -1;
  if (allowance >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (allowance <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(allowance);
}

engine::Touch* touchOf(VHTouchEvent* event, const char* function) {
  if (!event || !event->touch) {
    logLine(function, "no touch to draw with");
    return nullptr;
  }
  return event->touch;
}
}  // namespace

KXEraserLayer* KXEraserLayer::create(engine::Node* node, const Size& checkSize) {
  return engine::createObject<KXEraserLayer>(node, checkSize);
}

KXEraserLayer::KXEraserLayer() = default;

KXEraserLayer::~KXEraserLayer() {
  m_canvasImage.reset();
  m_checkCells.clear();
}

bool KXEraserLayer::init(engine::Node* node, const Size& checkSize) {
  if (!VHLayer::init()) return false;
  if (!node) {
    logLine("KXEraserLayer::init", "no node to take the place of");
    return false;
  }
  if (!(checkSize.width > 0) || !(checkSize.height > 0)) {
    vhlog::warn("%s: %s %.2f x %.2f", "KXEraserLayer::init", "check size must be positive, got", checkSize.width,
                checkSize.height);
    return false;
  }
  const Size size = node->getContentSize();
  if (!(size.width >= 1) || !(size.height >= 1)) {
    logLine("KXEraserLayer::init", "node smaller than one pixel");
    return false;
  }
  const double cells = std::ceil(size.width / checkSize.width) * std::ceil(size.height / checkSize.height);
  if (cells > kMaxCheckCells) {
    vhlog::warn("%s: %s %.0f", "KXEraserLayer::init", "too many check cells:", cells);
    return false;
  }
  // The size and m_checkSize have to be in place before the two calls below: initCanvas reads the
  // first, renderNodeInCanvas both.
  setContentSize(size);
  setIgnoreAnchorPointForPosition(node->isIgnoreAnchorPointForPosition());
  setAnchorPoint(node->getAnchorPoint());
  setPosition(node->getPosition());
  setScale(node->getScale());
  m_checkSize = checkSize;
  initCanvas();
  if (!m_canvas || !m_canvasImage) return false;
  renderNodeInCanvas(node);
  // Joins the parent last, so that a failed init leaves no child behind.
  if (engine::Node* parent = node->getParent()) parent->addChild(this, node->getLocalZOrder() + 1);
  // Hidden last, since renderNodeInCanvas visits the node and a hidden one would draw nothing.
  node->setVisible(false);
  return true;
}

void KXEraserLayer::initCanvas() {
  const Size size = getContentSize();
  m_canvas = VHCanvas::create(size.width, size.height);
  if (!m_canvas) return;
  m_canvas->setIgnoreAnchorPointForPosition(false);
  m_canvas->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_canvas->setPosition(size.width / 2, size.height / 2);
  addChild(m_canvas);
  m_canvas->setTouchDrawEnabled(false, false, false, false);
  m_canvas->setTouchDrawOutside(true);
  m_canvas->setTouchSwallowsTouches(false);
  setPen(kDefaultBrush, 1.0f, 0.0f);
  m_canvasImage = engine::adopt(m_canvas->getCanvasImageNew());
  if (m_canvasImage) return;
  // A canvas that cannot be read now still gets its buffer for later tests.
  const Size pixels = m_canvas->getCanvasSize();
  const auto w = static_cast<int>(pixels.width), h = static_cast<int>(pixels.height);
  // Four zero bytes per pixel, 20000 for a 100 x 50 canvas. Until a read succeeds every pixel
  // counts as transparent, so erasePoint refuses each point.
  std::vector<uint8_t> blank(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  m_canvasImage = engine::adopt(engine::Image::create());
  m_canvasImage->initWithRawData(blank.data(), blank.size(), w, h, true, true);
}

void KXEraserLayer::setPen(const std::string& file, float size, float rotation) {
  if (!m_canvas) return;
  KXPen* pen = KXPen::create(file.c_str());
  if (!pen) {
    logLine("KXEraserLayer::setPen", "eraser kept, the brush does not load");
    return;
  }
  m_canvas->setPen(pen);
  if (VHPenSprite* sprite = pen->getPenSprite()) sprite->setRotation(rotation);
  pen->setPenSize(size);
  pen->setPenEraserMode(true);
}

void KXEraserLayer::renderNodeInCanvas(engine::Node* node) {
  if (!node || !m_canvas) return;
  const Vec2 position = node->getPosition();
  const float scaleX = node->getScaleX(), scaleY = node->getScaleY();
  const Vec2 anchor = node->getAnchorPoint();
  const bool ignoreAnchor = node->isIgnoreAnchorPointForPosition();
  const Size size = getContentSize();

  // Centred at scale 1, the node's content size matches the canvas; the layer itself carries the
  // node's scale, which would otherwise count twice.
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setIgnoreAnchorPointForPosition(false);
  node->setPosition(size.width / 2, size.height / 2);
  node->setScale(1.0f);
  m_canvas->beginRenderVisit();
  engine::Renderer::getInstance()->visit(node);
  m_canvas->endRenderVisit();
  engine::Renderer::getInstance()->render();
  node->setPosition(position);
  node->setScaleX(scaleX);
  node->setScaleY(scaleY);
  node->setAnchorPoint(anchor);
  node->setIgnoreAnchorPointForPosition(ignoreAnchor);

  m_checkCells.clear();
  m_checkCells.reserve(
      static_cast<size_t>(std::ceil(size.width / m_checkSize.width) * std::ceil(size.height / m_checkSize.height)));
  // Cells on the far edges may reach past the picture: a width of 100 with cells of 30 starts them
  // at 0, 30, 60 and 90, the last with its centre at 105, outside.
  for (float y = 0; y < size.height; y += m_checkSize.height) {
    for (float x = 0; x < size.width; x += m_checkSize.width)
      m_checkCells.emplace_back(x, y, m_checkSize.width, m_checkSize.height);
  }
  // A full scan run for its side effect: it drops the cells that are transparent from the start,
  // so that m_checkTotal, taken after it, does not count the picture's empty surroundings. Its
  // answer is not used.
  isEraseFinish(true, 0, 1.0f);
  m_checkTotal = static_cast<int>(m_checkCells.size());
}

void KXEraserLayer::eraseTouchBegin(VHTouchEvent* event, const Vec2& offset) {
  engine::Touch* touch = touchOf(event, "eraseTouchBegin");
  if (!touch || !m_canvas) return;
  m_canvas->setTouchDrawOffset(offset, true);
  m_canvas->doTouchBegan(touch);
}

void KXEraserLayer::eraseTouchMove(VHTouchEvent* event) {
  engine::Touch* touch = touchOf(event, "eraseTouchMove");
  if (touch && m_canvas) m_canvas->doTouchMoved(touch);
}

void KXEraserLayer::eraseTouchEnd(VHTouchEvent* event) {
  engine::Touch* touch = touchOf(event, "eraseTouchEnd");
  if (touch && m_canvas) m_canvas->doTouchEnded(touch);
}

bool KXEraserLayer::erasePoint(const Vec2& worldPoint) {
  if (!m_canvas) return false;
  const Vec2 p = convertToNodeSpace(worldPoint);
  // Keeps accepted points more than one cell width apart: with cells 30 wide, a point 30 away from
  // the last one is refused and one 31 away goes on to the next test.
  if (p.distance(m_lastErasePoint) <= m_checkSize.width) return false;
  const auto imageHeight = static_cast<float>(m_canvasImage->getHeight());
  // The image counts y from the other end, hence the flip. A spot already transparent in the last
  // copy is refused without moving m_lastErasePoint.
  if (KXUtils::isPointTransparentInImage(Vec2(p.x, imageHeight - p.y), m_canvasImage.get())) return false;
  m_lastErasePoint = p;
  m_canvas->beginDraw();
  m_canvas->drawPoint(m_canvas->convertToNodeSpace(worldPoint));
  m_canvas->endDraw();
  return true;
}

// With no cells left, the next isEraseFinish counts no opaque cell and answers true for an
// allowance of 0 or more, provided the canvas can be read.
void KXEraserLayer::eraseAll() {
  m_checkCells.clear();
  if (!m_canvas) return;
  // The drawing step begun with the clear is ended as a drawing step, so
  // the canvas's record of open steps stays balanced.
  m_canvas->beginDrawWithClear(0, 0, 0, 0);
  m_canvas->endDraw();
}

bool KXEraserLayer::isEraseFinish(bool fullScan, int interval, float ratio) {
  // False here means not checked, rather than unfinished. An interval of 0 skips the throttle, as
  // the scan in renderNodeInCanvas does.
  if (interval > 0 && !KXUtils::canClick(kEraseCheckKey, interval)) return false;
  if (!m_canvas) return false;
  if (std::isnan(ratio)) logLine("isEraseFinish", "ratio is not a number; nothing counts as finished");
  const int allowance = allowanceOf(ratio, m_checkTotal);
  engine::Image* image = m_canvasImage.get();
  // A read that fails has been logged; stale pixels decide nothing.
  if (!m_canvas->readCanvasImage(image)) return false;
  const int width = image->getWidth();
  const int height = image->getHeight();
  const auto w = static_cast<float>(width), h = static_cast<float>(height);

  // Cells found erased are squeezed out in place, keeping the order, so a
  // walk costs one pass and no allocation.
  size_t kept = 0;
  size_t next = 0;
  int opaque = 0;
  bool over = false;
  const size_t n = m_checkCells.size();
  for (; next < n; ++next) {
    const Rect& cell = m_checkCells[next];
    // In an image 100 high, a cell from y 0 to 20 has its centre at 10 and is tested at 90.
    const Vec2 test(cell.getMidX(), h - cell.getMidY());
    const bool inside = test.x > 0 && test.x < w && test.y > 0 && test.y < h;
    if (inside && KXUtils::isPointTransparentInImage(test, image)) continue;
    if (kept != next) m_checkCells[kept] = cell;
    ++kept;
    // A cell centred outside the image stays in the list but is not counted as opaque, so it
    // cannot hold up the finish.
    if (!inside) continue;
    ++opaque;
    // A partial scan stops as soon as the answer is settled. With an allowance of 1 and cells
    // transparent, opaque, opaque, opaque, the first is dropped, the third ends the walk, and the
    // fourth moves up behind it untested.
    if (!fullScan && opaque > allowance) {
      over = true;
      ++next;
      break;
    }
  }
  // The cells a partial scan did not reach stay, in order.
  for (; next < n; ++next, ++kept) {
    if (kept != next) m_checkCells[kept] = m_checkCells[next];
  }
  m_checkCells.erase(m_checkCells.begin() + static_cast<std::ptrdiff_t>(kept), m_checkCells.end());
  if (over) return false;
  return opaque <= allowance;
}
