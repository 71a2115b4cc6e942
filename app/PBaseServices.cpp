// What the scenes call during play: the star dialog that ends a game, the
// pre-game dialogue and the preloads of both, dragged layout items with
// their shadows, the repeating tip voice and the crowd notice.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Common.h"
#include "app/DataManager.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/MainEvents.h"
#include "app/PBase.h"
#include "app/PDialogueHook.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "config/AnimeTemplate.h"
#include "config/ModelConfig.h"
#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "framework/widgets/QBModalDialog.h"

// -1 means that no pet has been drawn yet. The counter is static, so the turn goes on from one
// scene to the next.
int PBase::s_starPetCounter = -1;

namespace {
void logLine(const char* where, const std::string& what) { vhlog::warn("%s: %s", where, what.c_str()); }

// The pattern must hold exactly one int conversion: "aniStar%02i" with 3 gives "aniStar03". Text
// beyond 95 characters is cut, but stays terminated.
std::string format(const char* pattern, int value) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Seconds of a skeleton's animation; 0 for a null node or an unknown name.
float animationSeconds(VHSkeletonAnimation* skeleton, const std::string& name) {
  if (!skeleton) return 0;
  const skeleton::Animation* animation = skeleton->getAnimation(name);
  return animation ? animation->duration() : 0;
}

// True for 5, 10, 20 and so on up to 90; 15 and 100 are not milestones.
bool isFinishMilestone(int finishes) {
  return finishes == 5 || (finishes >= 10 && finishes <= 90 && finishes % 10 == 0);
}

// The pet counter's next value: drawn on first use, then 1 ... 12 in turn.
int nextStarPet() {
  // The step on the next line applies to the drawn number too, so a first draw of 4 is returned as
  // 5.
  if (PBase::s_starPetCounter < 0) PBase::s_starPetCounter = VHUtils::randomInt(12);
  // 11 goes on to 12, and 12 wraps to 1. Zero is therefore never returned, which matters because
  // the number picks the pet's skeleton file.
  PBase::s_starPetCounter = PBase::s_starPetCounter > 11 ? 1 : PBase::s_starPetCounter + 1;
  return PBase::s_starPetCounter;
}

// Queues a ModelConfig row's skeleton in the cache's background load.
void queueModelSkeleton(const std::string& model) {
  // The table has to be loaded before find() can see its rows.
  ModelConfig::InitData();
  const auto row = ConfigDataTemplate<ModelConfig>::find(model);
  if (!row || row->skeleton.empty()) {
    logLine("preloadNPCTalkingSkeletonResource", "no skeleton for model \"" + model + "\"");
    return;
  }
  // The row holds the path without an extension: "a/b" stands for the pair "a/b.json" and
  // "a/b.atlas".
  const std::string json = row->skeleton + ".json";
  const std::string atlas = row->skeleton + ".atlas";
  VHSkeletonDataCache::getInstance()->addSkeletonDataAsync(json.c_str(), atlas.c_str(), nullptr, {});
}

// Restarts a particle system of the layout after `delay`, hidden until then.
void restartParticleLater(engine::ParticleSystemQuad* particle, float delay) {
  if (!particle) return;
  // Stopped and hidden at once, so that nothing of an earlier run shows during the wait. The reset
  // comes before the show for the same reason.
  particle->stopSystem();
  particle->setVisible(false);
  // revealStars() passes x - 1.0, which is -1 when the star skeleton is missing; that becomes 0
  // and the particles start without a wait. The sequence runs on the particle itself, the same
  // node whose raw pointer the lambda holds.
  particle->runAction(engine::Sequence::create(engine::DelayTime::create(std::max(0.0f, delay)),
                                               engine::CallFunc::create([particle] { particle->resetSystem(); }),
                                               engine::Show::create()));
}

}  // namespace

// ---------------------------------------------------------------- the star dialog

void PBase::showStarDialog(int stars, float delay) {
  // The empty callback is what stops the idle tick: isNoOperationArmed() is false without one,
  // whatever the interval. The 9000 is stored but schedules nothing.
  setNoOperationCallback(9000, {});
  // Nothing below enables the scene again, since the method ends in the change to P014.
  setEnabled(false, true);

  const GameNumber starGame = getStarGameNumber();
  const int finishes = DataManager::minigameFinish(starGame);
  if (isFinishMilestone(finishes)) {
    // The 20th finish of a game numbered 11 is reported as "game_20" with the value "p011".
    const std::string name = format("game_%i", finishes);
    const std::string value = format("p%03i", static_cast<int>(starGame));
    VHUtils::umengEvent1(name.c_str(), value.c_str());
  }

  // 0 becomes 1 and 5 becomes 3. The animation names, the number of star sounds and the time until
  // the scene change all build on this count, so it is limited before any of them.
  const int count = std::clamp(stars, 1, 3);
  VHLayerJson* layout = initJson(kStarDialogFile);
  QBModalDialog* dialog = layout ? QBModalDialog::create(layout, false) : nullptr;
  if (dialog) {
    // The scene's own back key leads to the hub at once; the dialog's would
    // only close it.
    dialog->setKeyEscapeClose(false);
    addChild(dialog, kStarDialogZOrder);
    // The wait runs on the dialog, so the raw dialog and layout pointers are used by an action of
    // the dialog's own.
    KXUtils::delayExecuteWithNode(
        dialog, delay, engine::CallFunc::create([this, dialog, layout, count] { revealStars(dialog, layout, count); }));
  } else {
    // Without the dialog the award and the way back still happen.
    logLine("showStarDialog", std::string("no star dialog from ") + kStarDialogFile);
    KXUtils::delayExecuteWithNode(this, delay,
                                  engine::CallFunc::create([this, count] { revealStars(nullptr, nullptr, count); }));
  }

  // The way back to the hub runs on the scene's layout or, without one, on the scene, and so does
  // not depend on the dialog. The cast gives both arms of the conditional one common type.
  engine::Node* clock = sceneJson ? static_cast<engine::Node*>(sceneJson) : this;
  // With a delay of 1 s, three stars lead to the change after 1 + 2.1 + 5 = 8.1 s and one star
  // after 6.7 s.
  KXUtils::delayExecuteWithNode(clock, delay + 0.7f * count + 5.0f,
                                engine::CallFunc::create([] { Loading::gotoScene(GameNumber::P014); }));
}

// Runs once the delay of showStarDialog() is over. The sounds, the award and the pet counter come
// first because they are due without a dialog too; everything after the null check only dresses
// the dialog.
void PBase::revealStars(QBModalDialog* dialog, VHLayerJson* layout, int stars) {
  Common::sound.play("P012:015");
  Common::sound.play("Common:015");
  Common::sound.play("Common:009");
  EventAddStar award;
  award.gameNumber = getStarGameNumber();
  award.stars = stars;
  MainEvents::setStarEvent(award);

  // Advanced before the null check, so a game that ends without a dialog still uses up its turn.
  const int pet = nextStarPet();
  if (!layout || !dialog) return;

  const std::string petFile = format(kStarPetSkeleton, pet);
  // If the skeleton cannot be made, the layout keeps its own "pets" node and the dialog goes on.
  if (VHSkeletonAnimation* petNode = VHSkeletonAnimation::createWithFile(petFile, 1)) {
    layout->replaceSubNode("pets", petNode, true);
    petNode->playAnimation("aniHappy", true, 0);
  } else {
    logLine("showStarDialog", "no pet skeleton " + petFile);
  }

  for (const char* name : {"particles/opennning.plist", "particles/commonFirework.plist"}) {
    // A z-order of -1 puts the particles behind the layout's parts at 0 and above.
    if (engine::ParticleSystemQuad* particle = KXUtils::playParticle(name, layout, 200)) particle->setLocalZOrder(-1);
  }

  // Seconds of the star's opening animation, the clock for the sounds and particles below. It
  // stays 0 without the star skeleton, and the waits made from it are then limited to 0.
  float x = 0;
  if (VHSkeletonAnimation* star = layout->getSubSkeleton("star")) {
    const std::string starName = format("aniStar%02i", stars);
    const std::string idleName = format("aniIdle%02i", stars);
    x = animationSeconds(star, starName);
    star->playAnimation(starName, false, 0);
    // With an aniStar of 2 s and an aniIdle of 1.5 s, the idle is queued with a delay of 2 and the
    // end with 3.5.
    star->addAnimation(idleName, false, 0, x);
    star->addAnimation(format("aniEnd%02i", stars), false, 0, x + animationSeconds(star, idleName));
  }

  // One sound for each star, 0.3 s apart. With x at 2.3 and three stars the wait is 1.0 s and the
  // sounds come at 1.3, 1.6 and 1.9 s.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(std::max(0.0f, x - 1.3f)),
      engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([] {
                                                        Common::sound.play("Common:008");
                                                      })),
                             static_cast<unsigned>(stars))));

  // x - 1.0 is also when the first star sound plays, as long as x is at least 1.3. A particle that
  // the layout lacks is skipped by the helper.
  for (int i = 1; i <= 3; ++i) restartParticleLater(layout->getSubParticle(format("third%03i", i)), x - 1.0f);
  for (const char* name : {"first_right", "first_left"}) restartParticleLater(layout->getSubParticle(name), 0.4f);

  for (const char* name : {"bg", "congratulations"}) {
    VHSkeletonAnimation* skeleton = layout->getSubSkeleton(name);
    if (!skeleton) continue;
    skeleton->playAnimation("aniStar", false, 0);
    // The loop is queued behind the single run of aniStar, with that run's length as its delay.
    skeleton->addAnimation("aniIdle", true, 0, animationSeconds(skeleton, "aniStar"));
  }

  dialog->show(QBModalDialogAnimationBackOut);
}

void PBase::preloadStarDialogResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kStarDialogFile, nullptr, {});
}

// ---------------------------------------------------------------- the pre-game dialogue

void PBase::showNpcTalking(const std::function<void()>& callback) {
  // The one way out of the dialogue, used by the hook and by the three early exits below, so the
  // game starts in each case. The callback is captured by value because the dialogue may end long
  // after the caller's reference is gone.
  std::function<void()> onEnd = [this, callback] {
    if (adBanner) Common::showAds(false);
    if (callback) callback();
    showMinigameMoregame();
  };
  if (!PDialogueHook::s_show) {
    logLine("showNpcTalking", "no pre-game dialogue installed: it ends at once");
    onEnd();
    return;
  }
  // The hook is handed sceneJson, which has to be in the node tree by then: call this after the
  // layout has been added.
  if (!sceneJson || !sceneJson->getParent()) {
    logLine("showNpcTalking", "the scene has no layout on stage: the dialogue ends at once");
    onEnd();
    return;
  }
  // False means that the dialogue was not made, and onEnd runs here. A hook that returns false
  // must not have called onEnd itself, or the game's callback would run twice.
  if (!PDialogueHook::s_show(sceneJson, getGameNumber(), onEnd)) {
    logLine("showNpcTalking", "the dialogue could not be made: it ends at once");
    onEnd();
  }
}

void PBase::preloadNPCTalkingSkeletonResource(GameNumber game) {
  if (!PDialogueHook::s_configKey) {
    logLine("preloadNPCTalkingSkeletonResource", "no pre-game dialogue installed");
    return;
  }
  const std::string key = PDialogueHook::s_configKey(game);
  AnimeTemplate::InitData();
  const auto row = ConfigDataTemplate<AnimeTemplate>::find(key);
  // Queued before the row is checked, so this skeleton is loaded even for a game whose dialogue
  // row is missing.
  queueModelSkeleton("pirra");
  if (!row) {
    logLine("preloadNPCTalkingSkeletonResource", "no dialogue \"" + key + "\"");
    return;
  }
  queueModelSkeleton(row->npcModel);
}

// ---------------------------------------------------------------- dragged items

engine::Node* PBase::touchAbleWithDragItem(VHBase* item, VHTouchEvent* event, float scale, const engine::Vec2& offset,
                                           const char* soundKey) {
  engine::Node* node = item ? item->nodeInstance() : nullptr;
  // The user data is the mark of a running drag: it holds the copy from the lift until the return
  // flight is over. A second touch in that time is refused, and nothing else may use the user data
  // of these items.
  if (!node || node->getUserData()) return nullptr;
  VHBase* copy = item->cloneToNode(this, kDragCopyZOrder, false, true);
  engine::Node* copyNode = copy ? copy->nodeInstance() : nullptr;
  if (!copyNode) {
    logLine("touchAbleWithDragItem", "the item could not be copied");
    return nullptr;
  }
  // Saved before the lift moves and scales the copy, because touchEndedWithDragItem() flies it
  // back to exactly these values.
  copy->saveCurrentProperties();
  node->setVisible(false);
  node->setUserData(copyNode);

  // Without a touch the copy lifts from where it stands. With one, it goes to the finger: a touch
  // at (200, 300) in the parent's space and an offset of (0, 40) lead to (200, 340).
  engine::Vec2 target = copyNode->getPosition();
  if (event && event->touch && copyNode->getParent())
    target = copyNode->getParent()->convertToNodeSpace(event->touch->getLocation());
  // Copied into a string because the action plays it later, when the caller's pointer may no
  // longer be good. Null becomes empty, which means no sound.
  const std::string sound = soundKey ? soundKey : "";
  copyNode->runAction(engine::Spawn::create(engine::MoveTo::create(kDragLiftSeconds, target + offset),
                                            engine::ScaleTo::create(kDragLiftSeconds, scale),
                                            engine::CallFunc::create([sound] {
                                              if (!sound.empty()) Common::sound.play(sound);
                                            })));
  setSceneJsonNodeShadowIsVisible(node, false);
  return copyNode;
}

engine::Node* PBase::touchMoveWithDragItem(VHBase* item, VHTouchEvent* event) {
  engine::Node* node = item ? item->nodeInstance() : nullptr;
  engine::Node* copyNode = node ? static_cast<engine::Node*>(node->getUserData()) : nullptr;
  if (!copyNode) return nullptr;
  // The step is added to the copy's present place, so the offset from the finger is kept. The
  // world step is used as it is, which fits the parent's units only while the parent is neither
  // scaled nor rotated.
  if (event) copyNode->setPosition(copyNode->getPosition() + event->worldDeltaFromLast);
  return copyNode;
}

engine::Node* PBase::touchEndedWithDragItem(VHBase* item, float, const std::function<void()>& callback) {
  engine::Node* node = item ? item->nodeInstance() : nullptr;
  engine::Node* copyNode = node ? static_cast<engine::Node*>(node->getUserData()) : nullptr;
  if (!copyNode) return nullptr;
  // The original comes back only when the flight has ended; until then its user data stays set and
  // blocks a new drag. The returned copy is removed at that point, so callers must not keep the
  // pointer longer.
  KXActionHelper::restoreNodeToSavedProperty(copyNode, kDragReturnSeconds, [this, item, node, copyNode, callback] {
    // The original goes to the place and scale saved in the item, not to where the copy lands, so
    // those must have been saved before the first drag.
    node->setPosition(item->getSavedPosition());
    node->setScaleX(item->getSavedScaleX());
    node->setScaleY(item->getSavedScaleY());
    node->setUserData(nullptr);
    node->setVisible(true);
    copyNode->removeFromParent();
    setSceneJsonNodeShadowIsVisible(node, true);
    // Last, when the user data is cleared and the item visible, so the callback may start a new
    // drag or move the item.
    if (callback) callback();
  });
  return copyNode;
}

void PBase::setSceneJsonNodeShadowIsVisible(engine::Node* node, bool visible) {
  if (!sceneJson || !node) return;
  const char* key = sceneJson->getSubKeyByNode(node);
  if (!key) return;
  // The link is by name alone: the part "apple" has its shadow in "apple_shadow". A part without
  // one is left as it is.
  if (VHSprite* shadow = sceneJson->getSubSprite(std::string(key) + "_shadow")) shadow->setVisible(visible);
}

// ---------------------------------------------------------------- tip voice and crowd notice

void PBase::setIsRepeatTipVoice(const std::string& soundKey, bool on, float firstDelay, float interval) {
  // Also done when switching on, so a second call replaces the running repeat instead of adding
  // another.
  stopActionByTag(kTipVoiceTag);
  if (!on) return;
  KXUtils::playVoice(soundKey, firstDelay, 0);
  // The repeat counts from this call, not from the first voice: a firstDelay of 2 s and an
  // interval of 10 s give voices at 2, 10 and 20 s.
  engine::Action* repeat = engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(interval),
                               engine::CallFunc::create([soundKey] { KXUtils::playVoice(soundKey, 0, 0); })));
  repeat->setTag(kTipVoiceTag);
  runAction(repeat);
}

void PBase::showCrowdDialog() {
  VHLayerJson* layout = initJson(kCrowdDialogFile);
  QBModalDialog* dialog = layout ? QBModalDialog::create(layout, true) : nullptr;
  // The notice is only shown, nothing waits for it, so a missing layout costs one log line.
  if (!dialog) {
    logLine("showCrowdDialog", std::string("no crowd notice from ") + kCrowdDialogFile);
    return;
  }
  addChild(dialog, kCrowdDialogZOrder);
  if (VHSprite* cancel = layout->getSubSprite("cancel")) {
    // The button is part of the dialog's own layout, so the raw pointer is used only by a click
    // inside that dialog.
    cancel->setOnClick([dialog](engine::Node*, VHTouchEvent*) {
      Common::sound.play("Common:close");
      dialog->close(-1);
    });
  }
  dialog->show(QBModalDialogAnimationBackOut);
  Common::sound.play("Common:popup");
  KXUtils::playVoice("Common:047", 0, 0);
}
