/*
 * Turns a vertex and a fragment source into one linked program and feeds it the standard uniforms.
 * Both creation routes end in initWithByteArrays, which compiles each stage behind a generated
 * header, fixes the attribute slots, links, and only then stores the program name and uniform
 * locations. A failed stage or link releases the GL objects made so far and leaves m_program
 * unassigned. When drawing, use() has to come before setUniformsForBuiltins, because glUniform
 * calls write to whichever program is in use.
 */
#include "engine/GLProgram.h"

#include <GLES2/gl2.h>

#include <vector>

#include "android/log.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/InitCreate.h"

namespace engine {
namespace {
const char* kTag = "engine";

// Matrices in the vertex stage only: the fragment stage's default precision
// would make their declarations disagree.
const char* kVertexHeader =
    "uniform mat4 u_PMatrix;\n"
    "uniform mat4 u_MVMatrix;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "uniform sampler2D u_texture;\n"
    "uniform mediump float u_time;\n";
// ES 2.0 has no default float precision in the fragment stage, so a shader with a plain float
// needs the first line to compile. u_time spells out mediump in both headers because the vertex
// stage defaults to highp, and a uniform shared by both stages must match in precision to link.
const char* kFragmentHeader =
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "uniform mediump float u_time;\n";

// Puts the header after a leading #version line, if any.
std::string withHeader(const std::string& source, bool fragment) {
  std::string header = std::string(fragment ? kFragmentHeader : kVertexHeader) + "#line 1\n";
  // GLSL wants #version ahead of other code, so the header goes in after that line: "#version
  // 100\nvoid main..." becomes the version line, the header, then "void main...".
  size_t start = source.find_first_not_of(" \t\r\n");
  if (start != std::string::npos && source.compare(start, 8, "#version") == 0) {
    size_t eol = source.find('\n', start);
    // The version line is the whole source and has no newline; one is added so that the header
    // does not run on into the directive.
    if (eol == std::string::npos) return source + "\n" + header;
    return source.substr(0, eol + 1) + header + source.substr(eol + 1);
  }
  return header + source;
}

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL counts the terminating null in the length, so 1 also means an empty log.
  if (length <= 1) return "(no log)";
  std::vector<char> log(static_cast<size_t>(length));
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  std::string text(log.data());
  // Newlines become spaces so that the callers' message stays on one log line.
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}
}  // namespace

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
  return createInitialised<GLProgram>(
      [&](GLProgram* p) { return p->initWithByteArrays(vertexSource, fragmentSource); });
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
  auto* files = FileUtils::getInstance();
  std::string vs = files->getStringFromFile(vertexFile);
  std::string fs = files->getStringFromFile(fragmentFile);
  // An empty string counts as missing, so a file that exists but has no content is refused here
  // too.
  if (vs.empty() || fs.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "GLProgram: shader files missing: %s, %s", vertexFile.c_str(),
                        fragmentFile.c_str());
    return nullptr;
  }
  return createWithByteArrays(vs, fs);
}

GLProgram::~GLProgram() {
  // Deleting needs a current context; without one the GL call is skipped.
  if (m_program && GLContext::isCurrent()) glDeleteProgram(m_program);
}

// Answers a shader name that the caller must delete, or 0 after logging the failure.
unsigned GLProgram::compile(unsigned type, const std::string& source) {
  GLuint shader = glCreateShader(type);
  std::string full = withHeader(source, type == GL_FRAGMENT_SHADER);
  const char* text = full.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "GLProgram: %s shader does not compile: %s",
                        type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
    // The log is read before this, since it belongs to the shader object.
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool GLProgram::initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
  if (!GLContext::isCurrent()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "GLProgram: no GL context");
    return false;
  }
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Attribute bindings take effect at link time, so these must stay ahead of glLinkProgram.
  glBindAttribLocation(program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
  glBindAttribLocation(program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
  glBindAttribLocation(program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
  glLinkProgram(program);
  // A shader that is still attached is only marked for deletion and goes away with the program, so
  // this one place covers both the linked and the failed case.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "GLProgram: program does not link: %s",
                        infoLog(program, true).c_str());
    glDeleteProgram(program);
    return false;
  }
  m_program = program;
  // A uniform the shaders never use has location -1, and later sends skip it.
  m_locP = glGetUniformLocation(program, UNIFORM_NAME_P_MATRIX);
  m_locMV = glGetUniformLocation(program, UNIFORM_NAME_MV_MATRIX);
  m_locMVP = glGetUniformLocation(program, UNIFORM_NAME_MVP_MATRIX);
  m_locSampler = glGetUniformLocation(program, UNIFORM_NAME_SAMPLER);
  m_locTime = glGetUniformLocation(program, UNIFORM_NAME_TIME);
  if (m_locSampler >= 0) {
    // The sampler is set once, as uniform values stay with the program. This leaves the new
    // program in use.
    glUseProgram(program);
    glUniform1i(m_locSampler, 0);
  }
  return true;
}

int GLProgram::getUniformLocation(const std::string& name) const {
  if (!m_program) return -1;
  auto it = m_uniformCache.find(name);
  // A result of -1 is cached as well, so an absent name costs one GL query rather than one per
  // frame.
  if (it != m_uniformCache.end()) return it->second;
  int loc = glGetUniformLocation(m_program, name.c_str());
  m_uniformCache.emplace(name, loc);
  return loc;
}

int GLProgram::getAttribLocation(const std::string& name) const {
  if (!m_program) return -1;
  return glGetAttribLocation(m_program, name.c_str());
}

void GLProgram::use() { glUseProgram(m_program); }

void GLProgram::setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView) {
  if (m_locP >= 0) glUniformMatrix4fv(m_locP, 1, GL_FALSE, projection.m);
  if (m_locMV >= 0) glUniformMatrix4fv(m_locMV, 1, GL_FALSE, modelView.m);
  if (m_locMVP >= 0) {
    // The model-view applies to the vertex first, then the projection, so the order of the product
    // matters. It is computed only for programs that read it.
    Mat4 mvp = projection * modelView;
    glUniformMatrix4fv(m_locMVP, 1, GL_FALSE, mvp.m);
  }
  // The division is done in double and narrowed afterwards: 1500 ms is sent as 1.5.
  if (m_locTime >= 0) glUniform1f(m_locTime, static_cast<float>(Clock::monotonicMillis() / 1000.0));
}

}  // namespace engine
