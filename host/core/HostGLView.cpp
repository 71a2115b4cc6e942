/*
 * Creates the view with a frame at the origin, and asks the engine at each hasGLContext() call
 * whether a context is current, keeping no flag of its own.
 */
#include "host/core/HostGLView.h"

#include "engine/GLContext.h"
#include "engine/InitCreate.h"

namespace carnival::host {

HostGLView* HostGLView::create(const std::string& name, int width, int height) {
  return engine::createInitialised<HostGLView>([&](HostGLView* view) {
    return view->initWithRect(name, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 1.0f);
  });
}

bool HostGLView::hasGLContext() const { return engine::GLContext::isCurrent(); }

}  // namespace carnival::host
