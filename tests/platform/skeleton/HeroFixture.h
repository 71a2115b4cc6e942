/*
 * Reads one atlas and one skeleton per test through the real file readers and hands both to
 * derived fixtures. The atlas is made first because the JSON reader resolves attachments through
 * it.
 */
#pragma once
// The hero skeleton (support/HeroSkeleton.h) read into atlas and data.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonJson.h"
#include "support/HeroSkeleton.h"
#include "support/TestEnvironment.h"

namespace skeleton::test {

using carnival::test::kHeroAtlas;
using carnival::test::kHeroJson;

class HeroFixture : public carnival::test::TestEnvironment {
 protected:
  void SetUp() override {
    TestEnvironment::SetUp();
    std::string error;
    atlas = Atlas::createFromFile(kHeroAtlas, &error);
    // A failed ASSERT returns from this function only, so a derived SetUp carries on and has to
    // check data before using it.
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
