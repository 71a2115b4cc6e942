#pragma once
// The first scene of every run: it draws nothing, builds the welcome scene
// one frame after it has entered (through the welcome scene's registration)
// and shows it no sooner than 3000 ms after its own initialiser, then tells
// the Java side that the game is up (action 14).
//
// The splash keeps one reference to the built scene until it has shown it;
// it is released with its own scene. Engine thread only.
#include <cstdint>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

class Splash : public engine::Layer {
 public:
  static constexpr int64_t kMinimumShowMs = 3000;
  static constexpr int kActionGameReady = 14;

  // A new scene holding one splash layer.
  static engine::Scene* createScene();
  static Splash* create();

  ~Splash() override;
  bool init() override;
  void onEnterTransitionDidFinish() override;

  void onCreateNextScene(float dt);
  void onGotoNextScene(float dt);

  int64_t getStartTime() const { return m_startTime; }

 private:
  int64_t m_startTime = 0;
  engine::RefPtr<engine::Scene> m_nextScene;
};
