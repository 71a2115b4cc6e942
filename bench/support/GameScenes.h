#pragma once
// The set-up the game scenes' benchmarks share: quiet logs, an off-screen GL
// context, a fresh in-process Java side, the bundled resources with a
// writable folder of the benchmark's own, a fresh director with the play
// frame's view, and one frame's logic and visit. Header-only; engine thread.
#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLContext.h"
#include "engine/GLView.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "java/FakeJavaSide.h"
#include "java/JniHelper.h"

namespace bench_support {

// False when no GL context can be made. `folder` names the writable folder
// under the temporary directory.
inline bool setUpGameScenes(const char* folder) {
  platform::log::setStderrThreshold(ANDROID_LOG_FATAL);
  if (!engine::GLContext::ensure(1363, 768)) return false;
  java::JniHelper::setJavaVM(nullptr);
  java::FakeJavaSide::instance().reset();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths({std::string(CARNIVAL_SOURCE_DIR) + "/resources/"});
  const std::string writable = (std::filesystem::temp_directory_path() / folder).string() + "/";
  std::filesystem::create_directories(writable);
  files->setWritablePath(writable);
  return true;
}

inline void freshDirector() {
  engine::Director::resetInstance();
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 1363, 768));
  director->setOpenGLView(view);
  view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
}

// Logic and visit of one frame of `seconds`; the queued drawing is dropped.
inline void logicAndVisit(engine::Scene* scene, float seconds) {
  engine::Director* director = engine::Director::getInstance();
  director->getScheduler()->update(seconds);
  director->getActionManager()->update(seconds);
  engine::Renderer* renderer = engine::Renderer::getInstance();
  scene->visit(renderer, engine::Mat4::IDENTITY, 0);
  renderer->clearQueues();
  engine::AutoreleasePool::current().clear();
}

}  // namespace bench_support
