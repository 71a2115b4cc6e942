/*
 * Works out how a design area lies on a pixel frame and converts points between the two. Changes
 * to the frame or the design request both go through updateDesignResolution, which derives the
 * scales, the effective design size and the viewport together. The visible area and the
 * conversions read those results, so they agree as long as nothing else writes them.
 */
#include "engine/GLView.h"

#include <algorithm>
#include <new>

#include "android/log.h"

namespace engine {

GLView* GLView::create(const std::string& viewName) {
  return createWithRect(viewName, Rect(0, 0, kDefaultFrameWidth, kDefaultFrameHeight));
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
  GLView* view = new (std::nothrow) GLView();
  // initWithRect is virtual, so an override may fail; the view is then deleted before it reaches
  // the autorelease pool.
  if (view && view->initWithRect(viewName, rect, frameZoomFactor)) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool GLView::initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
  m_viewName = viewName;
  m_frameZoomFactor = frameZoomFactor > 0 ? frameZoomFactor : 1.0f;
  float width = rect.size.width, height = rect.size.height;
  if (width <= 0 || height <= 0) {
    __android_log_print(ANDROID_LOG_ERROR, "engine", "GLView \"%s\": frame %.0fx%.0f is empty, using %.0fx%.0f",
                        viewName.c_str(), width, height, kDefaultFrameWidth, kDefaultFrameHeight);
    width = kDefaultFrameWidth;
    height = kDefaultFrameHeight;
  }
  setFrameSize(width, height);
  return true;
}

void GLView::setFrameSize(float width, float height) {
  // Keeping the previous frame also keeps the scales above zero, which the conversions divide by.
  if (width <= 0 || height <= 0) {
    __android_log_print(ANDROID_LOG_ERROR, "engine", "GLView: frame %.0fx%.0f ignored (not positive)", width, height);
    return;
  }
  m_frameSize = Size(width, height);
  updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0 || policy == ResolutionPolicy::UNKNOWN) {
    __android_log_print(ANDROID_LOG_ERROR, "engine", "GLView: design resolution %.0fx%.0f (policy %d) ignored", width,
                        height, static_cast<int>(policy));
    return;
  }
  // The request is stored apart from the effective size, so each resize starts from what was asked
  // and not from an earlier result.
  m_requestedDesignSize = Size(width, height);
  m_policy = policy;
  updateDesignResolution();
}

void GLView::updateDesignResolution() {
  const Size& frame = m_frameSize;
  if (m_policy == ResolutionPolicy::UNKNOWN) {
    // No design resolution yet: design points are pixels.
    m_designResolutionSize = frame;
    m_scaleX = m_scaleY = 1.0f;
    m_viewPortRect = Rect(Vec2::ZERO, frame);
    return;
  }
  Size design = m_requestedDesignSize;
  float sx = frame.width / design.width;
  float sy = frame.height / design.height;
  switch (m_policy) {
    // With a 1000x500 frame and a 500x500 design the axis scales are 2 and 1. NO_BORDER takes 2
    // and overflows vertically; SHOW_ALL takes 1 and leaves bars at the sides.
    case ResolutionPolicy::NO_BORDER: sx = sy = std::max(sx, sy); break;
    case ResolutionPolicy::SHOW_ALL: sx = sy = std::min(sx, sy); break;
    case ResolutionPolicy::FIXED_HEIGHT:
      sx = sy;
      design.width = frame.width / sx;
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      sy = sx;
      // A 1000x500 request on a 2000x1500 frame has scale 2, so the design height becomes 750.
      design.height = frame.height / sy;
      break;
    default: break;
  }
  m_scaleX = sx;
  m_scaleY = sy;
  m_designResolutionSize = design;
  float viewW = design.width * sx, viewH = design.height * sy;
  // Centres the area. In the 1000x500 example SHOW_ALL starts at x = 250, while NO_BORDER is 1000
  // high and starts at y = -250.
  m_viewPortRect = Rect((frame.width - viewW) / 2, (frame.height - viewH) / 2, viewW, viewH);
}

Size GLView::getVisibleSize() const {
  // Only NO_BORDER crops: the same example shows 1000/2 by 500/2, which is 500x250 design points.
  if (m_policy == ResolutionPolicy::NO_BORDER) return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
  return m_designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
  if (m_policy == ResolutionPolicy::NO_BORDER) {
    Size visible = getVisibleSize();
    // Half of the cropped part lies on each side: (500 - 250) / 2 puts the visible origin at y =
    // 125.
    return Vec2((m_designResolutionSize.width - visible.width) / 2,
                (m_designResolutionSize.height - visible.height) / 2);
  }
  return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

// Flips y, removes the viewport offset, then unscales. With SHOW_ALL above, screen (250, 500)
// gives design (0, 0). Points on the bars fall outside the design area and are not clamped.
Vec2 GLView::convertToDesign(const Vec2& screenPoint) const {
  float fromBottom = m_frameSize.height - screenPoint.y;
  return Vec2((screenPoint.x - m_viewPortRect.origin.x) / m_scaleX, (fromBottom - m_viewPortRect.origin.y) / m_scaleY);
}

// The same steps in reverse order, so design (0, 0) goes back to screen (250, 500).
Vec2 GLView::convertToScreen(const Vec2& designPoint) const {
  float fromBottom = designPoint.y * m_scaleY + m_viewPortRect.origin.y;
  return Vec2(designPoint.x * m_scaleX + m_viewPortRect.origin.x, m_frameSize.height - fromBottom);
}

}  // namespace engine
