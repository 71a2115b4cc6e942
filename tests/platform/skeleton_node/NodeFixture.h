#pragma once
// Skeleton nodes on stage over the hand-written hero skeleton
// (tests/fixtures/skeleton): bones root, hip (0, 100), arm (50 right of the
// hip), hand (40 along the arm); slot body shows a 20 × 30 region centred
// on the hip; animation wave (1 s) keys events at 0.25 and 0.75 s and turns
// the arm to 90° from 0.5 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "skeleton/SharedSkeletonData.h"
#include "skeleton/SkeletonNode.h"
#include "support/EngineFixture.h"

namespace skeleton::test {

inline const char* const kHeroJson = "tests/fixtures/skeleton/hero.json";
inline const char* const kHeroAtlas = "tests/fixtures/skeleton/hero.atlas";

class NodeFixture : public carnival::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    hero = engine::adopt(SharedSkeletonData::load(kHeroJson, kHeroAtlas, 1, &error));
    ASSERT_TRUE(hero) << error;
    scene = runScene(engine::Scene::create());
  }
  void TearDown() override {
    EngineFixture::TearDown();  // nodes go with the director's scene first
    hero.reset();
  }

  // A node over the shared hero data, put under `parent` (the scene when null).
  SkeletonNode* addHero(engine::Node* parent = nullptr) {
    SkeletonNode* node = SkeletonNode::createWithData(hero.get());
    if (node) (parent ? parent : scene)->addChild(node);
    return node;
  }

  engine::RefPtr<SharedSkeletonData> hero;
  engine::Scene* scene = nullptr;
};

}  // namespace skeleton::test
