#pragma once
// The window the engine draws into, and how design coordinates map onto it.
//
// The frame is the window in pixels (the host sets it; tests set it freely).
// The design resolution is the coordinate space the game is laid out in; the
// policy decides how it is stretched over the frame. The game uses
// FIXED_HEIGHT: scale = frame height / design height on both axes, and the
// design width follows the window's aspect (frame width / scale), so the whole
// window is visible and the viewport is the frame. The width is not rounded:
// a 2400 × 1080 window gives a design width of 1706.67.
//
// Screen points are pixels from the window's top-left, y down; design points
// are from the bottom-left of the design area, y up.
//
// The director retains the view it is given. The GL context belongs to the
// rendering side: this base view has none (hasGLContext() is false), and the
// scene graph runs the same without one.
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

enum class ResolutionPolicy {
  // Stretches the design area to the frame: scales differ per axis.
  EXACT_FIT,
  // Fills the frame with one scale, cropping the overflowing axis.
  NO_BORDER,
  // Fits the design area inside the frame with one scale, leaving bars.
  SHOW_ALL,
  // Keeps the design height; the design width follows the frame.
  FIXED_HEIGHT,
  // Keeps the design width; the design height follows the frame.
  FIXED_WIDTH,
  UNKNOWN,
};

class GLView : public Ref {
 public:
  // The frame of a view made without a size, and the director's window when
  // it has no view.
  static constexpr float kDefaultFrameWidth = 1363;
  static constexpr float kDefaultFrameHeight = 768;

  static GLView* create(const std::string& viewName);
  static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f);
  virtual bool initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor);

  const std::string& getViewName() const { return m_viewName; }
  float getFrameZoomFactor() const { return m_frameZoomFactor; }

  // ---- frame ----
  const Size& getFrameSize() const { return m_frameSize; }
  // Re-applies the design resolution, so a resized window keeps its policy.
  virtual void setFrameSize(float width, float height);

  // ---- design resolution ----
  // Width or height not above zero, or UNKNOWN: one log line, nothing changes.
  virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // Under FIXED_HEIGHT / FIXED_WIDTH the free axis is the one the frame gave.
  const Size& getDesignResolutionSize() const { return m_designResolutionSize; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  // The design area on the frame, in pixels, GL style (origin bottom-left).
  const Rect& getViewPortRect() const { return m_viewPortRect; }

  // The part of the design area that shows, in design coordinates.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Rect getVisibleRect() const;

  // ---- conversions ----
  // Screen pixels (y down) to design coordinates (y up), and back.
  Vec2 convertToDesign(const Vec2& screenPoint) const;
  Vec2 convertToScreen(const Vec2& designPoint) const;

  // ---- context and window ----
  // Whether a GL context is current for this view; the rendering side's view
  // answers true once it has made one.
  virtual bool hasGLContext() const { return false; }
  bool isOpenGLReady() const { return hasGLContext(); }
  virtual void swapBuffers() {}
  virtual void pollEvents() {}
  // The window was asked to close (the host's loop reads it).
  virtual void end() { m_shouldClose = true; }
  bool windowShouldClose() const { return m_shouldClose; }

 protected:
  GLView() = default;
  void updateDesignResolution();

  std::string m_viewName;
  float m_frameZoomFactor = 1.0f;
  Size m_frameSize{kDefaultFrameWidth, kDefaultFrameHeight};
  // What the game asked for; the effective size may differ on the free axis.
  Size m_requestedDesignSize;
  Size m_designResolutionSize{kDefaultFrameWidth, kDefaultFrameHeight};
  ResolutionPolicy m_policy = ResolutionPolicy::UNKNOWN;
  float m_scaleX = 1.0f, m_scaleY = 1.0f;
  Rect m_viewPortRect{0, 0, kDefaultFrameWidth, kDefaultFrameHeight};
  bool m_shouldClose = false;
};

}  // namespace engine
