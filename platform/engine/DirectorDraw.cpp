// The drawing step of a frame. Without a current GL context nothing is
// drawn: logic runs the same with or without one.
//
// The running scene is drawn into the screen framebuffer (the context's, of
// the frame size) with an orthographic projection over the design size, so
// a node at design point (x, y) lands at frame pixel (x, y) × frame / design.
#include "engine/Director.h"
#include "engine/GLContext.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

Mat4 Director::getProjectionMatrix() const {
  Size design = getWinSize();
  return Mat4::orthographic(0, design.width, 0, design.height, -1024, 1024);
}

void Director::drawScene() { drawScene(!m_screenFrameFilter || m_screenFrameFilter()); }

void Director::drawScene(bool wholeScreen) {
  GLContext* context = GLContext::get();
  if (!context || !GLContext::isCurrent() || context->getScreenFramebuffer() == 0) return;
  Renderer* renderer = Renderer::getInstance();
  context->bindScreen();
  if (wholeScreen) {
    renderer->setViewport(0, 0, context->getScreenWidth(), context->getScreenHeight());
    renderer->clearColour(Color4F(0, 0, 0, 1));
  } else {
    // Nobody looks at this frame: everything lands on one pixel.
    renderer->setViewport(0, 0, 1, 1);
  }
  renderer->loadMatrix(Renderer::MatrixStack::PROJECTION, getProjectionMatrix());
  renderer->loadIdentityMatrix(Renderer::MatrixStack::MODELVIEW);
  if (m_runningScene) m_runningScene->visit(renderer, Mat4::IDENTITY, 0);
  renderer->render();
  m_screenFrameWhole = wholeScreen;
}

}  // namespace engine
