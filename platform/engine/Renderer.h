#pragma once
// Draws what a visit queued.
//
// Commands go into the queue of the innermost open group (queue 0 outside
// any group). render() sorts each queue by global z-order, ties in the order
// of queuing, and executes it; a group command executes its own queue where
// it lands. render() may run mid-frame (a flush): it draws and empties
// everything queued so far; with nothing queued it does nothing at all.
// Without a current GL context render() drops the queues and draws nothing.
//
// The model-view and projection stacks are queue-time state: commands
// capture both when they are initialised (render textures push their own
// projection). Viewport, framebuffer, scissor and blend are GL state at
// execution. One renderer per director (see DirectorScope.h); engine thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/RenderCommand.h"

namespace engine {

class Node;

class Renderer {
 public:
  enum class MatrixStack { MODELVIEW, PROJECTION };

  static Renderer* getInstance();
  Renderer();
  ~Renderer();

  // ---- queuing ----
  // The command must stay alive until it ran (or the queues were cleared).
  void addCommand(RenderCommand* command);
  // Opens the group's queue: commands queued until popGroup() go into it.
  void pushGroup(int renderQueueId);
  void popGroup();
  // A group the renderer owns: queued and opened at once; onEnter and
  // onExit run around its commands when it executes.
  void beginGroup(float globalZOrder, std::function<void()> onEnter);
  // Closes the innermost group opened with beginGroup.
  void endGroup(std::function<void()> onExit);
  // Queues a closure in a command the renderer owns until it ran; it
  // captures the current model-view and projection.
  CustomCommand* addCustomCommand(float globalZOrder, CustomCommand::Func func);
  // Scissor clipping to `rect` in the space of `modelView`, intersected with
  // the enclosing clip, until the matching pop.
  void addScissorPush(float globalZOrder, const Rect& rect, const Mat4& modelView);
  void addScissorPop(float globalZOrder);
  // Visits a node into whatever is open, under the current model-view.
  void visit(Node* node);

  // ---- drawing ----
  void render();
  // Drops everything queued without drawing.
  void clearQueues();
  bool isRendering() const { return m_rendering; }

  // ---- matrix stacks (queue time) ----
  void pushMatrix(MatrixStack stack);
  void popMatrix(MatrixStack stack);
  void loadMatrix(MatrixStack stack, const Mat4& m);
  void loadIdentityMatrix(MatrixStack stack) { loadMatrix(stack, Mat4::IDENTITY); }
  void multiplyMatrix(MatrixStack stack, const Mat4& m);
  const Mat4& getMatrix(MatrixStack stack) const;
  // The projection of the command being executed (custom commands use it);
  // the projection stack's top outside execution.
  const Mat4& getExecutingProjection() const;

  // ---- GL state at execution (commands call these; no-ops without GL) ----
  void setViewport(int x, int y, int width, int height);
  // x, y, width, height of the current viewport.
  const int* getViewport() const { return m_viewport; }
  void clearColour(const Color4F& colour, bool depth = true, bool stencil = true);
  void setBlendFunc(const BlendFunc& blend);
  // gl::FUNC_ADD, FUNC_SUBTRACT or FUNC_REVERSE_SUBTRACT.
  void setBlendEquation(unsigned mode);
  unsigned getBlendEquation() const { return m_blendEquation; }
  bool isScissorEnabled() const;
  // The scissor box in pixels of the current target (when enabled).
  Rect getScissorRect() const;
  // Forgets cached GL state (after foreign GL calls).
  void invalidateStateCache();

  // ---- counters (since resetCounters) ----
  void resetCounters();
  size_t getDrawCalls() const { return m_drawCalls; }
  size_t getDrawnQuads() const { return m_drawnQuads; }
  // Vertices drawn by custom commands, which count their own draws here.
  size_t getDrawnVertices() const { return m_drawnVertices; }
  void addDrawnBatches(size_t batches, size_t vertices) {
    m_drawCalls += batches;
    m_drawnVertices += vertices;
  }

 private:
  struct Entry {
    RenderCommand* command;
    int groupQueue;
  };
  struct Queue {
    std::vector<Entry> entries;
  };

  void executeQueue(std::vector<Queue>& queues, int id);
  void executeQuad(const QuadCommand& command);
  void executeScissorPush(const ScissorCommand& command);
  void executeScissorPop();
  void flushBatch();
  // The batch's vertex buffer and the shared quad index buffer, made on the
  // first draw.
  bool ensureBuffers();
  void releaseOwners();

  std::vector<Queue> m_queues;
  std::vector<int> m_groupStack;
  std::vector<GroupCommand*> m_openGroups;
  std::vector<Ref*> m_retainedOwners;
  std::vector<std::unique_ptr<RenderCommand>> m_ownedCommands;
  std::vector<Mat4> m_modelViewStack;
  std::vector<Mat4> m_projectionStack;
  bool m_rendering = false;
  const Mat4* m_executingProjection = nullptr;

  // The pending batch.
  std::vector<V3F_C4B_T2F> m_vertices;
  unsigned m_vertexBuffer = 0;
  size_t m_vertexBufferBytes = 0;
  unsigned m_indexBuffer = 0;
  Texture2D* m_batchTexture = nullptr;
  GLProgramState* m_batchState = nullptr;
  BlendFunc m_batchBlend;
  Mat4 m_batchProjection;

  // GL state cache.
  int m_viewport[4] = {0, 0, 0, 0};
  unsigned m_boundTexture = 0;
  unsigned m_usedProgram = 0;
  BlendFunc m_blend;
  bool m_blendKnown = false;
  unsigned m_blendEquation = gl::FUNC_ADD;
  std::vector<Rect> m_scissorStack;  // pixel rects; empty when off
  std::vector<bool> m_scissorWasEnabled;

  size_t m_drawCalls = 0;
  size_t m_drawnQuads = 0;
  size_t m_drawnVertices = 0;
};

}  // namespace engine
