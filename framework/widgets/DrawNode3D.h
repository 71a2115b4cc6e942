#pragma once
// Lines in 3D, drawn from a vertex buffer of the node's own with the depth
// test on: what the 3D model node draws its touch box with.
//
// Vertices are 16 bytes (x, y, z as floats, then red, green, blue, alpha as
// bytes). The memory grows by at least doubling and never shrinks; clear()
// only resets the count, so a box redrawn every frame allocates nothing
// after the first. The GPU copy is uploaded in the draw after a change.
// GL objects are made when a context is current (logic runs without one)
// and made again when the app comes back to the foreground. Engine thread.
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/GLProgramState.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RenderCommand.h"

class DrawNode3D : public engine::Node {
 public:
  static DrawNode3D* create();
  DrawNode3D();
  ~DrawNode3D() override;
  bool init() override;

  // Room for `count` more vertices.
  void ensureCapacity(int count);
  void drawLine(const engine::Vec3& from, const engine::Vec3& to, const engine::Color4F& colour);
  // Twelve lines over the eight corners, in engine::AABB::getCorners order.
  void drawCube(const engine::Vec3* corners, const engine::Color4F& colour);
  void clear();

  const engine::BlendFunc& getBlendFunc() const { return m_blendFunc; }
  void setBlendFunc(const engine::BlendFunc& blend) { m_blendFunc = blend; }

  void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

  int getCapacity() const { return m_capacity; }
  int getVertexCount() const { return m_count; }
  // GL names (0 before a context was current, or without vertex arrays).
  unsigned getVertexBuffer() const { return m_vbo; }
  unsigned getVertexArray() const { return m_vao; }

 private:
  struct Vertex {
    engine::Vec3 position;
    engine::Color4B colour;
  };
  static_assert(sizeof(Vertex) == 16, "16 bytes a vertex");

  void createGLObjects();
  void deleteGLObjects();
  void setAttributePointers();
  void onDraw(const engine::Mat4& transform, uint32_t flags);

  unsigned m_vao = 0;
  unsigned m_vbo = 0;
  int m_capacity = 0;
  int m_count = 0;
  std::vector<Vertex> m_buffer;  // m_capacity entries
  engine::BlendFunc m_blendFunc = engine::BlendFunc::ALPHA_PREMULTIPLIED;
  engine::RefPtr<engine::GLProgramState> m_programState;
  engine::CustomCommand m_command;
  bool m_dirty = false;
  bool m_listening = false;
};
