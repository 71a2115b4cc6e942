#pragma once
// Vertex layouts the renderer draws: position (3 floats), colour (4 bytes,
// normalised) and texture coordinate (2 floats), 24 bytes per vertex.
#include <cstdint>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

struct Tex2F {
  float u = 0, v = 0;
};

struct V3F_C4B_T2F {
  Vec3 vertices;
  Color4B colors;
  Tex2F texCoords;
};
static_assert(sizeof(V3F_C4B_T2F) == 24, "vertex layout is 24 bytes");

// Corners of a quad in the order top-left, bottom-left, top-right, bottom-right.
struct V3F_C4B_T2F_Quad {
  V3F_C4B_T2F tl, bl, tr, br;
};

}  // namespace engine
