#pragma once
// Framework skeleton nodes on a running scene, made through the skeleton
// data cache from the hand-written hero skeleton (tests/fixtures/skeleton):
// bones root, hip (0, 100), arm (50 right of the hip), hand (40 along the
// arm); slot body shows a 24 × 32 region on the hip, slot hat a 16 × 8
// region on the arm; animation wave (1 s) keys "step" events at 0.25 s
// (int 1, the definition's string "left") and 0.75 s (int 2, "right"),
// turns the arm to 90° from 0.5 s and fades the hat from alpha 1 to 0;
// animation jump (2 s) moves the hip.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "support/EngineFixture.h"

namespace carnival::test {

inline const char* const kHeroBase = "tests/fixtures/skeleton/hero";

class SkeletonFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_scene = runScene(engine::Scene::create());
  }
  void TearDown() override {
    EngineFixture::TearDown();  // the nodes go with the scene first
    VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
  }

  engine::Scene* scene() const { return m_scene; }

  // A hero node under `parent` (the scene when null).
  VHSkeletonAnimation* addHero(engine::Node* parent = nullptr) {
    VHSkeletonAnimation* node = VHSkeletonAnimation::createWithFile(kHeroBase, 1);
    EXPECT_NE(node, nullptr);
    if (node) (parent ? parent : m_scene)->addChild(node);
    return node;
  }

 private:
  engine::Scene* m_scene = nullptr;
};

}  // namespace carnival::test
