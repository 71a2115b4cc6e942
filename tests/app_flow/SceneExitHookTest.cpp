// The scene base's exit hooks with no game library linked: every exit says
// once that nothing is registered, and the scene still leaves cleanly.
#include "SceneFlowFixture.h"
#include "app/PBase.h"
#include "app/PSceneExitHook.h"

namespace flow {
namespace {

class PlainScene : public PBase {
 public:
  GameNumber getGameNumber() override { return GameNumber::P003; }
};

TEST_F(SceneFlowFixture, AnExitWithoutGameHooksLogsOneLine) {
  ASSERT_FALSE(PSceneExitHook::s_hooks && !PSceneExitHook::s_hooks->empty());
  auto* scene = static_cast<PBase*>(PBase::createSceneNode<PlainScene>(nullptr));
  ASSERT_NE(scene, nullptr);
  engine::Scene* holder = engine::Scene::create();
  holder->addChild(scene);
  runScene(holder);
  runScene(engine::Scene::create());
  EXPECT_EQ(platform::log::countContaining("VHUtils", "no scene-exit hook registered"), 1u);
  EXPECT_EQ(PBase::getLastGame(), 3);

  // A null hook is refused and leaves the list as it was.
  const PSceneExitHook refused(nullptr);
  EXPECT_FALSE(PSceneExitHook::isRegistered(nullptr));
  EXPECT_TRUE(platform::log::contains("VHUtils", "PSceneExitHook: null hook ignored"));
}

}  // namespace
}  // namespace flow
