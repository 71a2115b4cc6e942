#pragma once
// An engine with the in-process Java side and the scene flow's statics back
// at their start, a plain first scene on stage, and helpers that read what
// is on stage.
#include <gtest/gtest.h>

#include "FlowScenes.h"
#include "framework/widgets/QBToolbar.h"
#include "app/Loading.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "LogCapture.h"
#include "support/JavaSideFixture.h"

namespace flow {

class SceneFlowFixture : public carnival::test::JavaSideFixture {
 protected:
  void SetUp() override {
    JavaSideFixture::SetUp();
    resetProbe();
    Loading::resetForTests();
    QBToolbar::resetKeyStateForTests();
    VHUtils::resetForTests();
    VHUtils::resetServicesForTests();
    engine::Scene* first = engine::Scene::create();
    first->addChild(engine::Layer::create());
    runScene(first);
  }
  void TearDown() override {
    Loading::resetForTests();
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
  // Runs until the loading layer's work has begun (its fade-in finished) and
  // the 0.1-s delay has run the preload.
  void untilWorkRan() {
    untilFadedIn();
    advance(Loading::kWorkDelaySeconds + 0.02);
  }
};

}  // namespace flow
