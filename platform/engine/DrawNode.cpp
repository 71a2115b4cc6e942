/*
 * Turns points, lines, polygons and circles into one growing list of coloured triangles in the
 * node's own space, kept from frame to frame until cleared. The shape methods reduce to a few
 * helpers (a band for a line, a fan for a disc, a quad for a box) that append three vertices per
 * triangle. On draw, each triangle becomes one quad tinted by the node's displayed colour and
 * opacity, and a single command passes them to the renderer.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/QuadBuilder.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

constexpr unsigned kMaxSegments = 4096;

// Twice the signed area of triangle o, a, b: positive when the turn from a to b about o is
// counter-clockwise with y up.
float cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a - o).cross(b - o); }

bool insideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0;
  bool pos = d1 > 0 || d2 > 0 || d3 > 0;
  // Mixed signs mean outside, whichever way the triangle winds. A zero counts for neither side, so
  // a point on an edge is inside.
  return !(neg && pos);
}

unsigned segmentsFor(float radius) {
  float r = std::fabs(radius);
  if (!(r < 64)) return 128;  // large, or NaN
  // Radius 1 gives 10, raised to 12; radius 5 gives 18; radius 63.5 gives 136, cut to 128.
  return std::clamp(static_cast<unsigned>(std::ceil(r)) * 2 + 8, 12u, 128u);
}

}  // namespace

DrawNode* DrawNode::create() { return createObject<DrawNode>(); }

bool DrawNode::init() {
  if (!Node::init()) return false;
  m_triangles.clear();
  return true;
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& colour) {
  m_triangles.push_back({a, colour});
  m_triangles.push_back({b, colour});
  m_triangles.push_back({c, colour});
}

void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& colour) {
  addTriangle(a, b, c, colour);
  addTriangle(a, c, d, colour);
}

void DrawNode::addBand(const Vec2& a, const Vec2& b, float width, const Color4F& colour) {
  Vec2 dir = b - a;
  if (dir.lengthSquared() == 0 || width <= 0) return;
  // Half the width to each side of the line: from (0, 0) to (10, 0) with width 4, n is (0, 2) and
  // the band spans y from -2 to 2. The return above keeps a direction without length from being
  // normalised.
  Vec2 n = Vec2(-dir.y, dir.x).getNormalized() * (width * 0.5f);
  addQuad(a + n, a - n, b - n, b + n, colour);
}

void DrawNode::addFan(const Vec2& center, float radius, unsigned segments, const Color4F& colour) {
  if (radius <= 0) return;
  // At least 3 for a shape with area, and capped so that a huge count cannot flood the list.
  segments = std::clamp(segments, 3u, kMaxSegments);
  const float step = 2 * kPi / static_cast<float>(segments);
  for (unsigned i = 0; i < segments; ++i) {
    Vec2 p0 = center + Vec2::forAngle(step * static_cast<float>(i)) * radius;
    Vec2 p1 = center + Vec2::forAngle(step * static_cast<float>(i + 1)) * radius;
    addTriangle(center, p0, p1, colour);
  }
}

void DrawNode::drawPoint(const Vec2& position, float pointSize, const Color4F& colour) {
  float h = std::max(pointSize, 0.0f) * 0.5f;
  if (h == 0) return;
  addQuad(position + Vec2(-h, -h), position + Vec2(h, -h), position + Vec2(h, h), position + Vec2(-h, h), colour);
}

void DrawNode::drawPoints(const Vec2* positions, unsigned count, float pointSize, const Color4F& colour) {
  if (!positions) return;
  for (unsigned i = 0; i < count; ++i) drawPoint(positions[i], pointSize, colour);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& colour) {
  addBand(from, to, m_lineWidth, colour);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& colour) {
  // With both ends equal the band is dropped, and the two discs still draw a dot.
  addBand(from, to, radius * 2, colour);
  addFan(from, radius, segmentsFor(radius), colour);
  addFan(to, radius, segmentsFor(radius), colour);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& colour) {
  Vec2 pts[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  drawPoly(pts, 4, true, colour);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& colour) {
  addQuad(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), colour);
}

void DrawNode::drawPoly(const Vec2* points, unsigned count, bool closePolygon, const Color4F& colour) {
  if (!points || count < 2) return;
  // Four points make 4 edges when closed and 3 when open; the modulo leads the closing edge back
  // to point 0.
  unsigned edges = closePolygon ? count : count - 1;
  for (unsigned i = 0; i < edges; ++i) addBand(points[i], points[(i + 1) % count], m_lineWidth, colour);
  // Square joints so corners of wide lines are not notched.
  if (m_lineWidth > 1)
    for (unsigned i = 0; i < count; ++i) drawPoint(points[i], m_lineWidth, colour);
}

void DrawNode::drawPolygon(const Vec2* points, unsigned count, const Color4F& fillColour, float borderWidth,
                           const Color4F& borderColour) {
  if (!points || count < 3) return;
  if (fillColour.a > 0) {
    // The indices come in threes. Points whose signed area is zero give none, so just the border
    // is drawn.
    std::vector<unsigned> idx = triangulate(points, count);
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
      addTriangle(points[idx[i]], points[idx[i + 1]], points[idx[i + 2]], fillColour);
  }
  if (borderWidth > 0 && borderColour.a > 0) {
    // Follows the fill in the list. The border is centred on the edge, with half its width
    // outside, and discs of that half width round the corners.
    for (unsigned i = 0; i < count; ++i) addBand(points[i], points[(i + 1) % count], borderWidth, borderColour);
    for (unsigned i = 0; i < count; ++i) addFan(points[i], borderWidth * 0.5f, 12, borderColour);
  }
}

void DrawNode::drawSolidPoly(const Vec2* points, unsigned count, const Color4F& colour) {
  drawPolygon(points, count, colour, 0, colour);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& colour) {
  addTriangle(p1, p2, p3, colour);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          const Color4F& colour) {
  if (radius <= 0) return;
  segments = std::clamp(segments, 3u, kMaxSegments);
  std::vector<Vec2> pts(segments);
  const float step = 2 * kPi / static_cast<float>(segments);
  // The angle turns the first corner: with 4 segments and angle 0 the corners lie at 0, 90, 180
  // and 270 degrees.
  for (unsigned i = 0; i < segments; ++i)
    pts[i] = center + Vec2::forAngle(angle + step * static_cast<float>(i)) * radius;
  drawPoly(pts.data(), segments, true, colour);
  if (drawLineToCenter) drawLine(pts[0], center, colour);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments,
                               const Color4F& colour) {
  if (radius <= 0) return;
  segments = std::clamp(segments, 3u, kMaxSegments);
  const float step = 2 * kPi / static_cast<float>(segments);
  for (unsigned i = 0; i < segments; ++i) {
    Vec2 p0 = center + Vec2::forAngle(angle + step * static_cast<float>(i)) * radius;
    Vec2 p1 = center + Vec2::forAngle(angle + step * static_cast<float>(i + 1)) * radius;
    addTriangle(center, p0, p1, colour);
  }
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& colour) {
  addFan(position, radius, segmentsFor(radius), colour);
}

void DrawNode::clear() { m_triangles.clear(); }

// Quads are rebuilt every draw: they carry the displayed colour, and the
// renderer reads them until the next draw.
void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer || m_triangles.empty()) return;
  // Sized before its data pointer is handed over, since a later resize could move the quads the
  // command points at.
  m_quads.resize(m_triangles.size() / 3);
  for (size_t i = 0; i < m_quads.size(); ++i) {
    const Vertex* v = &m_triangles[i * 3];
    makeTriangleQuad(m_quads[i], v[0].position, v[1].position, v[2].position,
                     vertexColour(v[0].colour, m_displayedOpacity, m_displayedColor, true),
                     vertexColour(v[1].colour, m_displayedOpacity, m_displayedColor, true),
                     vertexColour(v[2].colour, m_displayedOpacity, m_displayedColor, true));
  }
  m_command.init(m_globalZOrder, nullptr, nullptr, m_blendFunc, m_quads.data(), m_quads.size(), transform, flags);
  m_command.setOwner(this);
  renderer->addCommand(&m_command);
}

std::vector<unsigned> DrawNode::triangulate(const Vec2* points, unsigned count) {
  std::vector<unsigned> out;
  if (!points || count < 3) return out;
  // Winding by the signed area; ears are convex corners in that winding.
  double area = 0;
  for (unsigned i = 0; i < count; ++i) {
    const Vec2& a = points[i];
    const Vec2& b = points[(i + 1) % count];
    // Sums to twice the signed area; doubles limit the rounding for far-off coordinates.
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (area == 0) return out;
  const float sign = area > 0 ? 1.0f : -1.0f;
  std::vector<unsigned> ring(count);
  for (unsigned i = 0; i < count; ++i) ring[i] = i;
  // Each clipped ear follows at most one round of misses, so count squared tries are enough. The
  // guard ends the loop when crossing or collinear points leave no ear, and the triangles found so
  // far are returned.
  size_t guard = static_cast<size_t>(count) * count + 8;
  size_t i = 0;
  while (ring.size() > 3 && guard-- > 0) {
    size_t n = ring.size();
    unsigned ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
    const Vec2 &a = points[ia], &b = points[ib], &c = points[ic];
    bool ear = cross(a, b, c) * sign > 0;
    for (size_t k = 0; ear && k < n; ++k) {
      unsigned ik = ring[k];
      if (ik == ia || ik == ib || ik == ic) continue;
      if (insideTriangle(points[ik], a, b, c)) ear = false;
    }
    if (ear) {
      // For the square (0, 0), (2, 0), (2, 2), (0, 2) the first ear is 3, 0, 1; dropping point 0
      // leaves 1, 2, 3, which is added after the loop.
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<ptrdiff_t>(i % n));
      // Stays at the same place, which now holds the next corner, and wraps to 0 if the last entry
      // was erased.
      i = i % ring.size();
    } else {
      i = (i + 1) % n;
    }
  }
  if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

}  // namespace engine
