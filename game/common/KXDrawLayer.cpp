// The colouring layer's set-up, categories, pictures and tests; the strokes
// and the per-frame composition are in KXDrawLayerCompose.cpp.
#include "game/common/KXDrawLayer.h"

#include <cmath>
#include <limits>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "game/common/KXEraserLayer.h"
#include "game/common/KXPen.h"

using engine::RenderTexture;
using engine::Size;
using engine::Vec2;

namespace {
// Render textures larger than this per side are not asked for.
constexpr float kMaxSide = 16384;

void logLine(const char* function, const char* message, const std::string& what = std::string()) {
  if (what.empty())
    vhlog::warn("%s: %s", function, message);
  else
    vhlog::warn("%s: %s %s", function, message, what.c_str());
}

Vec2 halfOf(const Size& size) { return Vec2(size.width / 2, size.height / 2); }

// Seconds to whole milliseconds for the throttle; zero, negative and NaN
// intervals mean no throttle.
int wholeMilliseconds(float seconds) {
  const float ms = seconds * 1000.0f;
  // The negated test also catches NaN, for which every ordered comparison is false.
  if (!(ms > 0)) return 0;
  // INT_MAX rounds up to 2147483648 as a float, so this stops every value whose cast to int would
  // be undefined.
  if (ms >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  // The fraction is cut off: 0.5 s gives 500, while 0.0004 s gives 0 and so no throttle.
  return static_cast<int>(ms);
}

// Looks up with find, not operator[], so asking about an unknown category does not enter it in the
// map.
template <typename Map>
typename Map::mapped_type valueOr(const Map& map, const std::string& key, typename Map::mapped_type fallback) {
  auto found = map.find(key);
  return found == map.end() ? fallback : found->second;
}
}  // namespace

KXDrawLayer* KXDrawLayer::create(engine::Node* templateNode) { return engine::createObject<KXDrawLayer>(templateNode); }

KXDrawLayer::KXDrawLayer() = default;

KXDrawLayer::~KXDrawLayer() { m_pictures.clear(); }

// The template must have the touch mixin and already sit in a parent, because this layer joins
// that same parent. Canvas and common render both take the template's content size, so a size that
// createRender refuses fails the whole init.
bool KXDrawLayer::init(engine::Node* templateNode) {
  if (!VHLayer::init()) return false;
  VHBase* base = VHBase::convertToVHBase(templateNode);
  if (!base) {
    logLine("KXDrawLayer::init", templateNode ? "template has no touch mixin" : "no template node");
    return false;
  }
  engine::Node* parent = templateNode->getParent();
  if (!parent) {
    logLine("KXDrawLayer::init", "template has no parent");
    return false;
  }
  setIgnoreAnchorPointForPosition(templateNode->isIgnoreAnchorPointForPosition());
  VHBase::copyProperties(base, this, false);
  const Size size = templateNode->getContentSize();
  setContentSize(size);

  m_canvas = VHCanvas::create(size.width, size.height);
  if (!m_canvas) return false;
  m_canvas->setIgnoreAnchorPointForPosition(false);
  m_canvas->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_canvas->setPosition(halfOf(size));
  m_canvas->setTouchDrawEnabled(false, false, false, false);
  // The canvas neither takes touches nor shows itself; it only collects strokes for the
  // composition.
  m_canvas->setVisible(false);
  addChild(m_canvas, kCanvasZOrder);
  // A missing default brush is not fatal: the canvas stays without a new pen until setPen
  // succeeds, which is why changeMode tests getPen for null.
  if (KXPen* pen = KXPen::create(kDefaultBrush))
    m_canvas->setPen(pen);
  else
    logLine("KXDrawLayer::init", "no brush, strokes paint nothing:", kDefaultBrush);
  if (engine::Sprite* sprite = m_canvas->getCanvasSprite()) sprite->getTexture()->setAntiAliasTexParameters();

  m_commonRender = createRender(size, halfOf(size), kCommonZOrder);
  if (!m_commonRender) return false;
  m_commonRender->setVisible(false);
  // Joins the parent last, so that a failed init leaves no child behind;
  // added after the template, it draws above it.
  parent->addChild(this, templateNode->getLocalZOrder());
  return true;
}

// ---- pen and mode ----

void KXDrawLayer::setPen(const std::string& file, float penSize, float drawStep) {
  // The brush is loaded before anything is changed, so a failure leaves both the pen and the mode
  // as they were. On success the mode becomes pen, which also ends erasing or picture mode.
  KXPen* pen = KXPen::create(file.c_str());
  if (!pen) {
    logLine("KXDrawLayer::setPen", "pen kept, the brush does not load:", file);
    return;
  }
  pen->setPenSize(penSize);
  // The step is cut to a whole number: 2.9 becomes 2.
  pen->setDrawStep(static_cast<int>(drawStep));
  m_canvas->setPen(pen);
  m_drawMode = kDrawModePen;
}

void KXDrawLayer::changeMode(_eDrawMode mode, float penSize) {
  if (mode == kDrawModeErase || mode == kDrawModePen || mode == kDrawModePicture)
    m_drawMode = mode;
  else
    vhlog::warn("%s: %s %d", "changeMode", "no such mode, kept:", m_drawMode);
  // The size goes to the pen now in use, even when the mode was refused; a later setPen brings a
  // new pen with its own size.
  if (VHPen* pen = m_canvas->getPen()) pen->setPenSize(penSize);
}

// ---- categories ----

RenderTexture* KXDrawLayer::createRender(const Size& size, const Vec2& position, int z) {
  // Written as a negated range so that a NaN side is refused too. The lower bound of 1 keeps the
  // casts below from asking for a texture of 0 pixels, as a side of 0.5 would.
  if (!(size.width >= 1 && size.width <= kMaxSide && size.height >= 1 && size.height <= kMaxSide)) {
    vhlog::warn("%s: %s %.1f x %.1f", "createRender", "no render of size", size.width, size.height);
    return nullptr;
  }
  RenderTexture* render = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                                engine::Texture2D::PixelFormat::RGBA8888);
  if (!render) return nullptr;  // the engine has logged why
  // The texture has whole pixels, but the node keeps the exact size: a width of 200.7 gives 200
  // pixels and a content width of 200.7, which the position sums below use.
  render->setContentSize(size);
  render->setAnchorPoint(Vec2::ZERO);
  render->setIgnoreAnchorPointForPosition(false);
  // The position is where the middle of the picture lies, since the render's sprite is centred on
  // the node's origin. isPointInRender and getPostionOfCommonRenderInCateRender both rely on this.
  render->setPosition(position);
  render->getTexture()->setAntiAliasTexParameters();
  addChild(render, z);
  return render;
}

RenderTexture* KXDrawLayer::addCateRender(const std::string& category, const Size& size, const Vec2& centre,
                                          float scale, VHBase* shape, bool replace) {
  // A category is set up once. For a known one the new size, centre, scale, shape and replace flag
  // are all ignored and the existing render is returned.
  if (RenderTexture* existing = getCateRender(category)) return existing;
  RenderTexture* render = createRender(size, centre, kCategoryZOrder);
  if (!render) return nullptr;
  // Entered only after the render exists, so a refused size leaves no trace of the category in the
  // maps.
  m_replaceFlags[category] = replace;
  render->setScale(scale);
  m_cateRenders[category] = render;
  if (!replace) {
    // A category that does not replace gets a second, hidden render of the same size. Its centre
    // is at half its own size, so at scale 1 it starts at the layer's origin: 200 x 100 sits at
    // (100, 50). If it cannot be made the category still stands, and getTmpRender returns null.
    if (RenderTexture* copy = createRender(size, halfOf(size), kCategoryZOrder)) {
      copy->setScale(scale);
      copy->setVisible(false);
      m_tmpRenders[category] = copy;
    }
  }
  if (shape) {
    if (engine::Node* old = getShape(category)) old->removeFromParentAndCleanup(true);
    m_shapes.erase(category);
    // The layer keeps a hidden clone, so the caller's shape stays where it is. When cloning fails
    // the category has no shape and getShape returns null.
    if (VHBase* clone = shape->clone(false, false)) {
      engine::Node* node = clone->nodeInstance();
      node->setVisible(false);
      addChild(node);
      m_shapes[category] = node;
    }
  }
  return render;
}

// Without a sprite the render covers the whole layer. With one, its position is used unconverted
// as the render's centre, so it must be given in this layer's space with a centred anchor.
RenderTexture* KXDrawLayer::addRender(const std::string& category, VHSprite* sprite, VHBase* shape, bool replace) {
  if (sprite)
    return addCateRender(category, sprite->getContentSize(), sprite->getPosition(), sprite->getScale(), shape, replace);
  const Size size = getContentSize();
  return addCateRender(category, size, halfOf(size), 1.0f, shape, replace);
}

RenderTexture* KXDrawLayer::addRenderFromSkeleton(VHSkeletonAnimation* skeleton, const std::string& slot, VHBase* shape,
                                                  bool replace) {
  // The slot name doubles as the category key, so later calls for this render must pass the slot
  // name.
  if (!skeleton || !skeleton->findSlot(slot)) {
    logLine("addRenderFromSkeleton", skeleton ? "no such slot:" : "no skeleton", slot);
    return nullptr;
  }
  Vec2 anchor, position;
  Size size;
  float rotation = 0;
  skeleton->getSlotInfo(slot, anchor, position, size, rotation);
  const float scale = VHUtils::getNodeToWorldScale(skeleton).x;
  // Moves from the slot's anchor point to its centre: anchor (0, 0) with size 200 x 100 adds (100,
  // 50), and anchor (0.5, 0.5) adds nothing.
  const Vec2 centre = convertToNodeSpace(skeleton->getSlotWorldPosition(slot)) +
                      Vec2((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height);
  RenderTexture* render = addCateRender(slot, size, centre, scale, shape, replace);
  if (!render) return nullptr;
  // The skeleton now shows the render's texture in the slot, so the render node itself is hidden
  // below to avoid drawing the painting twice.
  skeleton->setSlotTexture(slot, render->getSprite()->getTexture(), true);
  render->setVisible(false);
  return render;
}

void KXDrawLayer::changeRenderFile(const std::string& category, const std::string& file) {
  // The mode changes first, so it is picture mode even when the category is unknown, the file is
  // unchanged or the picture does not load.
  m_drawMode = kDrawModePicture;
  RenderTexture* render = getCateRender(category);
  if (!render) {
    logLine("changeRenderFile", "no render for category", category);
    return;
  }
  VHSprite* old = getPicture(category);
  if (old && VHUtils::equals(old->getSpriteFileName(), file.c_str())) return;
  VHSprite* picture = VHSprite::create(file.c_str(), true);
  if (!picture) {
    logLine("changeRenderFile", "picture does not load, category kept:", file);
    return;
  }
  picture->setPosition(render->getPosition());
  // The picture is not added as a child; this map's reference keeps it alive. The assignment drops
  // the old picture and must come before the purge, or its texture would still be in use.
  m_pictures[category] = picture;
  // The old picture's texture goes with whatever else nothing uses.
  engine::Director::getInstance()->purgeCachedData();
}

RenderTexture* KXDrawLayer::getCateRender(const std::string& category) const {
  return valueOr(m_cateRenders, category, nullptr);
}

RenderTexture* KXDrawLayer::getTmpRender(const std::string& category) const {
  return valueOr(m_tmpRenders, category, nullptr);
}

VHSprite* KXDrawLayer::getPicture(const std::string& category) const {
  auto found = m_pictures.find(category);
  return found == m_pictures.end() ? nullptr : found->second.get();
}

engine::Node* KXDrawLayer::getShape(const std::string& category) const { return valueOr(m_shapes, category, nullptr); }

bool KXDrawLayer::getReplaceFlag(const std::string& category) const { return valueOr(m_replaceFlags, category, false); }

// Gives the common render's centre measured from the category render's lower left corner, scale
// left out. Common at (400, 300) and a 200 x 100 category at (350, 300): the corner is (250, 250),
// the result (150, 50). A null render gives (0, 0), which is also a possible real result.
Vec2 KXDrawLayer::getPostionOfCommonRenderInCateRender(RenderTexture* render) const {
  if (!render || !m_commonRender) return Vec2();
  return m_commonRender->getPosition() - (render->getPosition() - halfOf(render->getContentSize()));
}

// ---- tests ----

bool KXDrawLayer::isPointInRender(const Vec2& worldPoint, const char* category) {
  // Must come before the lookup, since making a std::string from a null pointer is undefined.
  if (!category) {
    logLine("isPointInRender", "no category named");
    return false;
  }
  RenderTexture* render = getCateRender(category);
  if (!render) return false;
  const Size size = render->getContentSize();
  // Node space has its origin at the picture's centre, so half the size is added to measure from
  // the corner: in a 200 x 100 render the centre (0, 0) becomes (100, 50).
  const Vec2 p = render->convertToNodeSpace(worldPoint) + halfOf(size);
  return engine::Rect(0, 0, size.width, size.height).containsPoint(p);
}

bool KXDrawLayer::isDrawFinish(const Size& cellSize, float ratio, float interval) {
  // The coverage layer is built on the first call that finds a usable picture and then reused, so
  // cellSize has no effect while it exists.
  if (!m_eraserLayer) {
    // Each picture in name order replaces the last as the coverage layer.
    for (const auto& entry : m_pictures) {
      if (!entry.second) continue;
      // A separate sprite from the same file, so the stored picture keeps its own position and
      // parent.
      VHSprite* sprite = VHSprite::create(entry.second->getSpriteFileName().c_str(), true);
      if (!sprite) continue;
      KXEraserLayer* layer = KXEraserLayer::create(sprite, cellSize);
      if (!layer) continue;
      layer->setPosition(halfOf(getContentSize()));
      addChild(layer, kCoverageZOrder);
      layer->setVisible(false);
      m_eraserLayer = layer;
    }
    // With no usable picture nothing counts as finished, and the next call tries again.
    if (!m_eraserLayer) return false;
  }
  return m_eraserLayer->isEraseFinish(wholeMilliseconds(interval), ratio);
}
