// The canvas's undo stack and copies.
#include "bridge/VHLog.h"
#include "framework/widgets/VHCanvas.h"

namespace {
void logCount(const char* function, const char* message, size_t count) {
  vhlog::debug("%s: %s %d", function, message, static_cast<int>(count));
}
}  // namespace

// Turning undo off frees the stack itself, and a null m_undo makes pushUndo and undo do nothing.
// Turning it on starts with the given pictures, nulls left out, or with an empty stack, even if
// undo was on before. No callback is called, and a limit below 1 counts as 1.
void VHCanvas::setEnableUndo(bool on, int64_t limit, const Pictures* pictures) {
  if (!on) {
    releaseUndoTextures();
    return;
  }
  if (pictures) {
    releaseUndoTextures();
    m_undo = std::make_unique<Pictures>();
    for (const auto& picture : *pictures) {
      if (picture) m_undo->push_back(picture);
    }
  } else if (m_undo) {
    clearUndo(false);
  } else {
    m_undo = std::make_unique<Pictures>();
  }
  m_undoLimit = limit < 1 ? 1 : limit;
}

void VHCanvas::pushUndo() {
  if (!m_undo || !m_canvasRender) return;
  // Drawing still queued has to reach the render before its pixels are read, or the picture would
  // lack it.
  flushBeforeRead();
  // The read comes first: a failed one leaves the stack as it was.
  engine::RefPtr<engine::Image> picture = engine::adopt(m_canvasRender->newImage(false));
  if (!picture) {
    vhlog::debug("%s: %s", "pushUndo", "get render image failed.");
    return;
  }
  bool dropped = false;
  // The oldest picture is at the front. With a limit of 3 and A, B, C stored, pushing D leaves B,
  // C, D and reports CanvasUndoTypePushDropFirst.
  if (static_cast<int64_t>(m_undo->size()) >= m_undoLimit) {
    m_undo->erase(m_undo->begin());
    dropped = true;
    logCount("pushUndo", "pop first:", m_undo->size());
  }
  m_undo->push_back(picture);
  doEventUndoChanged(dropped ? CanvasUndoTypePushDropFirst : CanvasUndoTypePush);
  // The callback may have turned undo off, which resets m_undo.
  if (m_undo) logCount("pushUndo", "push undo:", m_undo->size());
}

bool VHCanvas::undoPictureFits(const engine::Image* picture) const {
  return picture && m_canvasRender && picture->getWidth() == m_canvasRender->getPixelsWide() &&
         picture->getHeight() == m_canvasRender->getPixelsHigh() &&
         picture->getPixelFormat() == engine::Image::PixelFormat::RGBA8888 && picture->getData();
}

// The newest picture leaves the stack before it is checked, so one that does not fit is used up
// and the next call tries the one before it.
bool VHCanvas::undo() {
  if (!m_undo || m_undo->empty()) return false;
  logCount("undo", "undo:", m_undo->size());
  engine::RefPtr<engine::Image> newest = m_undo->back();
  m_undo->pop_back();
  // A picture taken before a resize (or handed in) that does not match the
  // render cannot be written back.
  if (!undoPictureFits(newest.get())) {
    vhlog::warn("%s: %s %d x %d", "undo", "picture of another size dropped, render is", m_width, m_height);
    return false;
  }
  // Passes queued before the undo belong under the restored picture.
  flushBeforeRead();
  // m_canvasRender is not null here, since undoPictureFits has tested it.
  engine::Texture2D* texture = m_canvasRender->getTexture();
  if (!texture->updateWithImage(newest.get())) return false;
  texture->setAntiAliasTexParameters();
  m_canvasRender->rebuildFramebuffer();
  doEventUndoChanged(CanvasUndoTypeUndo);
  return true;
}

// Empties the stack but leaves undo on; releaseUndoTextures also drops the stack.
void VHCanvas::clearUndo(bool notify) {
  if (!m_undo) return;
  m_undo->clear();
  if (notify) doEventUndoChanged(CanvasUndoTypeClear);
}

void VHCanvas::releaseUndoTextures() {
  if (!m_undo) return;
  clearUndo(false);
  m_undo.reset();
}

void VHCanvas::doEventUndoChanged(CanvasUndoType type) {
  if (m_onUndoChanged) {
    engine::RefPtr<VHCanvas> keep(this);
    // Calling a copy lets the handler replace or clear m_onUndoChanged while it runs.
    UndoChangedCallback callback = m_onUndoChanged;
    callback(this, type);
  }
}

// ---- copies ----

void VHCanvas::cloneTo(VHCanvas* other) {
  if (!other || other == this) return;
  if (other->m_canvasRender && m_canvasRender) {
    copyTextureInto(other->m_canvasRender, m_canvasRender->getTexture(), true);
    flushRenderer();
  }
  // The other canvas gets a pen of its own, so strokes on one do not go through the other's pen
  // object.
  other->setPen(m_pen ? m_pen->clone() : nullptr);
}

VHBase* VHCanvas::clone(bool withBehaviour, bool withPlainChildren) {
  VHCanvas* copy = VHCanvas::create(static_cast<float>(m_width), static_cast<float>(m_height));
  if (!copy) return nullptr;
  copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
  VHBase::copyProperties(this, copy, withBehaviour);
  cloneTo(copy);
  copy->setTouchDrawEnabled(m_touchDrawEnabled, m_temporary, m_smoothed, m_noDrawOnMove);
  copy->setTouchDrawOffset(m_touchDrawOffset, true);
  copy->setTouchDrawFlipY(m_flipY);
  copy->setTouchDrawOutside(m_touchDrawOutside);
  // The copy takes over the limit but no pictures: its undo stack starts empty.
  copy->setEnableUndo(isEnableUndo(), m_undoLimit, nullptr);
  copy->setCustomizeTouchRect(m_touchRect);
  // The handlers are shared, but each call passes the canvas it comes from, so they can tell the
  // copy from the source.
  if (withBehaviour) {
    copy->m_onBegan = m_onBegan;
    copy->m_onBeganAfter = m_onBeganAfter;
    copy->m_onDrawing = m_onDrawing;
    copy->m_onEnd = m_onEnd;
    copy->m_onUndoChanged = m_onUndoChanged;
  }
  VHBase::cloneSubNodes(this, copy, withBehaviour, withPlainChildren);
  return copy;
}
