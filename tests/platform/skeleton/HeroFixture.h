#pragma once
// The small hand-written skeleton under tests/fixtures/skeleton: bones root,
// hip, arm, hand and badge; slots body and hat; skins default, boy and girl;
// animations wave (1 s, events) and jump (2 s, draw order); event step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonJson.h"
#include "support/TestEnvironment.h"

namespace skeleton::test {

inline const char* const kHeroJson = "tests/fixtures/skeleton/hero.json";
inline const char* const kHeroAtlas = "tests/fixtures/skeleton/hero.atlas";

class HeroFixture : public carnival::test::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    std::string error;
    atlas = Atlas::createFromFile(kHeroAtlas, &error);
    ASSERT_TRUE(atlas) << error;
    SkeletonJson reader(atlas.get());
    data = reader.readSkeletonDataFile(kHeroJson);
    ASSERT_TRUE(data) << reader.error();
  }
  void TearDown() override {
    data.reset();  // the data points into the atlas
    atlas.reset();
    TestEnvironment::TearDown();
  }

  std::unique_ptr<Atlas> atlas;
  std::unique_ptr<SkeletonData> data;
};

}  // namespace skeleton::test
