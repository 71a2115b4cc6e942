/*
 * Loads a model, poses its node tree and draws its meshes with direct GL calls. initWithFile keeps
 * two copies of the nodes: the rest pose, which is only read afterwards, and the current pose,
 * which setModelNodePose edits. After either step updateMeshTransforms turns the pose into one
 * matrix per mesh, used by drawing. draw only queues a callback; drawMeshes does the GL work when
 * the renderer runs it.
 */
#include "engine/Sprite3D.h"

#include <GLES2/gl2.h>

#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/Image.h"
#include "engine/InitCreate.h"
#include "engine/ModelLoader.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// What an untextured mesh samples: white, so the node's colour shows.
Texture2D* whiteTexture() {
  static const char* kKey = "engine:sprite3d-white";
  TextureCache* cache = TextureCache::getInstance();
  // The cache keeps the texture under this key, so the pixel is built only when the key is not
  // found.
  if (Texture2D* known = cache->getTextureForKey(kKey)) return known;
  const uint8_t white[4] = {255, 255, 255, 255};
  RefPtr<Image> image = adopt(Image::create());
  if (!image->initWithRawData(white, 4, 1, 1, true, true)) return nullptr;
  return cache->addImage(image.get(), kKey);
}

}  // namespace

Sprite3D* Sprite3D::create(const std::string& modelFile) {
  return createInitialised<Sprite3D>([&](Sprite3D* s) { return s->initWithFile(modelFile); });
}

Sprite3D::Sprite3D() = default;
Sprite3D::~Sprite3D() = default;

bool Sprite3D::initWithFile(const std::string& modelFile) {
  if (!Node::init()) return false;
  std::unique_ptr<ModelData> model = ModelLoader::loadModel(modelFile);
  if (!model) return false;
  // The copy must come before the move below, which gives the loaded nodes away.
  m_rest = std::make_unique<std::vector<ModelNodeData>>(model->nodes);
  m_pose = std::make_unique<std::vector<ModelNodeData>>(std::move(model->nodes));
  m_meshes.clear();
  m_meshNodes.clear();
  for (MeshData& data : model->meshes) {
    // m_meshes and m_meshNodes run in parallel: entry i of the second is the model node that
    // carries mesh i.
    m_meshes.emplace_back(Mesh::create(data.name, std::move(data.vertices), data.texture.get()));
    m_meshNodes.push_back(data.node);
  }
  // Places the meshes in the file's pose before anything is drawn or measured.
  updateMeshTransforms();
  return true;
}

Mesh* Sprite3D::getMeshByName(const std::string& name) const {
  for (const RefPtr<Mesh>& mesh : m_meshes)
    if (mesh->getName() == name) return mesh.get();
  return nullptr;
}

void Sprite3D::setTexture(const std::string& file) {
  if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) setTexture(texture);
}

// Null is passed on as well; a mesh without a texture is drawn with the white one.
void Sprite3D::setTexture(Texture2D* texture) {
  for (RefPtr<Mesh>& mesh : m_meshes) mesh->setTexture(texture);
}

AABB Sprite3D::getAABB() const {
  AABB box;
  for (const RefPtr<Mesh>& mesh : m_meshes) {
    if (!mesh->isVisible()) continue;
    // Recalculated on each query, because a pose change moves the mesh.
    mesh->calculateAABB();
    box.merge(mesh->getAABB());
  }
  return box;
}

Rect Sprite3D::getBoundingBox() const {
  AABB box = getAABB();
  if (box.isEmpty()) return Rect::ZERO;
  Vec3 corners[8];
  box.getCorners(corners);
  const Mat4 toParent = getNodeToParentTransform();
  AABB carried;
  // All eight corners are needed once the node is turned. For a square from -1 to 1 turned by 45
  // degrees about z, the minimum and maximum corners both land on x = 0, while the full set gives
  // the true width of about 2.83.
  for (Vec3& corner : corners) {
    corner = toParent.transformPoint(corner);
    carried.updateMinMax(&corner, 1);
  }
  return Rect(carried.getMin().x, carried.getMin().y, carried.getMax().x - carried.getMin().x,
              carried.getMax().y - carried.getMin().y);
}

// The index fits both the rest and the current pose, as they hold the same nodes in the same
// order.
int Sprite3D::getModelNodeIndex(const std::string& name) const {
  if (!m_pose) return -1;
  for (size_t i = 0; i < m_pose->size(); ++i)
    if ((*m_pose)[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the sprite's own list and ends with the next successful initWithFile. The
// -1 of a failed name search gives null.
const ModelNodeData* Sprite3D::getModelNodeRest(int index) const {
  if (!m_rest || index < 0 || static_cast<size_t>(index) >= m_rest->size()) return nullptr;
  return &(*m_rest)[index];
}

// Each call recalculates the matrices of the whole tree. An index out of range changes nothing.
void Sprite3D::setModelNodePose(int index, const Vec3& translation, const Quaternion& rotation, const Vec3& scale) {
  if (!m_pose || index < 0 || static_cast<size_t>(index) >= m_pose->size()) return;
  ModelNodeData& node = (*m_pose)[index];
  node.translation = translation;
  node.rotation = rotation;
  node.scale = scale;
  updateMeshTransforms();
}

void Sprite3D::updateMeshTransforms() {
  if (!m_pose) return;
  std::vector<Mat4> world(m_pose->size());
  for (size_t i = 0; i < m_pose->size(); ++i) {
    const ModelNodeData& node = (*m_pose)[i];
    Mat4 local = mat4FromTRS(node.translation, node.rotation, node.scale);
    // A parent must stand before its children in the list, since its matrix is read here already
    // finished. Example: a parent moved by (5, 0, 0) and a child by (0, 2, 0), both unrotated and
    // unscaled, put the child at (5, 2, 0).
    world[i] = node.parent >= 0 ? world[node.parent] * local : local;
  }
  for (size_t i = 0; i < m_meshes.size(); ++i) {
    const int node = m_meshNodes[i];
    // A mesh whose node index is outside the tree keeps the transform it has.
    if (node >= 0 && static_cast<size_t>(node) < world.size()) m_meshes[i]->setModelTransform(world[node]);
  }
}

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer || m_meshes.empty()) return;
  m_command.init(m_globalZOrder, transform, flags);
  m_command.setOwner(this);
  // Pose, tint and blending are read when this runs, so changes made after draw but before
  // execution still show.
  m_command.func = [this](const Mat4& modelView, uint32_t) { drawMeshes(modelView); };
  renderer->addCommand(&m_command);
}

void Sprite3D::drawMeshes(const Mat4& modelView) {
  GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR);
  if (!program) return;
  Renderer* renderer = Renderer::getInstance();
  const Mat4& projection = renderer->getExecutingProjection();
  const float alpha = getDisplayedOpacity() / 255.0f;
  const Color3B& colour = getDisplayedColor();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFunc(m_blendFunc.src, m_blendFunc.dst);
  // The attribute pointers below are addresses in client memory; with a buffer bound, GL would
  // take them as offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  program->use();
  glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
  glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
  // With the colour array off, each vertex takes the constant colour set by glVertexAttrib4f.
  glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
  glActiveTexture(GL_TEXTURE0);
  for (const RefPtr<Mesh>& mesh : m_meshes) {
    if (!mesh->isVisible() || mesh->getVertexCount() == 0) continue;
    Texture2D* texture = mesh->getTexture() ? mesh->getTexture() : whiteTexture();
    if (!texture) continue;
    // Premultiplied pictures want the tint premultiplied too.
    const float k = texture->hasPremultipliedAlpha() ? alpha : 1.0f;
    // Example: red 255 at opacity 128 is sent as 0.502 for a premultiplied texture and as 1.0
    // otherwise; alpha is 0.502 in both cases.
    glVertexAttrib4f(GLProgram::VERTEX_ATTRIB_COLOR, colour.r / 255.0f * k, colour.g / 255.0f * k,
                     colour.b / 255.0f * k, alpha);
    program->setUniformsForBuiltins(projection, modelView * mesh->getModelTransform());
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    const float* data = mesh->getVertices().data();
    // A vertex is five floats, x y z u v, so the texture coordinates begin three floats in.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), data);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), data + 3);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh->getVertexCount()));
    renderer->addDrawnBatches(1, mesh->getVertexCount());
  }
  glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
  // Keeps the depth test from reaching whatever is drawn next.
  glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
