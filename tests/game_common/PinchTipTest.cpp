// The pinch hint: once per game number, again after a scene of the scene base
// has exited (through the scene-exit hook this library registers at
// start-up), the character's longer animation, and a missing skeleton.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "TipFixture.h"
#include "app/PBase.h"
#include "app/PSceneExitHook.h"
#include "engine/Ref.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "game/common/KXTipHelper.h"
#include "game/common/Model.h"

namespace carnival::test {
namespace {

using engine::Vec2;

class SpaScene : public PBase {
 public:
  GameNumber getGameNumber() override { return GameNumber::P003; }
};

// A second hook of this binary, registered twice: it runs once per exit.
int s_exits = 0;
void countExit() { ++s_exits; }
const PSceneExitHook s_countExits(&countExit);
const PSceneExitHook s_countExitsAgain(&countExit);

// Nothing in this binary names the file that registers the hook: it arrived
// because the library is linked whole.
TEST_F(TipFixture, TheLibraryRegistersThePinchResetAtStartUp) {
  EXPECT_TRUE(PSceneExitHook::isRegistered(&KXTipHelper::clearFingerPinchTipsState));
}

TEST_F(TipFixture, ThePinchHintShowsOncePerGameUntilASceneExits) {
  auto* spa = static_cast<PBase*>(PBase::createSceneNode<SpaScene>(nullptr));
  ASSERT_NE(spa, nullptr);
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(spa);
  runScene(holder);

  VHSkeletonAnimation* pinch = KXTipHelper::playFingerPinchTip(GameNumber::P003, spa, Vec2(300, 200), 0);
  ASSERT_NE(pinch, nullptr);
  EXPECT_EQ(pinch->getName(), "finger_pinch_tip");
  EXPECT_EQ(pinch->getParent(), spa);
  EXPECT_EQ(pinch->getLocalZOrder(), 100);
  EXPECT_EQ(KXTipHelper::playFingerPinchTip(GameNumber::P003, spa, Vec2(0, 0), 0), nullptr);
  EXPECT_EQ(pinch->getPosition(), Vec2(300, 200));
  // Another game's hint is its own.
  EXPECT_EQ(KXTipHelper::playFingerPinchTip(GameNumber::P005, spa, Vec2(10, 10), 0), pinch);

  const int exits = s_exits;
  runScene(engine::Scene::create());  // the spa scene exits
  EXPECT_TRUE(KXTipHelper::s_pinchTipShown.empty());
  EXPECT_EQ(s_exits, exits + 1);
  VHLayer* next = VHLayer::create();
  director()->getRunningScene()->addChild(next);
  EXPECT_NE(KXTipHelper::playFingerPinchTip(GameNumber::P003, next, Vec2(0, 0), 0), nullptr);
}

TEST_F(TipFixture, ThePinchHintLoopsLongerOnACharacter) {
  struct Case {
    bool onModel;
    const char* animation;
    double loops;  // seconds of animation: count times its duration
  } cases[] = {{false, "aniTips", 4 * 1.0}, {true, "aniTips2", 6 * 1.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animation);
    KXTipHelper::clearFingerPinchTipsState();
    engine::Node* host = c.onModel ? static_cast<engine::Node*>(engine::createObject<Model>()) : VHLayer::create();
    scene()->addChild(host);
    VHSkeletonAnimation* pinch = KXTipHelper::playFingerPinchTip(GameNumber::P001, host, Vec2(50, 60), 0);
    ASSERT_NE(pinch, nullptr);
    markActionStart();
    EXPECT_EQ(pinch->getOpacity(), 0);
    runActionsTo(0.15);
    EXPECT_EQ(pinch->getOpacity(), 255);
    EXPECT_EQ(pinch->getPlayingAnimationName(0), c.animation);
    EXPECT_TRUE(pinch->isAnimationLoop(0));
    runActionsTo(0.15 + c.loops);
    EXPECT_EQ(pinch->getOpacity(), 255);
    runActionsTo(0.3 + c.loops);
    EXPECT_EQ(pinch->getOpacity(), 0);
    EXPECT_EQ(pinch->getParent(), host);  // stays, transparent
  }
}

TEST_F(TipFixture, WithoutThePinchSkeletonNothingIsAdded) {
  files->setSearchPaths({scratch()});
  EXPECT_EQ(KXTipHelper::playFingerPinchTip(GameNumber::P001, parent(), Vec2(0, 0), 0), nullptr);
  EXPECT_EQ(parent()->getChildrenCount(), 0u);
  EXPECT_TRUE(platform::log::contains("VHUtils", "playFingerPinchTip: cannot load the pinch skeleton"));
}

TEST_F(TipFixture, APinchSkeletonWithoutTheAnimationAddsNothing) {
  // The bundled atlas and page under a skeleton without animations.
  const std::string folder = "game/skeleton/common/finger/";
  putFile(folder + "finger.json", R"({"skeleton": {"spine": "3.6.53"}, "bones": [{"name": "root"}]})");
  putFile(folder + "finger.atlas", slurp("resources/" + folder + "finger.atlas"));
  putFile(folder + "finger.png", slurp("resources/" + folder + "finger.png"));
  files->setSearchPaths({scratch()});
  EXPECT_EQ(KXTipHelper::playFingerPinchTip(GameNumber::P001, parent(), Vec2(0, 0), 0), nullptr);
  EXPECT_EQ(parent()->getChildrenCount(), 0u);
  EXPECT_TRUE(platform::log::contains("VHUtils", "playFingerPinchTip: the pinch skeleton lacks aniTips"));
}

}  // namespace
}  // namespace carnival::test
