#pragma once
// The process's one OpenGL ES 2.0 context.
//
// On Linux it is a headless EGL context on Mesa's software rasteriser: no
// display, no GPU. The screen is a framebuffer object of the frame size that
// the director draws into and screen captures read back.
//
// Engine thread only: the context is made current on the thread that creates
// it. Nothing requires a context: without one, textures keep their pixels in
// memory and draws are skipped, so logic tests never create one.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class GLContext {
 public:
  // Makes the context (first call) and makes it current on this thread, with
  // a screen of the given pixel size (a later call resizes the screen).
  // Null when EGL or ES 2.0 is missing (one log line, tried once).
  static GLContext* ensure(int screenWidth, int screenHeight);
  // The context, or null when none was made.
  static GLContext* get();
  // A context exists.
  static bool isAvailable();
  // A context exists and is current on the calling thread.
  static bool isCurrent();

  // ---- the screen ----
  void setScreenSize(int width, int height);
  int getScreenWidth() const { return m_screenWidth; }
  int getScreenHeight() const { return m_screenHeight; }
  // Binds the screen framebuffer and sets the viewport to all of it.
  void bindScreen();
  unsigned getScreenFramebuffer() const { return m_screenFbo; }

  // Reads a rectangle of the bound framebuffer as RGBA8888, rows bottom-up
  // (as GL stores them). Draws queued in the renderer are not flushed here.
  static std::vector<uint8_t> readPixels(int x, int y, int width, int height);
  // The whole screen framebuffer, rows bottom-up; the binding is kept.
  std::vector<uint8_t> readScreen();
  // The framebuffer bound now (0 is EGL's own surface, which the engine
  // never draws to).
  static unsigned currentFramebuffer();

  // ---- vertex array objects (GL_OES_vertex_array_object) ----
  // Whether the current context has them; without, the calls below do
  // nothing and the names stay 0.
  static bool supportsVertexArrays();
  static void genVertexArrays(int count, unsigned* arrays);
  static void bindVertexArray(unsigned array);
  static void deleteVertexArrays(int count, const unsigned* arrays);

 private:
  GLContext() = default;
  bool create();
  void destroyScreen();

  void* m_display = nullptr;
  void* m_context = nullptr;
  void* m_surface = nullptr;
  unsigned m_screenFbo = 0, m_screenColour = 0, m_screenDepth = 0;
  int m_screenWidth = 0, m_screenHeight = 0;
};

}  // namespace engine
