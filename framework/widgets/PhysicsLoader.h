#pragma once
// Physics shapes from files: reads physics-shape property lists and keeps,
// for every body name in them, ready-made Box2D fixture definitions with the
// body's anchor point; on request it gives a Box2D body the fixtures of a
// named shape. One loader serves the whole run (the claw machine resets and
// fills it when it builds its world).
//
// File layout: a root dictionary with "metadata" ("format", ignored;
// "ptm_ratio", points per metre, every length is divided by it) and "bodies"
// (name -> "anchorpoint" point text, "fixtures" array). A fixture entry holds
// "filter_categoryBits", "filter_maskBits", "filter_groupIndex" (16 bits
// each, the group signed), "friction", "density", "restitution", "isSensor",
// the optional "userdataCbValue", and "fixture_type": "POLYGON" with
// "polygons" (arrays of 3 to 8 point texts, one definition each) or "CIRCLE"
// with "circle" ("radius", "position"). Numbers may be numeric text; absent
// scalars read 0, false or empty.
//
// Bad input never reaches Box2D (whose assertions abort the process): a part
// of a file that cannot be used is skipped with one log line under "VHUtils"
// and the rest still loads.
//
// Ownership: the loader owns every BodyDef with its fixture definitions and
// shapes. A body given fixtures gets its own copies of the shapes, so reset
// and later loads never touch fixtures already made. Engine thread only; no
// lock. The add calls may not run while the body's world is locked (inside a
// step or a contact callback): they refuse with a log line.
#include <cstdint>
#include <map>
#include <string>

#include "engine/Geometry.h"
#include "framework/widgets/BodyDef.h"

class b2Body;
struct b2Filter;

class PhysicsLoader {
 public:
  // The one loader, made on the first call with no bodies; it lives for the
  // rest of the run.
  static PhysicsLoader* getInstance();

  // Loads the file (found through the engine's search paths) and adds its
  // bodies; a body of a name already held is replaced. A file that cannot be
  // read, has no root dictionary, lacks "metadata" or "bodies", or whose
  // "ptm_ratio" is not a positive finite number changes nothing.
  void addShapesWithFile(const std::string& plist);

  // Writes the filter into the named shape's stored definitions (0xFFFF as
  // group is -1) and gives the body a fixture from each, in file order. The
  // filter stays with the definitions for later addFixturesToBodyWithFilter
  // calls. An unknown name or a null body adds nothing.
  void addFixturesToBody(b2Body* body, const std::string& shape, uint16_t categoryBits, uint16_t maskBits,
                         uint16_t groupIndex);
  // The same with the filter the definitions carry: the file's, or the one
  // the last addFixturesToBody wrote.
  void addFixturesToBodyWithFilter(b2Body* body, const std::string& shape);

  // The anchor point as the file writes it; (0, 0) for an unknown name.
  engine::Vec2 getAnchorPointForShape(const std::string& shape) const;
  // Points per metre of the file loaded last (32 before any file).
  float getPtmRatio() const { return m_ptmRatio; }
  // The named body's definitions, or null; owned by the loader until the
  // next reset or a load that replaces the body.
  const BodyDef* getBodyDef(const std::string& shape) const;

  // Forgets every body; the ratio keeps its value.
  void reset() { m_shapes.clear(); }

 private:
  PhysicsLoader() = default;
  void addFixtures(b2Body* body, const std::string& shape, const b2Filter* filter, const char* caller);

  std::map<std::string, BodyDef> m_shapes;
  float m_ptmRatio = 32.0f;
};
