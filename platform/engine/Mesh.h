#pragma once
// One mesh of a 3D sprite: triangles in the space of the model node that
// holds it, a texture, a visibility switch and its box in model coordinates.
#include <string>
#include <vector>

#include "engine/AABB.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class Mesh : public Ref {
 public:
  // Five floats a vertex (x, y, z, u, v), three vertices a triangle.
  static Mesh* create(const std::string& name, std::vector<float> vertices, Texture2D* texture);
  bool init(const std::string& name, std::vector<float> vertices, Texture2D* texture);

  const std::string& getName() const { return m_name; }
  bool isVisible() const { return m_visible; }
  void setVisible(bool visible) { m_visible = visible; }
  // Retained; null draws the mesh in the node's colour alone.
  Texture2D* getTexture() const { return m_texture.get(); }
  void setTexture(Texture2D* texture);

  const std::vector<float>& getVertices() const { return m_vertices; }
  size_t getVertexCount() const { return m_vertices.size() / 5; }
  // From the mesh's own space into the model's (its node's place in the
  // model, which animations move); the sprite keeps it current.
  const Mat4& getModelTransform() const { return m_modelTransform; }
  void setModelTransform(const Mat4& transform) { m_modelTransform = transform; }

  // Recomputes the box from the vertices carried by the model transform.
  void calculateAABB();
  // The box of the last calculateAABB, in model coordinates.
  const AABB& getAABB() const { return m_aabb; }

 private:
  std::string m_name;
  std::vector<float> m_vertices;
  RefPtr<Texture2D> m_texture;
  bool m_visible = true;
  Mat4 m_modelTransform;
  AABB m_aabb;
};

}  // namespace engine
