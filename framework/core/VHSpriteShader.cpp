#include "framework/core/VHSpriteShader.h"

#include "bridge/VHLog.h"
#include "engine/GLContext.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace {
constexpr const char* kMaskUniform = "u_mask";
}  // namespace

// ---- the program cache ----

struct VHSpriteShader::Entry {
  std::string fragment;
  engine::Ref* program = nullptr;  // retained, held for the rest of the run
  bool failed = false;             // did not compile or link: not tried again
};

std::map<std::string, VHSpriteShader::Entry>* VHSpriteShader::s_glProgramCache = nullptr;

engine::GLProgram* VHSpriteShader::addShader(const char* name, const char* fragmentSource) {
  if (!name || !fragmentSource) {
    vhlog::warn("addShader: a shader needs a name and a source");
    return nullptr;
  }
  if (!s_glProgramCache) s_glProgramCache = new std::map<std::string, Entry>();
  auto found = s_glProgramCache->find(name);
  if (found == s_glProgramCache->end()) found = s_glProgramCache->emplace(name, Entry{fragmentSource}).first;
  return build(found->second);
}

engine::GLProgram* VHSpriteShader::getShader(const char* name) {
  if (!s_glProgramCache || !name) return nullptr;
  auto found = s_glProgramCache->find(name);
  return found == s_glProgramCache->end() ? nullptr : build(found->second);
}

bool VHSpriteShader::hasShader(const char* name) { return getShaderSource(name) != nullptr; }

const char* VHSpriteShader::getShaderSource(const char* name) {
  if (!s_glProgramCache || !name) return nullptr;
  auto found = s_glProgramCache->find(name);
  return found == s_glProgramCache->end() ? nullptr : found->second.fragment.c_str();
}

engine::GLProgram* VHSpriteShader::build(Entry& entry) {
  if (!entry.program) {
    if (entry.failed || !engine::GLContext::isCurrent()) return nullptr;  // the source waits
    // Sprites hand over vertices already in world space: the standard
    // vertex shader with the projection alone. Attribute locations and the
    // standard uniforms are the engine's.
    std::string vertex = engine::GLProgramCache::kPositionTextureColourVertex;
    const std::string mvp = "u_MVPMatrix";
    size_t at = vertex.find(mvp);
    if (at != std::string::npos) vertex.replace(at, mvp.size(), "u_PMatrix");
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(vertex, entry.fragment);
    if (!program) {
      // The engine has logged why; the same source would fail again.
      entry.failed = true;
      return nullptr;
    }
    program->retain();
    entry.program = program;
  }
  return static_cast<engine::GLProgram*>(entry.program);
}

// ---- the sprite ----

VHSpriteShader::VHSpriteShader() {
  m_drawCommand.func = [this](const engine::Mat4& transform, uint32_t flags) { onDraw(transform, flags); };
}

VHSpriteShader::~VHSpriteShader() = default;

bool VHSpriteShader::initWithTexture(engine::Texture2D* texture) {
  // The engine's whole-texture rect, through the three-argument form.
  return VHSpriteBlendEquation::initWithTexture(texture);
}

bool VHSpriteShader::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
  return initWithTexture(texture, rect, false);
}

bool VHSpriteShader::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
  if (!VHSpriteBlendEquation::initWithTexture(texture, rect, rotated)) return false;
  return attachShader();
}

bool VHSpriteShader::attachShader() {
  if (!engine::GLContext::isCurrent()) return true;  // waits for the first draw
  engine::GLProgram* program = addShader(getShaderName(), getShaderFrag());
  if (!program) {
    // Logged once per sprite; the program's own failure once per shader.
    if (!m_shaderFailed) vhlog::error("VHSpriteShader: shader '%s' cannot be built", getShaderName());
    m_shaderFailed = true;
    return false;
  }
  bool fresh = program != m_shaderProgram;
  m_shaderProgram = program;
  m_maskLocation = program->getUniformLocation(kMaskUniform);
  // A grey sprite stays grey; the shader returns when grey goes off.
  if (!isGrayEnabled()) setGLProgram(program);
  if (fresh) onInitShaderEnded();
  return true;
}

void VHSpriteShader::applyGrayProgram(bool grey) {
  if (grey || !m_shaderProgram) {
    VHSpriteBlendEquation::applyGrayProgram(grey);
    return;
  }
  setGLProgram(m_shaderProgram);
}

void VHSpriteShader::setMaskTexture(engine::Texture2D* texture) { m_maskTexture = texture; }

engine::Vec2 VHSpriteShader::texturePixels() const {
  engine::Texture2D* texture = getTexture();
  if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return engine::Vec2(1, 1);
  return engine::Vec2(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
}

void VHSpriteShader::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
  if (!renderer) return;
  if (!m_shaderProgram && (m_shaderFailed || !attachShader())) {
    // Failed once (logged): the sprite draws plainly rather than not at all.
    VHSpriteBlendEquation::draw(renderer, transform, flags);
    return;
  }
  bool shaderOn = m_shaderProgram && getGLProgram() == m_shaderProgram;
  if (shaderOn && m_maskLocation >= 0 && !m_maskTexture) {
    // A mask blend without its mask: the picture as it is.
    if (!m_plainState)
      m_plainState = engine::GLProgramState::getOrCreateWithGLProgramName(
          engine::GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    engine::RefPtr<engine::GLProgramState> own(getGLProgramState());
    setGLProgramState(m_plainState.get());
    VHSpriteBlendEquation::draw(renderer, transform, flags);
    setGLProgramState(own.get());
    return;
  }
  m_drawCommand.init(getGlobalZOrder(), transform, flags);
  m_drawCommand.setOwner(this);
  renderer->addCommand(&m_drawCommand);
  VHSpriteBlendEquation::draw(renderer, transform, flags);
}

void VHSpriteShader::onDraw(const engine::Mat4& transform, uint32_t flags) {
  (void)flags;
  engine::GLProgramState* state = getGLProgramState();
  if (!state) return;
  if (m_maskTexture && m_maskLocation >= 0 && state->getGLProgram() == m_shaderProgram)
    state->setUniformTexture(kMaskUniform, m_maskTexture.get());
  onDrawBindParameters(state);
  state->apply(engine::Renderer::getInstance()->getExecutingProjection(), transform);
}
