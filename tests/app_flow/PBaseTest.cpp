// The scene base: the frame and its button slots, the back key of each kind
// of scene (pressed through the dispatcher), the music by game number and
// the record of the last game.
#include "SceneFlowFixture.h"
#include "app/PBase.h"
#include "engine/GLView.h"
#include "support/Input.h"

namespace flow {
namespace {

template <GameNumber N>
class BaseScene : public PBase {
 public:
  GameNumber getGameNumber() override { return N; }
};

class StarFromCooking : public PBase {
 public:
  GameNumber getGameNumber() override { return GameNumber::P025; }
  GameNumber getStarGameNumber() override { return GameNumber::P009; }
};

class FailingScene : public PBase {
 public:
  bool init() override { return false; }
};

class Base : public SceneFlowFixture {
 protected:
  template <class Scene>
  Scene* show() {
    auto* scene = static_cast<Scene*>(PBase::createSceneNode<Scene>(nullptr));
    engine::Scene* holder = engine::Scene::create();
    holder->addChild(scene);
    runScene(holder);
    return scene;
  }
  void useWindow(float width, float height) {
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
    director()->setOpenGLView(view);
  }
};

TEST_F(Base, ButtonSlotsOnTheFrame) {
  struct Case {
    float windowWidth;
    bool left;
    int slot;
    engine::Vec2 expected;
  };
  const Case cases[] = {
      {1363, true, 1, {65, 703}},     {1363, true, 2, {65, 703}},     {1363, false, 1, {1298, 703}},
      {1363, false, 2, {1168, 703}},  {1600, true, 1, {183.5f, 703}}, {1600, false, 1, {1416.5f, 703}},
      {1600, false, 2, {1286.5f, 703}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << " " << c.left << " " << c.slot);
    useWindow(c.windowWidth, 768);
    auto* scene = static_cast<PBase*>(PBase::createSceneNode<BaseScene<GameNumber::P003>>(nullptr));
    ASSERT_NE(scene, nullptr);
    const engine::Vec2 at = scene->getButtonPosition(c.left, c.slot);
    EXPECT_FLOAT_EQ(at.x, c.expected.x);
    EXPECT_FLOAT_EQ(at.y, c.expected.y);
  }
}

TEST_F(Base, AWideWindowCentresTheFrameBetweenWhiteBars) {
  useWindow(1600, 768);
  auto* scene = static_cast<PBase*>(PBase::createSceneNode<BaseScene<GameNumber::P003>>(nullptr));
  ASSERT_NE(scene, nullptr);
  EXPECT_FLOAT_EQ(scene->frameOrigin.x, 118.5f);
  EXPECT_EQ(scene->frameRect, engine::Rect(118.5f, 0, 1363, 768));
  int bars = 0;
  for (engine::Node* child : scene->getChildren()) bars += child->getLocalZOrder() == 999999;
  EXPECT_EQ(bars, 2);
  EXPECT_EQ(scene->uiLayer->getLocalZOrder(), 1000);
  EXPECT_EQ(scene->uiLayer2->getLocalZOrder(), 1000);
}

TEST_F(Base, TheFactoryKeepsTheUserPointerAndRefusesAFailedScene) {
  int marker = 0;
  auto* scene = static_cast<PBase*>(PBase::createSceneNode<BaseScene<GameNumber::P003>>(&marker));
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->sceneUserData, &marker);
  EXPECT_EQ(PBase::createSceneNode<FailingScene>(nullptr), nullptr);
  EXPECT_TRUE(platform::log::contains("VHUtils", "scene 14: the initialiser failed"));
}

// The back key leaves a mini-game for the hub and the hub for the welcome
// scene; the welcome scene's asks the Java side to exit.
TEST_F(Base, TheBackKeyOfEachKindOfScene) {
  struct Case {
    int scene;
    GameNumber opens;  // P001 for "no switch"
  };
  const Case cases[] = {{3, GameNumber::P014}, {14, GameNumber::P013}, {13, GameNumber::P001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Loading::resetForTests();
    QBToolbar::resetKeyStateForTests();
    javaSide().clearCalls();
    PBase* scene = c.scene == 3    ? static_cast<PBase*>(show<BaseScene<GameNumber::P003>>())
                   : c.scene == 14 ? static_cast<PBase*>(show<BaseScene<GameNumber::P014>>())
                                   : static_cast<PBase*>(show<BaseScene<GameNumber::P013>>());
    carnival::test::pressBack();
    if (c.opens == GameNumber::P001) {
      EXPECT_FALSE(Loading::s_isLoading);
      EXPECT_TRUE(scene->isEnabled());
      ASSERT_EQ(javaSide().callsWithCode(16).size(), 1u);
      EXPECT_EQ(javaSide().callsWithCode(16)[0].text, "");
      continue;
    }
    EXPECT_TRUE(Loading::s_isLoading);
    EXPECT_FALSE(scene->isEnabled());
    // A second press while the switch runs does nothing.
    carnival::test::pressBack();
    advance(Loading::kFadeSeconds + 0.1 + 0.5 + Loading::kFadeSeconds + 0.1);
    ASSERT_NE(shownScene(), nullptr);
    EXPECT_EQ(shownScene()->game, c.opens);
  }
}

TEST_F(Base, MusicByGameNumber) {
  const std::pair<int, const char*> music[] = {
      {1, "BGM:001"}, {3, "BGM:001"},  {5, "BGM:002"},  {24, "BGM:002"}, {4, "BGM:004"},  {21, "BGM:004"},
      {13, "BGM:005"}, {14, "BGM:005"}, {7, "BGM:003"}, {22, "BGM:003"}, {25, "BGM:003"}, {15, "BGM:003"},
  };
  for (const auto& [n, key] : music) EXPECT_STREQ(PBase::backgroundMusicKey(static_cast<GameNumber>(n)), key) << n;
}

TEST_F(Base, LeavingRecordsTheStarGameAsTheLastGame) {
  EXPECT_EQ(PBase::getLastGame(), 13);
  show<StarFromCooking>();
  runScene(engine::Scene::create());
  EXPECT_EQ(PBase::getLastGame(), 9);
  PBase::s_lastGame = 13;
}

TEST_F(Base, TheRatingEventReachesTheSceneOnStageOnly) {
  struct Hub : PBase {
    int heard = 0;
    void on5StarsRateClosed() override { ++heard; }
  };
  Hub* hub = show<Hub>();
  hub->retain();
  director()->getEventDispatcher()->dispatchCustomEvent(PBase::kRateClosedEvent);
  EXPECT_EQ(hub->heard, 1);
  runScene(engine::Scene::create());
  director()->getEventDispatcher()->dispatchCustomEvent(PBase::kRateClosedEvent);
  EXPECT_EQ(hub->heard, 1);
  hub->release();
  PBase::s_lastGame = 13;
}

}  // namespace
}  // namespace flow
