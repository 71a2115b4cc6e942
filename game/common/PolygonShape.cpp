/*
 * Loads polygon outlines into a map by name, binds them to nodes in a second map and answers hit
 * tests on them. The polygons hold world coordinates that are changed in place, so each outline
 * also records the centre, rotation and scale its points already carry, and an update applies just
 * the difference. Position has to be updated first, because rotation and scale turn on the
 * recorded centre. The binding map holds plain pointers into the name map, which is why replacing
 * or deleting outlines has to keep the two in step.
 */
#include "game/common/PolygonShape.h"

#include <cmath>
#include <vector>

#include "bridge/VHLog.h"
#include "engine/FileUtils.h"
#include "game/common/PolygonMath.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
const engine::Color4F kOutlineGrey(0.5f, 0.5f, 0.5f, 1.0f);

// Retained by hand, never by a static holder: releasing a node while the
// process tears its statics down could reach an engine already gone.
PolygonShape* s_instance = nullptr;

void warn(const char* function, const std::string& what) {
  vhlog::warn("PolygonShape::%s: %s", function, what.c_str());
}

// Null stands for a missing key, so the readers below test absence and wrong type in one
// condition.
const engine::Value* member(const engine::ValueMap& map, const char* key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

void forEachPolygon(PolygonDef* shape, const std::function<void(MulPolygon&)>& call) {
  for (MulPolygon* p = shape->polygons; p; p = p->next) call(*p);
}

}  // namespace

engine::Rect calculateAABBInWorld(engine::Node* node) {
  if (!node) return engine::Rect();
  const engine::Rect box = node->getBoundingBox();
  engine::Node* parent = node->getParent();
  // A bounding box is given in the parent's space, so it is the parent's transform, not the node's
  // own, that leads to the world.
  return parent ? box.applyTransform(parent->getNodeToWorldAffineTransform()) : box;
}

PolygonShape* PolygonShape::getInstance() {
  if (!s_instance) {
    s_instance = engine::createObject<PolygonShape>();
    // This reference belongs to s_instance and is the one reset() gives back; it keeps the
    // instance alive while it hangs in no scene.
    if (s_instance) s_instance->retain();
  }
  return s_instance;
}

PolygonShape::PolygonShape() = default;
PolygonShape::~PolygonShape() = default;

bool PolygonShape::init() {
  if (!Node::init()) return false;
  // Copy names are numbered from this counter, and a new instance starts with no names, so the
  // numbering can begin again.
  PolygonDef::copyTimes = 0;
  return true;
}

void PolygonShape::addShapesWithFile(const std::string& file) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(file);
  if (path.empty()) {
    warn("addShapesWithFile", "no file " + file);
    return;
  }
  addShapes(files->getValueMapFromFile(path), file);
}

void PolygonShape::addShapes(const engine::ValueMap& root, const std::string& source) {
  const engine::Value* bodies = member(root, "bodies");
  if (!bodies || bodies->getType() != engine::Value::Type::MAP) {
    warn("addShapes", source + " has no bodies");
    return;
  }
  for (const auto& body : bodies->asValueMap()) readBody(body.first, body.second, source);
}

void PolygonShape::readBody(const std::string& name, const engine::Value& body, const std::string& source) {
  const engine::Value* fixtures =
      body.getType() == engine::Value::Type::MAP ? member(body.asValueMap(), "fixtures") : nullptr;
  if (!fixtures || fixtures->getType() != engine::Value::Type::VECTOR) {
    warn("addShapes", source + ": body " + name + " has no fixtures");
    return;
  }
  auto shape = std::make_unique<PolygonDef>(name);
  for (const engine::Value& fixture : fixtures->asValueVector()) {
    const engine::Value* polygons =
        fixture.getType() == engine::Value::Type::MAP ? member(fixture.asValueMap(), "polygons") : nullptr;
    if (!polygons || polygons->getType() != engine::Value::Type::VECTOR) {
      warn("addShapes", source + ": a fixture of " + name + " has no polygons");
      continue;
    }
    for (const engine::Value& polygon : polygons->asValueVector()) {
      const bool isList = polygon.getType() == engine::Value::Type::VECTOR;
      const size_t n = isList ? polygon.asValueVector().size() : 0;
      // The size has to be tested before the points are copied, since the array below has room for
      // kMaxPoints and no more.
      if (!isList || n > static_cast<size_t>(MulPolygon::kMaxPoints)) {
        warn("addShapes", source + ": a polygon of " + name + " is no list of at most 8 points");
        continue;
      }
      engine::Vec2 points[MulPolygon::kMaxPoints];
      bool texts = true;
      for (size_t i = 0; i < n && texts; ++i) {
        const engine::Value& text = polygon.asValueVector()[i];
        texts = text.getType() == engine::Value::Type::STRING;
        if (texts) points[i] = engine::PointFromString(text.asString());
      }
      if (!texts) {
        warn("addShapes", source + ": a polygon of " + name + " has a point that is no text");
        // One bad point drops its whole polygon; the other polygons of the body are still read.
        continue;
      }
      auto* made = new MulPolygon();
      made->setPoints(points, static_cast<int>(n));
      shape->appendPolygon(made);
    }
  }
  // The snapshot is taken before a node can move, turn or scale the points. Later bindings of the
  // same body are built from it, so they start from the values in the file and not from where the
  // first node has brought them.
  shape->loadedShape = shape->copyAsLoaded(name);
  registerShape(std::move(shape));
}

PolygonDef* PolygonShape::registerShape(std::unique_ptr<PolygonDef> shape) {
  PolygonDef* made = shape.get();
  std::unique_ptr<PolygonDef>& slot = m_shapesByName[made->name];
  if (slot) {
    // Bindings are moved to the new outline while the old one still exists; the assignment to the
    // slot deletes it, and a binding left behind would point to freed memory.
    for (auto& entry : m_shapesByNode)
      if (entry.second.shape == slot.get()) entry.second.shape = made;
    // The new outline keeps the node but starts with its loaded position, rotation and scale, so
    // the next update applies the node's full transform to it.
    made->node = slot->node;
  }
  slot = std::move(shape);
  return made;
}

void PolygonShape::bindShapeToSprite(const std::string& name, engine::Node* node) {
  if (!node) {
    warn("bindShapeToSprite", "no node for " + name);
    return;
  }
  PolygonDef* shape = getPolygon(name);
  if (!shape) {
    warn("bindShapeToSprite", "no outline " + name);
    return;
  }
  // One outline can follow one node, because its points are changed in place. A second node
  // therefore gets a copy: with "car" bound and copyTimes at 0, the next binding of "car"
  // registers and binds "car1".
  if (shape->node) {
    // A copy made for a second binding has nothing untransformed to copy.
    if (!shape->loadedShape) {
      warn("bindShapeToSprite", "outline " + name + " is a bound copy; bind its body instead");
      return;
    }
    ++PolygonDef::copyTimes;
    const std::string copyName = shape->loadedShape->name + std::to_string(PolygonDef::copyTimes);
    shape = registerShape(std::unique_ptr<PolygonDef>(shape->loadedShape->copyAsLoaded(copyName)));
  }
  shape->node = node;
  m_shapesByNode.emplace(node, Binding{node, shape});
}

PolygonDef* PolygonShape::getPolygon(engine::Node* node) const {
  auto it = m_shapesByNode.find(node);
  return it == m_shapesByNode.end() ? nullptr : it->second.shape;
}

PolygonDef* PolygonShape::getPolygon(const std::string& name) const {
  auto it = m_shapesByName.find(name);
  return it == m_shapesByName.end() ? nullptr : it->second.get();
}

std::vector<std::string> PolygonShape::getShapeNames() const {
  std::vector<std::string> names;
  for (const auto& entry : m_shapesByName) names.push_back(entry.first);
  return names;
}

void PolygonShape::destroyShapeData(engine::Node* node) {
  auto it = m_shapesByNode.find(node);
  if (it == m_shapesByNode.end()) return;
  // The outline may have been given to another node since, so its back pointer is cleared only if
  // it still names this one.
  if (it->second.shape->node == node) it->second.shape->node = nullptr;
  // Erasing drops the binding's reference, which may be the node's last, so the node must not be
  // used after this.
  m_shapesByNode.erase(it);
}

void PolygonShape::mountNode(engine::Node* parent, bool autoUpdate, bool debugDraw) {
  if (!parent) {
    warn("mountNode", "no parent");
    return;
  }
  // Leaving the old parent drops that parent's reference; this one holds the instance until the
  // new parent has taken its own.
  engine::RefPtr<PolygonShape> keep(this);
  // The old step carries the flags of the earlier mount and has to go before a new one is
  // scheduled under the same key.
  unschedule(kStepKey);
  if (m_drawNode) m_drawNode->removeFromParent();
  if (getParent()) removeFromParent();
  parent->addChild(this);
  m_drawNode = engine::DrawNode::create();
  parent->addChild(m_drawNode.get(), kDrawZOrder);
  schedule([this, autoUpdate, debugDraw](float) { stepFrame(autoUpdate, debugDraw); }, 0, kStepKey);
}

void PolygonShape::stepFrame(bool autoUpdate, bool debugDraw) {
  // Drawing comes before the update, so the grey lines show the outlines as the previous update
  // left them.
  if (debugDraw) drawOutlines();
  if (!autoUpdate) return;
  for (auto& entry : m_shapesByNode) {
    // The centre goes first: changeRotate and changeScale turn and stretch about shape->position,
    // which changePos has just brought to the node.
    changePos(entry.first);
    changeRotate(entry.first);
    changeScale(entry.first);
  }
}

void PolygonShape::drawOutlines() {
  if (!m_drawNode) return;
  // Without clearing, the lines of earlier frames would stay and pile up.
  m_drawNode->clear();
  for (auto& entry : m_shapesByNode) {
    if (!entry.second.shape->node) continue;
    forEachPolygon(entry.second.shape, [this](MulPolygon& polygon) {
      for (int i = 0; i < polygon.count; ++i)
        m_drawNode->drawLine(m_drawNode->convertToNodeSpace(polygon.lines[i].start),
                             m_drawNode->convertToNodeSpace(polygon.lines[i].end), kOutlineGrey);
    });
  }
}

void PolygonShape::changePos(engine::Node* node) {
  PolygonDef* shape = getPolygon(node);
  if (!shape) return;
  const engine::Rect box = calculateAABBInWorld(node);
  const engine::Vec2 centre(box.getMidX(), box.getMidY());
  // The points already stand around the recorded position, so only the difference is added: from
  // (100, 50) to a centre of (103, 50) each point moves by (3, 0).
  const engine::Vec2 delta = centre - shape->position;
  forEachPolygon(shape, [&](MulPolygon& p) { p.mapPoints([&](const engine::Vec2& v) { return v + delta; }); });
  shape->position = centre;
}

void PolygonShape::changeRotate(engine::Node* node) {
  PolygonDef* shape = getPolygon(node);
  if (!shape) return;
  // The engine counts node rotation clockwise and the outline counter-clockwise, hence the sign. A
  // node at 30 gives a target of -30; an outline already at -10 is turned by -20 degrees.
  const float target = -node->getRotation();
  const float turn = (target - shape->rotation) * kDegreesToRadians;
  const float c = std::cos(turn), s = std::sin(turn);
  const engine::Vec2 centre = shape->position;
  forEachPolygon(shape, [&](MulPolygon& p) {
    p.mapPoints([&](const engine::Vec2& v) {
      const engine::Vec2 d = v - centre;
      return engine::Vec2(centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c);
    });
  });
  // The target is stored, not the turn, so a second call with an unchanged node turns by 0.
  shape->rotation = target;
}

void PolygonShape::changeScale(engine::Node* node) {
  PolygonDef* shape = getPolygon(node);
  if (!shape) return;
  // A new scale of 0 would leave 0 as the old scale of the next update.
  const float sx = node->getScaleX() != 0 ? node->getScaleX() : shape->scaleX;
  const float sy = node->getScaleY() != 0 ? node->getScaleY() : shape->scaleY;
  // The points already carry the old scale, so the factor is new over old: from 2 to 3 they are
  // stretched by 1.5.
  const float fx = sx / shape->scaleX, fy = sy / shape->scaleY;
  const engine::Vec2 centre = shape->position;
  forEachPolygon(shape, [&](MulPolygon& p) {
    p.mapPoints([&](const engine::Vec2& v) {
      return engine::Vec2(centre.x + (v.x - centre.x) * fx, centre.y + (v.y - centre.y) * fy);
    });
  });
  shape->scaleX = sx;
  shape->scaleY = sy;
}

// The outline counts as the union of its polygons, so the first hit decides. The test uses the
// points as the last change calls left them; without autoUpdate in mountNode the caller has to run
// those calls first.
bool PolygonShape::isPointInPolygon(const engine::Vec2& worldPoint, engine::Node* node) const {
  PolygonDef* shape = getPolygon(node);
  if (!shape) return false;
  for (const MulPolygon* p = shape->polygons; p; p = p->next) {
    engine::Vec2 points[MulPolygon::kMaxPoints];
    const int n = p->getPoints(points);
    if (PointInPolygon(worldPoint, points, n)) return true;
  }
  return false;
}

// The order of the nodes matters, since only b's points are tested against a's polygons. If a is a
// small square wholly inside a large square b, none of b's corners lies in a and the answer is
// false; with the two swapped it is true.
bool PolygonShape::isMulPolygonCross(engine::Node* a, engine::Node* b) const {
  PolygonDef* first = getPolygon(a);
  PolygonDef* second = getPolygon(b);
  if (!first || !second) return false;
  bool found = false;
  for (const MulPolygon* pa = first->polygons; pa; pa = pa->next) {
    engine::Vec2 area[MulPolygon::kMaxPoints];
    const int areaCount = pa->getPoints(area);
    int taken = 0;
    // The limit starts anew for each polygon of a, so it bounds the inner walk and not the total
    // number of pairs.
    for (const MulPolygon* pb = second->polygons; pb && taken < kMaxCrossPolygons; pb = pb->next, ++taken) {
      engine::Vec2 points[MulPolygon::kMaxPoints];
      const int n = pb->getPoints(points);
      for (int i = 0; i < n; ++i)
        if (PointInPolygon(points[i], area, areaCount)) found = true;
    }
  }
  return found;
}

void PolygonShape::reset() {
  // The release below and the removal from the parent may drop the last other references; this one
  // keeps the members valid until the function ends.
  engine::RefPtr<PolygonShape> keep(this);
  unschedule(kStepKey);
  // Bindings go before the outlines they point to, so no binding is left with a deleted outline.
  m_shapesByNode.clear();
  m_shapesByName.clear();
  if (m_drawNode) {
    m_drawNode->removeFromParent();
    m_drawNode = nullptr;
  }
  if (getParent()) removeFromParent();
  // Clearing the pointer and giving back getInstance's reference belong together; the test keeps
  // an instance that is not the current one from releasing a reference it was never given.
  if (s_instance == this) {
    s_instance = nullptr;
    release();
  }
}
