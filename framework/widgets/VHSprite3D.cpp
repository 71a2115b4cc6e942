/*
 * Loads a model as a node, plays its animations and decides whether a touch hits it. Both creators
 * go through initWithFile, and the file names stored on the way are read again by playAnimation
 * and clone. getTouchAABB serves the hit test and the debug drawing alike, so the green cube shows
 * the very box that touches are tested against. That box is in model coordinates:
 * containsTouchLocation moves it into world space itself, while the debug node gets its placement
 * by being a child. The size and rect queries use getBoundingBox and ignore a custom touch box.
 */
#include "framework/widgets/VHSprite3D.h"

#include "engine/ActionInterval.h"
#include "engine/Animate3D.h"
#include "engine/Animation3D.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/InitCreate.h"
#include "engine/OBB.h"
#include "engine/Ray.h"
#include "engine/Scene.h"
#include "framework/widgets/DrawNode3D.h"

using namespace engine;

VHSprite3D* VHSprite3D::create(const std::string& modelFile, Camera* camera) {
  VHSprite3D* sprite = createInitialised<VHSprite3D>([&](VHSprite3D* s) { return s->initWithFile(modelFile, camera); });
  // Set as a plain value: the model's extent, with no other effect.
  if (sprite) sprite->m_contentSize = sprite->getBoundingBox().size;
  return sprite;
}

VHSprite3D* VHSprite3D::create(const std::string& modelFile, const std::string& textureFile, Camera* camera) {
  VHSprite3D* sprite = create(modelFile, camera);
  if (!sprite) return nullptr;
  sprite->setTexture(textureFile);
  // clone picks its creator by this name; left empty, a copy would be made without the texture.
  sprite->m_textureFile = textureFile;
  return sprite;
}

VHSprite3D::VHSprite3D() = default;
VHSprite3D::~VHSprite3D() = default;

bool VHSprite3D::initWithFile(const std::string& modelFile, Camera* camera) {
  setCamera3d(camera);
  if (!Sprite3D::initWithFile(modelFile)) return false;
  m_modelFile = modelFile;
  return true;
}

void VHSprite3D::setCamera3d(Camera* camera) {
  if (m_camera == camera) return;
  m_camera = camera;
}

void VHSprite3D::onEnter() {
  doOnEnter();
  Sprite3D::onEnter();
}

void VHSprite3D::onExit() {
  doOnExit();
  Sprite3D::onExit();
}

void VHSprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  Sprite3D::draw(renderer, transform, flags);
}

void VHSprite3D::update(float dt) {
  Sprite3D::update(dt);
  if (!m_debugDraw || !m_debugNode) return;
  // The box is drawn anew on each update, so without the clear old cubes would pile up.
  m_debugNode->clear();
  Vec3 corners[8];
  getTouchAABB().getCorners(corners);
  m_debugNode->drawCube(corners, Color4F(0, 1, 0, 1));
}

Action* VHSprite3D::playAnimation(float from, float duration, int repeatCount, bool stopOthers) {
  return playAnimation("", "", from, duration, repeatCount, stopOthers);
}

Action* VHSprite3D::playAnimation(const std::string& animationFile, const std::string& animationName, float from,
                                  float duration, int repeatCount, bool stopOthers) {
  Animation3D* animation = Animation3D::create(animationFile.empty() ? m_modelFile : animationFile, animationName);
  if (!animation) return nullptr;
  Animate3D* animate = Animate3D::create(animation, from, duration);
  if (!animate) return nullptr;
  // Counts of 0 or -1 repeat for ever, 3 plays three times; the test also keeps negative counts
  // out of the unsigned cast.
  Action* action = repeatCount < 1 ? static_cast<Action*>(RepeatForever::create(animate))
                                   : Repeat::create(animate, static_cast<unsigned>(repeatCount));
  if (!action) return nullptr;
  if (stopOthers) stopAllActions();
  runAction(action);
  return action;
}

AABB VHSprite3D::getTouchAABB() {
  if (m_customBoxSet) return m_customBox;
  // The box is a member that outlives the call: without the reset it could only grow, and hidden
  // meshes would still count. With no visible mesh it stays as reset, which the hit test checks
  // for.
  m_touchBox.reset();
  for (const RefPtr<Mesh>& mesh : getMeshes()) {
    if (!mesh->isVisible()) continue;
    mesh->calculateAABB();
    m_touchBox.merge(mesh->getAABB());
  }
  return m_touchBox;
}

void VHSprite3D::setCustomizeTouchAABB(const AABB& box) {
  m_customBox = box;
  m_customBoxSet = true;
}

// The custom box keeps its value but is no longer read; the next query merges the meshes again.
void VHSprite3D::cancelCustomizeTouchAABB() { m_customBoxSet = false; }

bool VHSprite3D::containsTouchLocation(Touch* touch) {
  if (!touch) return false;
  Director* director = Director::getInstance();
  Camera* camera = m_camera.get();
  if (!camera) {
    Scene* scene = director->getRunningScene();
    camera = scene ? scene->getDefaultCamera() : nullptr;
  }
  if (!camera) return false;
  // The view has y down from the top of the window.
  const Size window = director->getWinSize();
  const Vec2 location = touch->getLocation();
  // In a window 640 high, a touch at y 600 becomes view y 40.
  const Vec2 view(location.x, window.height - location.y);
  Vec3 nearPoint, farPoint;
  camera->unproject(window, Vec3(view.x, view.y, 0), &nearPoint);
  // Depth 0 gives the near point and depth 1 the far one; their difference is the ray's direction.
  camera->unproject(window, Vec3(view.x, view.y, 1), &farPoint);
  const Ray ray(nearPoint, farPoint - nearPoint);
  const AABB touchBox = getTouchAABB();
  if (touchBox.isEmpty()) return false;  // nothing visible to touch
  OBB box(touchBox);
  // The ray is in world space, so the model-space box has to be brought there before the two can
  // meet.
  box.transform(getNodeToWorldTransform());
  return ray.intersects(box);
}

void VHSprite3D::setDebugDrawEnabled(bool enabled) {
  if (enabled == m_debugDraw) return;
  m_debugDraw = enabled;
  if (enabled) {
    if (!m_debugNode) {
      m_debugNode = DrawNode3D::create();
      if (m_debugNode) addChild(m_debugNode);
    }
    scheduleUpdate();
  } else if (m_debugNode) {
    m_debugNode->removeFromParent();
    // The pointer holds no count of its own, so it must not outlive the node's removal; enabling
    // again creates a new node.
    m_debugNode = nullptr;
  }
}

Size VHSprite3D::getContentScaleSize() { return getBoundingBox().size; }

Rect VHSprite3D::getContentRectInWorld() {
  // The bounding box is in the parent's space; a node without a parent is
  // its own world.
  const Rect box = getBoundingBox();
  return getParent() ? box.applyTransform(getParent()->getNodeToWorldAffineTransform()) : box;
}

Rect VHSprite3D::getContentRectInNode() {
  return getContentRectInWorld().applyTransform(getWorldToNodeAffineTransform());
}

VHBase* VHSprite3D::clone(bool withBehaviour, bool withPlainChildren) {
  // The copy gets no camera, so its touch test uses the running scene's default one until
  // setCamera3d is called.
  VHSprite3D* copy = m_textureFile.empty() ? create(m_modelFile, nullptr) : create(m_modelFile, m_textureFile, nullptr);
  if (!copy) return nullptr;
  copyProperties(this, copy, withBehaviour);
  copy->setOpacity(getOpacity());
  copy->setColor(getColor());
  cloneSubNodes(this, copy, withBehaviour, withPlainChildren);
  return copy;
}
