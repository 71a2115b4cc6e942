#pragma once
// What nodes queue with the renderer during a visit.
//
// A command is owned by whoever queues it (usually a node member) and is
// re-initialised every time it is queued. The transforms are captured when
// it is initialised; a quad command's vertices are read only when the
// renderer executes it, so the quads must stay valid until then. An owner
// set with setOwner is retained while the command is queued, so a node
// removed before the flush still lives until its commands ran.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/VertexTypes.h"

namespace engine {

class GLProgramState;
class Texture2D;

class RenderCommand {
 public:
  enum class Type { QUAD, CUSTOM, GROUP, SCISSOR_PUSH, SCISSOR_POP };
  virtual ~RenderCommand() = default;

  Type getType() const { return m_type; }
  float getGlobalZOrder() const { return m_globalZOrder; }
  const Mat4& getModelView() const { return m_modelView; }
  const Mat4& getProjection() const { return m_projection; }
  uint32_t getFlags() const { return m_flags; }
  void setOwner(Ref* owner) { m_owner = owner; }
  Ref* getOwner() const { return m_owner; }

 protected:
  explicit RenderCommand(Type type) : m_type(type) {}
  // Captures the model-view given and the renderer's current projection.
  void initBase(float globalZOrder, const Mat4& modelView, uint32_t flags);

  Type m_type;
  float m_globalZOrder = 0;
  Mat4 m_modelView;
  Mat4 m_projection;
  uint32_t m_flags = 0;
  Ref* m_owner = nullptr;
};

// Textured quads drawn with one program state and blend function. Quads in a
// row that share texture, program, blend and projection go in one draw call.
class QuadCommand : public RenderCommand {
 public:
  QuadCommand() : RenderCommand(Type::QUAD) {}
  void init(float globalZOrder, Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
            const V3F_C4B_T2F_Quad* quads, size_t quadCount, const Mat4& modelView, uint32_t flags);
  Texture2D* getTexture() const { return m_texture; }
  GLProgramState* getProgramState() const { return m_state; }
  const BlendFunc& getBlendFunc() const { return m_blend; }
  const V3F_C4B_T2F_Quad* getQuads() const { return m_quads; }
  size_t getQuadCount() const { return m_quadCount; }

 private:
  Texture2D* m_texture = nullptr;
  GLProgramState* m_state = nullptr;
  BlendFunc m_blend;
  const V3F_C4B_T2F_Quad* m_quads = nullptr;
  size_t m_quadCount = 0;
};

// A closure run at execution with the captured model-view and flags. It may
// issue any GL calls; the renderer forgets its cached GL state afterwards.
// Renderer::getExecutingProjection() gives the captured projection.
class CustomCommand : public RenderCommand {
 public:
  using Func = std::function<void(const Mat4& modelView, uint32_t flags)>;
  CustomCommand() : RenderCommand(Type::CUSTOM) {}
  void init(float globalZOrder, const Mat4& modelView, uint32_t flags);
  void init(float globalZOrder);
  Func func;
};

// Opens a queue of its own: queue it, then Renderer::pushGroup(); what is
// queued until popGroup() is sorted inside the group and executed where the
// group command lands in the outer queue, between onEnter and onExit
// (which no z-order inside the group can pass). Render textures use it
// through Renderer::beginGroup / endGroup.
class GroupCommand : public RenderCommand {
 public:
  GroupCommand() : RenderCommand(Type::GROUP) {}
  void init(float globalZOrder);
  int getRenderQueueID() const { return m_queueId; }
  std::function<void()> onEnter, onExit;

 private:
  friend class Renderer;
  int m_queueId = -1;
};

// Scissor clipping: a push intersects the rect (in the space of the captured
// model-view, mapped to the target's pixels when executed) with the enclosing
// clip; the matching pop restores the enclosing clip.
class ScissorCommand : public RenderCommand {
 public:
  ScissorCommand() : RenderCommand(Type::SCISSOR_PUSH) {}
  void initPush(float globalZOrder, const Rect& rect, const Mat4& modelView);
  void initPop(float globalZOrder);
  const Rect& getRect() const { return m_rect; }

 private:
  Rect m_rect;
};

}  // namespace engine
