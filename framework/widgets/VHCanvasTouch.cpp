// Finger strokes of the canvas and the key points of a smoothed stroke.
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "framework/widgets/VHCanvas.h"
#include "framework/widgets/VHPenDouble.h"

using engine::Vec2;

namespace {
// A smoothed stroke records a point only this far from the last one.
constexpr float kSmoothMinMove = 5;
}  // namespace

void VHCanvas::onEnter() {
  VHLayer::onEnter();
  addTouchEventListener(true, false);
}

void VHCanvas::onExit() {
  removeTouchEventListener();
  VHLayer::onExit();
}

void VHCanvas::setTouchDrawEnabled(bool enabled, bool temporary, bool smoothed, bool noDrawOnMove) {
  m_touchDrawEnabled = enabled;
  m_temporary = temporary;
  m_smoothed = smoothed;
  m_noDrawOnMove = noDrawOnMove;
}

// The offset is added before or after the conversion to node space, which differs once the node is
// scaled or rotated. The flip comes last, so it also mirrors the offset: with m_height 100, a y of
// 30 becomes 70.
Vec2 VHCanvas::touchDrawPoint(engine::Touch* touch) const {
  Vec2 world = touch->getLocation();
  Vec2 p =
      m_offsetInNode ? convertToNodeSpace(world) + m_touchDrawOffset : convertToNodeSpace(world + m_touchDrawOffset);
  if (m_flipY) p.y = static_cast<float>(m_height) - p.y;
  return p;
}

// Only one stroke runs at a time: while m_touchDrawing is set, a second finger is refused until
// doTouchEnded clears the flag. The rectangle test uses the point after offset and flip, the same
// one that is drawn.
bool VHCanvas::touchBegan(engine::Touch* touch, engine::Event* event) {
  if (!touch || !m_touchDrawEnabled || !isEnabled() || m_touchDrawing) return false;
  if (!m_touchDrawOutside && !m_touchRect.containsPoint(touchDrawPoint(touch))) return false;
  // Callbacks run further down may drop the last outside reference to the canvas; this one holds
  // it until the method returns.
  engine::RefPtr<VHCanvas> keep(this);
  VHBase::touchBegan(touch, event);
  doTouchBegan(touch);
  return true;
}

void VHCanvas::touchMoved(engine::Touch* touch, engine::Event* event) {
  if (!m_touchDrawEnabled) return;
  engine::RefPtr<VHCanvas> keep(this);
  VHBase::touchMoved(touch, event);
  doTouchMoved(touch);
}

void VHCanvas::touchEnded(engine::Touch* touch, engine::Event* event) {
  // A stroke under way ends even when finger drawing went off meanwhile;
  // otherwise the canvas would refuse every later touch.
  if (!m_touchDrawEnabled && !m_touchDrawing) return;
  engine::RefPtr<VHCanvas> keep(this);
  VHBase::touchEnded(touch, event);
  doTouchEnded(touch);
}

void VHCanvas::doTouchBegan(engine::Touch* touch) {
  if (!m_pen || !touch) return;
  engine::RefPtr<VHCanvas> keep(this);
  // Set before the first callback, so a touch that reaches touchBegan from inside it is already
  // refused.
  m_touchDrawing = true;
  Vec2 p = touchDrawPoint(touch);
  if (m_onBegan) m_onBegan(this, touch);
  // The picture is taken before the first dot is drawn, so one undo removes the whole stroke.
  if (isEnableUndo()) pushUndo();
  m_lastTouchPoint = p;
  // The callbacks above, m_onBegan or the undo one, may have taken the pen away, hence the second
  // test.
  if (!m_pen) return;
  if (m_smoothed) {
    VHUtils::clearCcpArray(&m_touchDrawPoints);
    VHUtils::clearCcpArray(&m_smoothPoints);
    m_touchDrawPoints.push_back(new Vec2(p));
    // endContinuousLine restores this colour state before it redraws the stroke smoothed.
    m_pen->backupPenColor();
  }
  beginContinuousLine(true);
  beginDraw();
  drawPoint(p);
  endDraw();
  if (m_onBeganAfter) m_onBeganAfter(this, touch);
}

void VHCanvas::doTouchMoved(engine::Touch* touch) {
  if (!m_pen || !touch || m_noDrawOnMove) return;
  engine::RefPtr<VHCanvas> keep(this);
  Vec2 p = touchDrawPoint(touch);
  if (m_smoothed) {
    // m_lastTouchPoint stays put on this return, so small moves add up: with steps of 3 along a
    // line, the first is skipped and the second, 6 away, is recorded.
    if (p.distance(m_lastTouchPoint) < kSmoothMinMove) return;
    m_touchDrawPoints.push_back(new Vec2(p));
  }
  beginDraw();
  drawLine(m_lastTouchPoint, p);
  endDraw();
  m_lastTouchPoint = p;
  if (m_onDrawing) m_onDrawing(this, touch);
}

// The flag is cleared even without a pen, or touchBegan would refuse from then on. m_onEnd runs
// after endContinuousLine, so the stroke is already committed or thrown away by then.
void VHCanvas::doTouchEnded(engine::Touch* touch) {
  engine::RefPtr<VHCanvas> keep(this);
  if (m_pen) {
    endContinuousLine(true);
    if (m_onEnd) m_onEnd(this, touch);
  }
  m_touchDrawing = false;
}

// With `options` false the stroke goes through the temp render whatever the settings; with true,
// only for a double pen or a temporary or smoothed stroke. A visible temp render is the sign by
// which endContinuousLine knows there is something to commit.
void VHCanvas::beginContinuousLine(bool options) {
  if (!m_pen) return;
  const bool isDouble = m_pen->isDoublePen();
  if (isDouble) {
    createPenRender();
    clearPass(m_penRender1, 0, 0, 0, 0);
    clearPass(m_penRender2, 0, 0, 0, 0);
    static_cast<VHPenDouble*>(m_pen)->setPenRender(m_penRender1, m_penRender2);
  }
  if (!options || isDouble || m_temporary || m_smoothed) {
    createTempRender();
    if (m_tempRender) {
      clearPass(m_tempRender, 0, 0, 0, 0);
      m_tempRender->setVisible(true);
    }
  }
  m_pen->beginDrawContinuousLine();
}

void VHCanvas::commitTempRender() {
  if (!m_tempRender) return;
  if (m_canvasRender) {
    beginPass(m_canvasRender);
    engine::Renderer::getInstance()->visit(m_tempRender);
    endPass(m_canvasRender);
    flushRenderer();
  }
  m_tempRender->setVisible(false);
}

void VHCanvas::endContinuousLine(bool options) {
  if (!m_pen) return;
  // Holds the pen to the end, so the calls below reach the same object even if m_pen changes.
  engine::RefPtr<VHPen> pen(m_pen);
  const bool isDouble = pen->isDoublePen();
  if (m_tempRender && m_tempRender->isVisible()) {
    if (options && m_temporary) {
      m_tempRender->setVisible(false);  // the stroke is thrown away
    } else if (options && m_smoothed) {
      // Redrawn from the colour state the stroke started with.
      pen->restorePenColor();
      // The preview was drawn from raw points. The pen's line is ended and begun anew and the
      // renders are cleared, so that only the smoothed stroke is left to commit.
      computeBezierCurveKeyPoint(m_touchDrawPoints, m_smoothPoints);
      pen->endDrawContinuousLine();
      pen->beginDrawContinuousLine();
      if (isDouble) {
        clearPass(m_penRender1, 0, 0, 0, 0);
        clearPass(m_penRender2, 0, 0, 0, 0);
      }
      clearPass(m_tempRender, 0, 0, 0, 0);
      beginDraw();
      drawSmoothLine(m_smoothPoints, 0);
      endDraw();
      commitTempRender();
    } else {
      commitTempRender();
    }
  }
  if (pen->isPenAutoRotate()) {
    beginDraw();
    pen->endDrawContinuousLine();
    endDraw();
  } else {
    pen->endDrawContinuousLine();
  }
  // Detaches the two renders that beginContinuousLine handed to the pen.
  if (isDouble) static_cast<VHPenDouble*>(pen.get())->setPenRender(nullptr, nullptr);
}

// ---- key points ----

namespace {
float directionDegrees(const Vec2& to, const Vec2& from) {
  return VHUtils::radianToDegree(VHUtils::twoPointRadianNormal(to, from));
}

// Taken between the directions from `at` to its two neighbours, so a smaller value means a sharper
// corner.
float interiorAngle(const Vec2& before, const Vec2& at, const Vec2& after) {
  return VHUtils::subDegree(directionDegrees(before, at), directionDegrees(after, at));
}
}  // namespace

// Thins the stroke to its ends and its turns. The keys are new copies owned by `keys`, whose old
// content is freed first; with fewer than three points all are copied. Example: (0,0), (10,0),
// (20,0), (20,10), (20,20) gives (0,0), (20,0), (20,20).
void VHCanvas::computeBezierCurveKeyPoint(const std::vector<Vec2*>& input, std::vector<Vec2*>& keys) {
  VHUtils::clearCcpArray(&keys);
  std::vector<const Vec2*> points;
  points.reserve(input.size());
  for (const Vec2* p : input) {
    if (p) points.push_back(p);
  }
  if (points.size() != input.size()) vhlog::warn("%s: %s", "computeBezierCurveKeyPoint", "missing points skipped");
  const size_t n = points.size();
  if (n < 3) {
    for (const Vec2* p : points) keys.push_back(new Vec2(*p));
    return;
  }
  keys.push_back(new Vec2(*points[0]));
  Vec2 anchor = *points[0];
  bool haveReference = false;
  float reference = 0;
  size_t referenceIndex = 0;
  float length = 0;
  // Stops before the last point, which is added after the loop; this also keeps points[k + 1]
  // below in range.
  for (size_t i = 1; i + 1 < n; ++i) {
    length += points[i]->distance(*points[i - 1]);
    // Measured from the anchor, not from the previous point, so a slow bend builds up until it
    // counts as a turn.
    float delta = directionDegrees(*points[i], anchor);
    if (!haveReference) {
      reference = delta;
      referenceIndex = i;
      haveReference = true;
      continue;
    }
    // In the example the reference is set at (10,0). At (20,10) the direction has turned by about
    // 27 degrees over a length of 30, so a key is due; the corner at (20,0) is chosen.
    if (VHUtils::subDegree(delta, reference) > 5 && length > 10) {
      const Vec2* key = points[i];
      // With no point between the reference and this one, the point itself becomes the key.
      if (referenceIndex + 1 < i) {
        // The sharpest corner of the stretch; the first on equal angles.
        float sharpest = 0;
        for (size_t k = referenceIndex + 1; k < i; ++k) {
          float angle = interiorAngle(*points[k - 1], *points[k], *points[k + 1]);
          if (k == referenceIndex + 1 || angle < sharpest) {
            sharpest = angle;
            key = points[k];
          }
        }
      }
      keys.push_back(new Vec2(*key));
      // The next stretch starts at the point that revealed the turn, not at the key, so the search
      // never goes back.
      anchor = *points[i];
      length = 0;
      haveReference = false;
    }
  }
  keys.push_back(new Vec2(*points[n - 1]));
}
