#pragma once
// Scenes in tests: the scene layer on stage, a registered scene built into
// a scene of its own as the loading scene builds it, and how often a sound
// file was started.
//
// Header-only, like GameLayerFixture, so the support library needs none of
// the app: binaries that include it link app.
#include <string>

#include "app/GameNumber.h"
#include "app/PLoader.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

namespace carnival::test {

// The first node of the running scene, once no transition runs; else null.
inline engine::Node* stageLayer() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
  return scene->getChildren().front();
}

// A new scene holding the registered scene of `game` (autoreleased); null
// when the number is not registered or its initialiser failed.
inline engine::Scene* registeredScene(GameNumber game) {
  const PLoader* loader = PLoader::getLoader(game);
  engine::Node* node = loader ? loader->getCreateSceneSelector()(nullptr) : nullptr;
  if (!node) return nullptr;
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(node);
  return holder;
}

// Starts of a sound file (by the end of its path, "Common_004.mp3") since
// the audio call log was last cleared.
inline int soundPlays(const std::string& file) {
  int n = 0;
  for (const engine::AudioEngine::Call& call : engine::AudioEngine::callLog())
    if (call.op == "play" && call.path.size() >= file.size() &&
        call.path.compare(call.path.size() - file.size(), file.size(), file) == 0)
      ++n;
  return n;
}

}  // namespace carnival::test
