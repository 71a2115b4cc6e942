#pragma once
// A running scene for the canned animations: framework sprites with saved
// properties, plain nodes, and the sound files "Common:001" and
// "Common:003" play (so the audio engine's call log shows them). Times are
// read on the animation's own clock (markActionStart, runActionsTo).
#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "framework/core/VHSprite.h"
#include "support/EngineFixture.h"

namespace carnival::test {

class ActionFixture : public EngineFixture {
 protected:
  // The mixin sprite's saved properties.
  static constexpr float kSavedX = 100, kSavedY = 200, kSavedScale = 2, kSavedRotation = 30;
  static constexpr int kSavedZOrder = 5;
  static constexpr uint8_t kSavedOpacity = 200;

  void SetUp() override;
  void TearDown() override;

  engine::Scene* scene() const { return m_scene; }
  // A framework sprite on stage whose saved properties are the k-values
  // above and which then stands elsewhere (at (0, 0), scale 1, rotation 0,
  // opacity 255, z-order 9), so an animation around its base shows it.
  VHSprite* savedSprite();
  // A plain engine node on stage at `at`.
  engine::Node* plainNode(const engine::Vec2& at);
  // A w x h picture in the scratch folder (a search path), by name.
  std::string picture(int w, int h);

 private:
  engine::Scene* m_scene = nullptr;
};

}  // namespace carnival::test
