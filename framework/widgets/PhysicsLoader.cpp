/*
 * Turns a property list into lists of Box2D fixture definitions stored by body name, and makes
 * fixtures from them on request. A load settles the root, the metadata and the ratio first; then a
 * ShapeFileReader walks bodies, entries and polygons, divides lengths by the ratio, runs the
 * physics_shapes checks and appends what passes. The reader's methods share the current body,
 * entry number and list tail, which readBody and readEntry set before the deeper steps use them.
 * Both public add calls meet in addFixtures, which works from the stored lists, so a shape must be
 * loaded before it can be added.
 */
#include "framework/widgets/PhysicsLoader.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_settings.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "bridge/VHLog.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "framework/widgets/PhysicsShapeChecks.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {
// The pointer leads into the map itself and is good only while the map keeps that entry.
const Value* find(const ValueMap& map, const char* key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// An absent entry and one of another type both give null, so callers report the two alike.
const ValueMap* findMap(const ValueMap& map, const char* key) {
  const Value* value = find(map, key);
  return value && value->getType() == Value::Type::MAP ? &value->asValueMap() : nullptr;
}

bool isContainer(const Value& value) {
  return value.getType() == Value::Type::VECTOR || value.getType() == Value::Type::MAP;
}

// Scalar reads through the engine's conversions; an absent entry reads 0,
// false or empty. False for a value of the wrong kind: a container, a point
// that is not text, or a number too large for an integer field.
bool readFloat(const ValueMap& map, const char* key, float& out) {
  const Value* value = find(map, key);
  out = 0;
  if (!value) return true;
  if (isContainer(*value)) return false;
  out = value->asFloat();
  return true;
}

bool readInt(const ValueMap& map, const char* key, int32_t& out) {
  const Value* value = find(map, key);
  out = 0;
  if (!value) return true;
  if (isContainer(*value)) return false;
  if (value->getType() == Value::Type::FLOAT || value->getType() == Value::Type::DOUBLE) {
    const double number = value->asDouble();
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // It comes before the integer read because C++ defines no result for converting an
    // out-of-range floating value: 2147483647.0 passes, 2147483648.0 does not.
    if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())) return false;
  }
  out = value->asInt();
  return true;
}

bool readBool(const ValueMap& map, const char* key, bool& out) {
  const Value* value = find(map, key);
  out = false;
  if (!value) return true;
  if (isContainer(*value)) return false;
  out = value->asBool();
  return true;
}

bool readText(const ValueMap& map, const char* key, std::string& out) {
  const Value* value = find(map, key);
  out.clear();
  if (!value) return true;
  if (isContainer(*value)) return false;
  out = value->asString();
  return true;
}

bool pointFromValue(const Value& value, engine::Vec2& out) {
  if (value.getType() != Value::Type::STRING) return false;
  out = engine::PointFromString(value.asString());
  return true;
}

bool readPoint(const ValueMap& map, const char* key, engine::Vec2& out) {
  const Value* value = find(map, key);
  out = engine::Vec2::ZERO;
  // A missing point counts as success and leaves (0, 0), so a body without an "anchorpoint" still
  // loads.
  return !value || pointFromValue(*value, out);
}

// The low 16 bits of an integer, and those bits read as a signed group.
uint16_t lowBits(int32_t value) { return static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu); }
// Does the two's complement step by arithmetic, since before C++20 casting a value too large for
// int16_t is implementation-defined. 0x7FFF stays 32767, 0x8000 becomes 32768 - 65536 = -32768,
// and 0xFFFF becomes -1.
int16_t signedGroup(uint16_t bits) {
  return bits < 0x8000u ? static_cast<int16_t>(bits) : static_cast<int16_t>(static_cast<int32_t>(bits) - 0x10000);
}

// What every definition made from one fixture entry shares.
struct EntryValues {
  b2Filter filter;
  float friction = 0, density = 0, restitution = 0;
  bool isSensor = false;
  int32_t callbackData = 0;
  std::string type;
};

// Reads the bodies of one file with its ratio, logging what it skips.
class ShapeFileReader {
 public:
  ShapeFileReader(const std::string& file, float ratio) : m_file(file), m_ratio(ratio) {}

  // False when the body entry itself cannot be used (it is then not stored).
  bool readBody(const std::string& name, const Value& value, BodyDef& out) {
    // Set before the first check, because the skip messages name the body through this field.
    m_body = name;
    if (value.getType() != Value::Type::MAP) return skipBody("is not a dictionary");
    const ValueMap& body = value.asValueMap();
    if (!readPoint(body, "anchorpoint", out.anchorPoint))
      return skipBody("has an \"anchorpoint\" that is not a point text");
    const Value* fixtures = find(body, "fixtures");
    if (!fixtures || fixtures->getType() != Value::Type::VECTOR) return skipBody("has no \"fixtures\" array");
    // The tail starts at the list head inside `out`, so `out` must stay where it is until the loop
    // ends; the caller moves it into the map only after this returns.
    m_tail = &out.fixtures;
    int index = 0;
    // The index grows before the call, so the log counts entries from 1, and a skipped entry still
    // uses up its number.
    for (const Value& entry : fixtures->asValueVector()) readEntry(++index, entry);
    // Needs the finished list, because mass and inertia add up over fixtures: definitions that
    // pass one by one can still fail together. A body that fails stays loaded for its anchor
    // point.
    if (const char* reason = physics_shapes::checkBodyMass(out.fixtures.get())) {
      vhlog::warn("addShapesWithFile: \"%s\" body \"%s\": %s; kept without fixtures", m_file.c_str(), name.c_str(),
                  reason);
      // Frees the node that m_tail points into; the next readBody sets the tail again before
      // anything is appended.
      out.fixtures.reset();
    }
    return true;
  }

 private:
  bool skipBody(const char* reason) {
    vhlog::warn("addShapesWithFile: \"%s\" body \"%s\" %s; skipped", m_file.c_str(), m_body.c_str(), reason);
    return false;
  }
  void skipEntry(const char* reason) {
    vhlog::warn("addShapesWithFile: \"%s\" body \"%s\" fixture %d: %s; skipped", m_file.c_str(), m_body.c_str(),
                m_entry, reason);
  }
  void skipPolygon(int polygon, const char* reason) {
    vhlog::warn("addShapesWithFile: \"%s\" body \"%s\" fixture %d polygon %d: %s; skipped", m_file.c_str(),
                m_body.c_str(), m_entry, polygon, reason);
  }

  void readEntry(int index, const Value& value) {
    m_entry = index;
    if (value.getType() != Value::Type::MAP) return skipEntry("not a dictionary");
    const ValueMap& entry = value.asValueMap();
    EntryValues values;
    // Shared values are read before the type is looked at, so one bad friction drops the whole
    // entry with all its polygons.
    if (const char* reason = readValues(entry, values)) return skipEntry(reason);
    if (values.type == "POLYGON") {
      const Value* polygons = find(entry, "polygons");
      if (!polygons || polygons->getType() != Value::Type::VECTOR) return skipEntry("no \"polygons\" array");
      int polygon = 0;
      // Polygons pass or fail singly: if the second of three is refused, the first and third still
      // become definitions with the same values.
      for (const Value& points : polygons->asValueVector()) readPolygon(++polygon, points, values);
    } else if (values.type == "CIRCLE") {
      const ValueMap* circle = findMap(entry, "circle");
      if (!circle) return skipEntry("no \"circle\" dictionary");
      readCircle(*circle, values);
    } else {
      // The joined text is a temporary that lives until the end of this statement, long enough for
      // the log call to read it.
      skipEntry(("\"fixture_type\" \"" + values.type + "\" is neither POLYGON nor CIRCLE").c_str());
    }
  }

  // Gives null when everything was read, else the reason as a string literal that nobody has to
  // free.
  static const char* readValues(const ValueMap& entry, EntryValues& out) {
    int32_t category = 0, mask = 0, group = 0;
    if (!readInt(entry, "filter_categoryBits", category) || !readInt(entry, "filter_maskBits", mask) ||
        !readInt(entry, "filter_groupIndex", group) || !readInt(entry, "userdataCbValue", out.callbackData))
      return "an integer value of the wrong kind";
    if (!readFloat(entry, "friction", out.friction) || !readFloat(entry, "density", out.density) ||
        !readFloat(entry, "restitution", out.restitution) || !readBool(entry, "isSensor", out.isSensor) ||
        !readText(entry, "fixture_type", out.type))
      return "a value of the wrong kind";
    if (const char* reason = physics_shapes::checkMaterial(out.friction, out.density, out.restitution)) return reason;
    // Wider integers are cut, not refused: 65537 (0x10001) becomes category 1, and a group of
    // either -1 or 65535 ends up as -1.
    out.filter.categoryBits = lowBits(category);
    out.filter.maskBits = lowBits(mask);
    out.filter.groupIndex = signedGroup(lowBits(group));
    return nullptr;
  }

  void readPolygon(int polygon, const Value& value, const EntryValues& values) {
    if (value.getType() != Value::Type::VECTOR) return skipPolygon(polygon, "not an array of points");
    const ValueVector& texts = value.asValueVector();
    // Counts the points as written, before any are merged, so nine points are refused even if two
    // coincide. Since convexHull never adds points, the hull also stays within Box2D's limit.
    if (texts.size() < 3 || texts.size() > static_cast<size_t>(b2_maxPolygonVertices))
      return skipPolygon(polygon, "not 3 to 8 points");
    std::vector<b2Vec2> points;
    for (const Value& text : texts) {
      engine::Vec2 point;
      if (!pointFromValue(text, point)) return skipPolygon(polygon, "a point that is not a point text");
      // Scaled before the checks, whose weld distance and bounds are in metres: at a ratio of 32,
      // an x of 64 becomes 2.
      points.emplace_back(point.x / m_ratio, point.y / m_ratio);
    }
    std::vector<b2Vec2> hull;
    // The file may list points in any order or winding. A concave outline is accepted but turns
    // into its convex hull, so its notches are filled in.
    if (const char* reason = physics_shapes::convexHull(points, hull)) return skipPolygon(polygon, reason);
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(hull.data(), static_cast<int32>(hull.size()));
    append(std::move(shape), values);
  }

  void readCircle(const ValueMap& circle, const EntryValues& values) {
    float radius = 0;
    engine::Vec2 position;
    if (!readFloat(circle, "radius", radius) || !readPoint(circle, "position", position))
      return skipEntry("a circle value of the wrong kind");
    const b2Vec2 centre(position.x / m_ratio, position.y / m_ratio);
    radius /= m_ratio;
    // An absent "radius" was read as 0 and is refused here, while an absent "position" passes and
    // centres the circle on the body's origin.
    if (const char* reason = physics_shapes::checkCircle(radius, centre)) return skipEntry(reason);
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = radius;
    shape->m_p = centre;
    append(std::move(shape), values);
  }

  // Takes over the shape and copies the entry's values, so definitions from one entry can later
  // change independently.
  void append(std::unique_ptr<b2Shape> shape, const EntryValues& values) {
    auto def = std::make_unique<FixtureDef>();
    def->setShape(std::move(shape));
    def->fixture.friction = values.friction;
    def->fixture.density = values.density;
    def->fixture.restitution = values.restitution;
    def->fixture.isSensor = values.isSensor;
    def->fixture.filter = values.filter;
    def->callbackData = values.callbackData;
    *m_tail = std::move(def);
    // Moves to the empty `next` of the node just linked, which keeps file order without walking
    // the list. This must follow the assignment, as before it there is no node to step into.
    m_tail = &(*m_tail)->next;
  }

  // A reference, so the file name passed to the constructor must outlive the reader.
  const std::string& m_file;
  const float m_ratio;
  std::string m_body;
  int m_entry = 0;
  // The owning pointer that receives the next definition: the list head while the list is empty,
  // then the last node's `next`.
  std::unique_ptr<FixtureDef>* m_tail = nullptr;
};

}  // namespace

PhysicsLoader* PhysicsLoader::getInstance() {
  static PhysicsLoader s_instance;
  return &s_instance;
}

void PhysicsLoader::addShapesWithFile(const std::string& plist) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(plist);
  if (fullPath.empty()) {
    vhlog::error("addShapesWithFile: shape file \"%s\" not found", plist.c_str());
    return;
  }
  const std::vector<uint8_t> data = files->getDataFromFile(fullPath);
  ValueMap root;
  std::string error;
  if (!engine::PlistReader::readMap(reinterpret_cast<const char*>(data.data()), data.size(), root, error)) {
    vhlog::error("addShapesWithFile: \"%s\" has no root dictionary (%s); nothing loaded", plist.c_str(), error.c_str());
    return;
  }
  // Both pointers lead into `root`, which therefore has to live until the body loop is done.
  const ValueMap* metadata = findMap(root, "metadata");
  const ValueMap* bodies = findMap(root, "bodies");
  if (!metadata || !bodies) {
    vhlog::error("addShapesWithFile: \"%s\" lacks a \"%s\" dictionary; nothing loaded", plist.c_str(),
                 metadata ? "bodies" : "metadata");
    return;
  }
  // "format" is read by nobody: every format loads alike.
  float ratio = 0;
  // An absent ratio reads 0 and fails here, so no length is divided by zero. The member is written
  // only afterwards, so a refused file leaves the earlier ratio in place.
  if (!readFloat(*metadata, "ptm_ratio", ratio) || !std::isfinite(ratio) || ratio <= 0) {
    vhlog::error("addShapesWithFile: \"%s\" has a \"ptm_ratio\" that is not a positive number; nothing loaded",
                 plist.c_str());
    return;
  }
  // Set before any body: every length of this file uses this file's ratio.
  m_ptmRatio = ratio;
  ShapeFileReader reader(plist, ratio);
  for (const auto& body : *bodies) {
    // Built apart from the map, so a refused entry leaves an earlier body of the same name as it
    // was.
    BodyDef def;
    if (reader.readBody(body.first, body.second, def)) m_shapes[body.first] = std::move(def);
  }
}

void PhysicsLoader::addFixturesToBody(b2Body* body, const std::string& shape, uint16_t categoryBits, uint16_t maskBits,
                                      uint16_t groupIndex) {
  b2Filter filter;
  filter.categoryBits = categoryBits;
  filter.maskBits = maskBits;
  filter.groupIndex = signedGroup(groupIndex);
  addFixtures(body, shape, &filter, "addFixturesToBody");
}

// The null filter tells addFixtures to leave the stored filters alone.
void PhysicsLoader::addFixturesToBodyWithFilter(b2Body* body, const std::string& shape) {
  addFixtures(body, shape, nullptr, "addFixturesToBodyWithFilter");
}

void PhysicsLoader::addFixtures(b2Body* body, const std::string& shape, const b2Filter* filter, const char* caller) {
  auto it = m_shapes.find(shape);
  // Must come before the world is asked for, which needs a body. When both are wrong, the log
  // names the missing body.
  if (!body || it == m_shapes.end()) {
    vhlog::warn("%s: %s \"%s\"; nothing added", caller, body ? "no shape loaded named" : "no body for shape",
                shape.c_str());
    return;
  }
  // Box2D asserts on fixtures made while it steps; refuse instead.
  if (body->GetWorld()->IsLocked()) {
    vhlog::warn("%s: the world is stepping; shape \"%s\" not added", caller, shape.c_str());
    return;
  }
  for (FixtureDef* def = it->second.fixtures.get(); def; def = def->next.get()) {
    // Written before CreateFixture, which takes the filter from the definition at that moment.
    // Refused calls return earlier and so leave the stored filters unchanged.
    if (filter) def->fixture.filter = *filter;
    body->CreateFixture(&def->fixture);
  }
}

// A loaded body whose file gives no anchor also answers (0, 0); getBodyDef tells the two cases
// apart.
engine::Vec2 PhysicsLoader::getAnchorPointForShape(const std::string& shape) const {
  const BodyDef* def = getBodyDef(shape);
  if (!def) {
    vhlog::warn("getAnchorPointForShape: no shape loaded named \"%s\"", shape.c_str());
    return engine::Vec2::ZERO;
  }
  return def->anchorPoint;
}

// std::map does not move its nodes, so loading bodies of other names leaves the returned pointer
// valid.
const BodyDef* PhysicsLoader::getBodyDef(const std::string& shape) const {
  auto it = m_shapes.find(shape);
  return it == m_shapes.end() ? nullptr : &it->second;
}
