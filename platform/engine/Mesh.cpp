/*
 * Holds the vertex floats and texture of a mesh together with their box, which init computes and
 * which has to be recomputed after the model transform changes.
 */
#include "engine/Mesh.h"

#include "engine/InitCreate.h"
#include "engine/Texture2D.h"

namespace engine {

Mesh* Mesh::create(const std::string& name, std::vector<float> vertices, Texture2D* texture) {
  return createInitialised<Mesh>([&](Mesh* m) { return m->init(name, std::move(vertices), texture); });
}

bool Mesh::init(const std::string& name, std::vector<float> vertices, Texture2D* texture) {
  m_name = name;
  m_vertices = std::move(vertices);
  m_texture = texture;
  calculateAABB();
  return true;
}

void Mesh::setTexture(Texture2D* texture) { m_texture = texture; }

void Mesh::calculateAABB() {
  // Without the reset the box could grow but not shrink.
  m_aabb.reset();
  // i + 2 < size() also handles an empty list, where size() - 2 would wrap round.
  for (size_t i = 0; i + 2 < m_vertices.size(); i += 5) {
    const Vec3 p = m_modelTransform.transformPoint(Vec3(m_vertices[i], m_vertices[i + 1], m_vertices[i + 2]));
    m_aabb.updateMinMax(&p, 1);
  }
}

}  // namespace engine
