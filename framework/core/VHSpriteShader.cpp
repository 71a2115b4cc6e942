#include "framework/core/VHSpriteShader.h"

#include "android/log.h"
#include "engine/Ref.h"

// The engine's GL programs come with its renderer; until that is part of
// the build the cache keeps its sources and builds nothing.
#if __has_include("engine/GLProgram.h")
#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#define VH_HAVE_GL_PROGRAMS 1
#endif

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

#ifdef VH_HAVE_GL_PROGRAMS
engine::GLProgram* VHSpriteShader::build(Entry& entry) {
  if (!entry.program) {
    // Attribute locations and the standard uniforms are the engine's.
    engine::GLProgram* program =
        engine::GLProgram::createWithByteArrays(engine::GLProgramCache::kPositionTextureColourVertex, entry.fragment);
    if (!program) return nullptr;
    program->retain();
    entry.program = program;
  }
  return static_cast<engine::GLProgram*>(entry.program);
}
#else
engine::GLProgram* VHSpriteShader::build(Entry&) { return nullptr; }
#endif
