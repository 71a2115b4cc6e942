// The hub's entry chain after the street is set (the star award, the spa
// photo, the daily gift calendar, then the car's drive), the idea bubble
// and the rating gift.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/AppDelegate.h"
#include "app/AppSessionTimer.h"
#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "config/AppSettings.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/DressUpShared.h"
#include "game/common/StarBar.h"
#include "game/hub/DailyBonus.h"
#include "game/hub/P014.h"
#include "skeleton/Animation.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::FiniteTimeAction;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

namespace {

// Each sound or particle key goes to canClick with its own interval, which keeps a stream of stars
// from restarting the effect for each star.
constexpr const char* kTakeOffSound = "Common:004";
constexpr int64_t kTakeOffInterval = 2000;
constexpr const char* kLandParticleKey = "star_particle";
constexpr int64_t kLandParticleInterval = 500;
constexpr const char* kLandParticle = "particles/unlockend.plist";
constexpr int kLandParticleZOrder = 200;

// The timing of one kind of flight.
struct Flight {
  // Times are in seconds. Star i waits firstDelay + gap * i, turns while it fades in, then moves
  // to the counter, so several stars can be in the air at once.
  float firstDelay;
  float gap;
  float turnSeconds;
  float moveSeconds;
  const char* landSound;
  // The pause between the last star's landing and the next step of the entry chain.
  float afterLast;
};
// Traced for three stars: the last one (i = 2) starts at 1.0 + 2 * 0.35 = 1.7 s, lands at 1.7 +
// 0.15 + 0.2 = 2.05 s, and the chain goes on at 2.35 s.
constexpr Flight kAwardFlight{1.0f, 0.35f, 0.15f, 0.2f, "Common:007", 0.3f};
constexpr Flight kRateFlight{1.0f, 0.15f, 0.05f, 0.1f, "Common:022", 0.1f};

// Gives 0 for a null skeleton or a missing animation, so a caller that waits this long simply goes
// on without a wait.
float animationSeconds(VHSkeletonAnimation* skeleton, const char* name) {
  const skeleton::Animation* animation = skeleton ? skeleton->getAnimation(name) : nullptr;
  return animation ? animation->duration() : 0;
}

std::string iconPicture(int game) {
  char path[64];
  std::snprintf(path, sizeof path, P014::kIdeaIconPicture, game);
  return path;
}

}  // namespace

// ---------------------------------------------------------------- the award

void P014::doAddStar() {
  // Without an award the chain moves on through the same exit that a finished flight uses, so the
  // later steps run either way.
  if (MainEvents::getStarEvent().stars <= 0) {
    addStarFinish();
    return;
  }
  KXUtils::delayExecuteWithNode(this, kAwardDelay, CallFunc::create([this] {
                                  // The award is read again when the delay ends, not captured
                                  // before it, so the flight uses the values of that moment;
                                  // flyStars copes with a count that has dropped to zero.
                                  const EventAddStar award = MainEvents::getStarEvent();
                                  addStar(award.stars, award.gameNumber);
                                }));
}

// The stars leave from the centre of the booth of the game that earned them, or from the middle of
// the window when there is no such booth.
void P014::addStar(int count, GameNumber game) {
  VHLayer* room = booth(static_cast<int>(game));
  const Vec2 start = room ? worldCentre(room) : Vec2(winSize.width / 2, winSize.height / 2);
  flyStars(count, start, false);
}

// The rating reward starts at the gift. Its position is relative to its parent, so the parent does
// the conversion to world space; without a gift or a parent the middle of the window serves.
void P014::addStar(int count) {
  engine::Node* gift = m_rateGift;
  engine::Node* parent = gift ? gift->getParent() : nullptr;
  const Vec2 start =
      parent ? parent->convertToWorldSpace(gift->getPosition()) : Vec2(winSize.width / 2, winSize.height / 2);
  flyStars(count, start, true);
}

// Takes its start in world space. Each star is a separate sprite with its own sequence, and the
// last one also carries the call that continues the chain, so every path through here must reach
// addStarFinish once.
void P014::flyStars(int count, const Vec2& start, bool fromRateGift) {
  if (count <= 0) {
    // The award went away while the chain waited: nothing flies.
    addStarFinish();
    return;
  }
  // The old total has to be read before addStars, because the numbers shown on landing count up
  // from it. The stars are stored before anything flies, so the animation only catches up with a
  // total that is already booked.
  const int old = DataManager::getTotalStars();
  DataManager::addStars(count, false);
  const Flight& f = fromRateGift ? kRateFlight : kAwardFlight;

  StarBar* counter = getStarBar();
  VHSprite* icon = counter ? counter->getStarSprite() : nullptr;
  // Only the x comes from the counter's icon; the height is measured down from the top of the
  // visible frame. Both ends of the flight are then converted to this layer's space, since the
  // stars become its children.
  const float targetX =
      icon && icon->getParent() ? icon->getParent()->convertToWorldSpace(icon->getPosition()).x : winSize.width / 2;
  const Vec2 target = convertToNodeSpace(Vec2(targetX, frameRect.getMaxY() - kStarTargetBelowTop));
  const Vec2 from = convertToNodeSpace(start);

  for (int i = 0; i < count; ++i) {
    engine::Sprite* star = engine::Sprite::create(kStarPicture);
    if (!star) {
      vhlog::warn("%s: %s %s", "addStar", "cannot load", kStarPicture);
      // An empty sprite stands in for a picture that did not load: the sequence still runs, the
      // counter still counts and the chain still continues.
      star = engine::Sprite::create();
    }
    star->setScale(0.5f);
    star->setOpacity(0);
    star->setVisible(false);
    star->setPosition(from);
    addChild(star, kStarZOrder);

    // The number the counter shows when this star lands: with an old total of 10 and three stars,
    // they show 11, 12 and 13.
    const int shown = old + i + 1;
    std::vector<FiniteTimeAction*> steps;
    steps.push_back(DelayTime::create(f.firstDelay + f.gap * static_cast<float>(i)));
    steps.push_back(engine::Show::create());
    steps.push_back(
        Spawn::create(engine::FadeTo::create(f.turnSeconds, 255), engine::RotateBy::create(f.turnSeconds, 360)));
    steps.push_back(CallFunc::create([] {
      if (VHUtils::canClick(kTakeOffSound, kTakeOffInterval)) Common::sound.play(kTakeOffSound);
    }));
    steps.push_back(
        Spawn::create(engine::MoveTo::create(f.moveSeconds, target), engine::ScaleTo::create(f.moveSeconds, 1)));
    steps.push_back(CallFunc::create([this, shown, fromRateGift] { onStarLanded(shown, fromRateGift); }));
    // The star is hidden on arrival because the last one stays in the scene through the closing
    // pause. RemoveSelf comes at the very end, after the callbacks that depend on the star's
    // sequence.
    steps.push_back(engine::Hide::create());
    if (i == count - 1) {
      steps.push_back(DelayTime::create(f.afterLast));
      steps.push_back(CallFunc::create([this] { addStarFinish(); }));
    }
    steps.push_back(engine::RemoveSelf::create());
    star->runAction(Sequence::createWithVector(steps));
  }
}

void P014::onStarLanded(int shown, bool fromRateGift) {
  StarBar* counter = getStarBar();
  // The counter never shows more than the stored total, which stops at the
  // largest count.
  if (counter) counter->refresh(std::min(shown, DataManager::getTotalStars()));
  Common::sound.play(fromRateGift ? kRateFlight.landSound : kAwardFlight.landSound);
  VHSprite* icon = counter ? counter->getStarSprite() : nullptr;
  // Without an icon there is nothing to bounce or to carry the particles, but the count and the
  // sound have already been handled.
  if (!icon) return;
  KXActionHelper::playBounceAction(icon, 1, false);
  if (KXUtils::canClick(kLandParticleKey, kLandParticleInterval))
    KXUtils::playParticle(kLandParticle, icon, kLandParticleZOrder);
}

void P014::addStarFinish() {
  KXUtils::delayExecuteWithNode(this, kAfterAwardDelay, CallFunc::create([this] { showP003Dudu(); }));
}

// ---------------------------------------------------------------- spa photo

void P014::showP003Dudu() {
  const std::string photo = DressUpShared::spaPhotoPath();
  // The photo is offered only when the flag allows it, the last game was P003 and the picture file
  // exists. In all other cases, and when the dialog cannot be built, p003DuduClose carries the
  // chain on.
  const bool offered = g_isShowDuduDialog && getLastGame() == static_cast<int>(GameNumber::P003) && !photo.empty() &&
                       engine::FileUtils::getInstance()->isFileExist(photo);
  VHLayerJson* content = offered ? VHLayerJson::create(kSpaLayoutFile) : nullptr;
  QBModalDialog* dialog = content ? QBModalDialog::create(content, true) : nullptr;
  if (!dialog) {
    if (offered) vhlog::warn("%s: %s", "showP003Dudu", "no spa photo dialog");
    p003DuduClose();
    return;
  }
  m_spaDialog = dialog;
  content->setIgnoreAnchorPointForPosition(false);
  content->setAnchorPoint(Vec2(0.5f, 0.5f));
  content->setPosition(winSize.width / 2, winSize.height / 2);
  dialog->setMaskOpacity(kSpaMaskOpacity);
  addChild(dialog, kSpaDialogZOrder);
  // The escape key is kept from closing the dialog by itself, since it is closeSpaDialog that
  // schedules the next step of the chain.
  dialog->setKeyEscapeClose(false);
  dialog->show(QBModalDialogAnimationBackOut);
  Common::sound.play("Common:popup");
  Common::sound.play("Common:015");

  if (VHSprite* frame = content->getSubSprite("snap_content")) {
    // The frame's size must be taken before the photo replaces its texture. Width and height are
    // then scaled separately to fill that box: a 600 by 800 photo in a 300 by 200 box gets 0.5 and
    // 0.25. The size check avoids a division by zero.
    const engine::Size box = frame->getContentScaleSize();
    frame->loadSpriteTexture(photo.c_str(), false, true);
    const engine::Size picture = frame->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
      frame->setScaleX(box.width / picture.width);
      frame->setScaleY(box.height / picture.height);
    }
  }
  // The handler keeps its own copy of the path, because the local string is gone by the time the
  // button is tapped.
  content->setSubNodeOnClick(
      "share",
      [photo](engine::Node*, VHTouchEvent*) {
        Common::sound.play("Common:button");
        VHUtils::sharePhoto(photo.c_str(), "", AppSettings::instance().get(AppSetting::SocialAppId).c_str());
      },
      -1, 0, true);
  content->setSubNodeOnClick(
      "off", [this](engine::Node*, VHTouchEvent*) { closeSpaDialog(); }, -1, 0, true);
}

void P014::closeSpaDialog() {
  // One close: a second tap during the closing animation does nothing.
  QBModalDialog* dialog = m_spaDialog;
  if (!dialog) return;
  m_spaDialog = nullptr;
  Common::sound.play("Common:close");
  dialog->close(-1);
  KXUtils::delayExecuteWithNode(this, kSpaCloseDelay, CallFunc::create([this] { p003DuduClose(); }));
}

// The last fork of the entry chain: the daily calendar comes first if it is enabled, and every
// branch ends by moving the car, directly or when the calendar closes.
void P014::p003DuduClose() {
  if (!DailyBonus::isDailyBonusEnable()) {
    moveCarToScreenCenter(true);
    return;
  }
  KXUtils::delayExecuteWithNode(this, 0, CallFunc::create([this] {
                                  DailyBonus* calendar = DailyBonus::showInNode(this, getStarBar());
                                  // A calendar that could not be shown will never report its
                                  // closing, so the car has to be started here.
                                  if (!calendar) {
                                    moveCarToScreenCenter(true);
                                    return;
                                  }
                                  calendar->onClosed = [this] { moveCarToScreenCenter(true); };
                                }));
}

// ---------------------------------------------------------------- idea bubble

std::vector<int> P014::ideaCandidates(int lastGame) {
  std::vector<int> games;
  // Only this first group leaves out the last game. The second group always goes in, so the list
  // is never empty: after game 4 it holds 11 entries, after game 2 all 12.
  for (int game : {1, 4, 5, 6, 11})
    if (game != lastGame) games.push_back(game);
  for (int game : {2, 3, 7, 8, 9, 10, 12}) games.push_back(game);
  return games;
}

// Several games share a line: 4, 8 and 12, for example, all give "Home:006".
const char* P014::ideaVoice(int game) {
  switch (game) {
    case 1:
    case 2: return "Home:001";
    case 3: return "Home:002";
    case 4:
    case 8:
    case 12: return "Home:006";
    case 5: return "Home:003";
    case 6: return "Home:004";
    case 7:
    case 10:
    case 11: return "Home:005";
    case 9: return "Home:007";
    default: return "";
  }
}

void P014::initIdeaAir() {
  m_ideaAir = sceneJson->getSubSkeleton("air");
  m_ideaIcon = sceneJson->getSubSprite("icon");
  if (m_ideaAir) {
    m_ideaAir->stopAllAnimation();
    m_ideaAir->setSlotsToSetupPose();
    m_ideaAir->setVisible(false);
  }
  if (!m_ideaIcon) {
    vhlog::warn("%s: %s", "initIdeaAir", "the layout has no idea icon");
    return;
  }
  // The icon starts transparent and is faded in by showIdeaAir once the bubble has opened.
  m_ideaIcon->setOpacity(0);
  const std::vector<int> games = ideaCandidates(getLastGame());
  const int game = games[static_cast<size_t>(VHUtils::randomInt(static_cast<int>(games.size())))];
  m_ideaIcon->loadSpriteTexture(iconPicture(game).c_str(), false, true);
  // The chosen game travels with the icon as a float tag. Readers add 0.1 before cutting it to an
  // int, so 7 becomes 7.1 and then 7, and a value slightly under 7 also gives 7.
  m_ideaIcon->setUserTag(static_cast<float>(game));
  m_ideaIcon->setOnClick([this](engine::Node* node, VHTouchEvent* event) { ideaIconClicked(node, event); });
}

void P014::showIdeaAir() {
  // The bubble's visibility doubles as the mark that it is already open, so repeated calls do not
  // restart it.
  if (!m_ideaAir || m_ideaAir->isVisible() || !isEnabled()) return;
  m_ideaAir->setVisible(true);
  const float opening = animationSeconds(m_ideaAir, "aniStart");
  m_ideaAir->playAnimation("aniStart", false);
  // The idle loop is queued with the opening's length as its delay, so it takes over when the
  // opening ends.
  m_ideaAir->addAnimation("aniIdle", true, 0, opening);
  Common::sound.play("Common:032");
  // Must come before the delayed step below is scheduled on the same node, or it would cancel that
  // step too.
  m_ideaAir->stopAllActions();
  VHSprite* icon = m_ideaIcon;
  KXUtils::delayExecuteWithNode(m_ideaAir, opening, CallFunc::create([icon] {
                                  if (!icon) return;
                                  icon->runAction(engine::FadeIn::create(0.2f));
                                  KXActionHelper::playBreathAction(icon, false, 0.95f);
                                  KXUtils::playVoice(ideaVoice(static_cast<int>(icon->getUserTag() + 0.1f)), 0, 0);
                                }));
}

void P014::ideaIconClicked(engine::Node* node, VHTouchEvent*) {
  Common::sound.play("Common:016");
  KXActionHelper::playBounceAction(node, 1, false);
  KXUtils::playParticle("click.plist", node, kBoothParticleZOrder);
  VHBase* base = VHBase::convertToVHBase(node);
  const int game = base ? static_cast<int>(base->getUserTag() + 0.1f) : 0;
  VHLayer* room = booth(game);
  moveCarToRoom(room);
  // The steps run one after another: the booth reacts after kBoothSceneDelay, and the game opens
  // kIdeaGameDelay after that. A missing booth skips only the effects, not the change of scene.
  runAction(Sequence::create(DelayTime::create(kBoothSceneDelay), CallFunc::create([room] {
                               if (!room) return;
                               KXActionHelper::playBounceAction(room, 1, false);
                               KXUtils::playParticle("magic002.plist", room, kBoothParticleZOrder);
                               Common::sound.play("Common:014");
                             }),
                             DelayTime::create(kIdeaGameDelay),
                             CallFunc::create([game] { Loading::gotoScene(static_cast<GameNumber>(game), nullptr); })));
}

// ---------------------------------------------------------------- rating gift

void P014::initFiveStar() {
  m_rateGift = sceneJson->getSubSkeleton("rategift");
  if (!m_rateGift) return;
  VHSkeletonAnimation* gift = m_rateGift;
  // The gift is moved to this layer first, so that the position set next is read in this layer's
  // coordinates.
  layerChange(gift, this, 0);
  gift->setPosition(frameRect.getMinX() + kRateGiftLeft, frameRect.getMaxY() - kRateGiftBelowTop);
  gift->setScale(kRateGiftScale);
  gift->playAnimation("aniIdle", true);

  if (VHSprite* close = VHSprite::create(kRateCloseButton, true)) {
    gift->addChild(close, 2);
    gift->bindNodeToBone(close, "close", Vec2(), false, 0, false);
    close->noClickMoveEffect();
    close->setVisible(false);
    close->setOnClick([gift](engine::Node*, VHTouchEvent*) {
      gift->setVisible(false);
      // The flag is not a member of this object's state, so a gift closed once is still hidden
      // when initFiveStar runs again.
      s_rateGiftFlag = false;
    });
    // The close button stays hidden until the configured time has passed.
    runActionDelay(static_cast<float>(Common::get5StarsRateCloseButtonTime()), [close] { close->setVisible(true); });
  }
  if (VHBase* box = sceneJson->getSubBase("box")) {
    box->noClickMoveEffect();
    box->nodeInstance()->setLocalZOrder(1);
    box->setOnClick([this](engine::Node*, VHTouchEvent*) { rateAttempt(); });
  }
  // The gift is hidden, not removed, so its pointer and its position stay usable.
  if (!Common::isShowRateSkeleton() || !s_rateGiftFlag) gift->setVisible(false);
}

void P014::rateAttempt() {
  if (Common::isRate5() || !VHUtils::isNetworkAvailable()) return;
  // Both flags are set before the store opens. Clearing the background flag makes the later check
  // see only a departure that follows this tap.
  g_is5StarsRate = true;
  g_isGameInBackGround = false;
  VHUtils::openURL(AppSessionTimer::storeLink().c_str(), false);
  // Back within 2 s without having left the app: the next return pays nothing.
  runActionDelay(kRateWindowSeconds, [] {
    if (!g_isGameInBackGround) g_is5StarsRate = false;
  });
}

void P014::on5StarsRateClosed() {
  PBase::on5StarsRateClosed();
  if (Common::isRate5()) return;
  // Recorded before the stars fly, so a second call stops at the check above and the reward is
  // paid once.
  Common::setRate5(true);
  if (m_rateGift) m_rateGift->setVisible(false);
  addStar(kRateStars);
}
