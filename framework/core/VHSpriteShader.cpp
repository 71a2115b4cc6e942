#include "framework/core/VHSpriteShader.h"

#include "android/log.h"
#include "engine/Ref.h"

#include "engine/GLContext.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"

struct VHSpriteShader::Entry {
  std::string fragment;
  engine::Ref* program = nullptr;  // retained, held for the rest of the run
};

std::map<std::string, VHSpriteShader::Entry>* VHSpriteShader::s_glProgramCache = nullptr;

engine::GLProgram* VHSpriteShader::addShader(const char* name, const char* fragmentSource) {
  if (!name || !fragmentSource) {
    __android_log_print(ANDROID_LOG_WARN, "VHUtils", "addShader: a shader needs a name and a source");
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
    if (!engine::GLContext::isCurrent()) return nullptr;  // the source waits
    // Sprites hand over vertices already in world space: the standard
    // vertex shader with the projection alone. Attribute locations and the
    // standard uniforms are the engine's.
    std::string vertex = engine::GLProgramCache::kPositionTextureColourVertex;
    const std::string mvp = "u_MVPMatrix";
    size_t at = vertex.find(mvp);
    if (at != std::string::npos) vertex.replace(at, mvp.size(), "u_PMatrix");
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(vertex, entry.fragment);
    if (!program) return nullptr;
    program->retain();
    entry.program = program;
  }
  return static_cast<engine::GLProgram*>(entry.program);
}
