#pragma once
// Plain OpenGL ES 2.0 for the peers of the drawing benchmarks: textured
// quads in target pixels drawn with a given blend function into textures
// with framebuffers of their own. Header-only; one context, engine thread.
#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace bench_support {

// A texture with its framebuffer.
struct GLTarget {
  GLuint texture = 0, fbo = 0;
  int width = 0, height = 0;
};

inline GLuint makeTexture(int w, int h, const std::vector<uint8_t>* pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels ? pixels->data() : nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

// A framebuffer over an existing texture (0: a new empty one of w x h).
inline GLTarget makeTarget(int w, int h, GLuint texture = 0) {
  GLTarget t;
  t.width = w;
  t.height = h;
  t.texture = texture ? texture : makeTexture(w, h, nullptr);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return t;
}

inline void deleteTarget(GLTarget& t, bool withTexture = true) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (withTexture && t.texture) glDeleteTextures(1, &t.texture);
  t = GLTarget();
}

// A program drawing a texture through positions in target pixels. The
// fragment precision may be raised: at "mediump" Mesa's rasteriser samples
// large textures a fraction of a texel off, which shows at sharp edges.
class QuadProgram {
 public:
  explicit QuadProgram(bool highPrecision = false) {
    m_program = glCreateProgram();
    glAttachShader(m_program,
                   compile(GL_VERTEX_SHADER,
                           "attribute vec2 a_pos; attribute vec2 a_uv; uniform vec2 u_half;"
                           "varying vec2 v_uv;"
                           "void main() { gl_Position = vec4(a_pos / u_half - 1.0, 0.0, 1.0); v_uv = a_uv; }"));
    glAttachShader(m_program,
                   compile(GL_FRAGMENT_SHADER,
                           highPrecision ? "precision highp float; uniform sampler2D u_tex; varying vec2 v_uv;"
                                           "void main() { gl_FragColor = texture2D(u_tex, v_uv); }"
                                         : "precision mediump float; uniform sampler2D u_tex; varying vec2 v_uv;"
                                           "void main() { gl_FragColor = texture2D(u_tex, v_uv); }"));
    glBindAttribLocation(m_program, 0, "a_pos");
    glBindAttribLocation(m_program, 1, "a_uv");
    glLinkProgram(m_program);
    m_half = glGetUniformLocation(m_program, "u_half");
  }
  ~QuadProgram() { glDeleteProgram(m_program); }
  QuadProgram(const QuadProgram&) = delete;
  QuadProgram& operator=(const QuadProgram&) = delete;

  // Draws into `target` (cleared first when asked).
  void bind(const GLTarget& target, bool clear) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.width, target.height);
    if (clear) {
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glUseProgram(m_program);
    glUniform2f(m_half, static_cast<float>(target.width) / 2, static_cast<float>(target.height) / 2);
    glEnable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glActiveTexture(GL_TEXTURE0);
  }
  // One w x h quad of the texture centred on (cx, cy) of the bound target.
  void quad(GLuint texture, float cx, float cy, float w, float h, GLenum src, GLenum dst) const {
    const float l = cx - w / 2, r = cx + w / 2, b = cy - h / 2, t = cy + h / 2;
    const float v[] = {l, b, 0, 0, r, b, 1, 0, l, t, 0, 1, r, t, 1, 1};
    glBindTexture(GL_TEXTURE_2D, texture);
    glBlendFunc(src, dst);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, v);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, v + 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }

 private:
  static GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
  }
  GLuint m_program = 0;
  GLint m_half = -1;
};

}  // namespace bench_support
