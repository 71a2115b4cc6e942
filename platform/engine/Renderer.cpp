/*
 * Collects draw commands in queues and later runs them by global z, merging neighbouring quads
 * into shared GL draws. addCommand files a command in the queue on top of the group stack; a group
 * command gets a queue of its own, executed at the group's place in its parent. render() moves the
 * queues out of the members, walks queue 0 and recurses into groups, while quads gather in
 * m_vertices until flushBatch draws them. Whatever changes GL state or draws by itself must flush
 * that batch first, and GL code run outside the renderer's own calls must be followed by
 * invalidateStateCache.
 */
#include "engine/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "android/log.h"
#include "engine/DirectorScope.h"
#include "engine/GLContext.h"
#include "engine/GLProgramCache.h"
#include "engine/GLProgramState.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {
const char* kTag = "engine";
Renderer* g_renderer = nullptr;
// 16-bit indices reach vertices 0 to 65535, so this is the largest batch they can address. It
// divides by 4, so exactly 16384 quads fill it.
constexpr size_t kMaxBatchVertices = 65536;

// Compares bits, so 0.0 and -0.0 count as different. That costs an extra batch but never merges
// matrices that differ.
bool sameMatrix(const Mat4& a, const Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// A batch applies only its first command's state, so two distinct states may share it only if they
// use the same program and neither carries uniforms that would be lost.
bool statesCompatible(GLProgramState* a, GLProgramState* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return a->getGLProgram() == b->getGLProgram() && !a->hasUniforms() && !b->hasUniforms();
}

// A 1x1 white texture for quads without one.
unsigned whiteTexture() {
  static unsigned name = 0;
  if (!name) {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minification filter expects mipmaps; with a single level the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return name;
}

// Every batch is a run of quads, so one index pattern serves them all:
// corners tl, bl, tr, br as the triangles (0 1 2) and (3 2 1).
const std::vector<uint16_t>& quadIndices() {
  // Built once, 98304 indices long. The quad at base 4 yields 4 5 6 7 6 5, and the last index is
  // 65532 + 3 = 65535, which still fits the cast.
  static const std::vector<uint16_t> indices = [] {
    std::vector<uint16_t> out;
    out.reserve(kMaxBatchVertices / 4 * 6);
    for (size_t base = 0; base + 4 <= kMaxBatchVertices; base += 4) {
      for (size_t corner : {0, 1, 2, 3, 2, 1}) out.push_back(static_cast<uint16_t>(base + corner));
    }
    return out;
  }();
  return indices;
}

GLProgramState* defaultQuadState() {
  static GLProgramState* state = nullptr;
  if (!state) {
    // A failed lookup leaves the static null, so the next call tries again. The retain keeps a
    // found state alive for as long as the static points to it.
    state = GLProgramState::getOrCreateWithGLProgramName(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    if (state) state->retain();
  }
  return state;
}
}  // namespace

Renderer* Renderer::getInstance() { return directorInstance(g_renderer); }

// Queue 0 is the root queue. Each stack starts with one entry that the pop methods refuse to
// remove, so back() is valid at any time.
Renderer::Renderer() {
  m_queues.resize(1);
  m_groupStack.push_back(0);
  m_modelViewStack.push_back(Mat4::IDENTITY);
  m_projectionStack.push_back(Mat4::IDENTITY);
}

Renderer::~Renderer() {
  clearQueues();
  // ensureBuffers sets both names together, so testing one covers both. Deleting them needs a
  // current context.
  if (m_vertexBuffer && GLContext::isCurrent()) {
    const GLuint buffers[2] = {m_vertexBuffer, m_indexBuffer};
    glDeleteBuffers(2, buffers);
  }
}

// ---- queuing ---------------------------------------------------------------

void Renderer::addCommand(RenderCommand* command) {
  if (!command) return;
  // Taken before a group adds its queue, so the group itself lands in the enclosing queue. It is
  // an index because emplace_back may move the queues and leave a reference dangling.
  int target = m_groupStack.back();
  Entry entry{command, -1};
  if (command->getType() == RenderCommand::Type::GROUP) {
    m_queues.emplace_back();
    // The first group queued after a render gets queue 1, since queue 0 exists already.
    entry.groupQueue = static_cast<int>(m_queues.size()) - 1;
    static_cast<GroupCommand*>(command)->m_queueId = entry.groupQueue;
  }
  // Entries hold raw command pointers. Retaining the owner keeps it alive until the commands have
  // run or the queues are cleared.
  if (Ref* owner = command->getOwner()) {
    owner->retain();
    m_retainedOwners.push_back(owner);
  }
  m_queues[static_cast<size_t>(target)].entries.push_back(entry);
}

// The command takes the model-view on top of the stack now, not the one at execution. The renderer
// owns it, so the returned pointer is good only until the next render or clearQueues has finished.
CustomCommand* Renderer::addCustomCommand(float globalZOrder, CustomCommand::Func func) {
  auto owned = std::make_unique<CustomCommand>();
  CustomCommand* cmd = owned.get();
  cmd->init(globalZOrder, getMatrix(MatrixStack::MODELVIEW), 0);
  cmd->func = std::move(func);
  m_ownedCommands.push_back(std::move(owned));
  addCommand(cmd);
  return cmd;
}

// Push, clipped content and pop are sorted by global z like other commands. They need z values
// that keep them in this order; equal values do, because the sort is stable.
void Renderer::addScissorPush(float globalZOrder, const Rect& rect, const Mat4& modelView) {
  auto owned = std::make_unique<ScissorCommand>();
  owned->initPush(globalZOrder, rect, modelView);
  addCommand(owned.get());
  m_ownedCommands.push_back(std::move(owned));
}

void Renderer::addScissorPop(float globalZOrder) {
  auto owned = std::make_unique<ScissorCommand>();
  owned->initPop(globalZOrder);
  addCommand(owned.get());
  m_ownedCommands.push_back(std::move(owned));
}

void Renderer::beginGroup(float globalZOrder, std::function<void()> onEnter) {
  auto owned = std::make_unique<GroupCommand>();
  GroupCommand* group = owned.get();
  group->init(globalZOrder);
  group->onEnter = std::move(onEnter);
  m_ownedCommands.push_back(std::move(owned));
  // addCommand must come before pushGroup: it assigns the queue id read on the next line, and it
  // files the group in the parent queue while that is still the top.
  addCommand(group);
  pushGroup(group->getRenderQueueID());
  m_openGroups.push_back(group);
}

void Renderer::endGroup(std::function<void()> onExit) {
  if (m_openGroups.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Renderer: endGroup without beginGroup");
    return;
  }
  // Attaches to the innermost open group. The function runs at execution, after the group's queue
  // has been drawn, not here.
  m_openGroups.back()->onExit = std::move(onExit);
  m_openGroups.pop_back();
  popGroup();
}

void Renderer::pushGroup(int id) {
  if (id <= 0 || id >= static_cast<int>(m_queues.size())) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Renderer: pushGroup of unknown queue %d", id);
    // Repeats the current top so that the matching popGroup stays balanced and commands keep going
    // where they went before. Id 0 is refused too, as the root queue belongs to no group.
    m_groupStack.push_back(m_groupStack.back());
    return;
  }
  m_groupStack.push_back(id);
}

void Renderer::popGroup() {
  if (m_groupStack.size() > 1) m_groupStack.pop_back();
}

void Renderer::visit(Node* node) {
  if (node) node->visit(this, getMatrix(MatrixStack::MODELVIEW), Node::FLAGS_TRANSFORM_DIRTY);
}

void Renderer::releaseOwners() {
  std::vector<Ref*> owners;
  // Swapped out first, since a release may destroy an object whose destructor calls back into the
  // renderer and changes the list.
  owners.swap(m_retainedOwners);
  for (Ref* r : owners) r->release();
}

void Renderer::clearQueues() {
  // The entries go first, because they point at commands that the owners and m_ownedCommands keep
  // alive. Nothing dropped here is drawn.
  m_queues.clear();
  m_queues.resize(1);
  m_groupStack.assign(1, 0);
  m_openGroups.clear();
  releaseOwners();
  m_ownedCommands.clear();
}

// ---- execution -------------------------------------------------------------

void Renderer::render() {
  if (m_rendering) return;  // a flush from inside a command: the running one draws the rest
  // Nothing queued: nothing to draw, and a flush before a read costs nothing.
  if (m_queues.size() == 1 && m_queues[0].entries.empty() && m_retainedOwners.empty() && m_ownedCommands.empty())
    return;
  if (!GLContext::isCurrent()) {
    // Dropping the commands also releases their owners, which would otherwise pile up while there
    // is no context.
    clearQueues();
    return;
  }
  m_rendering = true;
  // Execute from a private copy, so that commands queued while executing
  // wait for the next render.
  std::vector<Queue> queues;
  queues.swap(m_queues);
  m_queues.resize(1);
  std::vector<Ref*> owners;
  owners.swap(m_retainedOwners);
  std::vector<std::unique_ptr<RenderCommand>> ownedCommands;
  ownedCommands.swap(m_ownedCommands);
  // A group still open at a flush loses its queue: what follows goes on top.
  if (m_groupStack.size() > 1) __android_log_print(ANDROID_LOG_WARN, kTag, "Renderer: render inside an open group");
  // Queue ids left on the stack refer to the queues just taken out, so they would be wrong for the
  // new ones.
  m_groupStack.assign(1, 0);
  m_openGroups.clear();
  GLint viewport[4];
  // Scissor rects are mapped through m_viewport, so it is read back from GL in case other code has
  // changed the viewport since.
  glGetIntegerv(GL_VIEWPORT, viewport);
  std::copy(viewport, viewport + 4, m_viewport);
  invalidateStateCache();
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  executeQueue(queues, 0);
  // The last quads are still waiting in the batch. They must be drawn before the owners are
  // released, as the batch uses their texture and program state.
  flushBatch();
  for (Ref* r : owners) r->release();
  m_rendering = false;
}

// Sorting is local to one queue: a child with z 10 inside a group with z 0 still draws before the
// group's sibling with z 5. The reference to the entries stays valid during recursion, because new
// commands go to m_queues and not to this copy.
void Renderer::executeQueue(std::vector<Queue>& queues, int id) {
  auto& entries = queues[static_cast<size_t>(id)].entries;
  const auto byZ = [](const Entry& a, const Entry& b) {
    return a.command->getGlobalZOrder() < b.command->getGlobalZOrder();
  };
  // Most queues arrive in order (one global z for the whole scene).
  if (!std::is_sorted(entries.begin(), entries.end(), byZ)) std::stable_sort(entries.begin(), entries.end(), byZ);
  for (const Entry& entry : entries) {
    RenderCommand* cmd = entry.command;
    switch (cmd->getType()) {
      case RenderCommand::Type::QUAD: executeQuad(*static_cast<QuadCommand*>(cmd)); break;
      case RenderCommand::Type::CUSTOM: {
        // Quads queued earlier must reach GL before the function draws, or they would end up on
        // top of it.
        flushBatch();
        auto* custom = static_cast<CustomCommand*>(cmd);
        if (custom->func) {
          // Lets getExecutingProjection answer with the projection captured by this command while
          // its function runs. It is reset afterwards because the command does not outlive the
          // render.
          m_executingProjection = &custom->getProjection();
          custom->func(custom->getModelView(), custom->getFlags());
          m_executingProjection = nullptr;
          invalidateStateCache();
        }
        break;
      }
      case RenderCommand::Type::GROUP: {
        // onEnter may bind another framebuffer; quads batched so far belong to the current one.
        flushBatch();
        auto* group = static_cast<GroupCommand*>(cmd);
        if (group->onEnter) group->onEnter();
        invalidateStateCache();
        // Uses the id stored in the entry. The test against 0 also keeps a group from recursing
        // into the root queue without end.
        if (entry.groupQueue > 0 && entry.groupQueue < static_cast<int>(queues.size()))
          executeQueue(queues, entry.groupQueue);
        // The group's own quads must be drawn before onExit restores the previous target.
        flushBatch();
        if (group->onExit) group->onExit();
        invalidateStateCache();
        break;
      }
      case RenderCommand::Type::SCISSOR_PUSH:
        // The clip applies at draw time, so quads from before the push must be drawn under the old
        // one.
        flushBatch();
        executeScissorPush(*static_cast<ScissorCommand*>(cmd));
        break;
      case RenderCommand::Type::SCISSOR_POP:
        flushBatch();
        executeScissorPop();
        break;
    }
  }
}

void Renderer::executeQuad(const QuadCommand& cmd) {
  if (!cmd.getQuads() || cmd.getQuadCount() == 0) return;
  GLProgramState* state = cmd.getProgramState() ? cmd.getProgramState() : defaultQuadState();
  if (!state) return;
  // The empty test comes first: after a flush the batch fields still hold the previous batch's
  // values, which must not be compared.
  bool compatible = !m_vertices.empty() && cmd.getTexture() == m_batchTexture &&
                    statesCompatible(state, m_batchState) && cmd.getBlendFunc() == m_batchBlend &&
                    sameMatrix(cmd.getProjection(), m_batchProjection);
  if (!compatible) {
    // Draws with the old batch fields, so it has to run before they are overwritten below.
    flushBatch();
    m_batchTexture = cmd.getTexture();
    m_batchState = state;
    m_batchBlend = cmd.getBlendFunc();
    m_batchProjection = cmd.getProjection();
  }
  const Mat4& mv = cmd.getModelView();
  const bool identity = mv.isIdentity();
  for (size_t q = 0; q < cmd.getQuadCount(); ++q) {
    // A command may span batches: quad 16385 finds the batch full, draws it and starts the next
    // with the same state.
    if (m_vertices.size() + 4 > kMaxBatchVertices) flushBatch();
    // The four corners lie one after another from tl, in the order tl, bl, tr, br that quadIndices
    // assumes. Changing the quad's layout breaks both.
    const V3F_C4B_T2F* corners = &cmd.getQuads()[q].tl;
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    if (identity) continue;
    // Positions are transformed here, on the CPU, so quads with different model-views can share
    // one draw.
    for (auto v = m_vertices.end() - 4; v != m_vertices.end(); ++v) v->vertices = mv.transformPoint(v->vertices);
  }
}

bool Renderer::ensureBuffers() {
  if (m_vertexBuffer) return true;
  const std::vector<uint16_t>& indices = quadIndices();
  GLuint buffers[2] = {0, 0};
  glGenBuffers(2, buffers);
  if (!buffers[0] || !buffers[1]) return false;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // The members are set only once both names exist. After a failure they stay 0, flushBatch draws
  // from client memory, and the next flush tries again.
  m_vertexBuffer = buffers[0];
  m_indexBuffer = buffers[1];
  return true;
}

void Renderer::flushBatch() {
  if (m_vertices.empty()) return;
  GLProgram* program = m_batchState ? m_batchState->getGLProgram() : nullptr;
  if (program) {
    // The model-view is the identity because executeQuad has already applied it to the vertices.
    m_batchState->apply(m_batchProjection, Mat4::IDENTITY);
    m_usedProgram = program->getProgram();
    unsigned texture = m_batchTexture ? m_batchTexture->getName() : 0;
    if (!texture) texture = whiteTexture();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_boundTexture = texture;
    setBlendFunc(m_batchBlend);
    // The vertices go into a buffer object, grown when a batch needs more;
    // other draws of the frame use client memory, so the bindings are undone
    // after the draw. Attribute pointers are offsets into the buffer or
    // addresses in client memory, kept as integers (no arithmetic on null).
    uintptr_t base = 0;
    const bool buffered = ensureBuffers();
    if (buffered) {
      glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
      const size_t bytes = m_vertices.size() * sizeof(V3F_C4B_T2F);
      if (bytes > m_vertexBufferBytes) {
        // Growing at least twofold keeps reallocations rare: with 10000 bytes held, a batch of
        // 12000 gives 20000, and one of 50000 gives 50000.
        m_vertexBufferBytes = std::max(bytes, m_vertexBufferBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexBufferBytes), nullptr, GL_DYNAMIC_DRAW);
      }
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    } else {
      glBindBuffer(GL_ARRAY_BUFFER, 0);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
      base = reinterpret_cast<uintptr_t>(m_vertices.data());
    }
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(V3F_C4B_T2F, vertices)));
    // GL_TRUE maps the colour bytes 0 to 255 onto 0.0 to 1.0 for the shader.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(V3F_C4B_T2F, texCoords)));
    // Each 4 vertices need 6 indices: 100 quads are 400 vertices and 600 indices. The shared
    // pattern starts at vertex 0, so any batch uses a prefix of it.
    const auto indexCount = static_cast<GLsizei>(m_vertices.size() / 4 * 6);
    if (buffered) {
      glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
      glBindBuffer(GL_ARRAY_BUFFER, 0);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
      glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, quadIndices().data());
    }
    ++m_drawCalls;
    m_drawnQuads += m_vertices.size() / 4;
  }
  // Reached without a program too, in which case the quads are dropped undrawn. clear() keeps the
  // capacity for the next batch.
  m_vertices.clear();
}

void Renderer::executeScissorPush(const ScissorCommand& cmd) {
  // The rect's corners through the captured transforms into the viewport.
  const Rect& r = cmd.getRect();
  Mat4 mvp = cmd.getProjection() * cmd.getModelView();
  const Vec2 corners[4] = {
      {r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()}, {r.getMinX(), r.getMaxY()}, {r.getMaxX(), r.getMaxY()}};
  // All four corners are mapped because a rotated rect may have its extremes at any of them; the
  // clip becomes their upright bounding box.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const auto& c : corners) {
    Vec4 clip = mvp.transformVector(Vec4(c.x, c.y, 0, 1));
    float w = clip.w != 0 ? clip.w : 1.0f;
    // Clip space runs from -1 to 1. With a viewport at 0 and 800 wide, 0.5 becomes (0.5 + 1) * 0.5
    // * 800 = 600.
    float px = m_viewport[0] + (clip.x / w + 1) * 0.5f * m_viewport[2];
    float py = m_viewport[1] + (clip.y / w + 1) * 0.5f * m_viewport[3];
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  GLint box[4] = {static_cast<GLint>(std::lround(minX)), static_cast<GLint>(std::lround(minY)), 0, 0};
  // The size comes from rounded edges, so rects that share an edge leave no gap: 10.4 to 20.6
  // gives left 10 and width 21 - 10 = 11.
  box[2] = static_cast<GLint>(std::lround(maxX)) - box[0];
  box[3] = static_cast<GLint>(std::lround(maxY)) - box[1];
  bool wasEnabled = glIsEnabled(GL_SCISSOR_TEST);
  GLint previous[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, previous);
  // Both stacks grow and shrink together; the pop relies on them having the same length.
  m_scissorWasEnabled.push_back(wasEnabled);
  m_scissorStack.emplace_back(static_cast<float>(previous[0]), static_cast<float>(previous[1]),
                              static_cast<float>(previous[2]), static_cast<float>(previous[3]));
  // A nested clip may only narrow the outer one: 50 to 150 inside 0 to 100 leaves 50 to 100.
  // Disjoint boxes would give a negative size, which glScissor rejects, so they are clamped to 0
  // and nothing is drawn.
  if (wasEnabled) {
    GLint left = std::max(box[0], previous[0]);
    GLint bottom = std::max(box[1], previous[1]);
    GLint right = std::min(box[0] + box[2], previous[0] + previous[2]);
    GLint top = std::min(box[1] + box[3], previous[1] + previous[3]);
    box[0] = left;
    box[1] = bottom;
    box[2] = std::max(0, right - left);
    box[3] = std::max(0, top - bottom);
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(box[0], box[1], std::max(0, box[2]), std::max(0, box[3]));
}

void Renderer::executeScissorPop() {
  if (m_scissorStack.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Renderer: scissor pop without push");
    return;
  }
  Rect previous = m_scissorStack.back();
  bool wasEnabled = m_scissorWasEnabled.back();
  m_scissorStack.pop_back();
  m_scissorWasEnabled.pop_back();
  // The box is restored even if the test was off before, so GL ends up with the same scissor state
  // as before the push.
  glScissor(static_cast<GLint>(previous.origin.x), static_cast<GLint>(previous.origin.y),
            static_cast<GLsizei>(previous.size.width), static_cast<GLsizei>(previous.size.height));
  if (!wasEnabled) glDisable(GL_SCISSOR_TEST);
}

// ---- matrix stacks ---------------------------------------------------------

namespace {
std::vector<Mat4>& stackOf(Renderer::MatrixStack s, std::vector<Mat4>& mv, std::vector<Mat4>& p) {
  return s == Renderer::MatrixStack::MODELVIEW ? mv : p;
}
}  // namespace

void Renderer::pushMatrix(MatrixStack s) {
  auto& st = stackOf(s, m_modelViewStack, m_projectionStack);
  // The new top starts as a copy, so later multiplications build on the parent and popMatrix
  // brings it back.
  st.push_back(st.back());
}

void Renderer::popMatrix(MatrixStack s) {
  auto& st = stackOf(s, m_modelViewStack, m_projectionStack);
  if (st.size() > 1) {
    st.pop_back();
  } else {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Renderer: matrix stack underflow");
  }
}

void Renderer::loadMatrix(MatrixStack s, const Mat4& m) { stackOf(s, m_modelViewStack, m_projectionStack).back() = m; }

void Renderer::multiplyMatrix(MatrixStack s, const Mat4& m) {
  auto& top = stackOf(s, m_modelViewStack, m_projectionStack).back();
  // The right-hand factor acts on a point first, as in projection * model-view, so m applies
  // inside the transform already on the stack.
  top = top * m;
}

// The reference points into the stack and may dangle after the next pushMatrix or popMatrix; copy
// the matrix to keep it longer.
const Mat4& Renderer::getMatrix(MatrixStack s) const {
  return s == MatrixStack::MODELVIEW ? m_modelViewStack.back() : m_projectionStack.back();
}

// While commands run, the projection stack may have moved on since they were queued, so a custom
// command's captured matrix takes precedence.
const Mat4& Renderer::getExecutingProjection() const {
  return m_executingProjection ? *m_executingProjection : m_projectionStack.back();
}

// ---- GL state --------------------------------------------------------------

void Renderer::setViewport(int x, int y, int width, int height) {
  m_viewport[0] = x;
  m_viewport[1] = y;
  m_viewport[2] = width;
  m_viewport[3] = height;
  if (GLContext::isCurrent()) glViewport(x, y, width, height);
}

void Renderer::clearColour(const Color4F& c, bool depth, bool stencil) {
  if (!GLContext::isCurrent()) return;
  // Quads batched before the clear must be drawn first, or they would appear on top of the cleared
  // target.
  flushBatch();
  glClearColor(c.r, c.g, c.b, c.a);
  GLbitfield bits = GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0) | (stencil ? GL_STENCIL_BUFFER_BIT : 0);
  // The clear covers the whole target, not just a clip.
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glClear(bits);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

void Renderer::setBlendFunc(const BlendFunc& blend) {
  if (!GLContext::isCurrent()) return;
  // The call is skipped only if the cached value is known to match GL; after invalidateStateCache
  // it is always made.
  if (m_blendKnown && blend == m_blend) return;
  glBlendFunc(blend.src, blend.dst);
  m_blend = blend;
  m_blendKnown = true;
}

void Renderer::setBlendEquation(unsigned mode) {
  if (mode != gl::FUNC_ADD && mode != gl::FUNC_SUBTRACT && mode != gl::FUNC_REVERSE_SUBTRACT) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Renderer: unknown blend equation 0x%x", mode);
    return;
  }
  m_blendEquation = mode;
  if (!GLContext::isCurrent()) return;
  // The equation is not among the things executeQuad compares, so waiting quads have to be drawn
  // under the old one now.
  flushBatch();
  glBlendEquation(mode);
}

bool Renderer::isScissorEnabled() const { return GLContext::isCurrent() && glIsEnabled(GL_SCISSOR_TEST); }

// The box is in framebuffer pixels with the origin at the lower left, not in node coordinates.
Rect Renderer::getScissorRect() const {
  if (!GLContext::isCurrent()) return Rect::ZERO;
  GLint box[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  return Rect(static_cast<float>(box[0]), static_cast<float>(box[1]), static_cast<float>(box[2]),
              static_cast<float>(box[3]));
}

void Renderer::invalidateStateCache() {
  // Makes the next setBlendFunc reach GL even for an unchanged value, since other code may have
  // set its own.
  m_blendKnown = false;
  m_boundTexture = 0;
  m_usedProgram = 0;
}

// flushBatch keeps adding to the draw and quad counts across renders, so call this at the start of
// each span to be measured.
void Renderer::resetCounters() {
  m_drawCalls = 0;
  m_drawnQuads = 0;
  m_drawnVertices = 0;
}

}  // namespace engine
