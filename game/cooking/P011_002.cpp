// The hot-chocolate stall's milk and stirring step: the foods into the
// bowl, the mixing and the stirring bar.
#include "game/cooking/P011_002.h"

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ProgressTimer.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/HotChocolate.h"
#include "skeleton/Animation.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;
using hotchoc::cancelTouch;
using hotchoc::runTagged;
using hotchoc::savedPositionOf;
using hotchoc::toParentSpace;
using hotchoc::worldPositionOf;

namespace {

// Runs the bowl-filling and stirring step, from the foods' slide-in to the jump to the next scene.
// init builds the nodes and beginAnimation brings the foods in; a food dragged over the mixing
// bowl is taken from the finger, plays its own way in and ends in foodAniFinish, which takes it
// off m_foods. Once that list is empty, stickInBowAnimation brings up the stirring bowl and
// enables the stirring layer. Its touch handlers set m_stirring and schedule update, which fills
// the bar until finishStirring closes the step.
const PLoader s_loader(GameNumber::P017, &P011_002::createSceneNode, &P011_002::asyncLoadSceneResource);

// A null skeleton or an unknown animation name gives 0, so a sequence timed with it runs straight
// on without a wait.
float durationOf(VHSkeletonAnimation* skeleton, const char* name) {
  const skeleton::Animation* animation = skeleton ? skeleton->getAnimation(name) : nullptr;
  return animation ? animation->duration() : 0;
}

}  // namespace

// Kinds outside 1 to 3 fall back to the first entry: 2 gives chocoAmix001.png, while 0 or 7 gives
// chocoCmix001.png, the same as 1.
std::string P011_002::mixPicture(int kind) {
  // Kind 1 shows the C mix: the pictures are named so.
  static const char* const kMixes[3] = {"chocoCmix001.png", "chocoAmix001.png", "chocoBmix001.png"};
  return std::string(hotchoc::kFolder) + "mix/" + kMixes[kind >= 1 && kind <= 3 ? kind - 1 : 0];
}

engine::Node* P011_002::createSceneNode(void* userData) { return PBase::createSceneNode<P011_002>(userData); }

void P011_002::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

P011_002::P011_002() = default;

P011_002::~P011_002() { m_foods.clear(); }

// ---------------------------------------------------------------- building

bool P011_002::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  // The init steps below use sceneJson without a check, so a missing layout has to end init here.
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P011_002::init", "no layout", kLayoutFile);
    return false;
  }
  // Read before initFood, which picks the chocolate pieces' picture from it.
  m_kind = hotchoc::storedKind();
  initFood();
  initMixFood();
  initProgress();
  m_progressBar = StarProgressBar::create(this, kDirectionLeft);
  // The first star is set from the start; finishStirring lights the next one.
  if (m_progressBar) m_progressBar->lightToStar(1, false, false);
  return true;
}

// Fills m_foods in the fixed order milk, chocolate plate, sugar plate. A food the layout lacks is
// logged and skipped, but the others keep their own index as tag: without milk the list holds two
// foods tagged 1 and 2.
void P011_002::initFood() {
  Node* foods[3] = {sceneJson->getSubSkeleton("milk"), sceneJson->getSubSprite("choco_cut_plate"),
                    sceneJson->getSubSprite("sugar_cut_plate")};
  for (int i = 0; i < 3; ++i) {
    Node* food = foods[i];
    if (!food) {
      vhlog::error("%s: %s %d", "P011_002::initFood", "the layout lacks food", i);
      continue;
    }
    m_foods.emplace_back(food);
    // Parks the food off screen; beginAnimation later moves it back to its saved position.
    KXUtils::setNodeOutScreen(food, kDirectionRight);
    setSceneJsonNodeShadowIsVisible(food, false);
    // The tag decides the way into the bowl: foodInBowlAnimation treats 0 as the milk and any
    // other value as a plate of pieces.
    if (VHBase* base = hotchoc::mixin(food)) base->setUserTag(static_cast<float>(i));
    hotchoc::setDraggable(food, this, &P011_002::onFoodTouchBegin, &P011_002::onFoodTouchMoving,
                          &P011_002::onFoodTouchEnd, true);
  }
  m_mixBowl = sceneJson->getSubSprite("mixBowl");
  m_foodLayer = sceneJson->getSubLayer("foodlayer");
  m_bigBowl = sceneJson->getSubLayer("bigbowl");
  m_mixMask = sceneJson->getSubSprite("mixmask");
  m_bowl = sceneJson->getSubSkeleton("bowlskeleton");
  // Only the children are hidden, not the layer, so that a later setVisible(true) on one child is
  // enough to show that child alone.
  if (m_foodLayer)
    for (Node* child : m_foodLayer->getChildren()) child->setVisible(false);
  if (m_mixMask) m_mixMask->setVisible(false);
  if (m_bowl) m_bowl->setVisible(false);
  const std::string piece = hotchoc::piecePicture(m_kind);
  // Only the chocolate plate depends on the kind, so the sugar plate keeps the pictures of the
  // layout.
  if (Node* plate = foods[1]) {
    int i = 0;
    // The counter follows the child order and also advances for a child that is not a sprite. The
    // first child pairs with chococut001_0, the second with chococut002_0, and both ends of a pair
    // get the same picture.
    for (Node* child : plate->getChildren()) {
      if (auto* sprite = dynamic_cast<VHSprite*>(child)) KXUtils::replaceSpritePic(sprite, piece.c_str());
      char key[32];
      std::snprintf(key, sizeof key, "chococut%03d_0", ++i);
      if (VHSprite* target = sceneJson->getSubSprite(key)) KXUtils::replaceSpritePic(target, piece.c_str());
    }
  }
}

// The stick handlers are attached only if the layer exists, which is why they use m_stickLayer
// without a check. finishStirring may do so too, as m_stirring is set nowhere but in
// onStickTouchBegin.
void P011_002::initMixFood() {
  m_stickLayer = sceneJson->getSubLayer("sticklayer");
  m_handLayer = sceneJson->getSubLayer("handlayer");
  if (m_stickLayer)
    hotchoc::setDraggable(m_stickLayer, this, &P011_002::onStickTouchBegin, &P011_002::onStickTouchMoving,
                          &P011_002::onStickTouchEnd, true);
  if (m_handLayer) m_handLayer->setVisible(false);
}

// Uses the layout's bar sprite as a template: the sprite is hidden and a progress timer with its
// picture, position, scale and z-order takes its place. If this stops early, m_progress stays null
// and update adds nothing.
void P011_002::initProgress() {
  VHSprite* bar = sceneJson->getSubSprite("bar");
  m_barLayer = sceneJson->getSubLayer("cookiebar");
  if (!bar || !m_barLayer) {
    vhlog::error("%s: %s", "P011_002::initProgress", "the layout lacks the bar");
    return;
  }
  bar->setVisible(false);
  // Hidden by opacity rather than visibility, because stickInBowAnimation brings the bar in with a
  // FadeIn.
  m_barLayer->setOpacity(0);
  VHSprite* picture = VHSprite::create(bar->getSpriteFileName().c_str(), true);
  if (!picture) return;
  m_progress = engine::ProgressTimer::create(picture);
  m_progress->setType(engine::ProgressTimer::Type::BAR);
  // The midpoint's y of 0 together with the change rate (0, 1) keeps the full width and lets the
  // height grow from the bottom: at 50 percent the lower half shows.
  m_progress->setMidpoint(Vec2(1, 0));
  m_progress->setBarChangeRate(Vec2(0, 1));
  m_progress->setPercentage(0);
  m_progress->setPosition(bar->getPosition());
  m_progress->setScale(bar->getScale());
  m_barLayer->addChild(m_progress, bar->getLocalZOrder());
}

// ---------------------------------------------------------------- entering

void P011_002::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  if (m_progressBar) m_progressBar->show(true, 1.0f, false);
  beginAnimation();
}

// Keeps the star bar out of the snapshot; onSnapshotClosed has to undo whatever is hidden here.
void P011_002::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  if (m_progressBar) m_progressBar->setVisible(false);
}

void P011_002::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (m_progressBar) m_progressBar->setVisible(true);
}

void P011_002::beginAnimation() {
  for (size_t i = 0; i < m_foods.size(); ++i) {
    Node* food = m_foods[i].get();
    // The foods land in list order, so the last entry is the one that may start the hint and open
    // dragging for the whole list.
    const bool last = i + 1 == m_foods.size();
    food->runAction(
        Sequence::create(DelayTime::create(0.5f * static_cast<float>(i + 1)),
                         Spawn::create(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, savedPositionOf(food))),
                                       CallFunc::create([] { Common::sound.play("Common:003"); })),
                         CallFunc::create([this, food, last] {
                           setSceneJsonNodeShadowIsVisible(food, true);
                           if (!last) return;
                           runTagged(this, kFoodTipTag, 1.0f, [this] { foodTip(); });
                           setFoodEnable(true);
                           KXUtils::playVoice("P011:007", 0, 0);
                           setNoOperationCallback(6, [] { Common::sound.play("P011:007"); });
                         })));
  }
}

// Reaches only foods still in m_foods, so a food that has gone into the bowl is not enabled again.
void P011_002::setFoodEnable(bool enabled) {
  for (const auto& food : m_foods) hotchoc::enable(food.get(), enabled, true);
}

// -------------------------------------------------------------------- hints

void P011_002::foodTip() {
  if (m_foods.empty()) return;
  // The result is used as an index directly, so it has to lie between 0 and size - 1.
  Node* food = m_foods[VHUtils::randomInt(static_cast<int>(m_foods.size()))].get();
  KXActionHelper::playBounceAction(food, 1, true);
  hotchoc::playDragTip(sceneJson, food, m_mixBowl);
  runTagged(this, kFoodTipTag, 7.7f, [this] { foodTip(); });
}

// Ends the pending hint, the finger and the bounce. The scale is put back by hand because a bounce
// stopped halfway leaves the food at an in-between size.
void P011_002::stopFoodTip() {
  stopActionByTag(kFoodTipTag);
  KXTipHelper::stopFingerDragTip(sceneJson);
  for (const auto& food : m_foods) {
    food->stopActionByTag(KXActionHelper::kTagBounce);
    food->setScale(hotchoc::savedScaleOf(food.get()));
  }
}

// Bobs the hands in opposite directions, the first child going up first and the others down. Each
// leg takes 0.3 s, so a round is 1.2 s: home, +50, home, -50, home for the first hand.
void P011_002::handTip(bool on) {
  if (!m_handLayer) return;
  int i = 0;
  for (Node* hand : m_handLayer->getChildren()) {
    const float s = i++ == 0 ? 50.0f : -50.0f;
    if (!on) {
      hand->stopActionByTag(kHandTag);
      continue;
    }
    // A hand that is already bobbing is left alone, so calling this twice with true does not stack
    // two movements.
    if (hand->getActionByTag(kHandTag)) continue;
    // Built on the saved position, not the current one, so a restart after an interrupted bob does
    // not shift the hand's centre.
    const Vec2 home = savedPositionOf(hand);
    engine::Action* bob = engine::RepeatForever::create(
        Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(0.3f, home + Vec2(0, s))),
                         engine::EaseSineIn::create(engine::MoveTo::create(0.3f, home)),
                         engine::EaseSineOut::create(engine::MoveTo::create(0.3f, home + Vec2(0, -s))),
                         engine::EaseSineIn::create(engine::MoveTo::create(0.3f, home))));
    bob->setTag(kHandTag);
    hand->runAction(bob);
  }
}

// ------------------------------------------------------------------- foods

bool P011_002::onFoodTouchBegin(Node* node, VHTouchEvent* event) {
  stopFoodTip();
  hotchoc::liftFood(node, sceneJson, event);
  setSceneJsonNodeShadowIsVisible(node, false);
  return true;
}

// Tests the food's own world position, not the finger's, against the bowl's rectangle, and starts
// the way in as soon as it is inside, without waiting for the release.
bool P011_002::onFoodTouchMoving(Node* node, VHTouchEvent* event) {
  stopFoodTip();
  if (m_mixBowl && m_mixBowl->getContentRectInWorld().containsPoint(worldPositionOf(node))) {
    // Locks the remaining foods while this one goes in; foodAniFinish unlocks them, so one food is
    // handled at a time.
    setFoodEnable(false);
    // The drag has to end before the animation starts, or finger and action would both move the
    // node.
    cancelTouch(node, event);
    foodInBowlAnimation(node);
  }
  return true;
}

// A food let go outside the bowl glides home in 0.5 s; its shadow returns only on arrival, and the
// next hint follows 5 s later.
void P011_002::onFoodTouchEnd(Node* node, VHTouchEvent*) {
  KXActionHelper::restoreNodeToSavedProperty(node, 0.5f, [this, node] {
    setSceneJsonNodeShadowIsVisible(node, true);
    runTagged(this, kFoodTipTag, 5.0f, [this] { foodTip(); });
  });
}

void P011_002::foodInBowlAnimation(Node* food) {
  VHBase* base = hotchoc::mixin(food);
  if (!base) return;
  // The tag is a float but holds a small whole number set by initFood, so the exact comparison
  // holds.
  if (base->getUserTag() == 0)
    milkAnimation(dynamic_cast<VHSkeletonAnimation*>(food));
  else
    pieceAnimation(food);
}

// Moves the milk beside the bowl, plays three animations in a row and fades the poured milk in
// during the second. With lengths 1, 2 and 0.5 s, counted from arrival, the sound comes at 1 s,
// the fade runs from 1 to 3 s, the effect follows at 3 s and the carton leaves at 3.5 s.
void P011_002::milkAnimation(VHSkeletonAnimation* milk) {
  if (!milk || !m_mixBowl) return;
  // Clears whatever action still runs on the milk, so that the MoveTo below alone decides its
  // position.
  milk->stopAllActions();
  const float d1 = durationOf(milk, "aniMilk01");
  const float d2 = durationOf(milk, "aniMilk02");
  const float d3 = durationOf(milk, "aniMilk03");
  Node* poured = sceneJson->getSubSprite("milk_0");
  milk->runAction(Sequence::create(
      engine::MoveTo::create(0.5f, toParentSpace(milk, worldPositionOf(m_mixBowl) + Vec2(160, 200))),
      CallFunc::create([this, milk, poured, d1, d2, d3] {
        milk->playAnimation("aniMilk01", false, 0);
        milk->addAnimation("aniMilk02", false, 0, d1);
        milk->addAnimation("aniMilk03", false, 0, d2);
        KXUtils::delayExecuteWithNode(this, d1, CallFunc::create([] { Common::sound.play("P011:014"); }));
        if (poured) {
          // Set to 0 before the node becomes visible, otherwise the milk would show at once
          // instead of fading in.
          poured->setOpacity(0);
          poured->setVisible(true);
          poured->runAction(Sequence::create(DelayTime::create(d1), engine::FadeIn::create(d2),
                                             CallFunc::create([this] { foodInBowlParticle(); })));
        }
        KXActionHelper::playEaseMoveOutScreenAction(milk, kDirectionRight, d1 + d2 + d3,
                                                    [this, milk] { foodAniFinish(milk); });
      })));
}

// Brings the plate to a point 200 above the bowl in world space, converted because MoveTo works in
// the parent's coordinates; the pieces hop off on arrival.
void P011_002::pieceAnimation(Node* plate) {
  if (!m_mixBowl) return;
  plate->stopAllActions();
  plate->runAction(
      Sequence::create(engine::MoveTo::create(0.5f, toParentSpace(plate, worldPositionOf(m_mixBowl) + Vec2(0, 200))),
                       CallFunc::create([this, plate] { pieceInBowAnimation(plate); })));
}

void P011_002::pieceInBowAnimation(Node* plate) {
  if (!m_bigBowl) return;
  // Has to come before the targets are worked out: the plate gets its new parent here, above the
  // food layer, and the landing points below are computed in the space it then has.
  KXUtils::reorderNodeToOtherParent(plate, m_bigBowl, m_foodLayer ? m_foodLayer->getLocalZOrder() + 1 : 1);
  const std::vector<Node*> pieces = plate->getChildren();
  const float bowlScale = hotchoc::savedScaleOf(m_bigBowl);
  for (size_t i = 0; i < pieces.size(); ++i) {
    Node* piece = pieces[i];
    const char* key = sceneJson->getSubKeyByNode(piece);
    // A piece finds its landing place by name: the piece keyed chococut001 lands on chococut001_0.
    Node* target = key ? sceneJson->getSubNode(std::string(key) + "_0") : nullptr;
    const bool last = i + 1 == pieces.size();
    if (!target) {
      vhlog::warn("%s: %s %s", "P011_002::pieceInBowAnimation", "no landing for", key ? key : "?");
    }
    // Without a landing place the piece stays where it is but still runs its sequence, so the
    // closing steps of the last piece take place in that case too.
    const Vec2 to = target ? toParentSpace(piece, worldPositionOf(target)) : piece->getPosition();
    // The landing scale combines both saved scales: 0.5 for the target in a bowl at 0.8 gives 0.4.
    const float scale = target ? hotchoc::savedScaleOf(target) * bowlScale : piece->getScale();
    const float turn = target ? hotchoc::savedRotationOf(target) : piece->getRotation();
    // Each piece starts 0.2 s after the one before and needs 0.2 s to land, so one lands as the
    // next takes off; five pieces are done after 1 s.
    piece->runAction(
        Sequence::create(DelayTime::create(0.2f * static_cast<float>(i)), CallFunc::create([plate, piece] {
                           piece->setLocalZOrder(hotchoc::zAboveLastChild(plate));
                           Common::sound.play("P011:011");
                         }),
                         Spawn::create(engine::MoveTo::create(0.2f, to), engine::ScaleTo::create(0.2f, scale),
                                       engine::RotateTo::create(0.2f, turn)),
                         CallFunc::create([this, plate, piece, target, last] {
                           // Swaps the flying piece for the layout's own node at the same spot,
                           // which stays in the bowl when the plate leaves.
                           piece->setVisible(false);
                           if (target) target->setVisible(true);
                           if (!last) return;
                           // Takes the emptied plate out of the bowl and on top of the scene's
                           // layout before it slides away.
                           KXUtils::reorderNodeToOtherParent(plate, sceneJson, hotchoc::zAboveLastChild(sceneJson));
                           KXActionHelper::playEaseMoveOutScreenAction(plate, kDirectionRight, 0,
                                                                       [this, plate] { foodAniFinish(plate); });
                           foodInBowlParticle();
                         })));
  }
}

// Runs while the arriving food is still in m_foods, so the count includes it: 3 gives magic.plist,
// 2 gives magic002.plist and 1 gives magic003.plist. Erasing the food earlier would shift the
// choice by one.
void P011_002::foodInBowlParticle() {
  const size_t left = m_foods.size();
  const char* file = left >= 3 ? "magic.plist" : left == 2 ? "magic002.plist" : "magic003.plist";
  m_bowlEffects.emplace_back(file);
  if (m_bigBowl)
    if (engine::ParticleSystemQuad* particle =
            KXUtils::playParticle((std::string("particles/") + file).c_str(), m_bigBowl, kEffectZOrder))
      if (m_mixBowl) particle->setPosition(m_mixBowl->getPosition());
  Common::sound.play("Common:057");
}

// Drops the food from the list, unlocks the others and books a new hint. If that was the last
// food, the hint does nothing, as foodTip returns on an empty list, and the mixing begins.
void P011_002::foodAniFinish(Node* food) {
  // Holds a reference of its own, so that erasing the list's entry cannot free the node while this
  // function runs.
  engine::RefPtr<Node> keep(food);
  for (auto it = m_foods.begin(); it != m_foods.end(); ++it) {
    if (it->get() != food) continue;
    m_foods.erase(it);
    // Leaving the loop at once matters, because erase has made the iterator invalid.
    break;
  }
  setFoodEnable(true);
  stopFoodTip();
  runTagged(this, kFoodTipTag, 5.0f, [this] { foodTip(); });
  if (m_foods.empty()) stickInBowAnimation();
}

// ------------------------------------------------------------------ mixing

void P011_002::stickInBowAnimation() {
  // Replaces the callback set by beginAnimation, so the prompt to add foods is not played during
  // stirring.
  setNoOperationCallback(6, [] {});
  KXUtils::playVoice("P011:008", 0, 0);
  if (m_mixMask) KXUtils::replaceSpritePic(m_mixMask, mixPicture(m_kind).c_str());
  if (m_bowl) m_bowl->setSkin(hotchoc::bowlSkin(m_kind));
  // Food layer and mask cross-fade over the same 2 s, so the separate foods seem to blend into the
  // mix.
  if (m_foodLayer) m_foodLayer->runAction(engine::FadeOut::create(2.0f));
  if (m_mixMask) {
    m_mixMask->setOpacity(0);
    m_mixMask->setVisible(true);
    m_mixMask->runAction(Sequence::create(engine::FadeIn::create(2.0f), CallFunc::create([this] {
                                            hotchoc::playParticleAt("particles/magic003.plist", sceneJson,
                                                                    kEffectZOrder, m_mixBowl);
                                            Common::sound.play("Common:057");
                                          })));
  }
  // Starts 1.5 s after the 2 s cross-fade ends, and then puts the animated bowl in place of the
  // still one.
  KXUtils::delayExecuteWithNode(
      this, 3.5f, CallFunc::create([this] {
        if (m_bigBowl) m_bigBowl->setVisible(false);
        if (!m_bowl) return;
        m_bowl->setVisible(true);
        m_bowl->playAnimation("aniInsert", false, 0);
        KXUtils::delayExecuteWithNode(this, 0.2f, CallFunc::create([] { Common::sound.play("P011:019"); }));
        // Stirring opens only when the insert animation has run its length; until then neither
        // hands nor bar show.
        KXUtils::delayExecuteWithNode(this, durationOf(m_bowl, "aniInsert"), CallFunc::create([this] {
                                        if (m_handLayer) m_handLayer->setVisible(true);
                                        handTip(true);
                                        if (m_stickLayer) m_stickLayer->setEnabled(true, true);
                                        if (m_barLayer) m_barLayer->runAction(engine::FadeIn::create(0.2f));
                                      }));
      }));
}

// ---------------------------------------------------------------- stirring

bool P011_002::onStickTouchBegin(Node*, VHTouchEvent* event) {
  m_stirring = true;
  scheduleUpdate();
  if (m_bowl) {
    // The first touch starts the looping animation and keeps its track. Later touches cancel a
    // pending pause and resume that same track, so the movement goes on from where it stopped.
    if (m_workTrack) {
      m_bowl->stopActionByTag(kStopStirTag);
      m_bowl->resumeAnimation(m_workTrack, 1);
    } else {
      m_workTrack = m_bowl->playAnimation("aniWork", true, 0);
    }
  }
  // The layer's user data doubles as a flag: while it holds a particle no second one is made, and
  // stopStirParticle empties it again.
  if (!m_stickLayer->getUserData()) {
    if (engine::ParticleSystemQuad* particle = KXUtils::playParticle("particles/wandwalk.plist", this, kEffectZOrder)) {
      if (event && event->touch) particle->setPosition(convertToNodeSpace(event->touch->getLocation()));
      m_stickLayer->setUserData(particle);
    }
  }
  KXUtils::playVoice("P011:018", 0, 0);
  Common::sound.play("P011:016", 0, 0, true, nullptr, 1.0f);
  return true;
}

// The particle follows by the finger's movement since the last event. Leaving the area counts as
// lifting the finger; the user data is null after that, so further moves return at the first check
// until a new touch begins.
bool P011_002::onStickTouchMoving(Node* node, VHTouchEvent* event) {
  auto* particle = static_cast<Node*>(m_stickLayer->getUserData());
  if (!particle || !event || !event->touch) return false;
  if (m_stickLayer->getContentRectInWorld().containsPoint(event->touch->getLocation()))
    particle->setPosition(particle->getPosition() + event->worldDeltaFromLast);
  else
    onStickTouchEnd(node, event);
  return false;
}

void P011_002::stopStirParticle() {
  if (!m_stickLayer) return;
  // stopSystem ends the emission and lets the particles already out live on, while the pointer is
  // dropped at once so the next touch makes its own.
  if (auto* particle = static_cast<engine::ParticleSystemQuad*>(m_stickLayer->getUserData())) particle->stopSystem();
  m_stickLayer->setUserData(nullptr);
}

void P011_002::onStickTouchEnd(Node*, VHTouchEvent*) {
  if (m_bowl && m_workTrack && !m_bowl->getActionByTag(kStopStirTag)) {
    engine::Action* stop = Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                              m_bowl->pauseAnimation(m_workTrack);
                                              m_stirring = false;
                                              unscheduleUpdate();
                                            }));
    stop->setTag(kStopStirTag);
    m_bowl->runAction(stop);
  }
  stopStirParticle();
  Common::sound.stop("P011:016");
}

// Scales by frame time, so the filling speed does not depend on the frame rate: from 0 to 95
// percent takes 95 / 23, about 4.1 s of stirring.
void P011_002::update(float dt) {
  PBase::update(dt);
  if (!m_stirring || !m_progress) return;
  m_progress->setPercentage(m_progress->getPercentage() + kPercentPerSecond * dt);
  if (m_progress->getPercentage() >= kDonePercent) finishStirring();
}

// Called from update at 95 percent. Clearing m_stirring and unscheduling update keep it from
// running again on the next frame, and the bar is then set to a full 100.
void P011_002::finishStirring() {
  m_stirring = false;
  m_stickLayer->setEnabled(false, true);
  unscheduleUpdate();
  m_progress->setPercentage(100);
  handTip(false);
  if (m_handLayer) m_handLayer->runAction(engine::FadeOut::create(0.5f));
  if (m_bowl) {
    // The bowl is paused right here, so a pause still waiting from the last lift is removed first.
    m_bowl->stopActionByTag(kStopStirTag);
    if (m_workTrack) m_bowl->pauseAnimation(m_workTrack);
  }
  stopStirParticle();
  if (m_progressBar) m_progressBar->lightStar(true, true);
  if (engine::ParticleSystemQuad* done = KXUtils::playParticle("particles/complete.plist", this, kEffectZOrder))
    done->setPosition(Vec2(winSize.width / 2, winSize.height / 2));
  Common::sound.play("Common:015");
  // The 3 s leave time for the star, the particle and the sound before the scene changes.
  KXUtils::delayExecuteWithNode(this, 3.0f, CallFunc::create([] { Loading::gotoScene(GameNumber::P018); }));
}
