#pragma once
// Quads for the nodes that draw many of them (labels, particles, tiles,
// shapes). All go through the renderer's quad commands; a triangle is a quad
// whose last corner repeats the third, which the renderer's two triangles
// per quad turn into one triangle and one empty one.
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/VertexTypes.h"

namespace engine {

class Texture2D;

// Covers `rect` (node space, y up) with the part `pixelRect` of the texture
// (pixels, y down from the picture's top; null texture: all white).
void makeTexturedQuad(V3F_C4B_T2F_Quad& quad, const Rect& rect, const Texture2D* texture, const Rect& pixelRect,
                      const Color4B& colour);
// One flat triangle.
void makeTriangleQuad(V3F_C4B_T2F_Quad& quad, const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& ca,
                      const Color4B& cb, const Color4B& cc);
// A straight colour scaled by opacity (0..255), premultiplied when asked.
Color4B vertexColour(const Color4F& colour, uint8_t opacity, const Color3B& tint, bool premultiply);

}  // namespace engine
