// The pre-game dialogue with no game library linked: showNpcTalking runs its
// callback at once with one log line, and the speakers' preload only logs.
#include "SceneFlowFixture.h"
#include "app/PBase.h"
#include "app/PDialogueHook.h"

namespace flow {
namespace {

class PlainScene : public PBase {
 public:
  GameNumber getGameNumber() override { return GameNumber::P004; }
};

TEST_F(SceneFlowFixture, WithoutADialogueTheCallbackRunsAtOnce) {
  ASSERT_EQ(PDialogueHook::s_show, nullptr);
  auto* scene = static_cast<PBase*>(PBase::createSceneNode<PlainScene>(nullptr));
  ASSERT_NE(scene, nullptr);
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(scene);
  runScene(holder);
  int calls = 0;
  scene->showNpcTalking([&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "no pre-game dialogue installed"), 1u);
  scene->showNpcTalking({});
  EXPECT_EQ(calls, 1);

  PBase::preloadNPCTalkingSkeletonResource(GameNumber::P004);
  EXPECT_EQ(platform::log::countContaining("VHUtils", "no pre-game dialogue installed"), 3u);

  const PDialogueHook refused(nullptr, nullptr);
  EXPECT_EQ(PDialogueHook::s_show, nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "PDialogueHook: null entry ignored"));
}

}  // namespace
}  // namespace flow
