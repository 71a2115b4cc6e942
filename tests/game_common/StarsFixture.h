#pragma once
// The star layers on stage: the small item bar layout of
// tests/fixtures/stars (the counter's and the progress bar's nodes over
// pictures made here), the particle files the layers burst, the sounds they
// play, a running scene with a framework layer at (100, 100) to hold them
// (so world and parent points differ), and the log captured.
#include <gtest/gtest.h>

#include <string>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "framework/core/VHLayer.h"
#include "support/GameLayerFixture.h"
#include "support/NodeQueries.h"

namespace carnival::test {

class StarsFixture : public GameLayerFixture {
 protected:
  static constexpr float kHolderX = 100, kHolderY = 100;

  void SetUp() override;

  engine::Scene* scene() const { return m_scene; }
  VHLayer* holder() const { return m_holder; }

  // A window of that frame size with the game's fixed-height design
  // resolution (1363 x 768 design height), and a fresh scene and holder on it.
  void useWindow(float width, float height);

 private:
  void startScene();
  engine::Scene* m_scene = nullptr;
  VHLayer* m_holder = nullptr;
};

}  // namespace carnival::test
