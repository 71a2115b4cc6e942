// The scene base's photo: hiding the chrome, the captured picture in the
// photo preview, and what the preview's buttons send to the Java side.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Common.h"
#include "app/KXUtils.h"
#include "app/LayoutDialog.h"
#include "app/PBase.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "config/AppSettings.h"
#include "config/CommonTemplate.h"
#include "config/TextConfig.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/UserSettings.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "framework/widgets/QBPopupMenu.h"
#include "framework/widgets/QBSnapshotLayer.h"

namespace {
constexpr const char* kAlbumName = "PirraCarnival";
constexpr const char* kContestTipLayout = "game/json/showtips.json";
// A file in the writable folder that showContest() prefers to the screenshot when the game is
// P011.
constexpr const char* kHotChocolatePhoto = "temp_photo.png";

// The scale is a function, not a number, so it is worked out when initSnapshot() builds the
// preview and not when this static table is set up.
struct PreviewButton {
  const char* file;
  int tag;
  float (*scale)();
};

float one() { return 1; }
float contestScale() { return TO_SCALE_WIDTH * 0.65f; }
float socialScale() { return TO_SCALE_HEIGHT * 0.8f; }
float shareScale() { return TO_SCALE_HEIGHT * 0.7f; }

// In the order the preview lays them out.
const PreviewButton kPreviewButtons[] = {
    {"button/snapshot/close.png", PBase::kSnapshotCloseTag, one},
    {"button/snapshot/contest.png", PBase::kSnapshotContestTag, contestScale},
    {"button/snapshot/facebook.png", PBase::kSnapshotSocialTag, socialScale},
    {"button/snapshot/email.png", PBase::kSnapshotEmailTag, shareScale},
    {"button/snapshot/photos.png", PBase::kSnapshotAlbumTag, shareScale},
};

// Goes by the end of the sprite's file name. The two finger names begin with a slash and must
// match the whole name; "arrow.png" has none, so "tip_arrow.png" counts as well. Renaming such a
// picture would leave the hint in the photo.
bool isHintFinger(engine::Node* node) {
  auto* sprite = dynamic_cast<VHSprite*>(node);
  if (!sprite) return false;
  const std::string& file = sprite->getSpriteFileName();
  return VHUtils::endWith(file, "/finger_001.png") || VHUtils::endWith(file, "/finger_002.png") ||
         VHUtils::endWith(file, "arrow.png");
}

// Hiding keeps the node's own visibility in its mixin; restoring gives it
// back, so a part hidden before the photo stays hidden after it.
void hideOrRestore(VHBase* base, bool show) {
  // Calls must come in pairs, hide and then restore. A second hide before the restore would save
  // the hidden state over the real one, and the node would stay hidden after the photo.
  if (show) {
    base->restoreSavedVisible();
  } else {
    // The save has to come first; after setVisible(false) it would only record that the node is
    // hidden.
    base->saveCurrentVisible();
    base->nodeInstance()->setVisible(false);
  }
}

// The saved screenshot's path, or empty (with one log line naming the
// request that is then not sent).
std::string savedPhoto(const char* request) {
  std::string path = VHUtils::saveLastScreenShot(true, false);
  if (path.empty()) vhlog::warn("%s: the photo could not be saved; nothing is sent", request);
  return path;
}

}  // namespace

// Game 11 gives "game011_contest_tip". The key is kept in the user settings, so another format
// would make every tip appear once more.
std::string PBase::contestTipKey(GameNumber game) {
  char key[32];
  std::snprintf(key, sizeof key, "game%03i_contest_tip", static_cast<int>(game));
  return key;
}

// ---------------------------------------------------------------- preview

void PBase::initSnapshot() {
  // The preview is built once and used for each photo, so a repeated call must not add a second
  // one.
  if (snapshotLayer) return;
  snapshotLayer =
      QBSnapshotLayer::create([this](engine::Node* node, VHTouchEvent* event) { onSnapshotClick(node, event); });
  if (!snapshotLayer) return;
  for (const PreviewButton& b : kPreviewButtons) {
    const bool close = b.tag == kSnapshotCloseTag;
    snapshotLayer->addButton(b.file, b.tag, b.scale(), 0, 0, close ? nullptr : "_", close ? nullptr : "selected", 0);
  }
  addChild(snapshotLayer, kSnapshotZOrder);
}

// Hides the chrome, takes the picture and hands it to the preview. The chrome stays hidden while
// the preview is open and comes back through onSnapshotClosed(), called by the close button or,
// without a photo, right here.
void PBase::showSnapshot() {
  onSnapshotBefore();
  Common::sound.play("Common:camera");
  // The app's mark shows only in the photo.
  engine::Sprite* icon = engine::Sprite::create("appIcon.png");
  if (icon) {
    icon->setScale(TO_SCALE_HEIGHT);
    // With the anchor in the bottom right corner, the position below leaves 15 units to the
    // frame's right and bottom edges, whatever the icon's size.
    icon->setAnchorPoint(engine::Vec2(1, 0));
    icon->setPosition(engine::Vec2(frameRect.getMaxX() - 15, frameOrigin.y + 15));
    addChild(icon, kSnapshotZOrder);
  }
  // Without a preview layer no picture is taken at all, and the method ends in the same branch as
  // a failed capture.
  engine::Texture2D* photo = snapshotLayer ? VHUtils::captureScreen(this, engine::Rect(0, 0, 0, 0), true) : nullptr;
  if (icon) icon->removeFromParent();
  if (!photo) {
    // Without a photo there is no preview whose close button would bring
    // the chrome back: it comes back now, with no interstitial.
    vhlog::warn("showSnapshot: no photo was taken");
    // onSnapshotClosed() reads this during the call below. It has to drop back to false straight
    // after, or the next regular close would skip the interstitial too.
    m_snapshotFailed = true;
    onSnapshotClosed();
    m_snapshotFailed = false;
    return;
  }
  snapshotLayer->show(photo, true);
  if (engine::Sprite* shown = snapshotLayer->getSnapshotSprite()) {
    // With blending off the photo's pixels are drawn as they are, so a capture with alpha below 1
    // does not let the background through.
    shown->setBlendFunc(engine::BlendFunc::DISABLE);
    shown->setOpacityModifyRGB(true);
  }
}

void PBase::onSnapshotBefore() { refreshSnapshotUI(false); }

void PBase::onSnapshotClosed() {
  refreshSnapshotUI(true);
  if (!m_snapshotFailed) Common::showChartBoost(VHChartboostLocationPhotoClose, true, false);
}

// Called with false before the photo and with true after it. The two calls have to alternate,
// because the hint nodes and the four buttons are restored from what the first one saved.
void PBase::refreshSnapshotUI(bool show) {
  refreshTipUI(this, show);
  // The menu, the banner and the star bar take the new state directly; unlike the buttons below,
  // nothing of their earlier state is kept.
  if (popupMenu) popupMenu->setVisible(show);
  if (adBanner) adBanner->setVisible(show);
  if (starBar) starBar->setVisible(show);
  VHButton* buttons[] = {homeButton, cameraButton, nextButton, backButton};
  for (VHButton* button : buttons) {
    if (button) hideOrRestore(button, show);
  }
  if (show) {
    // Only P014 gets the platform's button back here, although the other branch hides it in every
    // game.
    if (getGameNumber() == GameNumber::P014) showMainSceneMoregame();
    if (adBanner) Common::showAds(false);
  } else {
    VHUtils::hideMoreGameButton();
    VHUtils::hideAds();
  }
  refreshAdBanner(0);
}

// Walks the whole tree below the node, depth first, and touches only the hints: finger and arrow
// sprites, and the pinch skeleton.
void PBase::refreshTipUI(engine::Node* node, bool show) {
  if (!node) return;
  // A copy: nothing here changes the tree, but the walk must not depend on it.
  const std::vector<engine::Node*> children(node->getChildren().begin(), node->getChildren().end());
  for (engine::Node* child : children) {
    if (isHintFinger(child)) hideOrRestore(VHBase::convertToVHBase(child), show);
    // The pinch tip is looked up by name from its parent, since isHintFinger() recognises sprites
    // only.
    if (auto* pinch = dynamic_cast<VHSkeletonAnimation*>(child->getChildByName("finger_pinch_tip")))
      hideOrRestore(pinch, show);
    refreshTipUI(child, show);
  }
}

// ---------------------------------------------------------------- buttons

void PBase::onSnapshotClick(engine::Node* node, VHTouchEvent*) {
  if (!node) return;
  switch (node->getTag()) {
    case kSnapshotEmailTag: {
      Common::sound.play("Common:button");
      std::string text = platformValue("Google:EMAIL_SHARE");
      // A plain text replacement and not a printf call, so a percent sign in the store address
      // does no harm.
      VHUtils::replaceAll(text, "%s", platformValue("Google:THIS_APP_STORE_URL_LONG").c_str());
      const std::string photo = savedPhoto("the e-mail share");
      if (photo.empty()) return;
      // The path is added at the very end, so the table's text has to end where the attachment
      // belongs.
      text += photo;
      VHUtils::callaction_void(kActionEmail, text.c_str());
      break;
    }
    case kSnapshotSocialTag: {
      Common::sound.play("Common:button");
      const std::string photo = savedPhoto("the social share");
      if (photo.empty()) return;
      VHUtils::sharePhoto(photo.c_str(), "", AppSettings::instance().get(AppSetting::SocialAppId).c_str());
      break;
    }
    case kSnapshotAlbumTag:
      // The gate comes before the sound, so a refused tap is silent and saves nothing.
      if (!KXUtils::canClick("photos", 2000)) return;
      Common::sound.play("Common:button");
      VHUtils::saveLastScreenShotToSystemAlbum(kAlbumName, true, false);
      break;
    case kSnapshotContestTag: showContestDialog(); break;
    case kSnapshotCloseTag:
      Common::sound.play("Common:close");
      onSnapshotClosed();
      break;
    default: break;
  }
}

// Only the first character counts, and in upper case: "Y" and "Yes" go on, while "yes", an empty
// reply and null do nothing. This way leads straight to the entry, without the tip.
void PBase::messageAlterButtonDone(int tag, const char* reply) {
  if (tag == kSnapshotContestTag && reply && reply[0] == 'Y') showContest();
}

// ---------------------------------------------------------------- contest

void PBase::showContestDialog() {
  Common::sound.play("Common:button");
  engine::UserSettings* settings = engine::UserSettings::getInstance();
  const std::string key = contestTipKey(getGameNumber());
  // The tip is shown once for each game; from then on the button goes straight to the entry.
  if (settings->getBoolForKey(key.c_str(), false)) {
    showContest();
    return;
  }
  // Set before the dialog is built, so the tip counts as seen even if the layout fails or the
  // player cancels. The flush writes it out now instead of leaving it to a later save.
  settings->setBoolForKey(key.c_str(), true);
  settings->flush();

  VHLayerJson* layout = createCentredLayout(kContestTipLayout, winSize);
  QBModalDialog* dialog = layout ? createLayoutDialog(layout, true) : nullptr;
  if (!dialog) {
    // The tip is for the player's benefit only: the entry goes on without it.
    showContest();
    return;
  }
  addChild(dialog, kContestTipZOrder);
  dialog->show(QBModalDialogAnimationBackOut);
  layout->playAllAnimation(false, false, nullptr, nullptr);
  KXUtils::playVoice("Common:044", 0, 0);
  // The dialog is captured raw: both buttons live no longer than it does.
  layout->setSubNodeOnClick(
      "cancel",
      [dialog](engine::Node*, VHTouchEvent*) {
        // Cancelling sends nothing, but the key is already set: the next press of the contest
        // button sends the entry without asking.
        dialog->close(-1);
        Common::sound.play("Common:close");
      },
      -1, 0, true);
  layout->setSubNodeOnClick(
      "go",
      [this, dialog](engine::Node*, VHTouchEvent*) {
        dialog->close(-1);
        Common::sound.play("Common:button");
        showContest();
      },
      -1, 0, true);
}

void PBase::showContest() {
  std::string text;
  if (const auto row = ConfigDataTemplate<TextConfig>::find("contest_email")) text = row->text;
  // Taken for P011 too, where it is the fallback if the game's own picture does not exist.
  // savedPhoto() is not used, as its warning would come before that choice is made.
  std::string photo = VHUtils::saveLastScreenShot(true, false);
  if (getGameNumber() == GameNumber::P011) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The writable path ends in a slash, so the name is simply added: "/data/" gives
    // "/data/temp_photo.png".
    const std::string own = files->getWritablePath() + kHotChocolatePhoto;
    if (files->isFileExist(own)) photo = own;
  }
  // Checked only after the choice above, so the game's own picture can still save the entry when
  // the screenshot failed.
  if (photo.empty()) {
    vhlog::warn("the contest entry: the photo could not be saved; nothing is sent");
    return;
  }
  text += photo;
  VHUtils::callaction_void(kActionEmail, text.c_str());
}
