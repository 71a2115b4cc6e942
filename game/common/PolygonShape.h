#pragma once
// Polygon outlines for nodes: read from a physics-editor property list
// ("bodies" -> body -> "fixtures" -> "polygons", each polygon an array of
// "{x,y}" texts), bound to nodes, kept in step with a node's world bounding
// box, rotation and scale, and asked whether a world point lies inside a
// node's outline or whether one node's outline reaches into another's.
//
// One instance per process (getInstance), an engine node so that mountNode
// can hang it into a scene for its per-frame work; reset() ends it.
//
// Ownership: the instance owns every outline registered by name and keeps
// each bound node alive (retained) until destroyShapeData or reset forgets
// the binding. Pointers to outlines handed out stay valid until that
// outline is replaced by a file, or reset. Unknown names and unbound nodes
// answer null or false, and the change calls do nothing for them. Engine
// thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Value.h"
#include "game/common/PolygonDef.h"

class PolygonShape : public engine::Node {
 public:
  static constexpr const char* kStepKey = "step";
  static constexpr int kDrawZOrder = 1000;
  // Polygons of the second node that isMulPolygonCross looks at.
  static constexpr int kMaxCrossPolygons = 512;

  // The instance, made on first use (and after reset).
  static PolygonShape* getInstance();

  PolygonShape();
  ~PolygonShape() override;
  // Sets PolygonDef::copyTimes to 0.
  bool init() override;

  // Reads the bodies of a property list found through the search paths. A
  // polygon of more than MulPolygon::kMaxPoints points, one with a point
  // that is no text, and a fixture without "polygons" (a circle) are
  // skipped with one log line each; a file without "bodies" loads nothing.
  void addShapesWithFile(const std::string& file);
  // The same from a property list already read; `source` names it in logs.
  void addShapes(const engine::ValueMap& root, const std::string& source);

  // Binds the named outline to the node. An outline already bound gets a
  // copy, named the body and the copy count, built from its loaded shape;
  // an outline that is itself such a copy and bound is refused (one log
  // line). A node bound before keeps its first outline.
  void bindShapeToSprite(const std::string& name, engine::Node* node);
  PolygonDef* getPolygon(engine::Node* node) const;
  PolygonDef* getPolygon(const std::string& name) const;
  // Forgets the node's binding and releases the node; the outline stays
  // under its name, unbound.
  void destroyShapeData(engine::Node* node);

  // Makes `parent` the instance's parent, adds the debug drawing node to it
  // at kDrawZOrder and runs, every frame under kStepKey: the grey outlines
  // of the bound nodes (with `debugDraw`), then changePos, changeRotate and
  // changeScale for each bound node (with `autoUpdate`). Mounting again
  // moves it all to the new parent.
  void mountNode(engine::Node* parent, bool autoUpdate, bool debugDraw);

  // Centre the outline on the node's world bounding box.
  void changePos(engine::Node* node);
  // Turn the outline to the node's rotation about its centre.
  void changeRotate(engine::Node* node);
  // Scale the outline about its centre to the node's scale, axis by axis;
  // an axis whose new scale is 0 keeps its old one, so a later update
  // never divides by 0.
  void changeScale(engine::Node* node);

  bool isPointInPolygon(const engine::Vec2& worldPoint, engine::Node* node) const;
  // Whether some point of b's outline lies inside or on one of a's
  // polygons. Edges that cross without a point inside are not seen.
  bool isMulPolygonCross(engine::Node* a, engine::Node* b) const;

  // Deletes every outline and binding, stops the per-frame work, takes the
  // instance and its drawing node out of the scene and forgets the
  // instance: the next getInstance makes a new one.
  void reset();

  // The names of the outlines, in order.
  std::vector<std::string> getShapeNames() const;
  int getShapeCount() const { return static_cast<int>(m_shapesByName.size()); }
  int getBoundCount() const { return static_cast<int>(m_shapesByNode.size()); }
  engine::DrawNode* getDrawNode() const { return m_drawNode.get(); }

 private:
  struct Binding {
    engine::RefPtr<engine::Node> node;
    PolygonDef* shape = nullptr;
  };

  // Registers the outline under its name, replacing (and deleting) one of
  // the same name; a node bound to the old outline is bound to the new one.
  PolygonDef* registerShape(std::unique_ptr<PolygonDef> shape);
  void readBody(const std::string& name, const engine::Value& body, const std::string& source);
  void stepFrame(bool autoUpdate, bool debugDraw);
  void drawOutlines();

  std::map<std::string, std::unique_ptr<PolygonDef>> m_shapesByName;
  std::map<engine::Node*, Binding> m_shapesByNode;
  engine::RefPtr<engine::DrawNode> m_drawNode;
};

// The node's bounding box mapped through its parent's node-to-world
// transform (the plain bounding box without a parent); zero for null.
engine::Rect calculateAABBInWorld(engine::Node* node);
