#pragma once
// A segment of an outline, from `start` to `end`. A plain record: copied by
// value, owned by whatever holds it.
#include "engine/Geometry.h"

struct Line {
  engine::Vec2 start;
  engine::Vec2 end;
};
