// The hub's popup menu and what its buttons open (the info dialog, the
// award and more-games pages, the photo, the welcome scene), the welcome
// scene's button for parents, and the platform's more-games button.
#include <string>

#include "app/AppSessionTimer.h"
#include "app/Common.h"
#include "app/KXUtils.h"
#include "app/LayoutDialog.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "app/TestGameMenu.h"
#include "bridge/StoreNames.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "config/AppSettings.h"
#include "config/CommonTemplate.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/widgets/QBModalDialog.h"
#include "framework/widgets/QBPopupMenu.h"

namespace {
constexpr const char* kInfoDialogLayout = "infoDialog/infoDialog.json";
constexpr int kMenuZOrder = 1000;
// initPopupMenu() adds this to the menu's x once the position is saved, so the menu starts 300
// units to the right of the place it is to come back to.
constexpr float kMenuParkOffset = 300;
// The text the Java side adds to the feedback's subject.
constexpr int kActionFeedbackInfo = 18;

// Popup-menu tags.
constexpr int kMainTag = 3101;
constexpr int kMusicTag = 3102;
// In onPopupMenuClick() this tag leads to P014 and kHomeTag to P013. showInfoDialog() puts it on
// its close node as well, but that click goes through onInfoDialogClick(), which judges by the
// node's key and not by its tag.
constexpr int kHubTag = 3103;
constexpr int kHomeTag = 3105;
constexpr int kCameraTag = 109;
constexpr int kRateTag = 111;
constexpr int kCrownTag = 114;
constexpr int kContestTag = 115;
constexpr int kMoreGamesTag = 125;

const std::string& setting(AppSetting which) { return AppSettings::instance().get(which); }

// A menu button: pressed look by squashing, none of the mixin's own.
void pressLook(VHButton* button) {
  // initPopupMenu() passes the result of each add call straight in, so a null button is let
  // through here and the rest of the menu is still built.
  if (!button) return;
  button->setClickAniType(VHButton::kClickAniPress);
  button->noClickMoveEffect();
}

// The Java side's text goes into the subject of a "|"-joined e-mail text:
// it must not end the field.
std::string asOneField(const std::string& text) {
  // The replacement works in place, hence the copy: "Tab|7" comes back as "Tab7" with a warning,
  // and "Tab7" comes back unchanged without one.
  std::string out = text;
  if (VHUtils::replaceAll(out, "|", "")) vhlog::warn("the feedback text from the Java side lost its \"|\"");
  return out;
}

}  // namespace

// Looks the key up in the CommonTemplate table. A missing row gives a warning and an empty string,
// so callers need no check of their own. The result is a value: a c_str() taken from the call
// itself is good only until the end of that statement.
std::string PBase::platformValue(const char* key) {
  const auto row = ConfigDataTemplate<CommonTemplate>::find(key);
  if (!row) vhlog::warn("no platform value \"%s\"", key);
  return row ? row->value : std::string();
}

// ---------------------------------------------------------------- menu

void PBase::initPopupMenu() {
  // All buttons of the menu report through this one callback; onPopupMenuClick() tells them apart
  // by the tag given when each was added. A new button therefore needs a tag of its own and a case
  // there.
  popupMenu = QBPopupMenu::create([this](engine::Node* node, VHTouchEvent* event) { onPopupMenuClick(node, event); });
  if (!popupMenu) return;
  popupMenu->setAutoCloseMenu(true);
  // The main button is measured inward from the frame's top right corner, by the same margin on
  // both axes.
  pressLook(popupMenu->setMainButton("button/menu.png", frameRect.getMaxX() - kButtonMargin,
                                     frameRect.getMaxY() - kButtonMargin, kMainTag, 1.0f, nullptr, nullptr,
                                     kButtonZOrder, 0));
  pressLook(popupMenu->addHorizontalButton("button/home.png", kHomeTag, 1.0f, nullptr, nullptr, 0));
  pressLook(popupMenu->addVerticalButton("button/music_on.png", kMusicTag, 1.0f, nullptr, nullptr, 0));
  pressLook(popupMenu->addVerticalButton("button/camera.png", kCameraTag, 1.0f, nullptr, nullptr, 0));
  // On these two stores the rate button is left out, so the vertical column holds only music and
  // camera.
  const std::string store = VHUtils::getPlatformStoreName();
  if (store != stores::kHuaweiInTouch && store != stores::kChinaTelecom)
    pressLook(popupMenu->addVerticalButton("button/rate.png", kRateTag, 1.0f, nullptr, nullptr, 0));
  pressLook(popupMenu->addFixedHorizontalButton("button/crown.png", kCrownTag, 1.0f, nullptr, nullptr, 0));
  popupMenu->setMusicButtonFile("button/music_on.png", "button/music_off.png");

  // The hub slides it in to the saved place when it is ready.
  popupMenu->saveCurrentPosition();
  uiLayer->addChild(popupMenu, kMenuZOrder);
  // The shift has to follow the save. A menu at x 900 keeps 900 as its saved place and now stands
  // at 1200; in the other order the parked place would be saved and there would be nothing to
  // slide back to.
  popupMenu->setPositionX(popupMenu->getPositionX() + kMenuParkOffset);
}

// The camera, rate and contest cases play no sound here, because the methods they call play their
// own.
void PBase::onPopupMenuClick(engine::Node* node, VHTouchEvent*) {
  if (!node) return;
  switch (node->getTag()) {
    case kCameraTag:
      if (VHUtils::canClick("click_camera", 1000)) showSnapshot();
      break;
    case kRateTag: showInfoDialog(); break;
    case kCrownTag:
      VHUtils::showAwardDialog(platformValue("Google:THIS_APP_ID").c_str(), setting(AppSetting::AwardPageUrl).c_str());
      break;
    case kContestTag: showContestDialog(); break;
    case kMoreGamesTag:
      Common::sound.play("Common:button");
      // A build that contains the test menu opens that in place of the more-games page.
      if (TestGameMenu::isCompiledIn())
        TestGameMenu::show();
      else
        VHUtils::showMoreGameDialog(platformValue("Google:THIS_APP_ID").c_str(),
                                    setting(AppSetting::MoreGamesUrl).c_str());
      break;
    case kMainTag: Common::sound.play("Common:button"); break;
    case kHubTag:
      Common::sound.play("Common:button");
      Loading::gotoScene(GameNumber::P014);
      break;
    case kHomeTag:
      Common::sound.play("Common:button");
      // The scene is disabled before the wait, not after it: the change comes 0.2 s later, and a
      // tap in that gap should not start something else.
      setEnabled(false, true);
      KXUtils::delayExecuteWithNode(this, 0.2f, engine::CallFunc::create([] { Loading::gotoScene(GameNumber::P013); }));
      break;
    default:  // the music button included: the toolbar has toggled it
      break;
  }
}

// ---------------------------------------------------------------- info dialog

void PBase::showInfoDialog() {
  Common::sound.play("Common:popup");
  VHLayerJson* layout = createCentredLayout(kInfoDialogLayout, winSize);
  if (!layout) return;
  // All the keys share one handler, which finds out from the node which key was clicked.
  for (const char* key : {"close", "likeUs", "contactUs", "rateUs"}) {
    layout->setSubNodeOnClick(
        key, [this](engine::Node* node, VHTouchEvent* event) { onInfoDialogClick(node, event); }, -1, 0, true);
  }
  if (engine::Node* close = layout->getSubNode("close")) close->setTag(kHubTag);
  // createLayoutDialog() is called before the running scene is checked, and either one being null
  // ends the method with nothing shown.
  QBModalDialog* dialog = createLayoutDialog(layout, true);
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (!dialog || !running) return;
  // The dialog becomes a child of the running scene, not of this node, while its click handlers
  // hold this. The object therefore has to live as long as the dialog can be clicked.
  running->addChild(dialog);
  // likeUs is hidden in every channel, rateUs only in the Vivo one. Both happen before show(), so
  // neither button appears during the bounce.
  if (engine::Node* like = layout->getSubNode("likeUs")) like->setVisible(false);
  if (VHUtils::getTovraChannel() == channels::kVivo) {
    if (engine::Node* rate = layout->getSubNode("rateUs")) rate->setVisible(false);
  }
  dialog->show(QBModalDialogAnimationBounce);
}

void PBase::onInfoDialogClick(engine::Node* node, VHTouchEvent*) {
  // The layout and its dialog are the nearest of their kind above the node.
  VHLayerJson* layout = nullptr;
  QBModalDialog* dialog = nullptr;
  // Climbs from the clicked node until a dialog is met and keeps the first layout passed on the
  // way. With node, layout, dialog as the chain, the first round sets layout and the second sets
  // dialog and ends the loop. A null node skips the loop and leaves both null.
  for (engine::Node* up = node ? node->getParent() : nullptr; up && !dialog; up = up->getParent()) {
    if (!layout) layout = dynamic_cast<VHLayerJson*>(up);
    dialog = dynamic_cast<QBModalDialog*>(up);
  }
  const char* found = layout ? layout->getSubKeyByNode(node) : nullptr;
  // A std::string must not be built from a null pointer, so an unknown node becomes the empty key,
  // which matches no branch below.
  const std::string key = found ? found : "";
  if (key == "close") {
    Common::sound.play("Common:close");
    if (dialog) dialog->close(-1);
  } else if (key == "contactUs") {
    Common::sound.play("Common:button");
    // The Java side's text is added to the end of the table's text, so the table's value has to
    // end inside the subject field.
    const std::string text =
        platformValue("Google:EMAIL_FEEDBACK") + asOneField(VHUtils::callaction_retstr(kActionFeedbackInfo, ""));
    VHUtils::callaction_void(kActionEmail, text.c_str());
  } else if (key == "rateUs") {
    Common::sound.play("Common:button");
    VHUtils::promptForRating(nullptr, "", AppSessionTimer::storeLink().c_str(), false);
  }
}

// ---------------------------------------------------------------- for parents

void PBase::showForParents() {
  // The button is built on the first call only; later calls reuse it and just repeat the fly-in
  // below.
  if (!forParentsButton) {
    forParentsButton = VHButton::create("button/forParents.png");
    if (!forParentsButton) return;
    forParentsButton->setClickAniType(VHButton::kClickAniScale);
    uiLayer->addChild(forParentsButton, kButtonZOrder);
    forParentsButton->setOnClick([](engine::Node*, VHTouchEvent*) {
      Common::sound.play("Common:button");
      VHUtils::showForParentDialog(platformValue("Google:THIS_APP_ID").c_str(),
                                   setting(AppSetting::ForParentsUrl).c_str());
    });
    const float width = forParentsButton->getContentScaleSize().width;
    // With a frame origin x of 0 and a width of 80, x is 0 + 40 + 15 = 55. The width has to be the
    // scaled one, or the gap to the frame's edge would change with the scale.
    forParentsButton->setPosition(frameOrigin.x + width * 0.5f + 15, frameOrigin.y + frameSize.height - kButtonMargin);
    forParentsButton->setNormalAniType(VHButton::kNormalAniSquash);
    // Saved while the button stands in its final place and before it is moved off screen, since
    // the fly-in takes its target from the saved position.
    forParentsButton->saveCurrentProperties();
    KXUtils::setNodeOutScreen(forParentsButton, kDirectionTop);
  }
  // A fly-in left from an earlier call would pull on the button together with the new one.
  // Stopping by tag leaves the button's other actions alone.
  forParentsButton->stopActionByTag(kButtonActionTag);
  // Half a second of waiting and half a second of moving: the button is in place one second after
  // the call.
  engine::Action* flyIn = engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                   engine::MoveTo::create(0.5f, forParentsButton->getSavedPosition()));
  flyIn->setTag(kButtonActionTag);
  forParentsButton->runAction(flyIn);

  if (VHUtils::getPlatformStoreName() == stores::kChinaTelecom) {
    // That store allows no page for parents: the button stays out of reach.
    const engine::Vec2 away(0, -4000);
    forParentsButton->setVisible(false);
    // The saved position moves too, so that a later return to the saved place does not bring the
    // button back into view.
    forParentsButton->setSavedPosition(away);
    // The fly-in started above still holds the old target. It has to stop before the position is
    // set, or it would carry the button back in.
    forParentsButton->stopAllActions();
    forParentsButton->setPosition(away);
  }
}

// ---------------------------------------------------------------- more games

void PBase::showMinigameMoregame() {
  vhlog::debug("%s: %s", "showMinigameMoregame", "................showMinigameMoregame");
  if (VHUtils::isMoreGameEnabled()) VHUtils::showMoreGameButtonNew(20, 130, 1, 1, false);
}

// refreshSnapshotUI(true) calls this for P014 to bring back the button that
// refreshSnapshotUI(false) hid. The minigame form above is called by showNpcTalking() when the
// dialogue is over.
void PBase::showMainSceneMoregame() {
  vhlog::debug("%s: %s", "showMainSceneMoregame", "................showMainSceneMoregame");
  if (VHUtils::isMoreGameEnabled()) VHUtils::showMoreGameButtonNew(20, 10, 1, 2, true);
}
