#pragma once
// Tests of the game-side utilities: a fresh engine and Java side, the
// utilities' own records cleared, and a running scene to put nodes in.
#include "app/KXUtils.h"
#include "bridge/VHUtils.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "support/JavaSideFixture.h"

namespace carnival::test {

class KXFixture : public JavaSideFixture {
 protected:
  void SetUp() override {
    JavaSideFixture::SetUp();
    VHUtils::start();  // the banner the fade shows again refuses otherwise
  }
  void TearDown() override { JavaSideFixture::TearDown(); }

  // A window of `frame` pixels at the launch's 768-high fixed-height design
  // resolution; wide frames put the 1363-wide play frame in the middle.
  void openWindow(const engine::Size& frame) {
    engine::GLView* view = engine::GLView::createWithRect("Tovra Game", engine::Rect(engine::Vec2::ZERO, frame));
    director()->setOpenGLView(view);
    view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
  }

  engine::Scene* startScene() { return runScene(engine::Scene::create()); }
};

}  // namespace carnival::test
