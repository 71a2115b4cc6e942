#pragma once
// The hints on stage: the bundled finger picture and pinch skeleton, a
// running scene with a framework layer to show hints on (at (100, 100), so
// world and parent points differ), the in-process Java side the scene base
// talks to, the sound files of "Common:001" and "Common:003", and the pinch
// record empty.
#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "framework/core/VHLayer.h"
#include "support/JavaSideFixture.h"

namespace carnival::test {

class TipFixture : public JavaSideFixture {
 protected:
  static constexpr float kParentX = 100, kParentY = 100;

  void SetUp() override;
  void TearDown() override;

  engine::Scene* scene() const { return m_scene; }
  VHLayer* parent() const { return m_parent; }

 private:
  engine::Scene* m_scene = nullptr;
  VHLayer* m_parent = nullptr;
};

}  // namespace carnival::test
