#pragma once
// The outline of one body: its polygons, where it stands (the centre it is
// placed around, the rotation and scale it has been brought to), its name
// and the node it follows.
//
// Ownership: the outline owns its list of polygons and its `loadedShape`
// (the outline as read, untransformed; only outlines read from a file have
// one) and deletes them. `node` is not owned; PolygonShape keeps the node
// alive while the binding lasts.
#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "game/common/MulPolygon.h"

namespace engine {
class Node;
}

class PolygonDef {
 public:
  // Copies made for second bindings so far; PolygonShape sets it to 0 when
  // its singleton initialises.
  static int32_t copyTimes;

  explicit PolygonDef(const std::string& name = "");
  ~PolygonDef();
  PolygonDef(const PolygonDef&) = delete;
  PolygonDef& operator=(const PolygonDef&) = delete;

  engine::Node* node = nullptr;
  engine::Vec2 position;
  // Degrees, counter-clockwise.
  float rotation = 0;
  float scaleX = 1;
  float scaleY = 1;
  std::string name;
  MulPolygon* polygons = nullptr;
  PolygonDef* loadedShape = nullptr;

  // Takes ownership and puts the polygon at the end of the list.
  void appendPolygon(MulPolygon* polygon);
  int getPolygonCount() const;
  // A new outline under `newName` with copies of these polygons and the
  // values an outline has when it is loaded (no node, no loadedShape).
  PolygonDef* copyAsLoaded(const std::string& newName) const;
};
