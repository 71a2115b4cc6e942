// The hub's popup menu (tapped open, then tapped), the click table, the
// store exceptions, the info dialog, the button for parents and the
// platform's more-games button.
#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SharingFixture.h"
#include "app/Loading.h"
#include "bridge/VHUtils.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/widgets/QBModalDialog.h"
#include "framework/widgets/QBPopupMenu.h"
#include "framework/widgets/QBSnapshotLayer.h"
#include "support/Input.h"

namespace sharing {
namespace {

using Hub = Scene<GameNumber::P014>;
using Welcome = Scene<GameNumber::P013>;

// Begins the texts of codes 25, 29 and 63 below; code 25 joins its fields with commas, the other
// two with bars.
const char* const kAppId = "20181104kmsw";

class HubMenuTest : public SharingFixture {
 protected:
  // The hub with its menu slid in, as the hub does when it is ready.
  PBase* hub() {
    PBase* scene = show<Hub>();
    EXPECT_NE(scene->popupMenu, nullptr);
    // show() leaves the menu parked 300 to the right of its place, so it is set there directly: a
    // tap aimed at a button off the screen would reach nothing. The null check goes with the
    // EXPECT above, since an ASSERT cannot return from a function with a result.
    if (scene->popupMenu) scene->popupMenu->setPosition(scene->popupMenu->getSavedPosition());
    step();
    javaSide().clearCalls();
    return scene;
  }
  void tapNode(engine::Node* node) {
    // A failed ASSERT leaves this helper only; the test that called it runs on.
    ASSERT_NE(node, nullptr);
    carnival::test::tap(onScreen(node));
    step();
  }
  // Opens the menu with its main button and taps the button of the tag.
  void tapMenuButton(PBase* scene, int tag) {
    tapNode(scene->popupMenu->getMainButton());
    // The buttons slide out for kMoveDuration, and the tap goes to where the button is at that
    // moment, so the menu has to come to rest first.
    advance(QBPopupMenu::kMoveDuration + 0.05);
    tapNode(scene->popupMenu->getButtonByTag(tag));
  }
  // With no argument dialogs() looks at the running scene's own children, where the info dialog is
  // put. The contest tip hangs on the scene base instead and is found with dialogs(scene).
  std::vector<QBModalDialog*> runningDialogs() const { return dialogs(); }
};

TEST_F(HubMenuTest, TheMenuOfTheHubOnly) {
  PBase* scene = show<Hub>();
  ASSERT_NE(scene->popupMenu, nullptr);
  EXPECT_EQ(scene->popupMenu->getParent(), scene->uiLayer);
  EXPECT_EQ(scene->popupMenu->getLocalZOrder(), 1000);
  EXPECT_FLOAT_EQ(scene->popupMenu->getPositionX(), scene->popupMenu->getSavedPosition().x + 300);
  VHButton* main = scene->popupMenu->getMainButton();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->getTag(), 3101);
  EXPECT_EQ(main->getPosition(), engine::Vec2(1363 - 65, 768 - 65));
  EXPECT_TRUE(scene->popupMenu->isAutoCloseMenu());
  EXPECT_EQ(show<Scene<GameNumber::P003>>()->popupMenu, nullptr);
  EXPECT_EQ(show<Welcome>()->popupMenu, nullptr);
}

TEST_F(HubMenuTest, TheRateButtonIsMissingOnTwoStores) {
  struct Case {
    const char* store;
    bool rate;
  };
  const Case cases[] = {{"GooglePlay", true}, {"Huawei_InTouch", false}, {"China_Telecom", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    // The order matters: store name first, then the service reset, then the scene, so that each
    // menu is built under the store of its own row.
    javaSide().settings().storeName = c.store;
    VHUtils::resetServicesForTests();
    PBase* scene = show<Hub>();
    EXPECT_EQ(scene->popupMenu->getButtonByTag(111) != nullptr, c.rate);
    for (int tag : {3105, 3102, 109, 114}) EXPECT_NE(scene->popupMenu->getButtonByTag(tag), nullptr) << tag;
    EXPECT_EQ(scene->popupMenu->getVerticalButtonCount(), c.rate ? 3u : 2u);
  }
}

TEST_F(HubMenuTest, EachMenuButtonTapped) {
  struct Case {
    int tag;
    std::function<void(PBase*)> check;
  };
  const Case cases[] = {
      {109, [](PBase* s) { EXPECT_TRUE(s->snapshotLayer->isVisible()); }},
      {111, [this](PBase*) { EXPECT_EQ(runningDialogs().size(), 1u) << "the info dialog"; }},
      {114,
       [this](PBase*) {
         EXPECT_EQ(sent(29),
                   std::vector<std::string>{std::string(kAppId) + "|https://www.pirra-carnival.example/award"});
       }},
      {3105,
       [this](PBase* s) {
         // This button blocks the scene at once but starts loading 0.2 s later: the checks fall at
         // about 0.1 s and 0.25 s, one on each side.
         EXPECT_FALSE(s->isEnabled());
         advance(0.1);
         EXPECT_FALSE(Loading::s_isLoading) << "not before 0.2 s";
         advance(0.15);
         EXPECT_TRUE(Loading::s_isLoading);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The loading flag is static; a row that sets it would otherwise hand it on to the next.
    Loading::resetForTests();
    PBase* scene = hub();
    tapMenuButton(scene, c.tag);
    c.check(scene);
  }
}

TEST_F(HubMenuTest, TheClickTableForOtherCallers) {
  struct Case {
    int tag;
    std::function<void(PBase*)> check;
  };
  const Case cases[] = {
      {115, [this](PBase* s) { EXPECT_EQ(dialogs(s).size(), 1u) << "the contest tip"; }},
#ifndef APP_HAS_DEBUG_MENU
      {125,
       [this](PBase*) {
         EXPECT_EQ(sent(25), std::vector<std::string>{std::string(kAppId) + ",market://search?q=pub:Tovra"});
       }},
#endif
      {3103, [](PBase*) { EXPECT_TRUE(Loading::s_isLoading); }},
      {3102, [this](PBase*) { EXPECT_TRUE(javaSide().calls().empty()); }},
      {4242, [this](PBase*) { EXPECT_TRUE(javaSide().calls().empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Loading::resetForTests();
    PBase* scene = hub();
    // A bare node with nothing but a tag shows that the handler goes by the tag and needs no menu
    // button. The RefPtr keeps it alive, as it has no parent to hold it.
    engine::RefPtr<engine::Node> node(engine::Node::create());
    node->setTag(c.tag);
    scene->onPopupMenuClick(node.get(), nullptr);
    c.check(scene);
  }
}

TEST_F(HubMenuTest, ASecondCameraClickWithinASecondDoesNothing) {
  PBase* scene = hub();
  VHButton* camera = scene->popupMenu->getButtonByTag(109);
  scene->onPopupMenuClick(camera, nullptr);
  ASSERT_TRUE(scene->snapshotLayer->isVisible());
  scene->snapshotLayer->hide(false);
  // The second click comes 0.9 s after the first and is ignored, the third at 1.1 s works. The
  // ignored click therefore does not start a new second; if it did, the third would be only 0.2 s
  // into it.
  advance(0.9);
  scene->onPopupMenuClick(camera, nullptr);
  EXPECT_FALSE(scene->snapshotLayer->isVisible());
  advance(0.2);
  scene->onPopupMenuClick(camera, nullptr);
  EXPECT_TRUE(scene->snapshotLayer->isVisible());
}

// ---------------------------------------------------------------- info dialog

class InfoDialogTest : public HubMenuTest {
 protected:
  VHLayerJson* openInfo(PBase* scene) {
    scene->showInfoDialog();
    step();
    EXPECT_EQ(runningDialogs().size(), 1u);
    // Null when no dialog opened or its content holds no layout, so callers assert before they use
    // it.
    return runningDialogs().empty() ? nullptr : layoutOf(runningDialogs()[0]);
  }
};

TEST_F(InfoDialogTest, ItsButtonsByChannel) {
  struct Case {
    const char* channel;
    bool rate;
  };
  for (const Case& c : {Case{"GOOGLE_PLAY", true}, Case{"VIVO", false}}) {
    SCOPED_TRACE(c.channel);
    javaSide().settings().channel = c.channel;
    VHUtils::resetServicesForTests();
    PBase* scene = hub();
    VHLayerJson* layout = openInfo(scene);
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(runningDialogs()[0]->isShowing());
    EXPECT_TRUE(layout->getSubNode("close")->isVisible());
    EXPECT_EQ(layout->getSubNode("close")->getTag(), 3103);
    EXPECT_TRUE(layout->getSubNode("contactUs")->isVisible());
    EXPECT_FALSE(layout->getSubNode("likeUs")->isVisible());
    EXPECT_EQ(layout->getSubNode("rateUs")->isVisible(), c.rate);
    runningDialogs()[0]->removeFromParent();
  }
}

TEST_F(InfoDialogTest, CloseContactAndRate) {
  PBase* scene = hub();
  VHLayerJson* layout = openInfo(scene);
  ASSERT_NE(layout, nullptr);
  // Kept for the check during closing; it must not be used after the removal delay, when the
  // dialog is gone from the scene.
  QBModalDialog* dialog = runningDialogs()[0];
  advance(0.6);

  // The Java side's text ends the subject; its separators cannot add fields.
  javaSide().setReply(18, "V1.0.3|x@evil.example|body");
  scene->onInfoDialogClick(layout->getSubNode("contactUs"), nullptr);
  // The text's own V and the reply's give "VV". Both bars of the reply are dropped, so one bar is
  // left, between address and subject.
  EXPECT_EQ(sent(2), std::vector<std::string>{"feedback@pirra-carnival.example|Feedback about Pirra Carnival! "
                                              "(Android) VV1.0.3x@evil.examplebody"});
  EXPECT_TRUE(platform::log::contains("VHUtils", "lost its \"|\""));

  scene->onInfoDialogClick(layout->getSubNode("rateUs"), nullptr);
  EXPECT_EQ(sent(23), std::vector<std::string>{",,market://details?id=com.vh.pirracarnival,0"});

  scene->onInfoDialogClick(layout->getSubNode("likeUs"), nullptr);
  // The calls are not cleared here: the one mail is still that of contactUs, so likeUs sent none.
  EXPECT_EQ(javaSide().callsWithCode(2).size(), 1u);

  // Tapped once the layout's sprites take touches.
  engine::Node* close = layout->getSubNode("close");
  if (VHBase::convertToVHBase(close))
    tapNode(close);
  else
    scene->onInfoDialogClick(close, nullptr);
  // The content is disabled as soon as closing starts, while the dialog itself stays until
  // kRemoveDelay has passed.
  EXPECT_FALSE(VHBase::convertToVHBase(dialog->getContentNode())->isEnabled()) << "closing";
  advance(QBModalDialog::kRemoveDelay + 0.05);
  EXPECT_TRUE(runningDialogs().empty());
}

// ---------------------------------------------------------------- for parents

TEST_F(HubMenuTest, TheForParentsButtonFliesInAndOpensItsPage) {
  PBase* scene = show<Welcome>();
  scene->showForParents();
  VHButton* button = scene->forParentsButton;
  ASSERT_NE(button, nullptr);
  // The picture is 120 wide, so a centre at x = 60 + 15 = 75 leaves 15 free at the left; y is 703.
  const engine::Vec2 home(0 + 60 + 15, 768 - 65);
  EXPECT_EQ(button->getSavedPosition(), home);
  EXPECT_GE(button->getBoundingBox().getMinY(), 768) << "parked above the top";
  // The two waits put the checks at 0.45 s, before the flight begins, and at 1.05 s, when it is
  // over.
  advance(0.45);
  EXPECT_GE(button->getBoundingBox().getMinY(), 768) << "waits 0.5 s";
  advance(0.6);
  EXPECT_EQ(button->getPosition(), home);

  scene->showForParents();
  EXPECT_EQ(scene->forParentsButton, button) << "created once";
  advance(1.1);
  javaSide().clearCalls();
  tapNode(button);
  EXPECT_EQ(sent(63), std::vector<std::string>{std::string(kAppId) + "|https://www.pirra-carnival.example/parents"});
}

TEST_F(HubMenuTest, TheForParentsButtonStaysAwayOnChinaTelecom) {
  javaSide().settings().storeName = "China_Telecom";
  VHUtils::resetServicesForTests();
  PBase* scene = show<Welcome>();
  // The second call meets a button that already exists and must not bring it in either. The 1.2 s
  // is longer than a whole flight, so one that had begun would show.
  for (int call = 0; call < 2; ++call) {
    scene->showForParents();
    advance(1.2);
    EXPECT_FALSE(scene->forParentsButton->isVisible());
    EXPECT_EQ(scene->forParentsButton->getPosition(), engine::Vec2(0, -4000));
  }
}

// ---------------------------------------------------------------- more games

TEST_F(HubMenuTest, TheMoreGamesButtonsWhenEnabled) {
  struct Case {
    const char* enabled;
    bool main;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"1", false, {"20,130,1,1,0"}}, {"1", true, {"20,10,1,2,1"}}, {"0", false, {}}, {"0", true, {}}};
  PBase* scene = show<Scene<GameNumber::P003>>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enabled << " " << c.main);
    // The reply to code 79 switches the buttons: with "0" neither method sends code 19, with "1"
    // each sends its own fields.
    javaSide().setReply(79, c.enabled);
    javaSide().clearCalls();
    if (c.main)
      scene->showMainSceneMoregame();
    else
      scene->showMinigameMoregame();
    EXPECT_EQ(sent(19), c.sent);
  }
  EXPECT_TRUE(platform::log::contains("VHUtils", "showMinigameMoregame: ................showMinigameMoregame"));
}

// Closing a photo brings the more-games button back in the hub only.
TEST_F(HubMenuTest, ThePhotoClosedInTheHubShowsMoreGamesAgain) {
  // Enabled for both rounds, so that the scene alone decides whether code 19 is sent.
  javaSide().setReply(79, "1");
  for (bool inHub : {true, false}) {
    SCOPED_TRACE(inHub);
    PBase* scene = inHub ? hub() : show<Scene<GameNumber::P003>>();
    scene->showSnapshot();
    advance(0.6);
    javaSide().clearCalls();
    tapNode(scene->snapshotLayer->getCloseButton());
    EXPECT_EQ(sent(19).size(), inHub ? 1u : 0u);
  }
}

}  // namespace
}  // namespace sharing
