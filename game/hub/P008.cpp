// The hammer game: its registration, the scene's build, the entry, the tip,
// the rounds of pets, the hammer, the countdown and the end.
#include "game/hub/P008.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXUtils.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Scheduler.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "framework/widgets/QBModalDialog.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

// Item keys that endGame marks as waiting once a game is over, whatever the score.
constexpr const char* kBears[] = {"bear_a", "bear_b", "bear_c"};

const PLoader s_loader(GameNumber::P008, &P008::createSceneNode, &P008::asyncLoadSceneResource);

std::string numbered(const char* format, int n) {
  char text[32];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

void logMissing(const char* where, const std::string& what) {
  vhlog::warn("%s: %s %s", where, "the layout has no", what.c_str());
}

// Skeletons, marks and the heart hang under different parents, so world space is the common ground
// for placing effects on them.
Vec2 worldPositionOf(engine::Node* node) {
  engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

engine::Node* P008::createSceneNode(void* userData) { return PBase::createSceneNode<P008>(userData); }

void P008::asyncLoadSceneResource() { VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr); }

// With draws from 0 to 99 this gives 60 wanted, 30 unwanted and 10 bombs: 59 is wanted, 60 to 89
// unwanted, 90 a bomb. The first pet ignores the draw, so a game does not open with a penalty or
// an explosion.
_npcType P008::kindForDraw(int r, bool firstPet) {
  if (firstPet || r < 60) return kNpcWanted;
  return r < 90 ? kNpcNotWanted : kNpcBomb;
}

// The steps are 20 for three stars and 6 for two: 19 gives two and 5 gives one. A score of 0 still
// earns one star.
int P008::starsForScore(int score) {
  if (score >= 20) return 3;
  return score >= 6 ? 2 : 1;
}

P008::P008() = default;

P008::~P008() {
  // Each pet takes its skeleton off the field; the layout still stands.
  m_pets.clear();
}

// Holes are numbered from 1 and the array from 0. The result is null for a number out of range and
// for a mark the layout lacks, so callers test it.
VHSprite* P008::getMark(int hole) const { return hole >= 1 && hole <= kHoleCount ? m_marks[hole - 1] : nullptr; }

// ---------------------------------------------------------------- building

bool P008::init() {
  const bool ok = PBase::init();
  if (!ok) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P008::init", "no layout", kLayoutFile);
    return false;
  }
  initDialogTip();
  initSceneTouch();
  // A step of zero seconds fills the time and score labels before the first frame without using up
  // any time.
  updateGame(0);
  return ok;
}

void P008::initSceneJson(const char* file) {
  PBase::initSceneJson(file);
  if (!sceneJson) return;
  m_hammer = sceneJson->getSubSprite("hammer");
  if (m_hammer) {
    m_hammer->setVisible(false);
    // The hammer leaves the layout for this node so that its z-order counts against this node's
    // own children. onFieldClick asks for its current parent when it places it.
    KXUtils::reorderNodeToOtherParent(m_hammer, this, kHammerZOrder);
  } else {
    logMissing("initSceneJson", "hammer");
  }
  m_heartEffect = sceneJson->getSubParticle("particle");
  if (m_heartEffect) {
    m_heartEffect->setVisible(false);
    m_heartEffect->stopSystem();
  }
  m_scoreLabel = sceneJson->getSubLabel("number");
  m_timeLabel = sceneJson->getSubLabel("time_lbl");
  // One explosion is made up front and reused for each bomb. Auto-removal must be off, or the node
  // would be gone after its first run while m_explosion is still read by onFieldClick and hitPet.
  m_explosion = KXUtils::playParticle("boom.plist", this, 1);
  if (m_explosion) {
    m_explosion->setAutoRemoveOnFinish(false);
    m_explosion->setVisible(false);
    m_explosion->stopSystem();
  }
  for (int i = 1; i <= kHoleCount; ++i) {
    VHSprite* mark = sceneJson->getSubSprite(numbered("star_%i", i));
    m_marks[i - 1] = mark;
    if (!mark) {
      logMissing("initSceneJson", numbered("star_%i", i));
      continue;
    }
    mark->setOpacity(0);
    KXUtils::reorderNodeToOtherParent(mark, this, kMarkZOrder);
    mark->setScale(kMarkScale);
    // Saving comes after the change of parent and the scaling, because hitPet returns the mark to
    // this saved position before each rise. Saved earlier, the position would belong to the old
    // parent's space.
    mark->saveCurrentProperties();
  }
}

void P008::initDialogTip() {
  VHSprite* tips = sceneJson->getSubSprite("tips");
  if (!tips) {
    logMissing("initDialogTip", "tips");
    return;
  }
  // Taking the sprite out of the tree could release its last reference; this one holds it until
  // the dialog has it. Cleanup is off so that its actions and callbacks survive the move.
  engine::RefPtr<VHSprite> keep(tips);
  tips->removeFromParentAndCleanup(false);
  m_tipDialog = QBModalDialog::create(tips, true);
  // Without a dialog the method just leaves m_tipDialog null, and showDialogTip then goes straight
  // to startGame.
  if (!m_tipDialog) return;
  sceneJson->addChild(m_tipDialog.get(), kTipDialogZOrder);
  if (VHSprite* close = sceneJson->getSubSprite("close")) {
    close->noClickMoveEffect();
    close->setOnClick([this](engine::Node*, VHTouchEvent*) {
      // Stopping the dialog's actions cancels the pending tip animation and the timeout that would
      // otherwise call closeTipAndStart too.
      if (m_tipDialog) m_tipDialog->stopAllActions();
      closeTipAndStart();
    });
  }
}

void P008::initSceneTouch() {
  sceneJson->noClickMoveEffect();
  sceneJson->setOnClick([this](engine::Node* node, VHTouchEvent* event) { onFieldClick(node, event); });
}

// ---------------------------------------------------------------- entry and tip

void P008::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showNpcTalking([this] { onDialogueEnded(); });
}

void P008::onExit() { PBase::onExit(); }

void P008::onDialogueEnded() {
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  Common::sound.play("Common:040", 0, 0.5f, false, nullptr, 1.0f);
  runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { showDialogTip(); })));
}

void P008::showDialogTip() {
  if (!m_tipDialog) {
    // Without its tip the game still starts.
    startGame();
    return;
  }
  Common::sound.play("Common:popup");
  // Closing has to go through closeTipAndStart, which also starts the game, so the escape key must
  // not close the tip by itself.
  m_tipDialog->setKeyEscapeClose(false);
  m_tipDialog->show(QBModalDialogAnimationBackOut);
  const float tipSeconds = sceneJson->getAnimationDuration(kTipAnimation);
  // The tip closes by itself 5 s plus the animation's length after it opens: an animation of 3 s
  // gives 8 s. It plays after the first second.
  m_tipDialog->runAction(Sequence::create(
      DelayTime::create(1.0f),
      CallFunc::create([this] { sceneJson->playAnimation(kTipAnimation, false, false, nullptr, nullptr); }),
      DelayTime::create(tipSeconds), DelayTime::create(4.0f), CallFunc::create([this] { closeTipAndStart(); })));
}

void P008::closeTipAndStart() {
  if (m_startRequested) return;  // the close button and the timeout are one start
  m_startRequested = true;
  if (m_tipDialog) m_tipDialog->close(-1);
  Common::sound.play("Common:close");
  startGame();
}

// ---------------------------------------------------------------- rounds

void P008::startGame() {
  // The flag is set here as well because showDialogTip may call this directly, without passing
  // through closeTipAndStart.
  m_startRequested = true;
  // Clicks and pets are switched on after 1 s and the clock after 2 s, so the first second of play
  // costs no time.
  runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                               m_started = true;
                               setPetAppearFrequency(0);
                             }),
                             DelayTime::create(1.0f), CallFunc::create([this] { scheduleCountdown(); })));
}

// The clock has its own key so that a photo can stop and restart it by name. Each tick passes the
// time really elapsed, which updateGame subtracts instead of a fixed second.
void P008::scheduleCountdown() {
  schedule([this](float dt) { updateGame(dt); }, 1.0f, engine::Scheduler::REPEAT_FOREVER, 0, kCountdownKey);
}

// The argument is the delay before the timer starts; the spacing of the pets comes from
// m_appearInterval. The old timer is removed first so that a changed interval takes effect on a
// fresh one.
void P008::setPetAppearFrequency(float delay) {
  unschedule(kAppearKey);
  schedule([this](float dt) { appearPet(dt); }, m_appearInterval, engine::Scheduler::REPEAT_FOREVER, delay, kAppearKey);
}

void P008::appearPet(float) {
  if (m_pets.size() >= static_cast<size_t>(kHoleCount)) return;
  // Drawing from a list of free holes settles the choice in one go and keeps a hole from holding
  // two pets. If holes 2 and 5 are taken, the draw is among the others.
  std::vector<int> freeHoles;
  for (int hole = 1; hole <= kHoleCount; ++hole) {
    const bool taken = std::any_of(m_pets.begin(), m_pets.end(),
                                   [hole](const engine::RefPtr<PetNPC>& pet) { return pet->getlocationTag() == hole; });
    if (!taken) freeHoles.push_back(hole);
  }
  if (freeHoles.empty()) return;
  const int hole = freeHoles[VHUtils::randomInt(static_cast<int>(freeHoles.size()))];
  const _npcType kind = kindForDraw(VHUtils::randomInt(100), m_firstPet);
  m_firstPet = false;
  // A bomb and a pet have separate nodes for the same hole: hole 3 uses "boom_03" for a bomb and
  // "pet_03" for the other kinds.
  const std::string place = numbered(kind == kNpcBomb ? "boom_%02i" : "pet_%02i", hole);
  engine::Node* holeNode = sceneJson->getSubNode(place);
  Common::sound.play(kind == kNpcWanted ? "P008:009" : "P008:012");
  PetNPC* pet = PetNPC::create(kind, holeNode, this);
  if (!pet) return;  // the pet said why
  pet->setlocationTag(hole);
  const std::string touch = numbered("pettouch_%02i", hole);
  pet->setTouchLayer(sceneJson->getSubLayer(touch));
  if (!pet->getTouchLayer()) logMissing("appearPet", touch);
  // m_pets holds the reference that keeps the pet alive and its hole taken until dropPet removes
  // it.
  m_pets.emplace_back(pet);
}

void P008::onFieldClick(engine::Node*, VHTouchEvent* event) {
  // Clicks count between the start of the pets and the end of the game; before and after, the
  // hammer does not even swing.
  if (!m_started || m_ended || !event || !event->touch) return;
  // An explosion blocks the hammer, except while a swing is still going.
  if (m_explosion && m_explosion->isActive() && !(m_hammer && m_hammer->isVisible())) return;
  const Vec2 world = event->touch->getLocation();
  if (m_hammer) {
    engine::Node* parent = m_hammer->getParent();
    m_hammer->setPosition(parent ? parent->convertToNodeSpace(world) : world);
    // The hammer is visible just for the length of this sequence, four turns between Show and
    // Hide. The explosion test above uses that visibility to tell whether a swing is going on.
    m_hammer->runAction(Sequence::create(
        engine::Show::create(), engine::RotateTo::create(kSwingStepSeconds, kSwingDegrees),
        engine::RotateTo::create(kSwingStepSeconds, 0), engine::RotateTo::create(kSwingStepSeconds, kSwingDegrees),
        engine::RotateTo::create(kSwingStepSeconds, 0), engine::Hide::create()));
  }
  // One click hits one pet, the first in order of appearance that accepts the point. The miss
  // sound below is reached when none does.
  for (const engine::RefPtr<PetNPC>& pet : m_pets) {
    if (pet->hitEnable(world)) {
      hitPet(pet.get());
      return;
    }
  }
  Common::sound.play("P008:013");
}

// The outcome depends on the kind: a wanted pet adds a point when its heart arrives, an unwanted
// one takes a point and speeds up the pets, and a bomb changes neither but blocks the hammer while
// it explodes. In each case the pet stays in m_pets until its animation is over.
void P008::hitPet(PetNPC* pet) {
  pet->setstate(kNpcHit);
  VHSkeletonAnimation* skeleton = pet->getSkeleton();
  if (pet->getType() == kNpcBomb) {
    Common::sound.play("P008:010");
    KXUtils::playVoice("P008:006", 0, 0);
    KXUtils::reorderNodeToOtherParent(skeleton, sceneJson, kBombZOrder);
    skeleton->playAnimation("aniBoom", false, 0);
    if (m_explosion) {
      m_explosion->resetSystem();
      m_explosion->setVisible(true);
    }
    // Actions still running on the skeleton are stopped before the removal is queued; afterwards,
    // the call would cancel the removal as well. The raw pointer stays valid because m_pets holds
    // the pet until dropPet runs.
    skeleton->stopAllActions();
    skeleton->runAction(Sequence::create(DelayTime::create(pet->animationSeconds("aniBoom")),
                                         CallFunc::create([this, pet] { dropPet(pet); })));
    return;
  }

  skeleton->playAnimation("aniHit", false, 0);
  const Vec2 world = worldPositionOf(skeleton);
  const bool wanted = pet->getType() == kNpcWanted;
  if (engine::ParticleSystemQuad* burst =
          KXUtils::playParticle(wanted ? "bad.plist" : "hit.plist", sceneJson, kEffectZOrder))
    burst->setPosition(sceneJson->convertToNodeSpace(world) + Vec2(0, kBurstRaise));
  VHSprite* mark = getMark(pet->getlocationTag());
  if (wanted) {
    Common::sound.play("P008:008");
    if (mark) mark->loadSpriteTexture(kRightMark, false, true);
    flyHeart(world + Vec2(0, kHeartRaise));
  } else {
    Common::sound.play("P008:011");
    Common::sound.play("P008:005");
    if (mark) mark->loadSpriteTexture(kWrongMark, false, true);
    // The score does not go below zero: 3 becomes 2, and both 1 and 0 give 0.
    m_score = m_score <= 1 ? 0 : m_score - 1;
    // Each mistake shortens the gap between pets by kIntervalStep, down to kShortestInterval. At
    // the floor the timer is left alone. The new interval also serves as the delay, so the restart
    // does not bring a pet at once.
    if (m_appearInterval > kShortestInterval) {
      m_appearInterval = std::max(m_appearInterval - kIntervalStep, kShortestInterval);
      setPetAppearFrequency(m_appearInterval);
    }
  }
  if (mark) {
    // A mark may still be rising from an earlier hit at this hole. Its actions, opacity and
    // position are reset first, because MoveBy is relative and would otherwise start from wherever
    // the mark had got to.
    mark->stopAllActions();
    mark->setOpacity(255);
    mark->setPosition(mark->getSavedPosition());
    mark->runAction(engine::Spawn::create(engine::FadeTo::create(kMarkSeconds, 0),
                                          engine::MoveBy::create(kMarkSeconds, Vec2(0, kMarkRise))));
  }
  skeleton->stopAllActions();
  skeleton->runAction(Sequence::create(DelayTime::create(pet->animationSeconds("aniHit")),
                                       CallFunc::create([this, pet] { dropPet(pet); })));
}

void P008::flyHeart(const Vec2& fromWorld) {
  // The point is added when the heart arrives, kHeartSeconds after the hit, and the label shows it
  // at the next updateGame. Stopping the system ends the emission but lets the particles already
  // in the air fade out.
  auto arrive = [this](engine::ParticleSystemQuad* heart) {
    if (m_heartEffect) {
      m_heartEffect->resetSystem();
      m_heartEffect->setVisible(true);
    }
    if (heart) heart->stopSystem();
    m_score = std::max(0, m_score + 1);
  };
  engine::ParticleSystemQuad* heart = KXUtils::playParticle("heartfly.plist", this, kEffectZOrder);
  engine::Node* target = sceneJson->getSubNode("heart");
  if (!heart || !target) {
    // The point counts even when the heart cannot be shown.
    if (!target) logMissing("hitPet", "heart");
    runAction(Sequence::create(DelayTime::create(kHeartSeconds), CallFunc::create([arrive] { arrive(nullptr); })));
    return;
  }
  heart->setPosition(convertToNodeSpace(fromWorld));
  // The heart is a child of this node, so both its start and its target are converted from world
  // space into this node's space.
  heart->runAction(Sequence::create(engine::MoveTo::create(kHeartSeconds, convertToNodeSpace(worldPositionOf(target))),
                                    CallFunc::create([arrive, heart] { arrive(heart); })));
}

// Erasing the entry releases the pet and frees its hole for appearPet. It serves both a finished
// hit animation and moveFinish, and a pet no longer in the list is ignored, since the pointer is
// compared and not followed.
void P008::dropPet(PetNPC* pet) {
  auto it = std::find_if(m_pets.begin(), m_pets.end(), [pet](const engine::RefPtr<PetNPC>& p) { return p == pet; });
  if (it != m_pets.end()) m_pets.erase(it);
}

void P008::moveFinish(PetNPC* pet) { dropPet(pet); }

// ---------------------------------------------------------------- clock and end

void P008::updateGame(float dt) {
  m_timeLeft -= dt;
  if (m_timeLeft <= 0) endGame();
  // The small margin below zero lets the sound still start on the last tick, when m_timeLeft may
  // be slightly negative. The isPlaying test keeps it from being layered each second.
  if (!Common::sound.isPlaying("Common:025") && m_timeLeft >= -0.1f && m_timeLeft <= kTickFrom)
    Common::sound.play("Common:025");
  refreshLabels();
}

void P008::refreshLabels() {
  // The fraction is cut off, not rounded, so 12.9 shows "12 s"; a time below zero shows as 0.
  const int seconds = m_timeLeft > 0 ? static_cast<int>(m_timeLeft) : 0;
  if (m_timeLabel) m_timeLabel->setString(numbered("%i s", seconds));
  if (m_scoreLabel) m_scoreLabel->setString(numbered("%i", m_score));
}

void P008::endGame() {
  m_ended = true;
  // This stops the clock and the arrival of pets together, so updateGame does not reach the end a
  // second time.
  unscheduleAllCallbacks();
  setEnabled(false, true);
  // The stars are fixed at this moment and captured by value, so the dialog shows this result
  // whatever happens to m_score later.
  const int stars = starsForScore(m_score);
  auto showStars = [this, stars] { showStarDialog(stars, kStarDialogDelay); };
  if (VHSprite* timeUp = VHSprite::create(kTimeUpPicture, true)) {
    addChild(timeUp, 1);
    timeUp->setPosition(winSize.width / 2, winSize.height / 2);
    timeUp->setScale(0);
    // The picture waits 1 s, spins in for 0.5 s and stays for 1 s before the stars. The fallback
    // without a picture waits the same 2.5 s, so the dialog comes at the same time either way.
    timeUp->runAction(Sequence::create(
        DelayTime::create(1.0f), CallFunc::create([] { Common::sound.play("Common:024"); }),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.0f), engine::RotateBy::create(0.5f, 360)),
        DelayTime::create(1.0f), CallFunc::create(showStars)));
  } else {
    runAction(Sequence::create(DelayTime::create(2.5f), CallFunc::create(showStars)));
  }
  KXUtils::playParticle("particles/complete.plist", this, kEffectZOrder);
  Common::sound.play("Common:015");
  // Items already waiting or collected are left as they are, so playing again does not mark them
  // anew.
  for (const char* bear : kBears)
    if (!DataManager::isWaitItemGetted(bear) && !DataManager::isItemGetted(bear))
      DataManager::setItemWaitGet(bear, true);
}

// ---------------------------------------------------------------- photo

void P008::onSnapshotBefore() {
  // The clock stops for the photo while m_timeLeft keeps its value, so the time spent on it is not
  // charged to the player.
  PBase::onSnapshotBefore();
  unschedule(kCountdownKey);
}

void P008::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  // Only a running game gets its clock back: a photo before the pets start
  // must not start it early, nor one after the end restart it.
  if (m_started && !m_ended) scheduleCountdown();
}
