// The doll room: the dolls, their drags and the bin, the icon column, the
// dolls that jump in, the idle click, the next button and the room file.
#include "game/hub/P004Show.h"

#include <algorithm>
#include <cstdio>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProcessState.h"
#include "engine/Value.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/ScrollBaseLayer.h"
#include "game/hub/Numbered.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

constexpr const char* kToysKey = "toys";
// toyTouchAble lifts a doll to this order inside its parent when it is picked up. toyTouchEnded
// gives it a new order when it is let go, so the lift lasts for one drag.
constexpr int kDollZOrderWhileHeld = 100;

// This object exists for its constructor, which runs during static initialisation and ties the
// factory and the preload to the number getGameNumber returns. GameNumber::P004 is another game,
// the one dollIconClicked sends the player to.
const PLoader s_loader(GameNumber::P022, &P004Show::createSceneNode, &P004Show::asyncLoadSceneResource);

// A node's position is stored in its parent's space, so the parent does the conversion. A node
// without a parent has no such space, and its own position is returned unchanged.
Vec2 worldOf(engine::Node* node) {
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The particle becomes a child of `parent`, so the world point has to be turned into that node's
// space first. When no particle is made, nothing happens.
void playParticleAt(const char* name, engine::Node* parent, const Vec2& world, int zOrder) {
  if (engine::ParticleSystemQuad* particle = KXUtils::playParticle(name, parent, zOrder))
    particle->setPosition(parent->convertToNodeSpace(world));
}

}  // namespace

int P004Show::s_starNumber = 0;
namespace {
// The constant exists for the side effect of its initialiser, which registers a reset that puts
// the static star count back to 0. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("P004Show", [] { P004Show::setStarNumber(0); });
}  // namespace

engine::Node* P004Show::createSceneNode(void* userData) { return PBase::createSceneNode<P004Show>(userData); }

void P004Show::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

// Out-of-range counts are clamped, not refused: 5 becomes 3 and -1 becomes 0. Above 0, the value
// also tells toyTouchEnded that the next button may come in.
void P004Show::setStarNumber(int stars) { s_starNumber = std::max(0, std::min(3, stars)); }

P004Show::P004Show() = default;
P004Show::~P004Show() = default;

// The test compares with the padded form, so "001" to "009" pass while "1" and "010" fail.
// createToy relies on it to screen keys read from the room file before they go into a path.
bool P004Show::isDollKey(const std::string& key) {
  for (int i = 1; i <= kDollCount; ++i)
    if (key == numbered("%03i", i)) return true;
  return false;
}

// Several dolls of one key may stand in the room, so this is a count and not a flag. It matches
// the user string createToy puts on each doll.
int P004Show::countToys(const std::string& key) const {
  return static_cast<int>(
      std::count_if(toys.begin(), toys.end(), [&key](const auto& doll) { return doll->getUserString() == key; }));
}

VHSprite* P004Show::icon(const std::string& key) const { return sceneJson->getSubSprite("icon_" + key); }

// ---------------------------------------------------------------- life cycle

bool P004Show::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P004Show::init", "no layout", kLayoutFile);
    return false;
  }
  toysLayer = sceneJson->getSubLayer("toys_layer");
  trashLayer = sceneJson->getSubLayer("trash_layer");
  // Both layers are required because createToy and toyTouchEnded use them without a null test. The
  // check has to come before initSavedToys, which already creates dolls.
  if (!toysLayer || !trashLayer) {
    vhlog::error("%s: %s", "P004Show::init", "the layout lacks toys_layer or trash_layer");
    return false;
  }
  // Sprite_1 to Sprite_6 are landing marks for showWaitGetToys. They are read for their positions
  // and are not meant to be seen.
  for (int i = 1; i <= 6; ++i)
    if (engine::Node* place = sceneJson->getSubNode(numbered("Sprite_%i", i))) place->setVisible(false);
  // The saved dolls must be in `toys` before the icons are set up, since initDollIcons picks the
  // in-room or collected picture by countToys. In the other order, dolls from the file would be
  // shown as absent.
  initSavedToys();
  initDollIcons();
  return true;
}

void P004Show::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  Common::sound.play("Common:040", 0, 0.5f, false, nullptr, 1.0f);
  // The icons start dropping in while the won dolls are still to jump. showWaitGetToys creates its
  // dolls at once and delays just their jumps, so they are already in `toys` when showIconFinish
  // switches their icons to the in-room picture.
  showDollIcons(0.8f);
  showWaitGetToys(1.5f);
  setNoOperationCallback(kIdleSeconds, [this] { randomPlayToyClick(); });
}

void P004Show::onExit() {
  PBase::onExit();
  setStarNumber(0);
  saveToys();
}

// The icon frames are hidden so that the photo shows the room without its controls;
// onSnapshotClosed brings the same frames back.
void P004Show::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  for (int i = 1; i <= kDollCount; ++i)
    if (engine::Node* frame = sceneJson->getSubNode(numbered("f%03i", i))) frame->setVisible(false);
}

void P004Show::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  for (int i = 1; i <= kDollCount; ++i)
    if (engine::Node* frame = sceneJson->getSubNode(numbered("f%03i", i))) frame->setVisible(true);
}

// ---------------------------------------------------------------- dolls

VHSkeletonAnimation* P004Show::createToy(const std::string& key) {
  if (!isDollKey(key)) {
    vhlog::warn("%s: %s %s", "createToy", "not a doll key:", key.c_str());
    return nullptr;
  }
  char base[96];
  std::snprintf(base, sizeof base, kDollSkeleton, key.c_str());
  VHSkeletonAnimation* doll = VHSkeletonAnimation::createWithFile(base);
  if (!doll) {
    vhlog::warn("%s: %s %s", "createToy", "no skeleton for doll", key.c_str());
    return nullptr;
  }
  // One step below the bin's order keeps a resting doll behind it. toyTouchEnded uses the same
  // value after a drag.
  toysLayer->addChild(doll, trashLayer->getLocalZOrder() - 1);
  // The user string is the doll's identity from here on: countToys, toyTouchEnded and saveToys
  // read the key back from it.
  doll->setUserString(key);
  doll->noClickMoveEffect();
  doll->setMoveAble(true);
  KXUtils::setNodeJustMoveAbleInScreen(doll, true, Vec2(0.5f, 0));
  doll->setOnTouchAble([this](engine::Node* node, VHTouchEvent* event) { return toyTouchAble(node, event); });
  doll->setOnWillMoveTo([this](engine::Node* node, VHTouchEvent* event) { return toyWillMoveTo(node, event); });
  doll->setOnTouchEnded([this](engine::Node* node, VHTouchEvent* event) { toyTouchEnded(node, event); });
  // The random place is a default. initSavedToys and showWaitGetToys overwrite it when they have a
  // better one, and a doll added from an icon keeps it.
  const engine::Size size = toysLayer->getContentSize();
  doll->setPosition(static_cast<float>(VHUtils::randomInt(static_cast<int>(size.width))),
                    static_cast<float>(VHUtils::randomInt(static_cast<int>(size.height))));
  doll->saveCurrentPosition();
  // Adding at the end makes creation order the order in which saveToys writes the dolls, so a
  // reload creates them in the same sequence.
  toys.emplace_back(doll);
  return doll;
}

bool P004Show::toyTouchAble(engine::Node* node, VHTouchEvent*) {
  if (engine::Node* parent = node->getParent()) parent->reorderChild(node, kDollZOrderWhileHeld);
  return true;
}

bool P004Show::toyWillMoveTo(engine::Node*, VHTouchEvent*) { return true; }

void P004Show::toyTouchEnded(engine::Node* node, VHTouchEvent* event) {
  VHSkeletonAnimation* doll = dynamic_cast<VHSkeletonAnimation*>(node);
  if (!doll) return;
  // deleteToy drops the reference held in `toys`, so this one keeps the doll alive until the
  // handler returns.
  engine::RefPtr<VHSkeletonAnimation> keep(doll);
  // The doll's position, not the finger's, decides. It is brought into the bin's own space, where
  // the bin is simply a rectangle from (0, 0) to its content size.
  const Vec2 inBin = trashLayer->convertToNodeSpace(worldOf(doll));
  const engine::Size bin = trashLayer->getContentSize();
  if (engine::Rect(0, 0, bin.width, bin.height).containsPoint(inBin)) {
    // The key is copied before the doll is deleted. deleteToy takes the doll out of `toys` at
    // once, so countToys sees just the remaining ones: with two "003" dolls, binning the first
    // leaves the icon in-room and binning the second turns it to collected.
    const std::string key = doll->getUserString();
    deleteToy(doll);
    if (VHSprite* sprite = icon(key)) refreshIcon(sprite, countToys(key) != 0 ? kInRoomState : kCollectedState);
  } else {
    KXUtils::reorderNodeToOtherParent(doll, toysLayer, trashLayer->getLocalZOrder() - 1);
    // It changed parent: its touch ends here and its listener starts anew.
    doll->touchesEnded({}, nullptr);
    doll->removeTouchEventListener();
    doll->autoAddTouchEventListener();
    // The gate keeps quick repeated releases from piling up animation and sound. The heart
    // particle needs a real click as well, so a drag ends without it.
    if (VHUtils::canClick("click_sound", 500)) {
      doll->playAnimation("aniClick", false, 0);
      Common::sound.play("Common:027");
      if (event && event->isClick()) playParticleAt("love.plist", this, worldOf(doll) + Vec2(0, 60), kParticleZOrder);
    }
  }
  // The user string test keeps a button that is already visible from being brought in again, which
  // would also replay the column's slide on each release.
  if (s_starNumber > 0 && nextButton && VHBase::convertToVHBase(nextButton)->getUserString() != kButtonVisible)
    showNextButton();
}

void P004Show::showNextButton() {
  showCommonButton(nextButton, 0, kButtonFadeIn);
  engine::Node* column = sceneJson->getSubNode("icon");
  VHBase* base = VHBase::convertToVHBase(column);
  if (!base) return;
  base->setEnabled(false, true);
  // The target is computed from the saved position and not the current one, so a repeated call
  // ends at the same spot instead of shifting the column further. The column is disabled while it
  // slides and enabled again by the last action.
  column->runAction(Sequence::create(engine::MoveTo::create(0.3f, base->getSavedPosition() - Vec2(kIconShift, 0)),
                                     CallFunc::create([base] { base->setEnabled(true, true); })));
}

// The doll leaves the bookkeeping immediately while its node lives on for the throw animation.
// From this call on it is neither counted nor saved, even if the room is left before the animation
// ends.
void P004Show::deleteToy(VHSkeletonAnimation* doll) {
  if (!doll) return;
  engine::RefPtr<VHSkeletonAnimation> keep(doll);
  toys.erase(std::remove_if(toys.begin(), toys.end(), [doll](const auto& held) { return held.get() == doll; }),
             toys.end());
  // A doll on its way into the bin must not be picked up again.
  doll->setEnabled(false, true);
  engine::Node* front = sceneJson->getSubNode("trash_front");
  engine::Node* parent = front ? front->getParent() : nullptr;
  // Without trash_front there is nothing to drop the doll behind, so it is removed with no
  // animation.
  if (!parent) {
    doll->removeFromParent();
    return;
  }
  const int frontZ = front->getLocalZOrder();
  // The doll first rises in front of the bin and then falls behind its front piece. If trash_front
  // has order 5, the doll moves at 6 up to a point 10 above the bin, then switches to 4 and
  // shrinks towards the centre, so the front covers it.
  KXUtils::reorderNodeToOtherParent(doll, parent, frontZ + 1);
  const engine::Size bin = trashLayer->getContentSize();
  const Vec2 above =
      parent->convertToNodeSpace(trashLayer->convertToWorldSpace(Vec2(bin.width * 0.5f, bin.height + 10)));
  const Vec2 centre = parent->convertToNodeSpace(trashLayer->convertToWorldSpace(Vec2(bin.width / 2, bin.height / 2)));
  engine::RefPtr<engine::Node> keepParent(parent);
  VHLayer* binLayer = trashLayer;
  // The order of the sequence carries the effect: rise, change of depth, fall, then the bin's
  // bounce and sound, and last the removal of the node. The captured references keep the doll and
  // its parent valid for the depth change in the middle.
  doll->runAction(Sequence::create(
      engine::EaseBackInOut::create(engine::MoveTo::create(0.2f, above)), CallFunc::create([keep, keepParent, frontZ] {
        KXUtils::reorderNodeToOtherParent(keep.get(), keepParent.get(), frontZ - 1);
      }),
      engine::Spawn::create(engine::MoveTo::create(0.3f, centre), engine::ScaleTo::create(0.3f, 0.2f)),
      CallFunc::create([binLayer] {
        KXActionHelper::playBounceAction(binLayer, 1, false);
        Common::sound.play("P009:016");
        KXUtils::playParticle("magic.plist", binLayer, kParticleZOrder);
      }),
      engine::RemoveSelf::create(true)));
}

void P004Show::randomPlayToyClick() {
  // An empty room has no index to draw, so the idle timer does nothing then.
  if (toys.empty()) return;
  toys[VHUtils::randomInt(static_cast<int>(toys.size()))]->playAnimation("aniClick", false, 0);
  Common::sound.play("Common:027");
}

// ---------------------------------------------------------------- icons

void P004Show::refreshIcon(VHSprite* sprite, int state) {
  if (!sprite) return;
  // The state chooses the suffix of the picture: "003" gives "003_a.png" when not collected,
  // "003_s.png" when in the room and "003.png" otherwise. The key comes from the sprite's user
  // string, which therefore has to be set before the first call.
  const char* suffix = state == kNotCollectedState ? "_a" : state == kInRoomState ? "_s" : "";
  const std::string file = "game/03_minigame/p004/icon/" + sprite->getUserString() + suffix + ".png";
  sprite->loadSpriteTexture(file.c_str(), false, true);
}

void P004Show::initDollIcons() {
  for (int i = 1; i <= kDollCount; ++i) {
    const std::string key = numbered("%03i", i);
    engine::Node* frame = sceneJson->getSubNode(numbered("f%03i", i));
    VHSprite* sprite = icon(key);
    if (!frame || !sprite) {
      vhlog::warn("%s: %s %d", "initDollIcons", "the layout has no icon", i);
      continue;
    }
    // The frame waits above the screen until showDollIcons moves it to its saved position.
    KXUtils::setNodeOutScreen(frame, kDirectionTop);
    frame->setUserData(sprite);
    sprite->noClickMoveEffect();
    sprite->setUserString(key);
    sprite->setOnClick([this](engine::Node* node, VHTouchEvent* event) { dollIconClicked(node, event); });
    if (DataManager::isItemGetted(key)) {
      refreshIcon(sprite, countToys(key) > 0 ? kInRoomState : kCollectedState);
    } else {
      // The tag, not the picture, is what dollIconClicked tests. A doll that was won but is still
      // waiting starts out tagged here too, and showIconFinish clears the tag.
      sprite->setUserTag(kNotCollectedTag);
      refreshIcon(sprite, kNotCollectedState);
    }
  }
}

void P004Show::showDollIcons(float delay) {
  for (int i = 1; i <= kDollCount; ++i) {
    engine::Node* frame = sceneJson->getSubNode(numbered("f%03i", i));
    VHBase* base = VHBase::convertToVHBase(frame);
    if (!base) continue;
    // Icons cannot be clicked while they come in; showIconFinish enables them again.
    if (VHSprite* sprite = icon(numbered("%03i", i))) sprite->setEnabled(false, true);
    const bool last = i == kDollCount;
    // The delay grows by 0.2 s per icon: with a start of 0.8 the first has 1.0 s and the ninth 2.6
    // s. The ninth's callback runs showIconFinish, and the sound starts just when it is not
    // already playing.
    KXActionHelper::playEaseMoveInScreenAction(
        frame, kDirectionTop, base->getSavedPosition(), delay + 0.2f * i,
        [this, last] {
          if (last) showIconFinish();
          if (!Common::sound.isPlaying("Common:003")) Common::sound.play("Common:003");
        },
        false);
  }
}

void P004Show::showIconFinish() {
  for (int i = 1; i <= kDollCount; ++i) {
    const std::string key = numbered("%03i", i);
    VHSprite* sprite = icon(key);
    if (!sprite) continue;
    sprite->setEnabled(true, true);
    if (!DataManager::isWaitItemGetted(key)) continue;
    // showWaitGetToys has put this doll in the room, so its icon goes straight to the in-room
    // picture. Clearing the tag below makes later clicks add dolls instead of opening the dialog.
    refreshIcon(sprite, kInRoomState);
    KXUtils::playParticle("icon.plist", sprite, kParticleZOrder);
    Common::sound.play("Common:046");
    sprite->setUserTag(0);
    KXUtils::delayExecuteWithNode(sprite, 0.3f, CallFunc::create([sprite] {
                                    KXUtils::playParticle("unlockend.plist", sprite, kParticleZOrder);
                                  }));
  }
}

void P004Show::dollIconClicked(engine::Node* node, VHTouchEvent*) {
  VHSprite* sprite = dynamic_cast<VHSprite*>(node);
  if (!sprite || !VHUtils::canClick("doll_icon_click", 500)) return;
  KXActionHelper::playBounceAction(sprite, 1, false);
  // A doll not yet collected cannot be added. The dialog points to the minigame instead, and the
  // room stays as it is.
  if (static_cast<int>(sprite->getUserTag()) == kNotCollectedTag) {
    ScrollBaseLayer::showGetFromMinigameDialog(static_cast<int>(GameNumber::P004), this);
    return;
  }
  // The limit counts dolls of all keys together: with 99 in the room one more is created, with 100
  // the crowd dialog opens instead. A key that is already in the room may be added again.
  if (static_cast<int>(toys.size()) < kMaxDolls) {
    refreshIcon(sprite, kInRoomState);
    VHSkeletonAnimation* doll = createToy(sprite->getUserString());
    Common::sound.play("Common:027");
    if (!doll) return;
    if (engine::ParticleSystemQuad* click = KXUtils::playParticle("click.plist", doll->getParent(), kParticleZOrder))
      click->setPosition(doll->getPosition() + Vec2(0, 50));
    doll->playAnimation("aniClick", false, 0);
    return;
  }
  VHLayerJson* crowd = initJson(kCrowdLayoutFile);
  if (!crowd) return;
  QBModalDialog* dialog = QBModalDialog::create(crowd, true);
  if (!dialog) return;
  addChild(dialog, 1);
  dialog->show(2);
  if (VHSprite* cancel = crowd->getSubSprite("cancel"))
    cancel->setOnClick([dialog](engine::Node*, VHTouchEvent*) { dialog->close(); });
}

// ---------------------------------------------------------------- new dolls

void P004Show::showWaitGetToys(float delay) {
  // `x` counts the dolls created in this call, not the keys looked at, so skipped keys leave no
  // gap in the marks or in the timing.
  int x = 0;
  for (int i = 1; i <= kDollCount; ++i) {
    const std::string key = numbered("%03i", i);
    // A doll already collected does not jump in again, even if it is still marked as waiting.
    if (!DataManager::isWaitItemGetted(key) || DataManager::isItemGetted(key)) continue;
    VHSkeletonAnimation* doll = createToy(key);
    if (!doll) continue;
    // There are six marks, so a seventh doll and later ones land at the random place createToy
    // chose. The landing place must be saved before setNodeOutScreen moves the doll away, since
    // the jump below aims at the saved position.
    if (x <= 5) {
      if (engine::Node* place = sceneJson->getSubNode(numbered("Sprite_%i", x + 1))) {
        doll->setPosition(toysLayer->convertToNodeSpace(worldOf(place)));
        doll->saveCurrentProperties();
      }
    }
    KXUtils::setNodeOutScreen(doll, VHUtils::randomInt(2));
    doll->setEnabled(false);
    const bool first = x == 0;
    engine::RefPtr<VHSkeletonAnimation> keep(doll);
    // The starts are 0.5 s apart: with a delay of 1.5 they fall at 1.5, 2.0 and 2.5 s. Each doll
    // is disabled until it lands, and the first one alone brings the voice, so voices do not
    // overlap.
    doll->runAction(Sequence::create(
        DelayTime::create(delay + 0.5f * x),
        engine::JumpTo::create(1, doll->getSavedPosition(), static_cast<float>(120 + VHUtils::randomInt(80)), 3),
        CallFunc::create([this, keep, first] {
          keep->setEnabled(true);
          keep->playAnimation("aniClick", false, 0);
          Common::sound.play("P004:021");
          playParticleAt("magic.plist", this, worldOf(keep.get()), kParticleZOrder);
          if (first) KXUtils::playVoice("P004:008", 0, 0);
        })));
    ++x;
  }
}

// ---------------------------------------------------------------- next

void P004Show::nextButtonClicked(engine::Node*, VHTouchEvent*) {
  KXUtils::playParticle("complete.plist", this, kParticleZOrder);
  Common::sound.play("Common:015");
  showStarDialog(s_starNumber, 1.5f);
}

// ---------------------------------------------------------------- the room file

void P004Show::saveToys() {
  // An empty room is written too, as an empty list. Otherwise dolls thrown away would come back
  // from the previous file.
  engine::ValueVector entries;
  for (const auto& doll : toys) {
    char text[128];
    // An entry looks like "003#{120.000000,45.500000}". Doll keys contain no '#', so initSavedToys
    // can split on it and expect exactly two parts.
    std::snprintf(text, sizeof text, "%s#{%f,%f}", doll->getUserString().c_str(), doll->getPositionX(),
                  doll->getPositionY());
    entries.emplace_back(std::string(text));
    DataManager::setItemGetted(doll->getUserString());
  }
  engine::ValueMap root;
  root[kToysKey] = engine::Value(std::move(entries));
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!files->writeValueMapToFile(root, files->getWritablePath() + kRoomFile))
    vhlog::error("%s: %s %s", "saveToys", "could not write", kRoomFile);
}

void P004Show::initSavedToys() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = files->getWritablePath() + kRoomFile;
  // Without a file the room starts with no saved dolls, which is the normal first visit and not
  // worth a log line.
  if (!files->isFileExist(path)) return;
  const engine::ValueMap root = files->getValueMapFromFile(path);
  auto found = root.find(kToysKey);
  if (found == root.end() || found->second.getType() != engine::Value::Type::VECTOR) return;

  const float banner = VHUtils::getAdsSize('1').height;
  // The allowed area is the visible frame less a strip of the banner's height at its bottom. With
  // a frame of 960 by 640 at (0, 0) and a banner of 50, it covers y from 50 to 640.
  const engine::Rect play(frameOrigin.x, frameOrigin.y + banner, frameSize.width, frameSize.height - banner);
  for (const engine::Value& value : found->second.asValueVector()) {
    if (value.getType() != engine::Value::Type::STRING) {
      vhlog::warn("%s: %s", "initSavedToys", "an entry that is not a text");
      continue;
    }
    const std::vector<std::string> parts = KXUtils::split(value.asString(), "#");
    if (parts.size() != 2) {
      vhlog::warn("%s: %s %s", "initSavedToys", "skipped", value.asString().c_str());
      continue;
    }
    VHSkeletonAnimation* doll = createToy(parts[0]);
    if (!doll) continue;  // createToy said why
    const Vec2 point = engine::PointFromString(parts[1]);
    // The file holds positions in toysLayer's space while the area is in world space, hence the
    // conversion for the test alone. A doll saved outside the area, at y 30 in that example, is
    // kept but stays at its random place.
    if (play.containsPoint(toysLayer->convertToWorldSpace(point))) doll->setPosition(point);
  }
}
