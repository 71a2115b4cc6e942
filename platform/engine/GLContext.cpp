/*
 * Sets up one off-screen OpenGL ES 2.0 context through EGL, with a framebuffer that stands in for
 * the screen. ensure comes first: it creates the context once, makes it current on the calling
 * thread and has the screen rebuilt when the size changes. After that, bindScreen directs drawing
 * to the screen framebuffer and readScreen copies its pixels back. The vertex array calls wrap an
 * optional extension and become no-ops, or hand out zeros, where it is lacking.
 */
#include "engine/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <cstring>

#include "android/log.h"

namespace engine {
namespace {
const char* kTag = "engine";
GLContext* g_context = nullptr;
// Keeps a failed creation from being repeated: later calls of ensure return null at once.
bool g_tried = false;

// Matches whole words only. Looking for EGL_EXT_platform in "EGL_EXT_platform_base
// EGL_EXT_platform" rejects the first hit, which goes on with '_', and accepts the second. A null
// list, which EGL gives when it has no client extensions, counts as lacking the name.
bool hasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  }
  return false;
}
}  // namespace

GLContext* GLContext::ensure(int w, int h) {
  if (!g_context && !g_tried) {
    g_tried = true;
    auto* ctx = new GLContext();
    if (ctx->create()) {
      g_context = ctx;
    } else {
      delete ctx;
    }
  }
  if (g_context) {
    // EGL keeps the current context per thread and other code may have changed it, so every call
    // checks, and skips eglMakeCurrent when nothing needs doing.
    if (eglGetCurrentContext() != g_context->m_context) {
      auto surface = static_cast<EGLSurface>(g_context->m_surface);
      eglMakeCurrent(g_context->m_display, surface, surface, g_context->m_context);
    }
    if (w != g_context->m_screenWidth || h != g_context->m_screenHeight) g_context->setScreenSize(w, h);
  }
  return g_context;
}

GLContext* GLContext::get() { return g_context; }
bool GLContext::isAvailable() { return g_context != nullptr; }
bool GLContext::isCurrent() { return g_context && eglGetCurrentContext() == g_context->m_context; }

// The environment variable must be set before EGL is first used to affect the choice of driver;
// the final 0 keeps a value that is already there. Failures after initialisation terminate the
// display again, and m_context and m_surface are stored only once everything has worked.
bool GLContext::create() {
  // The software rasteriser gives the same pixels on every machine.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  EGLDisplay display = EGL_NO_DISPLAY;
  bool surfaceless = false;
  const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (hasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
      display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      surfaceless = display != EGL_NO_DISPLAY;
    }
  }
  EGLint major = 0, minor = 0;
  // The default display is the fallback both when the surfaceless platform is absent and when it
  // won't initialise. surfaceless then goes back to false, so that a pbuffer is created below.
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    surfaceless = false;
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
      __android_log_print(ANDROID_LOG_WARN, kTag, "GLContext: no EGL display (error 0x%x)", eglGetError());
      return false;
    }
  }
  m_display = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "GLContext: EGL has no OpenGL ES");
    eglTerminate(display);
    return false;
  }
  // EGL_SURFACE_TYPE is a mask, and 0 asks for no kind of surface. Leaving the attribute out would
  // not do the same, as its default asks for window surfaces.
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                  surfaceless ? 0 : EGL_PBUFFER_BIT,
                                  EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_ES2_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_ALPHA_SIZE,
                                  8,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig can succeed with a count of 0 when nothing matches, so both are checked.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "GLContext: no RGBA8888 ES 2.0 config");
    eglTerminate(display);
    return false;
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "GLContext: no ES 2.0 context (error 0x%x)", eglGetError());
    eglTerminate(display);
    return false;
  }
  EGLSurface surface = EGL_NO_SURFACE;
  if (!surfaceless) {
    // One pixel is enough: the surface only serves to make the context current, while screen
    // drawing goes to the framebuffer built in setScreenSize.
    const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
  }
  if (!eglMakeCurrent(display, surface, surface, context)) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "GLContext: cannot make the context current (error 0x%x)",
                        eglGetError());
    eglDestroyContext(display, context);
    eglTerminate(display);
    return false;
  }
  m_context = context;
  m_surface = surface;
  __android_log_print(ANDROID_LOG_INFO, kTag, "GLContext: %s on %s", glGetString(GL_VERSION), glGetString(GL_RENDERER));
  return true;
}

void GLContext::destroyScreen() {
  if (m_screenFbo) glDeleteFramebuffers(1, &m_screenFbo);
  if (m_screenColour) glDeleteTextures(1, &m_screenColour);
  if (m_screenDepth) glDeleteRenderbuffers(1, &m_screenDepth);
  m_screenFbo = m_screenColour = m_screenDepth = 0;
}

void GLContext::setScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "GLContext: screen size %dx%d ignored", width, height);
    return;
  }
  // The old objects go before the bindings are read. Deleting a bound framebuffer or texture
  // resets its binding to 0, so the names restored at the end are not ones deleted here. A caller
  // that had the old screen bound must call bindScreen again.
  destroyScreen();
  m_screenWidth = width;
  m_screenHeight = height;
  GLint previousFbo = 0, previousTexture = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
  glGenTextures(1, &m_screenColour);
  glBindTexture(GL_TEXTURE_2D, m_screenColour);
  // ES 2.0 without extensions samples a texture whose sides aren't powers of two only with edge
  // clamping and a filter that needs no mipmaps, which the default minifying filter does.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenRenderbuffers(1, &m_screenDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, m_screenDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
  glGenFramebuffers(1, &m_screenFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_screenFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_screenColour, 0);
  // One packed buffer is attached twice, as ES 2.0 has no combined depth and stencil attachment
  // point.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_screenDepth);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_screenDepth);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "GLContext: screen framebuffer incomplete (0x%x)", status);
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
}

void GLContext::bindScreen() {
  glBindFramebuffer(GL_FRAMEBUFFER, m_screenFbo);
  glViewport(0, 0, m_screenWidth, m_screenHeight);
}

std::vector<uint8_t> GLContext::readPixels(int x, int y, int width, int height) {
  std::vector<uint8_t> out;
  if (!isCurrent() || width <= 0 || height <= 0) return out;
  out.resize(static_cast<size_t>(width) * height * 4);
  // A row 3 pixels wide takes 12 bytes; a pack alignment of 8 set elsewhere would pad it to 16 and
  // overrun the buffer, which is sized for unpadded rows.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

std::vector<uint8_t> GLContext::readScreen() {
  if (!isCurrent() || !m_screenFbo) return {};
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, m_screenFbo);
  std::vector<uint8_t> pixels = readPixels(0, 0, m_screenWidth, m_screenHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return pixels;
}

unsigned GLContext::currentFramebuffer() {
  if (!isCurrent()) return 0;
  GLint fbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
  return static_cast<unsigned>(fbo);
}

namespace {

struct VertexArrayCalls {
  PFNGLGENVERTEXARRAYSOESPROC gen = nullptr;
  PFNGLBINDVERTEXARRAYOESPROC bind = nullptr;
  PFNGLDELETEVERTEXARRAYSOESPROC remove = nullptr;
};

// Looked up once, on the first use with a current context (one context per
// process).
const VertexArrayCalls& vertexArrayCalls() {
  static VertexArrayCalls calls;
  static bool looked = false;
  // The look-up counts as done only once a context is current, so an early call finds no support
  // without fixing that answer for good.
  if (!looked && GLContext::isCurrent()) {
    looked = true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions && std::strstr(extensions, "GL_OES_vertex_array_object")) {
      calls.gen = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(eglGetProcAddress("glGenVertexArraysOES"));
      calls.bind = reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(eglGetProcAddress("glBindVertexArrayOES"));
      calls.remove = reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(eglGetProcAddress("glDeleteVertexArraysOES"));
      // All three or none, so that testing gen alone, as supportsVertexArrays does, is enough.
      if (!calls.gen || !calls.bind || !calls.remove) calls = VertexArrayCalls();
    }
  }
  return calls;
}

}  // namespace

bool GLContext::supportsVertexArrays() { return isCurrent() && vertexArrayCalls().gen != nullptr; }

void GLContext::genVertexArrays(int count, unsigned* arrays) {
  if (supportsVertexArrays()) {
    vertexArrayCalls().gen(count, arrays);
  } else {
    // 0 names the default vertex array, so a caller that gets it has no separate object to keep
    // its attribute state in.
    for (int i = 0; i < count; ++i) arrays[i] = 0;
  }
}

void GLContext::bindVertexArray(unsigned array) {
  if (supportsVertexArrays()) vertexArrayCalls().bind(array);
}

void GLContext::deleteVertexArrays(int count, const unsigned* arrays) {
  if (supportsVertexArrays()) vertexArrayCalls().remove(count, arrays);
}

}  // namespace engine
