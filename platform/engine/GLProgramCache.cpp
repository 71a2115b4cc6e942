/*
 * Keeps programs under string names and supplies three standard ones. Every look-up first goes
 * through loadDefaults, which builds the standard programs once a context is current and then does
 * nothing more. The shader texts leave out the uniform declarations because GLProgram puts them in
 * front when compiling.
 */
#include "engine/GLProgramCache.h"

#include "engine/GLContext.h"

namespace engine {

const char* const GLProgramCache::kPositionTextureColourVertex =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_colour;\n"
    "attribute vec2 a_texCoord;\n"
    "varying lowp vec4 v_colour;\n"
    "varying mediump vec2 v_texCoord;\n"
    "void main() {\n"
    "  gl_Position = u_MVPMatrix * a_position;\n"
    "  v_colour = a_colour;\n"
    "  v_texCoord = a_texCoord;\n"
    "}\n";

const char* const GLProgramCache::kPositionTextureColourFragment =
    "varying lowp vec4 v_colour;\n"
    "varying mediump vec2 v_texCoord;\n"
    "void main() {\n"
    "  gl_FragColor = v_colour * texture2D(u_texture, v_texCoord);\n"
    "}\n";

namespace {
// The same vertex stage for vertices already in world space.
std::string noMvpVertex() {
  // The text is derived from the shared vertex source, so the two cannot drift apart. Only the
  // first match is replaced, and the name must occur there: replace() throws when find() gives
  // npos.
  std::string source = GLProgramCache::kPositionTextureColourVertex;
  const std::string from = "u_MVPMatrix";
  source.replace(source.find(from), from.size(), "u_PMatrix");
  return source;
}

const char* kColourVertex =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_colour;\n"
    "varying lowp vec4 v_colour;\n"
    "void main() {\n"
    "  gl_Position = u_MVPMatrix * a_position;\n"
    "  v_colour = a_colour;\n"
    "}\n";

const char* kColourFragment =
    "varying lowp vec4 v_colour;\n"
    "void main() {\n"
    "  gl_FragColor = v_colour;\n"
    "}\n";
}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
  // Lives with the process's context; never destroyed (GL objects die with it).
  static GLProgramCache* cache = new GLProgramCache();
  return cache;
}

void GLProgramCache::loadDefaults() {
  // Returning before the flag is set lets a later look-up try again once a context exists.
  if (m_defaultsLoaded || !GLContext::isCurrent()) return;
  // Set before building, so a standard program that fails to compile is not retried and logged on
  // every look-up.
  m_defaultsLoaded = true;
  struct Standard {
    const char* name;
    std::string vs;
    const char* fs;
  };
  const Standard standards[] = {
      {SHADER_POSITION_TEXTURE_COLOR, kPositionTextureColourVertex, kPositionTextureColourFragment},
      {SHADER_POSITION_TEXTURE_COLOR_NO_MVP, noMvpVertex(), kPositionTextureColourFragment},
      {SHADER_POSITION_COLOR, kColourVertex, kColourFragment},
  };
  for (const auto& s : standards) {
    if (GLProgram* p = GLProgram::createWithByteArrays(s.vs, s.fs)) m_programs[s.name] = p;
  }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) {
  loadDefaults();
  auto it = m_programs.find(name);
  return it == m_programs.end() ? nullptr : it->second.get();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
  if (!program) return;
  m_programs[name] = program;
}

// Once the defaults have loaded, a standard program removed here is not rebuilt; its name then
// finds nothing until one is added.
void GLProgramCache::removeGLProgram(const std::string& name) { m_programs.erase(name); }

}  // namespace engine
