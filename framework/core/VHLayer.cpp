/*
 * Cuts a layer's drawing to a rectangle with the GL scissor test and passes bounds and picture
 * operations on to the children that carry the mixin. Visiting the layer only queues work: the
 * bodies of the two commands run later, when the renderer executes them. The first body saves the
 * scissor state it finds and sets the layer's box, the second puts that state back, so they must
 * run as a pair and in that order. Bounds and picture loading share one walk over the direct
 * children.
 */
#include "framework/core/VHLayer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/GLContext.h"
#include "engine/GLView.h"
#include "engine/Renderer.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {
// How design points map to window pixels: the view's viewport origin and
// scale (none without a view).
struct ViewMapping {
  Vec2 origin;
  // Stay 1 without a view, so the divisions in the capture branch remain defined.
  float scaleX = 1, scaleY = 1;
};

ViewMapping viewMapping() {
  ViewMapping m;
  if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
    m.origin = view->getViewPortRect().origin;
    m.scaleX = view->getScaleX();
    m.scaleY = view->getScaleY();
  }
  return m;
}

// GL takes the float values truncated towards zero.
void scissor(const Rect& box) {
  // Origin and size are cut separately: x 10.6 with width 20.6 gives pixels 10 to 30.
  glScissor(static_cast<GLint>(box.origin.x), static_cast<GLint>(box.origin.y), static_cast<GLsizei>(box.size.width),
            static_cast<GLsizei>(box.size.height));
}
}  // namespace

VHLayer* VHLayer::create() { return engine::createObject<VHLayer>(); }

VHLayer::VHLayer() {
  m_beforeDraw.setOwner(this);
  m_afterDraw.setOwner(this);
  // The bodies are bound once and the two member commands are reused on each visit; only their Z
  // order is set anew.
  m_beforeDraw.func = [this](const engine::Mat4&, uint32_t) { onBeforeVisitScissor(); };
  m_afterDraw.func = [this](const engine::Mat4&, uint32_t) { onAfterVisitScissor(); };
}

VHLayer::~VHLayer() = default;

// ---- clipping ----

void VHLayer::setClipArea(const Rect& rect, bool inParentSpace) {
  // Only stores the values. The rect becomes pixels when the queued command runs, so a layer that
  // moves later needs no new call.
  m_clipEnabled = true;
  m_clipRect = rect;
  m_clipInParentSpace = inParentSpace;
}

void VHLayer::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
  if (!m_clipEnabled || !renderer || !isVisible()) {
    VHProtectedNodeOwner::visit(renderer, parentTransform, parentFlags);
    return;
  }
  // Queue order is what clips: first this command, then whatever the base visit queues, then the
  // restoring one. Both carry the layer's global Z order.
  m_beforeDraw.init(getGlobalZOrder());
  renderer->addCommand(&m_beforeDraw);
  VHProtectedNodeOwner::visit(renderer, parentTransform, parentFlags);
  m_afterDraw.init(getGlobalZOrder());
  renderer->addCommand(&m_afterDraw);
}

void VHLayer::onBeforeVisitScissor() {
  if (!engine::GLContext::isCurrent()) return;
  // Kept for onAfterVisitScissor, which reads the saved box only if this is true.
  m_scissorWasEnabled = glIsEnabled(GL_SCISSOR_TEST);
  if (m_scissorWasEnabled) {
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    m_previousScissorBox = Rect(static_cast<float>(box[0]), static_cast<float>(box[1]), static_cast<float>(box[2]),
                                static_cast<float>(box[3]));
  }
  glEnable(GL_SCISSOR_TEST);
  ViewMapping view = viewMapping();

  if (VHUtils::s_isCaptureScreen) {
    // The node is drawn off its place into the capture: the box of the last
    // normal frame, in the capture's coordinates. Not stored.
    Rect box = m_scissorBox;
    // Example: a stored box (100, 260, 400 x 200) with view origin (0, 60) and scale 2 becomes
    // (50, 100, 200 x 100); an offset of (10, 0) then moves it to x 60. The offset is added last
    // because it is not scaled. With s_isCaptureScreenFrameSize set the division is left out, and
    // x ends at 110.
    box.origin.x -= view.origin.x;
    box.origin.y -= view.origin.y;
    if (!VHUtils::s_isCaptureScreenFrameSize) {
      box.origin.x /= view.scaleX;
      box.size.width /= view.scaleX;
      box.origin.y /= view.scaleY;
      box.size.height /= view.scaleY;
    }
    box.origin.x += VHUtils::s_isCaptureScreenOffset.x;
    box.origin.y += VHUtils::s_isCaptureScreenOffset.y;
    scissor(box);
    return;
  }

  // A parent-space rect on a layer without a parent keeps the identity, so it is taken as world
  // coordinates.
  engine::AffineTransform toWorld = engine::AffineTransform::IDENTITY;
  if (!m_clipInParentSpace)
    toWorld = getNodeToWorldAffineTransform();
  else if (Node* parent = getParent())
    toWorld = parent->getNodeToWorldAffineTransform();
  // glScissor cuts only upright boxes, so a rotated layer is clipped by an upright rect and not by
  // its turned outline.
  Rect world = m_clipRect.applyTransform(toWorld);
  // With view origin (0, 60) and scale 2, a world rect (50, 100, 200 x 100) becomes (100, 260, 400
  // x 200).
  m_scissorBox = Rect(view.origin.x + view.scaleX * world.origin.x, view.origin.y + view.scaleY * world.origin.y,
                      view.scaleX * world.size.width, view.scaleY * world.size.height);

  if (m_scissorWasEnabled) {
    const Rect& prev = m_previousScissorBox;
    // Example: x 100 to 500 inside an enclosing 300 to 700 leaves 300 to 500, width 200. Without
    // the overlap test the width could turn negative, which glScissor rejects. The cut box is the
    // one stored, so a capture reuses it with the enclosing clip included.
    if (m_scissorBox.intersectsRect(prev)) {
      float left = std::max(m_scissorBox.getMinX(), prev.getMinX());
      float right = std::min(m_scissorBox.getMaxX(), prev.getMaxX());
      float bottom = std::max(m_scissorBox.getMinY(), prev.getMinY());
      float top = std::min(m_scissorBox.getMaxY(), prev.getMaxY());
      m_scissorBox = Rect(left, bottom, right - left, top - bottom);
    } else {
      // Nothing of the layer shows.
      m_scissorBox = Rect::ZERO;
    }
  }
  scissor(m_scissorBox);
}

void VHLayer::onAfterVisitScissor() {
  // The viewport is left as it is: inside a render-texture pass it is the
  // texture's, which the rest of the pass still needs.
  if (!engine::GLContext::isCurrent()) return;
  // If the test was off, switching it off is enough. Otherwise it stays on with the enclosing box,
  // which lets clipped layers nest.
  if (!m_scissorWasEnabled)
    glDisable(GL_SCISSOR_TEST);
  else
    scissor(m_previousScissorBox);
}

// ---- rects ----

void VHLayer::initContentRectInWorldEdge(float*, float*, float*, float*) {}

Rect VHLayer::getSelfRectInNode() { return Rect(Vec2(), getContentSize()); }

Rect VHLayer::getSelfRectInWorld() { return getSelfRectInNode().applyTransform(getNodeToWorldAffineTransform()); }

Rect VHLayer::getContentRectInWorld() {
  if (getChildren().empty()) return getSelfRectInWorld();
  constexpr float kUnset = 99999;
  // The bounds start inverted, so the first child replaces them whole. Children spanning x 10 to
  // 30 and 25 to 60 give minX 10 and width 50.
  float minX = kUnset, minY = kUnset, maxX = -kUnset, maxY = -kUnset;
  initContentRectInWorldEdge(&minX, &minY, &maxX, &maxY);
  forEachMixinChild([&](VHBase* child) {
    Rect r = child->getContentRectInWorld();
    minX = std::min(minX, r.getMinX());
    minY = std::min(minY, r.getMinY());
    maxX = std::max(maxX, r.getMaxX());
    maxY = std::max(maxY, r.getMaxY());
  });
  // An untouched minX means that neither the hook nor a child supplied bounds.
  if (minX == kUnset) return getSelfRectInWorld();
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect VHLayer::getContentRectInNode() { return getContentRectInWorld().applyTransform(getWorldToNodeAffineTransform()); }

Size VHLayer::getContentScaleSize() { return getContentRectInWorld().size; }

// ---- pictures of the children ----

template <typename Call>
void VHLayer::forEachMixinChild(Call call) {
  // A snapshot: a child's load may change the tree.
  std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
  // The held references keep a child alive even if the call removes it from the layer. Children
  // added during the walk are not visited.
  for (auto& child : children)
    if (VHBase* base = convertToVHBase(child.get())) call(base);
}

void VHLayer::spriteTexture(bool load, bool async) {
  setVisible(load);
  forEachMixinChild([&](VHBase* child) {
    if (load)
      child->loadSpriteTexture(async);
    else
      child->unloadSpriteTexture();
  });
}

void VHLayer::loadSpriteTexture(bool async) { spriteTexture(true, async); }

// The async argument has no effect here, since the unload call takes none.
void VHLayer::unloadSpriteTexture() { spriteTexture(false, true); }

// Unlike spriteTexture, the suffix operations leave the layer's visibility alone.
void VHLayer::loadSpriteTextureAddSuffix(const char* marker, const char* suffix, bool async) {
  forEachMixinChild([&](VHBase* child) { child->loadSpriteTextureAddSuffix(marker, suffix, async); });
}

void VHLayer::loadSpriteTextureRemoveSuffix(const char* marker, bool async) {
  forEachMixinChild([&](VHBase* child) { child->loadSpriteTextureRemoveSuffix(marker, async); });
}

// ---- copying ----

VHBase* VHLayer::clone(bool withBehaviour, bool withPlainChildren) {
  // Makes a plain VHLayer, also when called on a subclass that does not override clone.
  VHLayer* copy = create();
  if (!copy) return nullptr;
  copy->setContentSize(getContentSize());
  copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
  copyProperties(this, copy, withBehaviour);
  if (m_protected.has()) cloneSubNodes(m_protected.peek(), copy->getProtectedNode(), withBehaviour, withPlainChildren);
  cloneSubNodes(this, copy, withBehaviour, withPlainChildren);
  return copy;
}
