// Skeleton helpers on the toy skeleton of tests/fixtures/kxutils: bones
// body, left and right; animations one (1 s), half (0.5 s), quarter
// (0.25 s).
#include <gtest/gtest.h>

#include "KXFixture.h"
#include "LogCapture.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "skeleton/AnimationState.h"

using Strings = std::vector<std::string>;

namespace {

// Each test gets a fresh toy skeleton at z-order 4 in a running scene. The skeleton data sits in a
// cache shared by all tests, so it is emptied afterwards, once the nodes that use it are gone.
class KXSkeleton : public carnival::test::KXFixture {
 protected:
  void SetUp() override {
    KXFixture::SetUp();
    files->setSearchPaths({"tests/fixtures/kxutils/"});
    engine::Scene* scene = startScene();
    toy = VHSkeletonAnimation::createWithFile("toy", 1);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the skeleton
    // without checking for null.
    ASSERT_NE(toy, nullptr);
    toy->setPosition(100, 100);
    scene->addChild(toy, 4);
  }
  void TearDown() override {
    KXFixture::TearDown();  // the nodes go with the scene first
    VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
  }
  std::string playing() const { return toy->getAnimationName(0); }
  VHSkeletonAnimation* toy = nullptr;
};

TEST_F(KXSkeleton, SpritesGoOnAsManyShuffledBonesAsThereAreUpToTheCount) {
  struct Case {
    int count;
    size_t bound;
  } cases[] = {{5, 3}, {2, 2}, {0, 0}, {-1, 0}};
  // The number bound is the smaller of the count and the three bones, and never below 0: 5 gives
  // 3, 2 gives 2, and both 0 and -1 give none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Sprites of the case before are still children of the same skeleton and have to go first.
    toy->removeAllChildren();
    // The list is passed in to be shuffled in place. Afterwards bones[i] names the bone that
    // sprites[i] hangs on, which the position check below depends on.
    Strings bones{"body", "left", "right"};
    std::vector<engine::RefPtr<VHSprite>> sprites =
        KXUtils::bindSpriteToSkeleton(toy, {"dot.png"}, bones, c.count, engine::Vec2(0, 5));
    ASSERT_EQ(sprites.size(), c.bound);
    Strings sorted = bones;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Strings{"body", "left", "right"})) << "the caller's list comes back reordered";
    // The sprites get a couple of frames to take up their bones' positions before those are read.
    step(2);
    for (size_t i = 0; i < sprites.size(); ++i) {
      VHSprite* sprite = sprites[i].get();
      EXPECT_EQ(sprite->getParent(), toy);
      EXPECT_EQ(sprite->getLocalZOrder(), 5) << "one above the skeleton's own z-order";
      // There is one picture for up to three sprites, so it has to be used again for each.
      EXPECT_EQ(sprite->getSpriteFileName(), "dot.png");
      // Bone positions: body (50, 50), left (20, 50), right (80, 50); plus the offset.
      const float x = bones[i] == "body" ? 50.0f : bones[i] == "left" ? 20.0f : 80.0f;
      EXPECT_NEAR(sprite->getPositionX(), x, 0.01) << bones[i];
      EXPECT_NEAR(sprite->getPositionY(), 55, 0.01) << bones[i];
    }
  }
}

TEST_F(KXSkeleton, NoImagesOrNoSkeletonGiveAnEmptyList) {
  platform::log::startCapture();
  Strings bones{"body", "left"};
  EXPECT_TRUE(KXUtils::bindSpriteToSkeleton(toy, {}, bones, 2, engine::Vec2()).empty());
  EXPECT_TRUE(KXUtils::bindSpriteToSkeleton(nullptr, {"dot.png"}, bones, 2, engine::Vec2()).empty());
  // One log line per call: one for the empty picture list and one for the null skeleton.
  EXPECT_EQ(platform::log::countContaining("VHUtils", "bindSpriteToSkeleton"), 2u);
  platform::log::stopCapture();
  EXPECT_EQ(toy->getChildrenCount(), 0u);
}

TEST_F(KXSkeleton, AQueuePlaysBackToBackAndAnswersItsLength) {
  // The total is the sum of the lengths of the animations really queued, with a looping last one
  // counted once: "half" and "one" give 0.5 + 1 = 1.5 s although the track never ends.
  struct Case {
    const char* what;
    bool loopLast;
    std::function<float(VHSkeletonAnimation*, bool)> queue;
    float total;
    // The animation on track 0 at each checked second (0.1, 0.6, 1.2, 1.7,
    // 2.0); a finished last entry stays current, holding its pose.
    Strings timeline;
  } cases[] = {
      {"one name, looping",
       true,
       [](VHSkeletonAnimation* t, bool l) { return KXUtils::playSkeletonAnimationQueue(t, l, 1, "half"); },
       0.5f,
       {"half", "half", "half", "half", "half"}},
      {"two names, the last looping",
       true,
       [](VHSkeletonAnimation* t, bool l) { return KXUtils::playSkeletonAnimationQueue(t, l, 2, "half", "one"); },
       1.5f,
       {"half", "one", "one", "one", "one"}},
      {"three names back to back",
       false,
       [](VHSkeletonAnimation* t, bool l) {
         // "half" runs to 0.5 s, "one" to 1.5 s and "quarter" to 1.75 s. So "one" is current at
         // 0.6 and 1.2, and "quarter" at 1.7 and, finished, at 2.0.
         return KXUtils::playSkeletonAnimationQueue(t, l, 3, "half", "one", "quarter");
       },
       1.75f,
       {"half", "one", "one", "quarter", "quarter"}},
      {"null and unknown names are skipped",
       false,
       [](VHSkeletonAnimation* t, bool l) {
         // The count of 4 includes the null and the unknown name, since it tells how many
         // arguments follow. Left over are "one" to 1.0 s and "quarter" to 1.25 s, with no gap for
         // the skipped ones.
         return KXUtils::playSkeletonAnimationQueue(t, l, 4, nullptr, "nothing", "one", "quarter");
       },
       1.25f,
       {"one", "one", "quarter", "quarter", "quarter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A looping animation of the case before would otherwise still be on the track.
    toy->clearTracks();
    step();
    EXPECT_FLOAT_EQ(c.queue(toy, c.loopLast), c.total);
    Strings seen;
    double at = 0;
    for (double t : {0.1, 0.6, 1.2, 1.7, 2.0}) {
      // The listed times are absolute while advance() takes a span, so only the difference from
      // the last stop is passed.
      advance(t - at);
      at = t;
      seen.push_back(playing());
    }
    EXPECT_EQ(seen, c.timeline);
  }
  EXPECT_EQ(KXUtils::playSkeletonAnimationQueue(toy, false, 0), 0);
  EXPECT_EQ(KXUtils::playSkeletonAnimationQueue(nullptr, false, 1, "one"), 0);
}

}  // namespace
