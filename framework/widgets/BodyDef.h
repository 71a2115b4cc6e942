#pragma once
// One body read from a physics-shape file: its fixture definitions in file
// order and its anchor point exactly as the file writes it (neither scaled
// nor applied to any shape). Owns the list; destroying it destroys the list.
#include <memory>

#include "engine/Geometry.h"
#include "framework/widgets/FixtureDef.h"

struct BodyDef {
  std::unique_ptr<FixtureDef> fixtures;
  engine::Vec2 anchorPoint;
};
