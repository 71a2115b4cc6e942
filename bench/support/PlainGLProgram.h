#pragma once
// What the benchmarks' plain GL peers share, straight through GL with no
// engine involved: programs and offscreen targets.
#include <GLES2/gl2.h>

#include <initializer_list>

namespace bench {

// Attributes are bound to the locations 0, 1, ... in the order given. The
// caller deletes the program.
inline GLuint plainProgram(const char* vertexSource, const char* fragmentSource,
                           std::initializer_list<const char*> attributes) {
  auto compile = [](GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
  };
  const GLuint program = glCreateProgram();
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  GLuint location = 0;
  for (const char* name : attributes) glBindAttribLocation(program, location++, name);
  glLinkProgram(program);
  // Freed with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  return program;
}

// A w x h RGBA texture in a framebuffer of its own: bound, cleared to
// transparent black, with the viewport on it. release() binds the
// framebuffer found bound before again and deletes both.
struct PlainTarget {
  GLuint texture = 0, fbo = 0;
  GLint previous = 0;

  void make(int width, int height) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void release() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &texture);
    fbo = texture = 0;
  }
};

}  // namespace bench
