/*
 * Collects coloured 3D line segments in a CPU vertex buffer and draws them in one GL_LINES call
 * with depth testing. The draw methods append vertices and mark the buffer dirty; draw queues a
 * command whose callback, onDraw, uploads the buffer if dirty and issues the call. GL objects are
 * made in init when a context is current, otherwise at the first onDraw that has one.
 */
#include "framework/widgets/DrawNode3D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "engine/Application.h"
#include "engine/EventDispatcher.h"
#include "engine/GLContext.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {
// The twelve edges of a box by corner index (see AABB::getCorners).
constexpr int kCubeEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                   {6, 7}, {7, 4}, {0, 7}, {1, 6}, {2, 5}, {3, 4}};
}  // namespace

DrawNode3D* DrawNode3D::create() { return createObject<DrawNode3D>(); }

DrawNode3D::DrawNode3D() = default;

DrawNode3D::~DrawNode3D() { deleteGLObjects(); }

bool DrawNode3D::init() {
  if (!Node::init()) return false;
  m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  m_programState = GLProgramState::getOrCreateWithGLProgramName(GLProgramCache::SHADER_POSITION_COLOR);
  // When init runs again, recorded vertices stay, and the buffer grows only if fewer than 512
  // places are free.
  ensureCapacity(512);
  createGLObjects();
  m_dirty = true;
  // The listener calls init itself, so without this flag each return to the foreground would add
  // another listener.
  if (!m_listening) {
    m_listening = true;
    auto* listener = EventListenerCustom::create(EVENT_COME_TO_FOREGROUND, [this](EventCustom*) { init(); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  }
  return true;
}

void DrawNode3D::createGLObjects() {
  if (!GLContext::isCurrent()) return;
  // The context outlives the background here, so the old objects are still
  // ours: free them rather than leak them.
  deleteGLObjects();
  if (GLContext::supportsVertexArrays()) {
    GLContext::genVertexArrays(1, &m_vao);
    GLContext::bindVertexArray(m_vao);
  }
  glGenBuffers(1, &m_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * m_capacity), m_buffer.data(), GL_STREAM_DRAW);
  // Must run with m_vbo bound, because each attribute pointer captures the current array buffer.
  // With a vertex array bound they are stored in it, so the buffer can be unbound afterwards.
  setAttributePointers();
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (m_vao) GLContext::bindVertexArray(0);
}

void DrawNode3D::deleteGLObjects() {
  // Without a current context no GL call is possible, so the ids are left as they are.
  if (!GLContext::isCurrent()) return;
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  m_vbo = 0;
  if (m_vao) {
    GLContext::deleteVertexArrays(1, &m_vao);
    GLContext::bindVertexArray(0);
  }
  m_vao = 0;
}

void DrawNode3D::setAttributePointers() {
  glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
  // GL_TRUE maps the colour bytes 0 to 255 onto 0 to 1 for the shader.
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, colour)));
}

void DrawNode3D::ensureCapacity(int count) {
  if (count <= 0 || m_count + count <= m_capacity) return;
  // At least doubles the capacity: 512 full places and a request for 2 give 1024. The resize keeps
  // the vertices already recorded but may move them.
  m_capacity += std::max(count, m_capacity);
  m_buffer.resize(static_cast<size_t>(m_capacity));
}

void DrawNode3D::drawLine(const Vec3& from, const Vec3& to, const Color4F& colour) {
  ensureCapacity(2);
  const Color4B bytes(colour);
  m_buffer[static_cast<size_t>(m_count++)] = {from, bytes};
  m_buffer[static_cast<size_t>(m_count++)] = {to, bytes};
  m_dirty = true;
}

void DrawNode3D::drawCube(const Vec3* corners, const Color4F& colour) {
  // Reads corners 0 to 7, so the array needs eight entries; a box adds 24 vertices.
  for (const auto& edge : kCubeEdges) drawLine(corners[edge[0]], corners[edge[1]], colour);
}

void DrawNode3D::clear() {
  // Capacity is kept for the next lines.
  m_count = 0;
  m_dirty = true;
}

void DrawNode3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer) return;
  // The command is a member, so the address given to the renderer stays valid after this method
  // returns. Its callback uses this node, which must still exist when it runs.
  m_command.init(m_globalZOrder, transform, flags);
  m_command.setOwner(this);
  m_command.func = [this](const Mat4& modelView, uint32_t commandFlags) { onDraw(modelView, commandFlags); };
  renderer->addCommand(&m_command);
}

void DrawNode3D::onDraw(const Mat4& transform, uint32_t) {
  if (!m_programState) {
    // No context when the node was made: take the program now.
    m_programState = GLProgramState::getOrCreateWithGLProgramName(GLProgramCache::SHADER_POSITION_COLOR);
    if (!m_programState) return;
  }
  if (!m_vbo) {
    createGLObjects();
    m_dirty = true;
    if (!m_vbo) return;
  }
  Renderer* renderer = Renderer::getInstance();
  m_programState->apply(renderer->getExecutingProjection(), transform);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(m_blendFunc.src, m_blendFunc.dst);
  if (m_dirty) {
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Uploads the whole capacity, not just the vertices in use. glBufferData allocates the store
    // anew, so a grown buffer fits.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * m_capacity), m_buffer.data(),
                 GL_STREAM_DRAW);
    m_dirty = false;
  }
  if (m_vao) {
    GLContext::bindVertexArray(m_vao);
  } else {
    // The texture-coordinate array stays off: the program reads none, and
    // an enabled array would point into whatever the last draw left.
    glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // Without a vertex array nothing remembers the pointers, so they are set for every draw.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    setAttributePointers();
  }
  // Counts vertices, two per line; 0 draws nothing.
  glDrawArrays(GL_LINES, 0, m_count);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (m_vao) GLContext::bindVertexArray(0);
  renderer->addDrawnBatches(1, static_cast<size_t>(m_count));
  glDisable(GL_DEPTH_TEST);
}
