// Node, geometry and coordinate helpers. None keeps state.
#include <cmath>
#include <cstdarg>

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/TransitionFade.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

// Set by the framework when its touch mixin is linked in; plain zero before
// any constructor runs, so the order of start-up does not matter.
VHUtils::TouchRectLookup s_touchRectLookup = nullptr;

// The defaults make the conversions below leave values unchanged as long as there is no view.
struct ViewMetrics {
  float scaleX = 1, scaleY = 1;
  engine::Vec2 origin;
};

// Asks the view on every call instead of caching, so a changed scale or viewport counts from the
// next conversion on.
ViewMetrics viewMetrics() {
  ViewMetrics metrics;
  if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
    metrics.scaleX = view->getScaleX();
    metrics.scaleY = view->getScaleY();
    metrics.origin = view->getViewPortRect().origin;
  }
  return metrics;
}

// v = scale * value + origin, then the alignment's share of the origin.
int designToRuntime(int value, float scale, float origin, VHAlignment alignment) {
  // With scale 2, origin 30 and value 100 this gives 230; VHAlignmentNoOffset makes it 200 and
  // VHAlignmentDoubleOffset 260.
  float v = scale * static_cast<float>(value) + origin;
  if (alignment == VHAlignmentNoOffset) v -= origin;
  if (alignment == VHAlignmentDoubleOffset) v += origin;
  // The cast drops the fraction towards zero; it does not round.
  return static_cast<int>(v);
}

}  // namespace

// ---- design and screen pixels ----

int VHUtils::design2RuntimeX(int x, VHAlignment alignment) {
  ViewMetrics view = viewMetrics();
  return designToRuntime(x, view.scaleX, view.origin.x, alignment);
}

int VHUtils::design2RuntimeY(int y, VHAlignment alignment) {
  ViewMetrics view = viewMetrics();
  return designToRuntime(y, view.scaleY, view.origin.y, alignment);
}

// Sizes are only scaled: the viewport origin shifts positions, not lengths.
int VHUtils::design2RuntimeW(int w) { return static_cast<int>(viewMetrics().scaleX * static_cast<float>(w)); }
int VHUtils::design2RuntimeH(int h) { return static_cast<int>(viewMetrics().scaleY * static_cast<float>(h)); }
// Undoes design2RuntimeW except for the fraction lost there: at scale 1.5 a width of 3 becomes 4,
// which comes back as about 2.67.
float VHUtils::runtime2DesignW(int w) { return static_cast<float>(w) / viewMetrics().scaleX; }
float VHUtils::runtime2DesignH(int h) { return static_cast<float>(h) / viewMetrics().scaleY; }

// ---- angles ----

float VHUtils::radianToDegree(float radian) { return radian * kDegreesPerRadian; }
float VHUtils::degreeToRadian(float degree) { return degree * kRadiansPerDegree; }

// The slope angle of the line through both points, between -pi/2 and pi/2. Swapping the points
// changes nothing, so it can't tell the two directions apart; twoPointRadianNormal does that.
float VHUtils::twoPointRadian(const engine::Vec2& p1, const engine::Vec2& p2) {
  float dy = p1.y - p2.y;
  float dx = p1.x - p2.x;
  if (dy == 0) return 0;
  // A vertical line is handled apart because the division below would have a zero divisor.
  if (dx == 0) return kHalfPi;
  return std::atan(dy / dx);
}

// Turns the slope into the direction from p2 to p1, from 0 up to a full turn, by choosing the
// quadrant. For p1 = (-1, 1) and p2 = (0, 0) the slope is -pi/4, and p1 lies to the left and
// above, so pi is added: 3 pi/4, or 135 degrees. Two equal points fall into the second case and
// give pi.
float VHUtils::twoPointRadianNormal(const engine::Vec2& p1, const engine::Vec2& p2) {
  float a = twoPointRadian(p1, p2);
  bool right = p1.x > p2.x;
  bool above = p1.y > p2.y;
  // The a < 0 test keeps a level line at 0 instead of a full turn.
  if (right && !above) return a < 0 ? a + kTwoPi : a;
  if (!right && !above) return a + kPi;
  if (!right && above) return a < 0 ? a + kPi : a;
  return a;
}

float VHUtils::twoPointDegreeNormal(const engine::Vec2& p1, const engine::Vec2& p2) {
  return radianToDegree(twoPointRadianNormal(p1, p2));
}

// The smaller angle between two directions, 0 to 180, for inputs that are at most one turn apart.
// 10 and 350 give d = -340 and so 20; swapped, d = 340 gives 20 as well.
float VHUtils::subDegree(float a, float b) {
  float d = a - b;
  if (d < -180) return d + 360;
  if (d < 0) return -d;
  if (d > 180) return 360 - d;
  return d;
}

// ---- rectangles and point arrays ----

engine::Rect VHUtils::zoomRect(const engine::Rect& rect, float factor) {
  float w = rect.size.width;
  float h = rect.size.height;
  // Moves the origin back by half of the growth, so the centre stays put: (0, 0, 100, 50) with
  // factor 2 becomes (-50, -25, 200, 100).
  return engine::Rect(rect.origin.x - w * (factor - 1) / 2, rect.origin.y - h * (factor - 1) / 2, w * factor,
                      h * factor);
}

engine::Rect VHUtils::calculateAABBInWorld(engine::Node* node) {
  if (!node) return engine::Rect::ZERO;
  engine::Rect box = node->getBoundingBox();
  // The bounding box is already in the parent's coordinates, so the parent's transform is the one
  // to apply; using the node's own would count it twice. Without a parent the box is returned as
  // it is.
  if (engine::Node* parent = node->getParent()) box = box.applyTransform(parent->getNodeToWorldAffineTransform());
  return box;
}

engine::Rect VHUtils::combineAABBInWorld(const engine::Rect& rect, engine::Node* node) {
  if (!node) return rect;
  return rect.unionWithRect(calculateAABBInWorld(node));
}

// The arguments must end with a null pointer, since nothing else tells va_arg where to stop. A
// null in the middle therefore cuts the list short.
engine::Rect VHUtils::combineAABBInWorld(engine::Node* first, ...) {
  if (!first) return engine::Rect::ZERO;
  // Starts with the first node's box rather than an empty rectangle, which could pull the world
  // origin into the union.
  engine::Rect box = calculateAABBInWorld(first);
  va_list nodes;
  va_start(nodes, first);
  while (engine::Node* node = va_arg(nodes, engine::Node*)) box = combineAABBInWorld(box, node);
  va_end(nodes);
  return box;
}

// A deep copy: the caller owns the new vector and each point in it, and can hand both to
// releaseCcpArray. A null source gives an empty vector, not null.
std::vector<engine::Vec2*>* VHUtils::cloneCcpArray(const std::vector<engine::Vec2*>* points) {
  auto* copy = new std::vector<engine::Vec2*>();
  if (!points) return copy;
  copy->reserve(points->size());
  // A null entry is copied as (0, 0), so positions in the copy match those in the source.
  for (const engine::Vec2* p : *points) copy->push_back(new engine::Vec2(p ? *p : engine::Vec2()));
  return copy;
}

// Deletes the points but keeps the vector for further use. The points must come from new and must
// not be held by a second array.
void VHUtils::clearCcpArray(std::vector<engine::Vec2*>* points) {
  if (!points) return;
  for (engine::Vec2* p : *points) delete p;
  points->clear();
}

void VHUtils::releaseCcpArray(std::vector<engine::Vec2*>* points) {
  clearCcpArray(points);
  delete points;
}

// ---- node tree ----

bool VHUtils::isVisibleInParent(engine::Node* node) {
  if (!node) return false;
  // One hidden ancestor is enough for false. Whether the node lies on the screen or belongs to the
  // running scene is not looked at.
  for (engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

// Searches below node, never node itself. A direct child with the tag wins over a deeper one;
// after that the branches are searched one by one, each to its full depth.
engine::Node* VHUtils::findChildByTag(engine::Node* node, int tag) {
  if (!node) return nullptr;
  if (engine::Node* direct = node->getChildByTag(tag)) return direct;
  for (engine::Node* child : node->getChildren()) {
    if (engine::Node* found = findChildByTag(child, tag)) return found;
  }
  return nullptr;
}

engine::Node* VHUtils::findChildByNameStartWith(engine::Node* node, const char* prefix) {
  if (!node || !prefix) return nullptr;
  // The direct children are all compared before the second loop goes down, so a near match wins
  // over one deep inside an earlier sibling.
  for (engine::Node* child : node->getChildren()) {
    if (startWith(child->getName(), prefix)) return child;
  }
  for (engine::Node* child : node->getChildren()) {
    if (engine::Node* found = findChildByNameStartWith(child, prefix)) return found;
  }
  return nullptr;
}

// Multiplies the scales from the node up to the root, so 2 inside 0.5 gives 1. Rotation on the way
// is not taken into account, and a null node gives (1, 1).
engine::Vec2 VHUtils::getNodeToWorldScale(engine::Node* node) {
  engine::Vec2 scale(1, 1);
  for (engine::Node* n = node; n; n = n->getParent()) {
    scale.x *= n->getScaleX();
    scale.y *= n->getScaleY();
  }
  return scale;
}

float VHUtils::getNodeToWorldRotation(engine::Node* node) { return getNodeToWorldRotationXY(node).x; }

// Adds up the angles from the node to the root without bringing them into one turn, so the sum can
// pass 360. A null node gives zero.
engine::Vec2 VHUtils::getNodeToWorldRotationXY(engine::Node* node) {
  engine::Vec2 rotation;
  for (engine::Node* n = node; n; n = n->getParent()) {
    rotation.x += n->getRotationSkewX();
    rotation.y += n->getRotationSkewY();
  }
  return rotation;
}

// Changes the anchor and shifts the position so that an unrotated node stays where it is drawn;
// rotation does not enter the sum. setNodeAnchorPoint2 goes through the node's transforms instead.
void VHUtils::setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor) {
  if (!node) return;
  engine::Vec2 old = node->getAnchorPoint();
  const engine::Size& size = node->getContentSize();
  engine::Vec2 position = node->getPosition();
  // With width 100, scale 1 and the anchor going from 0 to 0.5, x grows by 50, which is how far
  // the new anchor lies from the old one.
  position.x -= node->getScaleX() * (old.x - anchor.x) * size.width;
  position.y -= node->getScaleY() * (old.y - anchor.y) * size.height;
  node->setAnchorPoint(anchor);
  node->setPosition(position);
}

void VHUtils::setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor) {
  if (!node) return;
  engine::Node* parent = node->getParent();
  if (!parent) {
    vhlog::warn("setNodeAnchorPoint2: node without a parent left alone");
    return;
  }
  // A node that ignores its anchor for positioning is not placed by it, so its position must stay
  // as it is.
  if (!node->isIgnoreAnchorPointForPosition()) {
    const engine::Size& size = node->getContentSize();
    engine::Vec2 inNode(size.width * anchor.x, size.height * anchor.y);
    // Finds where the new anchor point lies now and puts the position there. This has to come
    // before setAnchorPoint, because the conversion depends on the anchor still in force.
    node->setPosition(parent->convertToNodeSpace(node->convertToWorldSpace(inNode)));
  }
  node->setAnchorPoint(anchor);
}

// ---- scenes ----

void VHUtils::showScene(engine::Scene* scene, float duration) {
  if (!scene) return;
  engine::Director* director = engine::Director::getInstance();
  if (duration != 0) {
    // If no fade can be made, the scene is still shown, by the direct replacement below.
    if (engine::TransitionFade* fade = engine::TransitionFade::create(duration, scene)) {
      director->replaceScene(fade);
      return;
    }
  }
  director->replaceScene(scene);
}

void VHUtils::showScene(engine::TransitionScene* transition) {
  if (transition) engine::Director::getInstance()->replaceScene(transition);
}

// ---- particles ----

void VHUtils::setTouchRectLookup(TouchRectLookup lookup) { s_touchRectLookup = lookup; }

engine::ParticleSystemQuad* VHUtils::playParticle(const char* file, engine::Node* parent, int z, bool autoRemove,
                                                  bool atCentre, const engine::Vec2& position, float scale,
                                                  float rotation) {
  if (!file || !parent) {
    vhlog::warn("%s: %s", "playParticle", file ? "no parent node" : "no particle file");
    return nullptr;
  }
  engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
  if (!particles) {
    vhlog::warn("%s: %s %s", "playParticle", "cannot read", file);
    return nullptr;
  }
  particles->setAutoRemoveOnFinish(autoRemove);
  if (atCentre) {
    engine::Rect area(engine::Vec2(), parent->getContentSize());
    engine::Rect touchArea;
    // The lookup fills a rectangle of its own, so when it returns false area keeps the parent's
    // full size.
    if (s_touchRectLookup && s_touchRectLookup(parent, &touchArea)) area = touchArea;
    particles->setPosition(engine::Vec2(area.getMidX(), area.getMidY()));
  } else {
    particles->setPosition(position);
  }
  particles->setScale(scale);
  particles->setRotation(rotation);
  // The file name becomes the child's name, so the particles can be found again with
  // findChildByNameStartWith.
  parent->addChild(particles, z, std::string(file));
  return particles;
}
