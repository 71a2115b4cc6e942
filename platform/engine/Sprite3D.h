#pragma once
// A 3D model drawn as a node: meshes read from a model file (ModelLoader.h),
// placed by the node's transform (a model at z 0 under the default
// projection lines up with 2D nodes at the same position) and drawn with
// the depth test on, so the model's near faces hide its far ones.
//
// The model keeps its own node tree from the file; animations
// (Animate3D.h) move those model nodes, and with them the meshes and their
// boxes. Colour and opacity tint the whole model. Engine thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/AABB.h"
#include "engine/Color.h"
#include "engine/Math3D.h"
#include "engine/Mesh.h"
#include "engine/Node.h"
#include "engine/RenderCommand.h"

namespace engine {

struct ModelNodeData;
class Texture2D;

class Sprite3D : public Node {
 public:
  // Null (one log line) when the file does not load.
  static Sprite3D* create(const std::string& modelFile);
  Sprite3D();
  ~Sprite3D() override;
  // Loads the model; false (one log line) when it does not load.
  virtual bool initWithFile(const std::string& modelFile);

  // ---- meshes ----
  size_t getMeshCount() const { return m_meshes.size(); }
  Mesh* getMeshByIndex(size_t index) const { return index < m_meshes.size() ? m_meshes[index].get() : nullptr; }
  // The first mesh of that name, or null.
  Mesh* getMeshByName(const std::string& name) const;
  const std::vector<RefPtr<Mesh>>& getMeshes() const { return m_meshes; }

  // One texture for the whole model. A file that does not load changes
  // nothing (the cache logs it).
  void setTexture(const std::string& file);
  void setTexture(Texture2D* texture);

  // The merged boxes of the visible meshes, in model coordinates.
  AABB getAABB() const;
  // The model's box carried to the parent, its extent in x and y.
  Rect getBoundingBox() const override;

  const BlendFunc& getBlendFunc() const { return m_blendFunc; }
  void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

  // ---- the model's own nodes (for animations) ----
  // -1 when the model has no node of that name.
  int getModelNodeIndex(const std::string& name) const;
  // The pose from the file, and the current one.
  const ModelNodeData* getModelNodeRest(int index) const;
  void setModelNodePose(int index, const Vec3& translation, const Quaternion& rotation, const Vec3& scale);

 private:
  void updateMeshTransforms();
  void drawMeshes(const Mat4& modelView);

  std::unique_ptr<std::vector<ModelNodeData>> m_rest;
  std::unique_ptr<std::vector<ModelNodeData>> m_pose;
  std::vector<RefPtr<Mesh>> m_meshes;
  std::vector<int> m_meshNodes;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  CustomCommand m_command;
};

}  // namespace engine
