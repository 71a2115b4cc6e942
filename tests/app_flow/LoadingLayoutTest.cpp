// What the loading scene shows: the bundled loading layout built by the
// layout reader, its "aniLoading" section playing in a loop, three different
// pets in the layout's pet places, all under a layer that keeps every touch
// from what lies below.
#include <set>

#include "SceneFlowFixture.h"
#include "engine/Director.h"
#include "framework/core/VHActionTimeline.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "support/Input.h"

namespace flow {
namespace {

class LoadingLayout : public SceneFlowFixture {
 protected:
  void TearDown() override {
    SceneFlowFixture::TearDown();
    VHSkeletonDataCache::getInstance()->removeAllSkeletonData();
  }
  // A loading layer alone on stage, as the switch shows it, held there: its
  // work (queued on the layer when it arrived) is dropped, so it never goes
  // on to the next scene while the test looks at it.
  Loading* showLoading() {
    Loading* loading = Loading::create(GameNumber::P014, nullptr, Loading::kPhaseLoad);
    if (!loading) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(loading);
    runScene(scene);
    loading->stopAllActions();
    return loading;
  }
};

TEST_F(LoadingLayout, TheBundledLayoutPlaysItsLoadingSectionInALoop) {
  Loading* loading = showLoading();
  ASSERT_NE(loading, nullptr);
  VHLayerJson* layout = loading->getLoadingLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getJsonFileName(), Loading::kLayoutFile);
  EXPECT_EQ(layout->getParent(), loading);
  EXPECT_EQ(layout->getAnchorPoint(), engine::Vec2(0.5f, 0));
  EXPECT_EQ(layout->getPosition(), engine::Vec2(1363 / 2.0f, 0));

  // The first play is the section, looping from its first frame.
  auto* section = dynamic_cast<VHActionTimeline*>(layout->getActionByTag(VHActionTimeline::kLayoutTimelineTag));
  ASSERT_NE(section, nullptr);
  const engine::timeline::AnimationInfo info = section->getAnimationInfo(Loading::kLayoutAnimation);
  ASSERT_EQ(info.name, Loading::kLayoutAnimation);
  EXPECT_EQ(section->getStartFrame(), info.startIndex);
  EXPECT_EQ(section->getEndFrame(), info.endIndex);
  EXPECT_TRUE(section->isLoop());
  EXPECT_TRUE(section->isPlaying());

  // The title bobs 620 -> 640 -> 620 over the section's 60 frames, and again.
  engine::Node* title = layout->getSubNode("title");
  ASSERT_NE(title, nullptr);
  struct Seen {
    int frames;
    float y;
  };
  const Seen seen[] = {{15, 630}, {15, 640}, {30, 620}, {15, 630}};
  for (const Seen& s : seen) {
    step(s.frames);
    EXPECT_NEAR(title->getPositionY(), s.y, 1.0f) << "after " << s.frames << " more frames";
  }
}

TEST_F(LoadingLayout, ThreeDifferentPetsIdleInThePetPlaces) {
  const engine::Vec2 places[] = {{431.5f, 200}, {681.5f, 200}, {931.5f, 200}};
  for (unsigned seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    Loading* loading = showLoading();
    ASSERT_NE(loading, nullptr);
    VHLayerJson* layout = loading->getLoadingLayout();
    ASSERT_NE(layout, nullptr);
    std::set<const VHSkeletonData*> records;
    for (int i = 0; i < 3; ++i) {
      char place[16];
      char file[64];
      std::snprintf(place, sizeof place, Loading::kPetPlace, i + 1);
      std::snprintf(file, sizeof file, "game/skeleton/p008/pet/pet%02d.json", loading->getPets()[i]);
      auto* pet = dynamic_cast<VHSkeletonAnimation*>(layout->getSubNode(place));
      ASSERT_NE(pet, nullptr) << place;
      EXPECT_EQ(pet->getName(), place);
      ASSERT_NE(pet->getParent(), nullptr);
      EXPECT_EQ(pet->getParent(), layout);
      EXPECT_EQ(pet->getPosition(), places[i]) << place;
      EXPECT_EQ(pet->getSkeletonDataRecord(), VHSkeletonDataCache::getInstance()->getSkeletonData(file)) << file;
      EXPECT_EQ(pet->getPlayingAnimationName(0), Loading::kPetAnimation);
      records.insert(pet->getSkeletonDataRecord());
    }
    EXPECT_EQ(records.size(), 3u);
    step(30);
    for (int i = 0; i < 3; ++i) {
      char place[16];
      std::snprintf(place, sizeof place, Loading::kPetPlace, i + 1);
      auto* pet = dynamic_cast<VHSkeletonAnimation*>(layout->getSubNode(place));
      EXPECT_EQ(pet->getPlayingAnimationName(0), Loading::kPetAnimation) << "still idling: " << place;
    }
  }
}

// Taps anywhere on the window reach nothing below the loading layer.
TEST_F(LoadingLayout, TouchesStopAtTheLoadingLayer) {
  int below = 0;
  VHLayer* under = VHLayer::create();
  under->setClickAble(true);
  under->setOnClick([&below](engine::Node*, VHTouchEvent*) { ++below; });
  Loading* loading = Loading::create(GameNumber::P014, nullptr, Loading::kPhaseLoad);
  ASSERT_NE(loading, nullptr);
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(under, 0);
  scene->addChild(loading, 1);
  runScene(scene);
  loading->stopAllActions();

  for (const engine::Vec2& at : {engine::Vec2(5, 5), engine::Vec2(681, 200), engine::Vec2(1358, 763)}) {
    carnival::test::tap(at);
    step();
  }
  EXPECT_EQ(below, 0);
  // Without the loading layer the same tap is a click below.
  loading->removeFromParent();
  carnival::test::tap(engine::Vec2(681, 200));
  step();
  EXPECT_EQ(below, 1);
}

}  // namespace
}  // namespace flow
