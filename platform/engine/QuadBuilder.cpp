/*
 * Fills in the corners, texture coordinates and colours of quads for callers that build their own
 * geometry, and turns a tinted colour into the byte form the vertices carry.
 */
#include "engine/QuadBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {

void makeTexturedQuad(V3F_C4B_T2F_Quad& quad, const Rect& rect, const Texture2D* texture, const Rect& pixelRect,
                      const Color4B& colour) {
  quad.bl.vertices = Vec3(rect.getMinX(), rect.getMinY(), 0);
  quad.br.vertices = Vec3(rect.getMaxX(), rect.getMinY(), 0);
  quad.tl.vertices = Vec3(rect.getMinX(), rect.getMaxY(), 0);
  quad.tr.vertices = Vec3(rect.getMaxX(), rect.getMaxY(), 0);
  if (texture) {
    Rect part(0, 0, pixelRect.size.width, pixelRect.size.height);
    frameTexCoords(texture, pixelRect, false, part, quad.tl.texCoords, quad.bl.texCoords, quad.tr.texCoords,
                   quad.br.texCoords);
  } else {
    // Without a texture v still runs from 0 at the top edge to 1 at the bottom.
    quad.tl.texCoords = {0, 0};
    quad.bl.texCoords = {0, 1};
    quad.tr.texCoords = {1, 0};
    quad.br.texCoords = {1, 1};
  }
  quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = colour;
}

void makeTriangleQuad(V3F_C4B_T2F_Quad& quad, const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& ca,
                      const Color4B& cb, const Color4B& cc) {
  // The renderer draws (tl, bl, tr) and (br, tr, bl).
  quad.tl = {Vec3(a.x, a.y, 0), ca, {0, 0}};
  quad.bl = {Vec3(b.x, b.y, 0), cb, {0, 0}};
  quad.tr = {Vec3(c.x, c.y, 0), cc, {0, 0}};
  quad.br = quad.tr;
}

Color4B vertexColour(const Color4F& colour, uint8_t opacity, const Color3B& tint, bool premultiply) {
  // The clamp comes first because converting an out-of-range value to a byte would not saturate.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // With alpha 1 and opacity 128, a is about 0.502. A red of 1 under a tint of 128 then gives 64
  // premultiplied and 128 straight, with an alpha byte of 128 in both cases.
  float a = std::clamp(colour.a, 0.0f, 1.0f) * (opacity / 255.0f);
  float k = premultiply ? a : 1.0f;
  return Color4B(byte(colour.r * tint.r / 255.0f * k), byte(colour.g * tint.g / 255.0f * k),
                 byte(colour.b * tint.b / 255.0f * k), byte(a));
}

}  // namespace engine
