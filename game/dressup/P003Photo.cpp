// The spa's photo and end: the next button captures the made-over face,
// shows it spinning in its frame, leaves it for the hub and opens the star
// dialog; and the snapshot hooks that keep the tools out of every photo.
#include <string>

#include "app/Common.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Image.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProcessState.h"
#include "engine/Texture2D.h"
#include "framework/core/VHButton.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/DecorationLayer.h"
#include "game/common/DressUpShared.h"
#include "game/common/KXTipHelper.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/StarProgressBar.h"
#include "game/dressup/P003.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Spawn;

// Static, so the count carries over from one visit of the scene to the next; within this code only
// resetForTests puts it back to zero.
int P003::s_tapDecoCounter = 0;
int P003::s_dropDecoCounter = 0;

void P003::resetForTests() {
  s_tapDecoCounter = 0;
  s_dropDecoCounter = 0;
}

namespace {
// The value is never read: initialising it is what registers the reset, before the game's own code
// runs. That early moment is fine because resetForTests touches nothing but two plain ints.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("P003", &P003::resetForTests);
}  // namespace

// Folder and name are joined as they stand, with no separator added. An empty folder would leave a
// bare file name, so saveSnaphotPhoto tests the folder before it calls this.
std::string P003::photoPath() { return VHUtils::getTemporaryFolderPath() + DressUpShared::kSpaPhotoFile; }

void P003::initShotLayer() {
  // The frame stays hidden until showSnapshotPhoto has a picture to put in it. Either lookup may
  // give null, and the later steps test for that.
  m_snapshotBg = sceneJson->getSubSprite("snapshot_bg");
  if (m_snapshotBg) m_snapshotBg->setVisible(false);
  m_snapshotLayer = sceneJson->getSubLayer("snapshot_layer");
}

void P003::nextButtonClicked(engine::Node*, VHTouchEvent*) {
  Common::sound.play("Common:button");
  endGame();
}

void P003::endGame() {
  // The hub's flag waits for the photo file (see saveSnaphotPhoto).
  setEnabled(false, true);
  KXTipHelper::stopFingerDragTip(this);
  snapshotDone();
}

void P003::snapshotDone() {
  // Has to come before the capture, as it takes the tools and bars off the screen.
  onSnapshotBefore();
  engine::Rect area;
  if (m_snapshotLayer) {
    const engine::Size size = m_snapshotLayer->getContentSize();
    // The rectangle starts in the layer's own coordinates and is carried to world space, so the
    // layer's position and scale on screen count. Without the layer the area stays as
    // default-constructed.
    area = engine::Rect(0, 0, size.width, size.height).applyTransform(m_snapshotLayer->getNodeToWorldAffineTransform());
  }
  // A capture that fails keeps the previous picture as the last one: only
  // this capture's own picture may become the photo.
  engine::Texture2D* texture = VHUtils::captureScreen(this, area, true);
  // Placed after the capture, so the button's entry is not in the picture, and ahead of the
  // texture test, so it comes in on the failed path too.
  showCommonButton(homeButton, 0, kButtonFromTopAtOnce);
  if (!texture) {
    vhlog::warn("%s: %s", "P003::snapshotDone", "no photo could be taken");
    return;
  }
  showSnapshotPhoto(texture);
}

// Expects a non-null texture, which snapshotDone has checked. Without the frame it returns at
// once: no file is written, the hub's flag is not set and no star dialog is scheduled.
void P003::showSnapshotPhoto(engine::Texture2D* texture) {
  if (!m_snapshotBg) return;
  m_snapshotBg->setVisible(true);
  if (VHSprite* content = sceneJson->getSubSprite("snap_content")) {
    // The size on screen is measured before the new texture goes in, because the texture rect set
    // below replaces the content size it is worked out from.
    const engine::Size shown(content->getContentSize().width * content->getScaleX(),
                             content->getContentSize().height * content->getScaleY());
    const engine::Size pixels = texture->getContentSize();
    content->setTexture(texture);
    content->setTextureRect(engine::Rect(0, 0, pixels.width, pixels.height));
    // Stretches the photo to the old on-screen size. A 600 x 800 picture in a 300 x 400 place gets
    // scales of 0.5 and 0.5. The test keeps an empty texture from dividing by zero.
    if (pixels.width > 0 && pixels.height > 0)
      content->setScale(shown.width / pixels.width, shown.height / pixels.height);
    // A negative order draws the photo before siblings of order 0 and up, so they can lie over it.
    content->setLocalZOrder(-1);
  }
  // Starting size for the growth to full scale in the action below.
  m_snapshotBg->setScale(0.01f);
  if (saveSnaphotPhoto()) g_isShowDuduDialog = true;
  KXUtils::playVoice("P003:016", 0, 0);
  Common::sound.play("Common:camera", 0, 0.2f, false, nullptr, 1.0f);
  // The steps run in turn: 0.3 seconds of growing and turning together, the sound and particles, 4
  // seconds of rest, then the star dialog, about 4.3 seconds in. A turn of 370 degrees leaves the
  // frame tilted 10 degrees from where it began. With no progress bar the dialog gets one star.
  m_snapshotBg->runAction(Sequence::create(
      Spawn::create(engine::ScaleTo::create(0.3f, 1.0f), engine::RotateBy::create(0.3f, 370), nullptr),
      CallFunc::create([this] {
        Common::sound.play("Common:015");
        for (const char* key : {"snapshot_particle_1", "snapshot_particle_2"})
          if (auto* particles = sceneJson->getSubParticle(key)) particles->resetSystem();
      }),
      DelayTime::create(4.0f),
      CallFunc::create([this] { showStarDialog(m_starProgressBar ? m_starProgressBar->getStarNum() : 1, 0); }),
      nullptr));
  KXUtils::setIsParticlesInNodeVisible(m_snapshotBg, true);
  m_duduSkeleton->setVisible(false);
}

// Answers true only once the file is written, which is what lets the caller set the hub's flag. It
// takes the last captured image, so it must follow a capture that succeeded; showSnapshotPhoto is
// reached only then.
bool P003::saveSnaphotPhoto() {
  engine::Image* image = VHUtils::getLastScreenShotImage();
  const std::string folder = VHUtils::getTemporaryFolderPath();
  if (!image || folder.empty()) {
    vhlog::warn("%s: %s", "P003::saveSnaphotPhoto", "no photo to save");
    return false;
  }
  if (!image->saveToFile(photoPath(), true)) {
    vhlog::warn("%s: %s %s", "P003::saveSnaphotPhoto", "could not write", photoPath().c_str());
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- snapshot hooks

void P003::setPhotoHiddenVisible(bool visible) {
  // The casts give the list a single element type. A null member stays null through the cast and
  // is skipped in the loop.
  for (engine::Node* node : {static_cast<engine::Node*>(m_scrollLayer), static_cast<engine::Node*>(m_starProgressBar),
                             starBar, static_cast<engine::Node*>(m_brush), static_cast<engine::Node*>(m_clean),
                             static_cast<engine::Node*>(m_tweezers), static_cast<engine::Node*>(m_doudou),
                             static_cast<engine::Node*>(m_plate)})
    if (node) node->setVisible(visible);
  // The stickers are part of the picture and are not hidden here; only their delete controls are
  // switched.
  if (m_decoLayer) m_decoLayer->setDecorationsDeletingIsVisible(visible);
}

void P003::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  setPhotoHiddenVisible(false);
}

// Undoes onSnapshotBefore through the same helper, so a tool added to that list is both hidden and
// brought back.
void P003::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  setPhotoHiddenVisible(true);
}
