#pragma once
// The host's window: a GL view whose context is the process's headless one,
// so isOpenGLReady() answers as on the device once the context is current.
#include <string>

#include "engine/GLView.h"

namespace carnival::host {

class HostGLView : public engine::GLView {
 public:
  // Autoreleased; the frame is width × height pixels.
  static HostGLView* create(const std::string& name, int width, int height);
  bool hasGLContext() const override;
};

}  // namespace carnival::host
