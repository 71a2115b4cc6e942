// The scene base: the frame and its button slots, the common buttons (their
// fly-in and fly-out, the camera's step aside, their clicks through injected
// taps), the back key of each kind of scene (pressed through the
// dispatcher), the music by game number and the record of the last game.
#include "SceneFlowFixture.h"
#include "app/PBase.h"
#include "engine/AudioEngine.h"
#include "engine/GLView.h"
#include "engine/ParticleSystem.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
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
  // The button's box in world space.
  static engine::Rect worldBox(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 origin = node->getParent()->convertToWorldSpace(box.origin);
    return engine::Rect(origin.x, origin.y, box.size.width, box.size.height);
  }
  // Parked above the top edge: the position, in the world, one content
  // height above it (anchor and scale are not taken into account), so the
  // whole button is off screen.
  static bool parked(VHButton* button) {
    const float y = button->getParent()->convertToWorldSpace(button->getPosition()).y;
    return std::abs(y - (768 + button->getContentSize().height)) < 0.01f && worldBox(button).getMinY() >= 768;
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
      {1363, true, 1, {65, 703}},       {1363, true, 2, {65, 703}},     {1363, false, 1, {1298, 703}},
      {1363, false, 2, {1168, 703}},    {1600, true, 1, {183.5f, 703}}, {1600, false, 1, {1416.5f, 703}},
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
// scene (there through the popup menu's home button, in front of the scene's
// own back key, 0.2 s after its click sound); the welcome scene's asks the
// Java side to exit.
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
    EXPECT_FALSE(scene->isEnabled());
    if (c.scene == 14) advance(0.25);
    EXPECT_TRUE(Loading::s_isLoading);
    // A second press while the switch runs does nothing.
    carnival::test::pressBack();
    advance(Loading::kFadeSeconds + 0.1 + 0.5 + Loading::kFadeSeconds + 0.1);
    ASSERT_NE(shownScene(), nullptr);
    EXPECT_EQ(shownScene()->game, c.opens);
  }
}

TEST_F(Base, MusicByGameNumber) {
  const std::pair<int, const char*> music[] = {
      {1, "BGM:001"},  {3, "BGM:001"},  {5, "BGM:002"}, {24, "BGM:002"}, {4, "BGM:004"},  {21, "BGM:004"},
      {13, "BGM:005"}, {14, "BGM:005"}, {7, "BGM:003"}, {22, "BGM:003"}, {25, "BGM:003"}, {15, "BGM:003"},
  };
  for (const auto& [n, key] : music) EXPECT_STREQ(PBase::backgroundMusicKey(static_cast<GameNumber>(n)), key) << n;
}

TEST_F(Base, LeavingRecordsTheStarGameAsTheLastGame) {
  EXPECT_EQ(PBase::getLastGame(), 13);
  show<StarFromCooking>();
  runScene(engine::Scene::create());
  EXPECT_EQ(PBase::getLastGame(), 9);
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
}

// A mini-game that counts what its buttons ask of it.
class ButtonScene : public PBase {
 public:
  GameNumber getGameNumber() override { return GameNumber::P003; }
  void nextButtonClicked(engine::Node*, VHTouchEvent*) override { ++nexts; }
  void backButtonClicked(engine::Node*, VHTouchEvent*) override { ++backs; }
  void showSnapshot() override { ++snapshots; }
  int nexts = 0;
  int backs = 0;
  int snapshots = 0;
};

TEST_F(Base, TheCommonButtonsWaitParkedAboveTheirSlots) {
  for (float width : {1363.0f, 1600.0f}) {
    SCOPED_TRACE(width);
    useWindow(width, 768);
    ButtonScene* scene = show<ButtonScene>();
    const float left = (width - 1363) / 2;
    const struct {
      VHButton* button;
      const char* file;
      engine::Vec2 slot;
      bool visible;
    } buttons[] = {
        {scene->homeButton, PBase::kHomeButtonFile, {left + 65, 703}, true},
        {scene->backButton, PBase::kBackButtonFile, {left + 65, 703}, true},
        {scene->nextButton, PBase::kNextButtonFile, {left + 1298, 703}, false},
        {scene->cameraButton, PBase::kCameraButtonFile, {left + 1298, 703}, true},
    };
    for (const auto& b : buttons) {
      SCOPED_TRACE(b.file);
      ASSERT_NE(b.button, nullptr);
      EXPECT_EQ(b.button->getParent(), scene->uiLayer);
      EXPECT_EQ(b.button->getLocalZOrder(), PBase::kButtonZOrder);
      EXPECT_EQ(b.button->getUserString(), PBase::kButtonHidden);
      EXPECT_EQ(b.button->getSavedPosition(), b.slot);
      EXPECT_FLOAT_EQ(b.button->getPositionX(), b.slot.x);
      EXPECT_TRUE(parked(b.button));
      EXPECT_EQ(b.button->isVisible(), b.visible);
      EXPECT_EQ(b.button->getClickAniType(), VHButton::kClickAniScale);
      EXPECT_EQ(b.button->getNormalAniType(), VHButton::kNormalAniSquash);
    }
    auto* hint = static_cast<engine::Node*>(scene->nextButton->getUserData());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getParent(), scene->nextButton);
    EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(hint), nullptr);
    EXPECT_EQ(hint->getLocalZOrder(), PBase::kNextHintZOrder);
  }
}

TEST_F(Base, ShowingFliesAButtonToItsSlotOnceAndDisabledOnTheWay) {
  struct Case {
    _eButtonActionType type;
    float midY;      // y half-way through the flight (0.25 s)
    int midOpacity;  // opacity half-way
    bool rotatesOnTheWay;
  };
  const Case cases[] = {
      {kButtonFromTopAtOnce, 703, 255, false},
      {kButtonFromTopSpinning, 0, 255, true},  // somewhere between the top and the slot
      {kButtonFadeIn, 703, 128, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ButtonScene* scene = show<ButtonScene>();
    VHButton* back = scene->backButton;
    ASSERT_NE(back, nullptr);
    scene->showCommonButton(back, 0.2f, c.type);
    EXPECT_EQ(back->getUserString(), PBase::kButtonVisible);
    EXPECT_FALSE(back->isEnabled());
    advance(0.15);
    if (c.type != kButtonFadeIn) {
      EXPECT_TRUE(parked(back)) << "waits out the delay";
    }
    advance(0.05 + 0.25);
    // A second show on the way changes nothing.
    scene->showCommonButton(back, 0, kButtonFromTopAtOnce);
    if (c.type == kButtonFromTopAtOnce) {
      EXPECT_FLOAT_EQ(back->getPositionY(), 703);
      EXPECT_TRUE(back->isEnabled());
    } else {
      EXPECT_FALSE(back->isEnabled());
      if (c.midY > 0) {
        EXPECT_FLOAT_EQ(back->getPositionY(), c.midY);
      } else {
        EXPECT_GT(back->getPositionY(), 703);
        EXPECT_FALSE(parked(back));
      }
      EXPECT_NEAR(back->getOpacity(), c.midOpacity, 10);
      EXPECT_EQ(back->getRotation() != 0, c.rotatesOnTheWay);
    }
    advance(0.25 + 0.02);
    EXPECT_EQ(back->getPosition(), engine::Vec2(65, 703));
    EXPECT_EQ(back->getOpacity(), 255);
    EXPECT_FLOAT_EQ(back->getRotation(), 0);
    EXPECT_TRUE(back->isEnabled());
    EXPECT_EQ(back->getActionByTag(PBase::kButtonActionTag), nullptr);
  }
}

TEST_F(Base, HidingTakesAShownButtonAwayAndItsHintStops) {
  ButtonScene* scene = show<ButtonScene>();
  VHButton* next = scene->nextButton;
  ASSERT_NE(next, nullptr);
  auto* hint = static_cast<engine::ParticleSystem*>(next->getUserData());
  ASSERT_NE(hint, nullptr);
  scene->showCommonButton(next, 0, kButtonFromTopSpinning);
  EXPECT_TRUE(next->isVisible());
  advance(0.52);
  EXPECT_EQ(next->getPosition(), engine::Vec2(1298, 703));
  EXPECT_TRUE(hint->isActive());

  scene->hideCommonButton(next, 0.1f, true);
  scene->hideCommonButton(next, 0, false);  // already on its way out
  EXPECT_EQ(next->getUserString(), PBase::kButtonHidden);
  advance(0.05);
  EXPECT_TRUE(next->isEnabled());
  EXPECT_EQ(next->getOpacity(), 255);
  advance(0.1);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_FALSE(hint->isActive());
  EXPECT_TRUE(next->isVisible());
  EXPECT_LT(next->getOpacity(), 255);
  advance(0.2);
  EXPECT_FALSE(next->isVisible());
  EXPECT_EQ(next->getOpacity(), 0);

  // Shown again it fades in where it was.
  scene->showCommonButton(next, 0, kButtonFadeIn);
  advance(0.52);
  EXPECT_TRUE(next->isVisible());
  EXPECT_EQ(next->getOpacity(), 255);
  EXPECT_TRUE(hint->isActive());
}

TEST_F(Base, TheCameraStepsAsideForTheNextButtonAndBack) {
  ButtonScene* scene = show<ButtonScene>();
  VHButton* camera = scene->cameraButton;
  VHButton* next = scene->nextButton;
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(next, nullptr);
  scene->showCommonButton(camera, 0, kButtonFromTopAtOnce);
  step(2);
  EXPECT_EQ(camera->getPosition(), engine::Vec2(1298, 703));

  // Shown next: the camera starts for slot 2 at once and is there 0.3 s later.
  scene->showCommonButton(next, 0, kButtonFromTopSpinning);
  EXPECT_FALSE(camera->isEnabled());
  advance(0.15);
  EXPECT_GT(camera->getPositionX(), 1168);
  EXPECT_LT(camera->getPositionX(), 1298);
  advance(0.15 + 0.02);
  EXPECT_FLOAT_EQ(camera->getPositionX(), 1168);
  EXPECT_TRUE(camera->isEnabled());
  advance(0.2);
  EXPECT_EQ(next->getPosition(), engine::Vec2(1298, 703));

  // Hidden next: the camera waits 0.2 s, then takes 0.3 s back to slot 1.
  scene->hideCommonButton(next, 0, true);
  advance(0.18);
  EXPECT_FLOAT_EQ(camera->getPositionX(), 1168);
  advance(0.17);
  EXPECT_GT(camera->getPositionX(), 1168);
  EXPECT_LT(camera->getPositionX(), 1298);
  advance(0.17);
  EXPECT_FLOAT_EQ(camera->getPositionX(), 1298);

  // A camera shown while next is shown goes straight to slot 2.
  scene->hideCommonButton(camera, 0, false);
  scene->showCommonButton(next, 0, kButtonFromTopAtOnce);
  step(2);
  scene->showCommonButton(camera, 0, kButtonFromTopSpinning);
  advance(0.52);
  EXPECT_EQ(camera->getPosition(), engine::Vec2(1168, 703));
}

// The camera's step back is for a camera on show: one the scene never showed
// stays parked when next goes.
TEST_F(Base, HidingNextLeavesAnUnshownCameraParked) {
  ButtonScene* scene = show<ButtonScene>();
  ASSERT_NE(scene->cameraButton, nullptr);
  scene->showCommonButton(scene->nextButton, 0, kButtonFromTopAtOnce);
  step(2);
  scene->hideCommonButton(scene->nextButton, 0, false);
  advance(1.0);
  EXPECT_TRUE(parked(scene->cameraButton));
  EXPECT_EQ(scene->cameraButton->getUserString(), PBase::kButtonHidden);
}

TEST_F(Base, TapsOnTheCommonButtonsReachTheScenesHooks) {
  ButtonScene* scene = show<ButtonScene>();
  for (VHButton* button : {scene->backButton, scene->nextButton, scene->cameraButton}) ASSERT_NE(button, nullptr);
  // Taps on a parked or hidden button reach nothing.
  carnival::test::tap(engine::Vec2(65, 703));
  carnival::test::tap(engine::Vec2(1298, 703));
  step();
  EXPECT_EQ(scene->backs + scene->nexts + scene->snapshots, 0);

  scene->showCommonButton(scene->backButton, 0, kButtonFromTopSpinning);
  scene->showCommonButton(scene->nextButton, 0, kButtonFadeIn);
  scene->showCommonButton(scene->cameraButton, 0, kButtonFromTopAtOnce);
  advance(0.25);
  carnival::test::tap(scene->nextButton->getPosition());  // still fading in: disabled
  step();
  EXPECT_EQ(scene->nexts, 0);
  advance(0.3);

  struct Tap {
    VHButton* button;
    double after;  // seconds since the previous tap
    int backs, nexts, snapshots;
  };
  const Tap taps[] = {
      {scene->backButton, 0, 1, 0, 0},
      {scene->nextButton, 0, 1, 1, 0},
      {scene->cameraButton, 0, 1, 1, 1},
      // Each tap waits out the button's 0.6-s bounce; the camera also keeps
      // 1000 ms between accepted clicks.
      {scene->cameraButton, 0.7, 1, 1, 1},
      {scene->cameraButton, 0.7, 1, 1, 2},
  };
  for (const Tap& t : taps) {
    advance(t.after);
    const engine::Rect box = worldBox(t.button);
    carnival::test::tap(engine::Vec2(box.getMidX(), box.getMidY()));
    step();
    EXPECT_EQ(scene->backs, t.backs);
    EXPECT_EQ(scene->nexts, t.nexts);
    EXPECT_EQ(scene->snapshots, t.snapshots);
  }
}

// The scene's layout is read by the layout reader and centred on the window
// under everything else; a file that cannot be read leaves the scene without.
TEST_F(Base, TheSceneLayoutIsBuiltByTheLayoutReader) {
  struct Case {
    const char* file;
    bool built;
  };
  const Case cases[] = {{"layouts/still.json", true}, {"layouts/missing.json", false}, {nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(null)");
    useWindow(1600, 768);
    ButtonScene* scene = show<ButtonScene>();
    scene->initSceneJson(c.file);
    if (!c.built) {
      EXPECT_EQ(scene->sceneJson, nullptr);
      continue;
    }
    ASSERT_NE(scene->sceneJson, nullptr);
    EXPECT_EQ(scene->sceneJson->getJsonFileName(), c.file);
    EXPECT_EQ(scene->sceneJson->getParent(), scene);
    EXPECT_EQ(scene->sceneJson->getLocalZOrder(), PBase::kSceneJsonZOrder);
    EXPECT_EQ(scene->sceneJson->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(scene->sceneJson->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->sceneJson->getPosition(), engine::Vec2(800, 384));
    // initJson gives the same layout without adding it.
    VHLayerJson* loose = scene->initJson(c.file);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getPosition(), engine::Vec2(800, 384));
  }
}

// Home leaves a mini-game for the hub and the hub for the welcome scene,
// 0.2 s after the click sound.
TEST_F(Base, TheHomeButtonGoesHome) {
  struct Case {
    int scene;
    GameNumber opens;
  };
  const Case cases[] = {{3, GameNumber::P014}, {14, GameNumber::P013}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Loading::resetForTests();
    QBToolbar::resetKeyStateForTests();
    engine::AudioEngine::clearCallLog();
    PBase* scene = c.scene == 3 ? static_cast<PBase*>(show<BaseScene<GameNumber::P003>>())
                                : static_cast<PBase*>(show<BaseScene<GameNumber::P014>>());
    scene->showCommonButton(scene->homeButton, 0, kButtonFromTopAtOnce);
    step(2);
    carnival::test::tap(engine::Vec2(65, 703));
    step();
    EXPECT_FALSE(scene->isEnabled());
    bool clicked = false;
    for (const auto& call : engine::AudioEngine::callLog())
      clicked |= call.op == "play" && call.path == "sound/button.mp3";
    EXPECT_TRUE(clicked);
    advance(0.15);
    EXPECT_FALSE(Loading::s_isLoading);
    advance(0.05);
    EXPECT_TRUE(Loading::s_isLoading);
    advance(Loading::kFadeSeconds + 0.1 + 0.5 + Loading::kFadeSeconds + 0.1);
    ASSERT_NE(shownScene(), nullptr);
    EXPECT_EQ(shownScene()->game, c.opens);
  }
}

}  // namespace
}  // namespace flow
