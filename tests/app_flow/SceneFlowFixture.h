#pragma once
// An engine with the in-process Java side and the scene flow's statics back
// at their start, the bundled resources and the test fixtures on the search
// path, a plain first scene on stage, and helpers that read what is on stage
// and let the real layout preloader finish.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FlowScenes.h"
#include "LogCapture.h"
#include "app/Loading.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/widgets/QBToolbar.h"
#include "support/JavaSideFixture.h"

namespace flow {

class SceneFlowFixture : public carnival::test::JavaSideFixture {
 protected:
  void SetUp() override {
    JavaSideFixture::SetUp();
    resetProbe();
    files->setSearchPaths({"resources/", "tests/fixtures/"});
    engine::Scene* first = engine::Scene::create();
    first->addChild(engine::Layer::create());
    runScene(first);
  }
  void TearDown() override {
    // The preloader outlives the director: nothing may stay queued for the next.
    EXPECT_TRUE(settlePreloads());
    JavaSideFixture::TearDown();
  }

  // The layer of the running scene, once no transition runs.
  engine::Node* stageLayer() const {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return nullptr;
    return scene->getChildren().empty() ? nullptr : scene->getChildren().front();
  }
  FlowScene* shownScene() const { return asFlowScene(stageLayer()); }
  Loading* shownLoading() const { return dynamic_cast<Loading*>(stageLayer()); }

  // Runs until a fade started now has finished: the switch itself takes the
  // next frame, the fade's end is seen one frame after its last step.
  void untilFadedIn() {
    advance(Loading::kFadeSeconds);
    step(2);
  }
  // Runs until the loading layer's work has begun (its fade-in finished),
  // the 0.1-s delay has run the preload and the real preloads have completed.
  void untilWorkRan() {
    untilFadedIn();
    advance(Loading::kWorkDelaySeconds + 0.02);
    EXPECT_TRUE(settlePreloads());
  }
  // Runs frames of no time (the virtual clock stands, so no delay, watchdog
  // or minimum time moves) until the layout preloader counts no task and
  // every layout scene 1 queued has called back; its completion event has
  // then been posted. False when that takes more than a generous real time.
  bool settlePreloads() {
    // Only scene 1 preloads; the preloader's workers start on first use.
    if (probe().loads == 0) return true;
    for (int i = 0; i < 20000; ++i) {
      if (VHLayerJsonPreload::getInstance()->getTaskCount() == 0 &&
          probe().layoutsDone >= static_cast<int>(probe().layouts.size()) * probe().loads)
        return true;
      director()->mainLoop(0);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
  }
};

}  // namespace flow
