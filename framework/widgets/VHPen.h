#pragma once
// A brush pen: stamps a brush image again and again along lines and curves
// into whatever render texture is open for drawing at that moment. The pen
// never owns its surface; the canvas (VHCanvas.h) opens and closes render
// textures around its drawing steps.
//
// Stamps lie exactly one draw step apart along the path, measured from the
// last stamp; what is left of one segment carries into the next. A drawing
// call on its own is a stroke of its own that starts with a stamp on its
// first point (none there with auto rotation). Between
// beginDrawContinuousLine and endDrawContinuousLine the calls form one
// stroke.
//
// Render-queue mode (VHCanvas::isUseRenderQueueMode): each stamp is a queued
// sprite draw, and every stamp of a batch needs a sprite of its own because
// a queued command reads its quad only when the renderer runs. The pool keeps
// those sprites from batch to batch and grows only past its largest batch;
// whoever flushes the renderer calls resetBatchIndex. With the switch off the
// main sprite draws each stamp at once.
//
// Ownership: the pen retains every sprite of its pool (entry 0 is the main
// sprite, which callers may reach to set its look directly). The brush
// sprites are not children; the pen node itself draws nothing. The
// continuous-line render is not owned. Engine thread only.
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "framework/widgets/VHPenSprite.h"

class VHPen : public engine::Node {
 public:
  // Autoreleased; null when the brush does not load.
  static VHPen* create(const std::string& file);

  VHPen();
  ~VHPen() override;
  // False (one log line) when the brush image does not load.
  virtual bool init(const std::string& file);
  using engine::Node::init;

  // ---- the drawing slots (a double pen runs most of them on both brushes) ----
  virtual void beginDrawContinuousLine();
  virtual void endDrawContinuousLine();
  virtual void drawLine(const engine::Vec2& from, const engine::Vec2& to);
  virtual void drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                          const engine::Vec2& p3);
  virtual void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c, const engine::Vec2& p2);
  // A smooth curve through the points (which stay the caller's and are not
  // changed). A factor of 0 takes the smoothing from each corner's angle. A
  // list whose first point equals its last is drawn as a closed loop.
  virtual void drawSmoothLine(const std::vector<engine::Vec2*>& points, float factor);
  // The scale of every brush sprite; random size off.
  virtual void setPenSize(float scale);
  virtual float getPenSize() const;
  virtual void randomPenColor();
  // A step of 0 or less is ignored.
  virtual void setDrawStep(int step);
  virtual bool isDoublePen() const { return false; }
  // A plain single pen of the same brush file, size, look and draw step
  // (autoreleased; null when the file no longer loads).
  virtual VHPen* clone();
  virtual void backupPenColor();
  virtual void restorePenColor();
  // The batch starts again from pool entry 0 (after a renderer flush).
  virtual void resetBatchIndex() { m_batchIndex = -1; }

  // ---- identity ----
  const std::string& getPenImageFileName() const { return m_fileName; }
  VHPenSprite* getPenSprite() const { return m_pool.empty() ? nullptr : m_pool.front().get(); }
  // Sprites the pool holds (the main one included).
  size_t getPoolSize() const { return m_pool.size(); }

  // ---- look: setters reach every pool sprite, getters read the main one ----
  void setRandomPenSize(float minimum, float maximum);
  float getRandomPenSizeMin() const { return m_randomSizeMin; }
  float getRandomPenSizeMax() const { return m_randomSizeMax; }
  // The larger side of the scaled brush, truncated.
  int getPenTextureSize() const;
  int getDrawStep() const { return m_drawStep; }
  void setPenColor(const engine::Color3B& colour);
  engine::Color3B getPenColor() const;
  void setPenOpacity(uint8_t opacity);
  uint8_t getPenOpacity() const;
  void setPenRotate(float degrees);
  float getPenRotation() const;
  void setPenBlendMode(const engine::BlendFunc& blend);
  engine::BlendFunc getPenBlendMode() const;
  // On: stamps clear the brush's shape out of the target (GL_ZERO,
  // GL_ONE_MINUS_SRC_ALPHA). Off: the normal (GL_ONE, GL_ONE_MINUS_SRC_ALPHA).
  void setPenEraserMode(bool on);
  void setAntiAliasTexParameters();

  // ---- colour modes ----
  void setPenColorArray(const std::vector<engine::Color3B>& colours);
  const std::vector<engine::Color3B>& getPenColorArray() const { return m_colours; }
  void setRandomPenColorEveryPoint(bool on) { m_randomColourEveryPoint = on; }
  bool isRandomPenColorEveryPoint() const { return m_randomColourEveryPoint; }
  // A list entry at random, or three random bytes without a list.
  engine::Color3B getPenRandomColor() const;
  // Steps below 1 act as 1. On also picks a random blend position.
  void setSmoothPenColorEveryPoint(bool on, int steps);
  bool isSmoothPenColorEveryPoint() const { return m_smoothColourEveryPoint; }
  void randomSmoothPenColor();
  // Advances the blend through the list by one stamp; white without a list.
  engine::Color3B getNextSmoothPenColor();
  // Sets the blend position and colours the sprites; nothing without a list.
  void setSmoothPenColor(long long index, long long step);
  int getSmoothIndex() const { return m_smoothIndex; }
  int getSmoothStep() const { return m_smoothStep; }

  // ---- rotation modes ----
  // A range of 0 or less leaves the rotation alone.
  void setRandomPenRotate(bool on, int range) {
    m_randomRotate = on;
    m_randomRotateRange = range;
  }
  void setPenAutoRotate(bool on) { m_autoRotate = on; }
  bool isPenAutoRotate() const { return m_autoRotate; }

  // ---- drawing steps ----
  void beginDraw();
  void endDraw();
  void beginDrawStep();
  void endDrawStep();
  bool isDrawContinuousLine() const { return m_continuousLine; }
  // A render texture the pen opens around every drawing step while a
  // continuous line is drawn (not retained; null takes it away).
  void setDrawContinuousLineRender(engine::RenderTexture* render) { m_continuousLineRender = render; }
  engine::RenderTexture* getDrawContinuousLineRender() const { return m_continuousLineRender; }
  const engine::Vec2& getLastStampPoint() const { return m_lastPoint; }

 protected:
  // One stamp at `position`, turned along from -> to when auto-rotating.
  // Tests and tools may override it to watch the stamps (call this one).
  virtual void _visitSprite(const engine::Vec2& position, const engine::Vec2& from, const engine::Vec2& to);
  // The sprite of the latest stamp.
  VHPenSprite* lastStampSprite() const;
  void _drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2, const engine::Vec2& p3);
  void _drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c, const engine::Vec2& p2);

 private:
  // Stamps the segment from `start` (already resolved) to `to`; false when
  // it was too short and its length carries into the next one.
  bool stampSegment(const engine::Vec2& start, const engine::Vec2& to);
  VHPenSprite* stampSprite();
  engine::Color3B blendColour(int index, int step) const;
  template <typename Apply>
  void forEachSprite(Apply apply);

  std::string m_fileName;
  std::vector<engine::RefPtr<VHPenSprite>> m_pool;
  int m_batchIndex = -1;
  engine::Vec2 m_lastPoint;
  bool m_firstPoint = false;
  int m_drawStep = 1;
  int m_drawNesting = 0;
  bool m_randomColourEveryPoint = false;
  std::vector<engine::Color3B> m_colours;
  bool m_smoothColourEveryPoint = false;
  int m_smoothSteps = 1;
  int m_smoothIndex = 0;
  int m_smoothStep = 0;
  engine::Color3B m_backupColour{0, 0, 0};
  int m_backupSmoothIndex = 0;
  int m_backupSmoothStep = 0;
  bool m_continuousLine = false;
  engine::RenderTexture* m_continuousLineRender = nullptr;
  // What each open beginDraw opened (null: nothing).
  std::vector<engine::RenderTexture*> m_openRenders;
  bool m_randomRotate = false;
  int m_randomRotateRange = 0;
  bool m_autoRotate = false;
  bool m_autoRotateStampPending = false;
  float m_randomSizeMin = 1.0f;
  float m_randomSizeMax = 1.0f;
};
