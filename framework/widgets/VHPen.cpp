/*
 * Turns lines, Bezier curves and smoothed point lists into evenly spaced stamps of a brush sprite.
 * The line and curve calls open a step with beginDraw, feed straight segments to stampSegment and
 * close with endDraw; a smoothed list is cut into pieces that go through those same calls.
 * stampSegment places the stamps, and _visitSprite picks a sprite, applies the per-stamp colour,
 * rotation and size, and visits it. m_lastPoint and m_firstPoint carry a stroke from one segment
 * to the next, and m_drawNesting decides when they are reset, so begin and end calls must pair up.
 */
#include "framework/widgets/VHPen.h"

#include <cmath>
#include <cstdlib>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "framework/widgets/VHCanvas.h"

using engine::Color3B;
using engine::Vec2;

namespace {
// Held in m_lastPoint from the start of a stroke; while m_firstPoint is true, drawLine and
// _drawBezier put their own start point in its place.
const Vec2 kNoStampYet(-99999.0f, -99999.0f);

// Clamps before the cast, because converting a float outside the target's range is undefined in
// C++. For example 300 gives 255, -4 gives 0 and 254.9 gives 254.
uint8_t channel(float value) {
  if (!(value > 0)) return 0;  // NaN too
  if (value >= 255) return 255;
  return static_cast<uint8_t>(value);  // truncated toward zero
}

// A C++ remainder takes the sign of the dividend, so a negative one is lifted by the divisor: -1
// over 3 leaves -1, which becomes 2. The divisor must be positive and fit an int.
int nonNegativeRemainder(long long value, long long divisor) {
  long long r = value % divisor;
  if (r < 0) r += divisor;
  return static_cast<int>(r);
}
}  // namespace

VHPen* VHPen::create(const std::string& file) { return engine::createObject<VHPen>(file); }

VHPen::VHPen() = default;

VHPen::~VHPen() = default;

bool VHPen::init(const std::string& file) {
  if (!engine::Node::init()) return false;
  VHPenSprite* sprite = VHPenSprite::create(file);
  if (!sprite) {
    vhlog::warn("%s: %s %s", "VHPen::init", "brush image does not load:", file.c_str());
    return false;
  }
  // Reached only once the new brush has loaded, so a failed load leaves an earlier pool as it was.
  m_pool.clear();
  m_pool.emplace_back(sprite);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setIgnoreAnchorPointForPosition(false);
  m_fileName = file;
  return true;
}

template <typename Apply>
void VHPen::forEachSprite(Apply apply) {
  for (auto& sprite : m_pool) apply(sprite.get());
}

// ---- look ----

void VHPen::setPenSize(float scale) {
  forEachSprite([scale](VHPenSprite* s) { s->setScale(scale); });
  // Equal bounds are what switches random size off: _visitSprite rescales only when they differ.
  m_randomSizeMin = m_randomSizeMax = scale;
}

float VHPen::getPenSize() const { return getPenSprite() ? getPenSprite()->getScale() : 1.0f; }

void VHPen::setRandomPenSize(float minimum, float maximum) {
  m_randomSizeMin = minimum;
  m_randomSizeMax = maximum;
  // After random sizing the sprites still carry the scales of their last stamps, so equal bounds
  // put one size on all of them.
  if (minimum == maximum) setPenSize(minimum);
}

int VHPen::getPenTextureSize() const {
  VHPenSprite* s = getPenSprite();
  if (!s) return 0;
  float w = s->getContentSize().width * s->getScaleX();
  float h = s->getContentSize().height * s->getScaleY();
  return static_cast<int>(w > h ? w : h);
}

void VHPen::setDrawStep(int step) {
  // The step must stay at least 1: the loop in stampSegment advances by it and would not end with
  // 0.
  if (step > 0) m_drawStep = step;
}

void VHPen::setPenColor(const Color3B& colour) {
  forEachSprite([&colour](VHPenSprite* s) { s->setColor(colour); });
}

Color3B VHPen::getPenColor() const { return getPenSprite() ? getPenSprite()->getColor() : Color3B(255, 255, 255); }

void VHPen::setPenOpacity(uint8_t opacity) {
  forEachSprite([opacity](VHPenSprite* s) { s->setOpacity(opacity); });
}

uint8_t VHPen::getPenOpacity() const { return getPenSprite() ? getPenSprite()->getOpacity() : 255; }

void VHPen::setPenRotate(float degrees) {
  forEachSprite([degrees](VHPenSprite* s) { s->setRotation(degrees); });
}

float VHPen::getPenRotation() const { return getPenSprite() ? getPenSprite()->getRotation() : 0.0f; }

void VHPen::setPenBlendMode(const engine::BlendFunc& blend) {
  forEachSprite([&blend](VHPenSprite* s) { s->setBlendFunc(blend); });
}

engine::BlendFunc VHPen::getPenBlendMode() const {
  return getPenSprite() ? getPenSprite()->getBlendFunc() : engine::BlendFunc::ALPHA_PREMULTIPLIED;
}

// Switching off sets a fixed blend; a mode set earlier through setPenBlendMode does not come back.
void VHPen::setPenEraserMode(bool on) {
  setPenBlendMode(on ? engine::BlendFunc{engine::gl::ZERO, engine::gl::ONE_MINUS_SRC_ALPHA}
                     : engine::BlendFunc{engine::gl::ONE, engine::gl::ONE_MINUS_SRC_ALPHA});
}

void VHPen::setAntiAliasTexParameters() {
  // Extra pool sprites are created from the main sprite's texture, so only that texture needs the
  // change.
  if (VHPenSprite* s = getPenSprite()) {
    if (s->getTexture()) s->getTexture()->setAntiAliasTexParameters();
  }
}

// ---- colour modes ----

void VHPen::setPenColorArray(const std::vector<Color3B>& colours) { m_colours = colours; }

Color3B VHPen::getPenRandomColor() const {
  if (!m_colours.empty()) return m_colours[static_cast<size_t>(VHUtils::randomInt(static_cast<int>(m_colours.size())))];
  // Red first, then green, then blue.
  int r = VHUtils::randomInt(256);
  // Separate statements fix the order of the random draws; as arguments of one constructor call
  // their order would be unspecified.
  int g = VHUtils::randomInt(256);
  int b = VHUtils::randomInt(256);
  return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// In smooth mode only the blend position jumps; the sprites keep their colour until the next stamp
// asks for one.
void VHPen::randomPenColor() {
  if (m_smoothColourEveryPoint)
    randomSmoothPenColor();
  else
    setPenColor(getPenRandomColor());
}

void VHPen::setSmoothPenColorEveryPoint(bool on, int steps) {
  // Set before the random position is picked, which draws from it. The minimum of 1 also keeps
  // blendColour from dividing by zero.
  m_smoothSteps = steps < 1 ? 1 : steps;
  m_smoothColourEveryPoint = on;
  if (on) randomSmoothPenColor();
}

void VHPen::randomSmoothPenColor() {
  m_smoothIndex = VHUtils::randomInt(static_cast<int>(m_colours.size()));
  m_smoothStep = VHUtils::randomInt(m_smoothSteps);
}

// Mixes a list entry with the one after it, the last entry leading back to the first. With 4
// steps, step 1 between channel values 100 and 200 gives 125. The list must not be empty, which
// callers check; the remainder also covers an index left over from a longer list.
Color3B VHPen::blendColour(int index, int step) const {
  const size_t n = m_colours.size();
  const Color3B& from = m_colours[static_cast<size_t>(index) % n];
  const Color3B& to = m_colours[(static_cast<size_t>(index) + 1) % n];
  float t = static_cast<float>(step) / static_cast<float>(m_smoothSteps);
  auto mix = [t](uint8_t a, uint8_t b) { return channel(a + (static_cast<float>(b) - a) * t); };
  return Color3B(mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b));
}

Color3B VHPen::getNextSmoothPenColor() {
  if (m_colours.empty()) return Color3B(255, 255, 255);
  ++m_smoothStep;
  // Step m_smoothSteps itself is still used and shows the full target colour, so 4 steps give
  // positions 0 to 4 before the index moves on.
  if (m_smoothStep > m_smoothSteps) {
    m_smoothStep = 0;
    m_smoothIndex = (m_smoothIndex + 1) % static_cast<int>(m_colours.size());
  }
  return blendColour(m_smoothIndex, m_smoothStep);
}

void VHPen::setSmoothPenColor(long long index, long long step) {
  if (m_colours.empty()) return;
  const long long n = static_cast<long long>(m_colours.size());
  const long long s = m_smoothSteps;
  if (step > s || step < -s) {
    long long q = step / s;
    index += q;
    step -= q * s;
    if (step <= 0) step += s;
  }
  // Any index names a list entry: out-of-range ones wrap around the list.
  m_smoothIndex = nonNegativeRemainder(index, n);
  m_smoothStep = static_cast<int>(step);
  setPenColor(blendColour(m_smoothIndex, m_smoothStep));
}

// Saves the blend position along with the colour, so a smooth run resumes where it was. There is
// one slot: a second backup replaces the first.
void VHPen::backupPenColor() {
  m_backupColour = getPenColor();
  m_backupSmoothIndex = m_smoothIndex;
  m_backupSmoothStep = m_smoothStep;
}

void VHPen::restorePenColor() {
  setPenColor(m_backupColour);
  m_smoothIndex = m_backupSmoothIndex;
  m_smoothStep = m_backupSmoothStep;
}

// ---- drawing steps ----

void VHPen::beginDrawStep() {
  ++m_drawNesting;
  // Only the outermost step starts a new stroke. Inside a continuous line the nesting is already
  // 1, so each drawing call keeps the last stamp and the leftover distance.
  if (m_drawNesting == 1) {
    m_firstPoint = true;
    m_lastPoint = kNoStampYet;
  }
}

void VHPen::endDrawStep() {
  // Never below rest, so an unpaired end cannot glue later strokes together.
  if (m_drawNesting > 0) --m_drawNesting;
}

void VHPen::beginDraw() {
  if (m_continuousLineRender && m_continuousLine) {
    // The render's begin runs in the canvas's current mode; the flag is put back to true straight
    // afterwards. endDraw does the same around end.
    m_continuousLineRender->setQueueMode(VHCanvas::isUseRenderQueueMode());
    m_continuousLineRender->begin();
    m_continuousLineRender->setQueueMode(true);
    m_openRenders.push_back(m_continuousLineRender);
  } else {
    // A null entry keeps the stack in step with the calls, so each endDraw pops what its own
    // beginDraw pushed.
    m_openRenders.push_back(nullptr);
  }
  beginDrawStep();
}

void VHPen::endDraw() {
  // Closes what the matching beginDraw opened, even when the line or its
  // render changed in between.
  engine::RenderTexture* opened = nullptr;
  if (!m_openRenders.empty()) {
    opened = m_openRenders.back();
    m_openRenders.pop_back();
  }
  if (opened) {
    opened->setQueueMode(VHCanvas::isUseRenderQueueMode());
    opened->end();
    opened->setQueueMode(true);
  }
  endDrawStep();
}

void VHPen::beginDrawContinuousLine() {
  m_autoRotateStampPending = m_autoRotate;
  m_continuousLine = true;
  // Drops any step left open, so that beginDrawStep sees the outermost level and resets the
  // stroke.
  m_drawNesting = 0;
  beginDrawStep();
}

void VHPen::endDrawContinuousLine() {
  // Still pending means no segment was long enough to give a direction. One stamp is made at the
  // last point, turned by a random offset, so that a short tap with auto rotation leaves a mark.
  if (m_autoRotateStampPending) {
    beginDraw();
    // The x offset is drawn first.
    int dx = VHUtils::randomInt(10);
    int dy = VHUtils::randomInt(10);
    _visitSprite(m_lastPoint, m_lastPoint, Vec2(m_lastPoint.x + dx, m_lastPoint.y + dy));
    endDraw();
    m_autoRotateStampPending = false;
  }
  // Cleared after the stamp above, because beginDraw opens the continuous-line render only while
  // this is true.
  m_continuousLine = false;
  endDrawStep();
}

// ---- stamping ----

VHPenSprite* VHPen::stampSprite() {
  VHPenSprite* main = getPenSprite();
  if (!VHCanvas::isUseRenderQueueMode()) return main;
  // The index rests at -1, so the first stamp of a batch uses entry 0, the main sprite.
  ++m_batchIndex;
  if (m_batchIndex < static_cast<int>(m_pool.size())) return m_pool[static_cast<size_t>(m_batchIndex)].get();
  VHPenSprite* extra = VHPenSprite::createWithTexture(main->getTexture());
  if (!extra) {
    // Steps back so the index keeps naming an existing entry; the main sprite then serves this
    // stamp.
    --m_batchIndex;
    return main;
  }
  // The look is copied once, at creation. Changes made later directly on the main sprite do not
  // reach sprites already in the pool, while the pen's setters do.
  extra->setScaleX(main->getScaleX());
  extra->setScaleY(main->getScaleY());
  extra->setOpacity(main->getOpacity());
  extra->setColor(main->getColor());
  extra->setRotation(main->getRotation());
  extra->setBlendFunc(main->getBlendFunc());
  m_pool.emplace_back(extra);
  return extra;
}

// Falls back to the main sprite when stamps are drawn at once or the batch has none yet.
VHPenSprite* VHPen::lastStampSprite() const {
  if (!VHCanvas::isUseRenderQueueMode() || m_batchIndex < 0 || m_batchIndex >= static_cast<int>(m_pool.size()))
    return getPenSprite();
  return m_pool[static_cast<size_t>(m_batchIndex)].get();
}

void VHPen::_visitSprite(const Vec2& position, const Vec2& from, const Vec2& to) {
  VHPenSprite* sprite = stampSprite();
  if (!sprite) return;
  sprite->setPosition(position);
  // Random colour wins over the smooth blend, which then does not advance. All of the look is set
  // before the visit, since without the queue the visit draws immediately.
  if (m_randomColourEveryPoint)
    sprite->setColor(getPenRandomColor());
  else if (m_smoothColourEveryPoint)
    sprite->setColor(getNextSmoothPenColor());
  // Random rotation shuts out auto rotation even when its range is 0 or less.
  if (m_randomRotate) {
    if (m_randomRotateRange > 0) {
      // Widened so that doubling cannot overflow an int. A range of 30 gives whole degrees from
      // -29 to 30.
      long long range = m_randomRotateRange;
      sprite->setRotation(static_cast<float>(range - std::rand() % (2 * range)));
    }
  } else if (m_autoRotate) {
    sprite->setRotation(-VHUtils::radianToDegree(VHUtils::twoPointRadianNormal(to, from)));
  }
  if (m_randomSizeMin != m_randomSizeMax) sprite->setScale(engine::randomReal(m_randomSizeMin, m_randomSizeMax));
  engine::Renderer::getInstance()->visit(sprite);
}

// Walks from start towards to in whole steps. With a step of 10 and a length of 25, a stroke's
// first segment stamps at 0, 10 and 20, a later one at 10 and 20. The remaining 5 are not stored:
// the next segment simply starts from m_lastPoint, the stamp at 20.
bool VHPen::stampSegment(const Vec2& start, const Vec2& to) {
  const float d = start.distance(to);
  const auto step = static_cast<float>(m_drawStep);
  if (d < step) {
    if (!m_firstPoint) return false;  // carried into the next segment
    // With auto rotation there is no direction worth using yet, so no stamp is made here.
    if (!m_autoRotate) _visitSprite(to, to, to);
    m_firstPoint = false;
    m_lastPoint = to;
    return true;
  }
  float s = m_firstPoint && !m_autoRotate ? 0.0f : step;
  while (s <= d) {
    // d is at least one step here, so the division never meets zero.
    Vec2 p = start + (to - start) * (s / d);
    // The stamp on the start point waits until the next point is known, so that it can be turned
    // towards it.
    if (m_autoRotateStampPending) {
      _visitSprite(start, start, p);
      m_autoRotateStampPending = false;
    }
    _visitSprite(p, m_lastPoint, p);
    m_lastPoint = p;
    s += step;
  }
  m_firstPoint = false;
  return true;
}

void VHPen::drawLine(const Vec2& from, const Vec2& to) {
  beginDraw();
  // Once a stroke is under way, from is ignored and the segment runs from the last stamp, which
  // keeps the spacing even across calls.
  Vec2 start = m_lastPoint;
  if (m_firstPoint) {
    start = from;
    m_lastPoint = from;
  }
  stampSegment(start, to);
  endDraw();
}

void VHPen::drawBezier(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3) {
  beginDraw();
  _drawBezier(p0, c1, c2, p3);
  endDraw();
}

void VHPen::drawQuadraticBezier(const Vec2& p0, const Vec2& c, const Vec2& p2) {
  beginDraw();
  _drawQuadraticBezier(p0, c, p2);
  endDraw();
}

// Samples the curve about every 4 units of its control polygon, whose length is never less than
// the curve's, and stamps along the chords. A polygon of 100 gives 25 samples; one shorter than 4
// gives none, leaving a single segment to p3.
void VHPen::_drawBezier(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3) {
  const float polygon = p0.distance(c1) + c1.distance(c2) + c2.distance(p3);
  const int n = static_cast<int>(polygon) / 4;
  Vec2 previous = p0;
  auto sample = [&](const Vec2& b) {
    Vec2 start = m_lastPoint;
    if (m_firstPoint) {
      start = previous;
      m_lastPoint = previous;
    }
    if (stampSegment(start, b)) previous = b;
  };
  float t = 0;
  for (int i = 0; i < n; ++i) {
    float u = 1 - t;
    Vec2 b = p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
    t += 1.0f / static_cast<float>(n);
    sample(b);
  }
  // The loop stops one step short of t = 1, so the exact end point is added here, free of the
  // rounding gathered in t.
  sample(p3);
}

// Raises the curve to an equal cubic: c1 lies two thirds of the way from p0 to c, and c2 works out
// as two thirds of the way from p2 to c.
void VHPen::_drawQuadraticBezier(const Vec2& p0, const Vec2& c, const Vec2& p2) {
  Vec2 c1 = p0 + (c - p0) * (2.0f / 3.0f);
  Vec2 c2 = c1 + (p2 - p0) * (1.0f / 3.0f);
  _drawBezier(p0, c1, c2, p2);
}

// ---- smoothed polyline ----

namespace {
struct Handles {
  Vec2 in, out;
};

float cornerSmoothing(const Vec2& a, const Vec2& b, const Vec2& c) {
  float toA = VHUtils::radianToDegree(VHUtils::twoPointRadianNormal(a, b));
  float toC = VHUtils::radianToDegree(VHUtils::twoPointRadianNormal(c, b));
  float theta = VHUtils::subDegree(toA, toC);
  if (theta <= 15) return 0;
  if (theta >= 135) return 1.0f / 3.0f;
  return (theta - 15) / 90 * (1.0f / 3.0f);
}

// Places both handles of b on a line parallel to the chord between its neighbours, which keeps the
// joint smooth, and shares the factor by the side lengths. With sides 10 and 30 and a factor of
// 0.4, the handles take 0.1 and 0.3 of the chord. Coinciding points return b itself, avoiding a
// division by zero.
Handles handlesAt(const Vec2& a, const Vec2& b, const Vec2& c, float factor) {
  float f = factor != 0 ? factor : cornerSmoothing(a, b, c);
  double d1 = a.distance(b);
  double d2 = b.distance(c);
  if (d1 + d2 == 0) return {b, b};
  double k = d1 * f / (d1 + d2);
  Vec2 chord = a - c;
  return {b + chord * static_cast<float>(k), b - chord * static_cast<float>(f - k)};
}
}  // namespace

// Each piece goes through the virtual drawing calls, so an override sees them all. Each also opens
// its own step: only inside a continuous line do the pieces share one stroke and its spacing.
void VHPen::drawSmoothLine(const std::vector<Vec2*>& points, float factor) {
  const size_t n = points.size();
  if (n == 0) return;
  // Checked before anything is drawn, so a bad list leaves no partial line.
  for (const Vec2* p : points) {
    if (!p) {
      vhlog::warn("%s: %s", "drawSmoothLine", "a point of the list is missing");
      return;
    }
  }
  const Vec2& first = *points.front();
  if (n == 1) {
    drawLine(first, first);
    return;
  }
  if (n == 2) {
    drawLine(first, *points[1]);
    return;
  }
  const Vec2& last = *points.back();
  const bool closed = first.x == last.x && first.y == last.y;
  std::vector<Handles> handles(n);
  if (closed) {
    // Neighbours along the loop; the point before p0 is p[n-2].
    for (size_t j = 0; j + 1 < n; ++j) {
      const Vec2& a = *points[j == 0 ? n - 2 : j - 1];
      handles[j] = handlesAt(a, *points[j], *points[j + 1], factor);
    }
    // The last point repeats the first, so the closing piece reads its incoming handle from here.
    handles[n - 1] = handles[0];
    for (size_t j = 0; j + 1 < n; ++j) drawBezier(*points[j], handles[j].out, handles[j + 1].in, *points[j + 1]);
    return;
  }
  for (size_t j = 1; j + 1 < n; ++j) handles[j] = handlesAt(*points[j - 1], *points[j], *points[j + 1], factor);
  // The end points have one neighbour and no handles, so the first and last pieces are quadratic,
  // using the single handle of the inner point. With 3 points these two are the whole line.
  drawQuadraticBezier(first, handles[1].in, *points[1]);
  for (size_t j = 1; j + 2 < n; ++j) drawBezier(*points[j], handles[j].out, handles[j + 1].in, *points[j + 1]);
  drawQuadraticBezier(*points[n - 2], handles[n - 2].out, last);
}

// ---- copies ----

VHPen* VHPen::clone() {
  VHPen* copy = VHPen::create(m_fileName);
  if (!copy) return nullptr;
  copy->setPenSize(getPenSize());
  // Must follow setPenSize, which overwrites both random bounds with the one scale.
  copy->setRandomPenSize(m_randomSizeMin, m_randomSizeMax);
  copy->setPenColor(getPenColor());
  copy->setPenOpacity(getPenOpacity());
  copy->setPenRotate(getPenRotation());
  copy->setPenBlendMode(getPenBlendMode());
  copy->setDrawStep(getDrawStep());
  return copy;
}
