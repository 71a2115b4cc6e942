#pragma once
// Shapes drawn with flat colours: points, lines of a width, segments with
// round ends, rects, polygons (filled and outlined; concave ones too),
// circles and dots. Each call adds triangles in the node's space; clear()
// drops them all. Colours are straight (not premultiplied) and are tinted by
// the node's displayed colour and opacity when drawn.
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/RenderCommand.h"
#include "engine/VertexTypes.h"

namespace engine {

class DrawNode : public Node {
 public:
  struct Vertex {
    Vec2 position;
    Color4F colour;
  };

  static DrawNode* create();
  bool init() override;

  void drawPoint(const Vec2& position, float pointSize, const Color4F& colour);
  void drawPoints(const Vec2* positions, unsigned count, float pointSize, const Color4F& colour);
  // A straight line of the current line width.
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& colour);
  // A line `radius` thick on each side, with round ends.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& colour);
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& colour);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& colour);
  // Outline through the points (closing the last edge when asked).
  void drawPoly(const Vec2* points, unsigned count, bool closePolygon, const Color4F& colour);
  // Filled, with an outline `borderWidth` thick centred on the edges (none
  // for 0 or a transparent border colour).
  void drawPolygon(const Vec2* points, unsigned count, const Color4F& fillColour, float borderWidth,
                   const Color4F& borderColour);
  void drawSolidPoly(const Vec2* points, unsigned count, const Color4F& colour);
  void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& colour);
  // Outline; `angle` in radians turns the first segment point.
  void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                  const Color4F& colour);
  void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& colour);
  void drawDot(const Vec2& position, float radius, const Color4F& colour);
  void clear();

  void setLineWidth(float width) { m_lineWidth = width; }
  float getLineWidth() const { return m_lineWidth; }
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }
  void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

  // Triangles so far, three vertices each.
  const std::vector<Vertex>& getTriangles() const { return m_triangles; }

  // Splits a simple polygon (either winding) into triangles by ear
  // clipping; indices into `points`, three per triangle. Degenerate input
  // gives fewer triangles, never a crash.
  static std::vector<unsigned> triangulate(const Vec2* points, unsigned count);

 protected:
  void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& colour);
  void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& colour);
  // A band of `width` along a->b.
  void addBand(const Vec2& a, const Vec2& b, float width, const Color4F& colour);
  void addFan(const Vec2& center, float radius, unsigned segments, const Color4F& colour);

  std::vector<Vertex> m_triangles;
  float m_lineWidth = 1;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  std::vector<V3F_C4B_T2F_Quad> m_quads;
  QuadCommand m_command;
};

}  // namespace engine
