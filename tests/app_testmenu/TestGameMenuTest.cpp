// The debug menu of a DEBUG_APP build: its items' places, a tap on a
// registered scene (through the loading scene), on one that is not, on
// "Back", and the hub's more-games click that opens it.
#include <gtest/gtest.h>

#include <vector>

#include "app/Loading.h"
#include "app/PBase.h"
#include "app/PLoader.h"
#include "app/TestGameMenu.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "framework/widgets/QBModalDialog.h"
#include "framework/widgets/QBToolbar.h"
#include "support/Input.h"
#include "support/JavaSideFixture.h"

namespace {

// Each instantiation is a type of its own whose sole difference is the number it reports, so
// getGameNumber() tells a test which scene ended up on stage.
template <GameNumber N>
class Scene : public PBase {
 public:
  GameNumber getGameNumber() override { return N; }
};

// The scenes this binary registers: 6 and the hub.
const PLoader s_p006(GameNumber::P006, PBase::createSceneNode<Scene<GameNumber::P006>>, nullptr);
// Both registrations are namespace-scope objects, so they are constructed before the tests run.
// Game 7 gets none and serves below as the unregistered case.
const PLoader s_p014(GameNumber::P014, PBase::createSceneNode<Scene<GameNumber::P014>>, nullptr);

class TestGameMenuTest : public carnival::test::JavaSideFixture {
 protected:
  void SetUp() override {
    JavaSideFixture::SetUp();
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(1363, 768);
    // Design size equals frame size, so one design unit is one pixel and the positions expected
    // below need no scaling.
    view->setDesignResolutionSize(1363, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
    director()->setOpenGLView(view);
    m_hub = static_cast<PBase*>(PBase::createSceneNode<Scene<GameNumber::P014>>(nullptr));
    engine::Scene* holder = engine::Scene::create();
    holder->addChild(m_hub);
    runScene(holder);
  }
  void TearDown() override { JavaSideFixture::TearDown(); }

  // Finds the dialog by the type of its content among the direct children of the running scene, so
  // it also returns null once that scene has been replaced.
  QBModalDialog* menuDialog() const {
    for (engine::Node* child : director()->getRunningScene()->getChildren()) {
      auto* dialog = dynamic_cast<QBModalDialog*>(child);
      if (dialog && dynamic_cast<TestGameMenu*>(dialog->getContentNode())) return dialog;
    }
    return nullptr;
  }
  // The menu's items in order: games 1 to 25, then "Back".
  std::vector<engine::MenuItem*> items() const {
    std::vector<engine::MenuItem*> found;
    QBModalDialog* dialog = menuDialog();
    if (!dialog) return found;
    for (engine::Node* child : dialog->getContentNode()->getChildren()) {
      if (!dynamic_cast<engine::Menu*>(child)) continue;
      for (engine::Node* item : child->getChildren()) found.push_back(dynamic_cast<engine::MenuItem*>(item));
    }
    return found;
  }
  // The index is zero-based: game 6 is index 5 and "Back" is 25. A failed ASSERT_LT leaves this
  // helper, not the calling test.
  void tapItem(size_t index) {
    const std::vector<engine::MenuItem*> all = items();
    ASSERT_LT(index, all.size());
    // An item's position is relative to its menu, so the parent converts it to the world point
    // that tap() needs.
    carnival::test::tap(all[index]->getParent()->convertToWorldSpace(all[index]->getPosition()));
    step();
  }
  // The scene layer on stage once no transition runs.
  engine::Node* stageLayer() const {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
  }

  PBase* m_hub = nullptr;
};

TEST_F(TestGameMenuTest, TwentyFiveGamesInFourColumnsAndBack) {
  ASSERT_TRUE(TestGameMenu::isCompiledIn());
  TestGameMenu::show();
  step();
  ASSERT_NE(menuDialog(), nullptr);
  EXPECT_TRUE(menuDialog()->isShowing());
  const std::vector<engine::MenuItem*> all = items();
  ASSERT_EQ(all.size(), 26u);
  struct Case {
    size_t index;
    engine::Vec2 at;
  };
  // Columns lie 250 apart and rows 60 apart: index 3 is at 306.5 + 3 * 250 = 1056.5, and index 24
  // opens the seventh row at 594 - 6 * 60 = 234. "Back" is centred at 1363 / 2 = 681.5, 100 below
  // that row.
  for (const Case& c : {Case{0, {306.5f, 594}}, Case{3, {1056.5f, 594}}, Case{4, {306.5f, 534}},
                        Case{24, {306.5f, 234}}, Case{25, {681.5f, 134}}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(all[c.index]->getPosition(), c.at);
  }
}

TEST_F(TestGameMenuTest, ARegisteredSceneOpensThroughTheLoadingScene) {
  TestGameMenu::show();
  step();
  // The unregistered game goes first because the menu has to stay open for the second tap; after a
  // real start it would go with its scene.
  tapItem(6);  // game 7: not registered
  EXPECT_FALSE(Loading::s_isLoading);
  tapItem(5);  // game 6
  EXPECT_TRUE(Loading::s_isLoading);
  advance(2 * Loading::kFadeSeconds + 1.5);
  auto* shown = dynamic_cast<PBase*>(stageLayer());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getGameNumber(), GameNumber::P006);
  EXPECT_EQ(menuDialog(), nullptr) << "gone with the old scene";
}

TEST_F(TestGameMenuTest, BackClosesTheMenu) {
  TestGameMenu::show();
  advance(0.5);
  tapItem(25);
  advance(QBModalDialog::kRemoveDelay + 0.05);
  EXPECT_EQ(menuDialog(), nullptr);
  EXPECT_FALSE(Loading::s_isLoading);
}

TEST_F(TestGameMenuTest, TheHubsMoreGamesClickOpensIt) {
  engine::RefPtr<engine::Node> node(engine::Node::create());
  // The click handler is given a bare node whose tag, 125, is all that marks it as the more-games
  // button.
  node->setTag(125);
  m_hub->onPopupMenuClick(node.get(), nullptr);
  step();
  EXPECT_NE(menuDialog(), nullptr);
  EXPECT_TRUE(javaSide().callsWithCode(25).empty()) << "no store page in a debug build";
}

}  // namespace
