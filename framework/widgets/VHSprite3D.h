#pragma once
// The touch-aware 3D model node: the engine's 3D sprite with the touch
// mixin. A touch hits when the ray from the camera through the touch point
// meets the touch box (the model's box, or a custom one) turned and placed
// with the node. Animations of the model file play as repeated actions; a
// debug switch draws the touch box in green through a DrawNode3D child.
//
// The camera of the touch test is held counted; without one the running
// scene's default camera is used. The texture operations of the mixin do
// nothing for a model. Engine thread.
#include <string>

#include "engine/AABB.h"
#include "engine/Camera.h"
#include "engine/Sprite3D.h"
#include "framework/core/VHBase.h"

namespace engine {
class Action;
}  // namespace engine

class DrawNode3D;

class VHSprite3D : public engine::Sprite3D, public VHBase {
 public:
  // Null when the model does not load (the loader logs it). The content
  // size is the model's bounding box size.
  static VHSprite3D* create(const std::string& modelFile, engine::Camera* camera);
  // As above, then the texture over the whole model.
  static VHSprite3D* create(const std::string& modelFile, const std::string& textureFile, engine::Camera* camera);

  VHSprite3D();
  ~VHSprite3D() override;

  int getVHInstanceType() const override { return kInstanceSprite3D; }

  void onEnter() override;
  void onExit() override;
  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
  void update(float dt) override;

  using engine::Sprite3D::initWithFile;
  // Takes the camera, loads the model and remembers the file on success.
  virtual bool initWithFile(const std::string& modelFile, engine::Camera* camera);
  virtual engine::Camera* getCamera3d() const { return m_camera.get(); }
  virtual void setCamera3d(engine::Camera* camera);
  // The model file's default animation.
  virtual engine::Action* playAnimation(float from, float duration, int repeatCount, bool stopOthers);
  // The animation `animationName` ("" for the default one) of
  // `animationFile` ("" for the model file), `duration` seconds from `from`;
  // a repeat count below 1 repeats for ever. Null, with nothing stopped,
  // when no animation loads.
  virtual engine::Action* playAnimation(const std::string& animationFile, const std::string& animationName, float from,
                                        float duration, int repeatCount, bool stopOthers);

  // The custom box while one is set, else the merged boxes of the visible
  // meshes, in model coordinates.
  engine::AABB getTouchAABB();
  void setCustomizeTouchAABB(const engine::AABB& box);
  void cancelCustomizeTouchAABB();
  bool isCustomizeTouchAABB() const { return m_customBoxSet; }

  bool containsTouchLocation(engine::Touch* touch) override;

  void setDebugDrawEnabled(bool enabled);
  bool isDebugDrawEnabled() const { return m_debugDraw; }
  DrawNode3D* getDebugDrawNode() const { return m_debugNode; }

  const std::string& getModelFileName() const { return m_modelFile; }
  const std::string& getModelTextureFileName() const { return m_textureFile; }

  void loadSpriteTexture(bool) override {}
  void unloadSpriteTexture() override {}
  void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
  void loadSpriteTextureRemoveSuffix(const char*, bool) override {}
  engine::Size getContentScaleSize() override;
  engine::Rect getContentRectInWorld() override;
  engine::Rect getContentRectInNode() override;
  VHBase* clone(bool withBehaviour, bool withPlainChildren) override;

 private:
  std::string m_modelFile;
  std::string m_textureFile;
  bool m_debugDraw = false;
  DrawNode3D* m_debugNode = nullptr;  // a child while debug drawing is on
  engine::AABB m_touchBox;
  engine::AABB m_customBox;
  bool m_customBoxSet = false;
  engine::RefPtr<engine::Camera> m_camera;
};
