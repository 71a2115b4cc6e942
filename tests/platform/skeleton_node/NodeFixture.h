#pragma once
// Skeleton nodes on stage over the shared data of the hero skeleton
// (support/HeroSkeleton.h).
#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "skeleton/SharedSkeletonData.h"
#include "skeleton/SkeletonNode.h"
#include "support/EngineFixture.h"
#include "support/HeroSkeleton.h"

namespace skeleton::test {

using carnival::test::kHeroAtlas;
using carnival::test::kHeroJson;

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
