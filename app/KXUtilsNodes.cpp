// KXUtils: particles by name, moving nodes between parents and anchors,
// drag limits, overlap and hit tests, and how a node draws.
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "app/Common.h"
#include "app/KXUtils.h"
#include "app/KXUtilsState.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/widgets/VHGraphics.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonBounds.h"
#include "skeleton/Slot.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using kxutils::logBadInput;

namespace {

constexpr int kOrderedParticleZOrder = 200;
constexpr const char* kGrayVertexShader = "shader/gray.vsh";
constexpr const char* kGrayFragmentShader = "shader/gray.fsh";

// A point of `from`'s space in `to`'s space, through world space; a null
// node stands for world space itself.
Vec2 convertPoint(const Vec2& point, const Node* from, const Node* to) {
  // World space is the common ground of the two nodes, so they need not be related in the tree.
  const Vec2 world = from ? from->convertToWorldSpace(point) : point;
  return to ? to->convertToNodeSpace(world) : world;
}

// A world rectangle in the parent's space: the box round its mapped corners.
Rect worldRectInParent(const Rect& world, const Node* parent) {
  // Under a rotated parent the result is larger than the rectangle itself, since it has to enclose
  // all four turned corners.
  return parent ? world.applyTransform(parent->getWorldToNodeAffineTransform()) : world;
}

// The count C texts after `count` in a variable argument list.
std::vector<const char*> readNames(int count, va_list args) {
  // The caller starts and ends the list. `count` must not exceed the number of texts passed,
  // because va_arg cannot detect the end; a count of 0 or less reads nothing. Null entries are
  // kept, so callers have to handle them.
  std::vector<const char*> names;
  for (int i = 0; i < count; ++i) names.push_back(va_arg(args, const char*));
  return names;
}

// A copy of the node's direct children, each kept alive for the walk.
std::vector<engine::RefPtr<Node>> childrenOf(const Node* node) {
  // The copy keeps the loop's iterators valid when a child is added or removed during the walk.
  return std::vector<engine::RefPtr<Node>>(node->getChildren().begin(), node->getChildren().end());
}

// The length test comes first because the subtraction below would wrap round for a text shorter
// than the suffix.
bool endsWith(const std::string& text, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

}  // namespace

// ------------------------------------------------------------ particles

engine::ParticleSystemQuad* KXUtils::playParticle(const char* name, Node* node, int zOrder) {
  if (!name || !node) {
    logBadInput("playParticle", name ? "null node" : "null name");
    return nullptr;
  }
  const std::string text = name;
  // 10 is the length of "particles/". The suffix can be tested on `text` rather than `path`, as
  // the prefix does not change the ending: "magic" becomes "particles/magic.plist".
  std::string path = text.compare(0, 10, "particles/") == 0 ? text : "particles/" + text;
  if (!endsWith(text, ".plist")) path += ".plist";
  if (!engine::FileUtils::getInstance()->isFileExist(path)) {
    vhlog::warn("%s: %s %s", "playParticle", "no such file", path.c_str());
    return nullptr;
  }
  engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(path);
  if (!particles) return nullptr;  // the engine logged the unreadable list
  particles->setAutoRemoveOnFinish(true);
  node->addChild(particles, zOrder);
  const Size size = node->getContentSize();
  // A child's position counts from the lower left corner of its parent's content, so half the size
  // is the centre whatever the node's anchor is.
  particles->setPosition(Vec2(size.width / 2, size.height / 2));
  return particles;
}

engine::ParticleSystemQuad* KXUtils::orderPlayParticle(Node* node, int count, ...) {
  if (count < 1) {
    logBadInput("orderPlayParticle", "no names");
    return nullptr;
  }
  va_list args;
  va_start(args, count);
  const std::vector<const char*> names = readNames(count, args);
  va_end(args);
  std::string key;
  // Null names add nothing to the key but still take a turn, in which playParticle logs them and
  // returns null.
  for (const char* name : names) key += name ? name : "";
  // The record holds the index to play next. Three names give 0, 1, 2; the stored 3 is then out of
  // range and play starts again at 0. The range check also covers lists of different lengths that
  // share a key. The turn moves on even when playParticle fails.
  int& turn = kxutils::state().particleTurns[key];
  const int index = turn >= 0 && turn < count ? turn : 0;
  turn = index + 1;
  return playParticle(names[static_cast<size_t>(index)], node, kOrderedParticleZOrder);
}

void KXUtils::setIsParticlesInNodeVisible(Node* node, bool visible) {
  if (!node) return logBadInput("setIsParticlesInNodeVisible", "null node");
  const std::vector<engine::RefPtr<Node>> children = childrenOf(node);
  for (const engine::RefPtr<Node>& child : children) {
    auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(child.get());
    if (!particles) continue;
    // Set before the system is stopped, so that a hidden system stays a child of the node and can
    // be restarted by a later call.
    particles->setAutoRemoveOnFinish(false);
    particles->setVisible(visible);
    if (visible)
      particles->resetSystem();
    else
      particles->stopSystem();
  }
}

// ------------------------------------------------------------ moving nodes

void KXUtils::reorderNodeToOtherParent(Node* node, Node* newParent, int zOrder) {
  if (!node || !newParent) return logBadInput("reorderNodeToOtherParent", "null node");
  Node* parent = node->getParent();
  // Position, scale and rotation are all read while the node still hangs under its old parent,
  // because its world transform depends on that parent. A node without a parent keeps its position
  // as it stands.
  const Vec2 position = parent ? convertPoint(node->getPosition(), parent, newParent) : node->getPosition();
  const Vec2 nodeScale = VHUtils::getNodeToWorldScale(node);
  const Vec2 parentScale = VHUtils::getNodeToWorldScale(newParent);
  // A flattened parent has no scale to divide by: keep the node's own.
  const float scaleX = parentScale.x != 0 ? nodeScale.x / parentScale.x : node->getScaleX();
  const float scaleY = parentScale.y != 0 ? nodeScale.y / parentScale.y : node->getScaleY();
  // Rotations add up down the tree, so a node seen at 90 degrees under a parent at 30 gets 60.
  const float rotation = VHUtils::getNodeToWorldRotation(node) - VHUtils::getNodeToWorldRotation(newParent);

  // Removal drops the old parent's reference, which may be the last one; this one keeps the node
  // alive until the new parent holds it.
  engine::RefPtr<Node> keep(node);
  // False skips the cleanup, which would stop the node's actions and timers.
  if (parent) node->removeFromParentAndCleanup(false);
  node->setPosition(position);
  node->setScaleX(scaleX);
  node->setScaleY(scaleY);
  node->setRotation(rotation);
  newParent->addChild(node, zOrder == -1 ? node->getLocalZOrder() : zOrder);
}

void KXUtils::setNodeNewAnchorPoint(Node* node, const Vec2& anchor) {
  if (!node) return logBadInput("setNodeNewAnchorPoint", "null node");
  Node* parent = node->getParent();
  // Without a parent there is no space to compensate in, so only the anchor changes and the
  // position stays.
  if (!parent) return node->setAnchorPoint(anchor);
  const Size size = node->getContentSize();
  const Vec2 old = node->getAnchorPoint();
  // Both points must be mapped before the anchor is set, since the node's transform depends on its
  // anchor. For an unscaled, unrotated node of 100 x 50 going from anchor (0, 0) to (0.5, 0.5), p2
  // - p1 is (50, 25), and moving the position by that much leaves the content in place.
  const Vec2 p1 = convertPoint(Vec2(old.x * size.width, old.y * size.height), node, parent);
  const Vec2 p2 = convertPoint(Vec2(anchor.x * size.width, anchor.y * size.height), node, parent);
  node->setAnchorPoint(anchor);
  node->setPosition(node->getPosition() + (p2 - p1));
}

void KXUtils::setNodeJustMoveAbleInScreen(Node* node, bool aboveBanner, const Vec2& anchor) {
  VHBase* base = VHBase::convertToVHBase(node);
  if (!base) return logBadInput("setNodeJustMoveAbleInScreen", node ? "not a framework node" : "null node");
  auto* skeleton = dynamic_cast<VHSkeletonAnimation*>(node);
  if (skeleton) skeleton->update(0);  // bounds of the current pose
  Node* parent = node->getParent();
  // The limit applies to the node's position, which is in the parent's space, so the content and
  // the play frame are both brought there.
  const Rect content = worldRectInParent(base->getContentRectInWorld(), parent);

  const Vec2 origin = Common::getVisibleOrigin();
  const Size visible = Common::getVisibleSize();
  Rect area(origin.x, origin.y, visible.width, visible.height);
  if (aboveBanner) {
    const float banner = VHUtils::getAdsSize('1').height;
    // The banner's strip is taken off at the bottom: the lower edge rises by its height and the
    // height shrinks by as much, so the top edge stays.
    area = Rect(origin.x, origin.y + banner, visible.width, visible.height - banner);
  }
  area = worldRectInParent(area, parent);

  Rect limit;
  if (skeleton) {
    const double k = VHUtils::getNodeToWorldScale(node).y;
    // An anchor y of 0.5 leaves the lower edge alone. With k = 1 and a content height of 200, an
    // anchor y of 1 raises it by 100 and one of 0 lowers it by 100.
    const double y = area.origin.y + k * content.size.height * (anchor.y - 0.5);
    limit = Rect(area.origin.x, static_cast<float>(y), area.size.width, area.size.height);
  } else {
    const Vec2 a = node->getAnchorPoint();
    // The limit holds the anchor point, not the content, so it is narrower than the area by the
    // content's size. In an area from 0 to 960, content 100 wide with anchor x 0.5 may have x from
    // 50 to 910.
    limit = Rect(area.origin.x + a.x * content.size.width, area.origin.y + a.y * content.size.height,
                 area.size.width - content.size.width, area.size.height - content.size.height);
  }
  base->setMoveAbleRect(limit);
}

void KXUtils::adjustNodePostion(Node* node, Node* target, const Rect&) {
  if (!node || !target) return logBadInput("adjustNodePostion", "null node");
  if (isNodeIntersectsAnotherNode(node, target)) return;
  Node* parent = node->getParent();
  const Size t = target->getContentSize();
  // In the target's own space: the midpoints of the left, right, top and bottom edges. On equal
  // distances the earlier one wins, because the comparison below is strict.
  const Vec2 candidates[] = {{0, t.height / 2}, {t.width, t.height / 2}, {t.width / 2, t.height}, {t.width / 2, 0}};
  const Size own = node->getContentSize();
  // The fallback when no midpoint is nearer than 1000: the node's own centre, in the parent's
  // space.
  Vec2 destination = convertPoint(Vec2(own.width / 2, own.height / 2), node, parent);
  float best = 1000;
  for (const Vec2& candidate : candidates) {
    const Vec2 point = convertPoint(candidate, target, parent);
    // Measured from the node's position, that is its anchor point, in the parent's units, so a
    // scaled parent changes how far 1000 reaches on screen.
    const float distance = point.distance(node->getPosition());
    if (distance < best) {
      best = distance;
      destination = point;
    }
  }
  engine::FiniteTimeAction* move = engine::MoveTo::create(0.2f, destination);
  VHBase* base = VHBase::convertToVHBase(node);
  // A node that is already disabled only moves; the callback at the end would otherwise enable it.
  if (base && base->isEnabled()) {
    base->setEnabled(false, true);
    node->runAction(engine::Sequence::create(move, engine::CallFunc::create([base] { base->setEnabled(true, true); })));
  } else {
    node->runAction(move);
  }
}

// ------------------------------------------------------------ geometry

bool KXUtils::isSegmentIntersect(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
  // Compares the bounding boxes first. Collinear segments need this: for (0,0)-(1,0) and
  // (2,0)-(3,0) all cross products below are 0, and only the gap between 1 and 2 tells them apart.
  // The comparisons are strict, so touching boxes go on.
  if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(a.y, b.y) < std::min(c.y, d.y) ||
      std::min(a.x, b.x) > std::max(c.x, d.x) || std::min(a.y, b.y) > std::max(c.y, d.y))
    return false;
  // The sign tells on which side of the line from p to q the point r lies; 0 means on the line.
  auto cross = [](const Vec2& p, const Vec2& q, const Vec2& r) -> float {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  // A positive product puts c and d strictly on the same side of AB, so the segments cannot meet.
  // A zero passes as touching. The product is formed in double because two large float values
  // could overflow.
  if (static_cast<double>(cross(a, b, c)) * cross(a, b, d) > 0) return false;
  if (static_cast<double>(cross(c, d, a)) * cross(c, d, b) > 0) return false;
  return true;
}

bool KXUtils::isNodeIntersectsAnotherNode(Node* a, Node* b) {
  if (!a || !b) {
    logBadInput("isNodeIntersectsAnotherNode", "null node");
    return false;
  }
  const Size sa = a->getContentSize();
  const Size sb = b->getContentSize();
  // The corners run round the rectangle in order, so that corner i and corner (i + 1) % 4 always
  // bound one edge.
  const Vec2 ownCorners[] = {{0, 0}, {0, sa.height}, {sa.width, sa.height}, {sa.width, 0}};
  Vec2 ac[4];
  // Mapping a's corners into b's space takes in rotation and scale of both nodes and leaves b an
  // upright rectangle there.
  for (int i = 0; i < 4; ++i) ac[i] = convertPoint(ownCorners[i], a, b);
  const Vec2 bc[] = {{0, 0}, {0, sb.height}, {sb.width, sb.height}, {sb.width, 0}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (isSegmentIntersect(ac[i], ac[(i + 1) % 4], bc[j], bc[(j + 1) % 4])) return true;
  // No edges meet at this point, so the rectangles are either apart or one lies wholly inside the
  // other. One corner of each is then enough: b's origin tested in a's space, and a's first corner
  // in b's.
  if (Rect(0, 0, sa.width, sa.height).containsPoint(convertPoint(Vec2(), b, a))) return true;
  return Rect(0, 0, sb.width, sb.height).containsPoint(ac[0]);
}

bool KXUtils::isPointTransparentInImage(const Vec2& point, engine::Image* image) {
  if (!image || image->isEmpty()) {
    logBadInput("isPointTransparentInImage", "no picture");
    return true;
  }
  const int x = static_cast<int>(point.x);
  if (x < 0) return true;
  // Image rows count downwards from the top while y points upwards. In an image 100 high, y = 100
  // gives row 0 and y = 1 gives row 99.
  const int row = static_cast<int>(image->getHeight() - point.y);
  if (row < 0 || row >= image->getHeight() || x >= image->getWidth()) return true;
  // A picture without an alpha channel is opaque everywhere.
  if (image->getPixelFormat() != engine::Image::PixelFormat::RGBA8888) return false;
  // The pixel may be read only after the range checks above.
  return VHGraphics::getImagePointColor(image, x, row).a <= 4;
}

bool KXUtils::isPointInSkeletonBoundbox(const Vec2& worldPoint, VHSkeletonAnimation* node, const char* slotName) {
  if (!node || !slotName || !node->getSkeleton()) {
    logBadInput("isPointInSkeletonBoundbox", node ? "null slot name" : "null skeleton");
    return false;
  }
  skeleton::SkeletonBounds bounds;
  // The polygons are rebuilt from the skeleton's pose at the time of the call, so the answer
  // follows the animation.
  bounds.update(*node->getSkeleton());
  const skeleton::Slot* slot = node->findSlot(slotName);
  if (!slot || !slot->attachment()) return false;
  const Vec2 local = node->convertToNodeSpace(worldPoint);
  // The polygon is matched by attachment, not by slot name, so a slot that currently shows some
  // other kind of attachment finds no polygon and the answer is false.
  for (const skeleton::SkeletonBounds::Polygon& polygon : bounds.polygons())
    if (polygon.attachment == slot->attachment())
      return skeleton::SkeletonBounds::polygonContains(polygon.vertices, local.x, local.y);
  return false;
}

// ------------------------------------------------------------ drawing

void KXUtils::setNodeGrayEffect(Node* node, bool gray) {
  // A dynamic_cast of null gives null, so a null node ends up in the same check as one of the
  // wrong type.
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  auto* nineSlice = dynamic_cast<engine::Scale9Sprite*>(node);
  if (!sprite && !nineSlice) return logBadInput("setNodeGrayEffect", node ? "not a sprite" : "null node");
  // The grey program is created from its files on each call, while the standard one comes from the
  // shared cache.
  engine::GLProgram* program = gray ? engine::GLProgram::createWithFilenames(kGrayVertexShader, kGrayFragmentShader)
                                    : engine::GLProgramCache::getInstance()->getGLProgram(
                                          engine::GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
  if (!program) return logBadInput("setNodeGrayEffect", "the program does not build; the look stays");
  // A sprite takes the program itself; a nine-slice sprite takes a state, created anew here so
  // that it is not shared with other nodes.
  if (sprite)
    sprite->setGLProgram(program);
  else
    nineSlice->setGLProgramState(engine::GLProgramState::create(program));
}

void KXUtils::replaceSpritePic(VHSprite* sprite, const char* file) {
  if (!sprite || !file) return logBadInput("replaceSpritePic", sprite ? "null file" : "null sprite");
  sprite->loadSpriteTexture(file, false, true);
  // Has to follow the load: until then the sprite still holds its old picture, which would count
  // as used.
  engine::TextureCache::getInstance()->removeUnusedTextures();
}

void KXUtils::addTestLayerColorToNode(Node* node) {
  if (!node) return logBadInput("addTestLayerColorToNode", "null node");
  const Size size = node->getContentSize();
  // The layer takes the node's size at the time of the call and does not follow later changes.
  node->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 100), size.width, size.height), 100);
}

void KXUtils::setIsShowLayerJsonNodes(VHLayerJson* layout, bool visible, int count, ...) {
  if (!layout) return logBadInput("setIsShowLayerJsonNodes", "null layout");
  va_list args;
  va_start(args, count);
  const std::vector<const char*> keys = readNames(count, args);
  va_end(args);
  // Null keys are skipped before the lookup, so getSubNode is never given one.
  for (const char* key : keys)
    if (Node* sub = key ? layout->getSubNode(key) : nullptr) sub->setVisible(visible);
}

void KXUtils::makeNodeChildrenPerformCallback(Node* node, const std::function<void(Node*)>& callback) {
  if (!node || !callback) return logBadInput("makeNodeChildrenPerformCallback", node ? "no callback" : "null node");
  const std::vector<engine::RefPtr<Node>> children = childrenOf(node);
  // The callback may remove or add children: those removed midway are still visited, since the
  // copy holds them, and those added midway are not.
  for (const engine::RefPtr<Node>& child : children) callback(child.get());
}
