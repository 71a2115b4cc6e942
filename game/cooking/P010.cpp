// The panini's first step: its registration, set-up, entry, the oil, the
// knobs, the foods, the cooking and the finger tips.
#include "game/cooking/P010.h"

#include <functional>
#include <string>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/PaniniKit.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;
using panini::enableNode;
using panini::heightOf;
using panini::later;
using panini::worldOf;

namespace {

// Runs one cooking step as a chain in which the end of one animation unlocks the next input: oil
// in both pots, both knobs, bacon, egg, then the next scene. Init parks the pots, bottle and hand
// out of view, and beginAnimation starts once the dialogue ends. Drag handlers test a node against
// the pots' drop zones, cancel the touch on a hit and hand over to an animation. m_currentPot
// links these parts: 0 lets either pot accept, 1 or 2 admits just that one. m_progress counts
// first knobs, then fried foods, so it must return to 0 in between.
const PLoader s_loader(GameNumber::P010, &P010::createSceneNode, &P010::asyncLoadSceneResource);

}  // namespace

engine::Node* P010::createSceneNode(void* userData) { return PBase::createSceneNode<P010>(userData); }

void P010::asyncLoadSceneResource() { VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr); }

P010::P010() = default;

P010::~P010() { m_entry.clear(); }

engine::Node* P010::numbered(const char* prefix, int n, int width) const {
  return sceneJson ? sceneJson->getSubNode(VHUtils::stringAddInt(prefix, n, width)) : nullptr;
}

// ---------------------------------------------------------------- set-up

bool P010::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P010::init", "no layout", kLayoutFile);
    return false;
  }
  initPanini();
  initFood();
  m_starBar = StarProgressBar::create(this, kDirectionLeft);
  return true;
}

void P010::initPanini() {
  const float bottom = frameRect.getMinY();
  const float top = frameRect.getMaxY();
  for (int n = 1; n <= 2; ++n) {
    m_pots[n - 1] = sceneJson->getSubSprite(VHUtils::stringAddInt("guo", n, 3));
    if (!m_pots[n - 1]) {
      vhlog::error("%s: %s %d", "P010::initPanini", "no pot", n);
      continue;
    }
    // The tag is the pot's number, not its array index; foodChangeAnimation reads it back to find
    // the pictures that belong to this pot.
    m_pots[n - 1]->setTag(n);
  }
  if (VHSprite* first = m_pots[0]) {
    // Both pots wait at one world height, 1.2 times the first pot's height below the visible
    // bottom: with the bottom at 0 and a height of 200, y is -240. It is converted because a
    // node's position is relative to its parent.
    const float y = bottom - 1.2f * heightOf(first);
    for (VHSprite* pot : m_pots)
      if (pot) pot->setPositionY(panini::inParentOf(pot, Vec2(worldOf(pot).x, y)).y);
  }
  for (int n = 1; n <= 2; ++n) {
    // These pictures lie in the pots, hidden until a food lands. The "egg_" pair also serves as
    // the drop zones, so hitPot reads its rectangles while it is still hidden.
    for (const char* prefix : {"egg_", "baconlayer_"})
      if (engine::Node* food = numbered(prefix, n, 1)) food->setVisible(false);
  }
  m_hand = sceneJson->getSubSprite("hand");
  if (m_hand) m_hand->setPosition(handAway());

  for (int n = 1; n <= 2; ++n) {
    if (engine::Node* arrow = numbered("arrow", n, 3)) arrow->setVisible(false);
    VHSprite* knob = dynamic_cast<VHSprite*>(numbered("off", n, 3));
    if (!knob) continue;
    knob->setUserTag(static_cast<float>(n));
    // Knobs stay locked until offAnimationTip enables them after the second pour; an earlier click
    // would already count in m_progress.
    knob->setEnabled(false, true);
    knob->noClickMoveEffect();
    knob->setClickAble(true);
    knob->setOnClick([this](engine::Node* node, VHTouchEvent* event) { onClickOff(node, event); });
  }

  m_bottle = sceneJson->getSubLayer("bottle");
  if (m_bottle) {
    m_bottle->setPosition(panini::aboveTop(m_bottle, top));
    m_bottle->noClickMoveEffect();
    m_bottle->setMoveAble(true);
    m_bottle->setEnabled(false, true);
    m_bottle->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return onBottleTouchBegin(n, e); });
    m_bottle->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return onBottleTouchMoving(n, e); });
    m_bottle->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { onBottleTouchEnd(n, e); });
  }
  // The order here is the order of arrival. The bottle has to be last, since beginAnimation
  // unlocks it from the final entry. Null nodes are left out, so the list can be walked without
  // tests.
  for (engine::Node* node : {static_cast<engine::Node*>(m_pots[0]), static_cast<engine::Node*>(m_pots[1]),
                             static_cast<engine::Node*>(m_bottle)})
    if (node) m_entry.emplace_back(node);
}

void P010::initFood() {
  m_bacon = sceneJson->getSubLayer("baconlayer");
  m_egg = sceneJson->getSubSkeleton("eggskeleton");
  // Bacon and egg share one set of handlers, which tell them apart by layout key. Both start
  // disabled: the bacon is enabled when the hand first arrives, the egg when the hand comes back
  // without the bacon.
  for (VHBase* food : {static_cast<VHBase*>(m_bacon), static_cast<VHBase*>(m_egg)}) {
    if (!food) continue;
    food->noClickMoveEffect();
    food->setMoveAble(true);
    food->setEnabled(false, false);
    food->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return onFoodTouchBegin(n, e); });
    food->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return onFoodTouchMoving(n, e); });
    food->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { onFoodTouchEnd(n, e); });
  }
}

Vec2 P010::handAway() const {
  if (!m_hand) return Vec2();
  return panini::aboveTop(m_hand, frameRect.getMaxY());
}

void P010::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showNpcTalking([this] {
    showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
    showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
    if (m_starBar) m_starBar->show(true, 1.0f, false);
    beginAnimation();
  });
}

void P010::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  if (m_starBar) m_starBar->setVisible(false);
}

void P010::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (m_starBar) m_starBar->setVisible(true);
}

// ---------------------------------------------------------------- entry and oil

void P010::beginAnimation() {
  // Starts are half a second apart and each move takes half a second: pot 1 starts at 0.5 s, pot 2
  // at 1.0 s, the bottle at 1.5 s. The bottle lands at 2.0 s and its first tip comes at 3.0 s.
  for (size_t k = 0; k < m_entry.size(); ++k) {
    engine::Node* node = m_entry[k].get();
    VHBase* base = VHBase::convertToVHBase(node);
    const Vec2 home = base ? base->getSavedPosition() : node->getPosition();
    // Comparing with m_bottle keeps the callback off a pot when the layout has no bottle, since
    // the callback uses m_bottle without a test.
    const bool last = k + 1 == m_entry.size() && node == m_bottle;
    node->runAction(KXActionHelper::sequenceOf({DelayTime::create(0.5f * static_cast<float>(k + 1)),
                                                CallFunc::create([] { Common::sound.play("Common:003"); }),
                                                engine::EaseBackOut::create(engine::MoveTo::create(0.5f, home)),
                                                last ? CallFunc::create([this] {
                                                  m_bottle->setEnabled(true, true);
                                                  later(
                                                      this, 1.0f, [this] { bottleTip(); }, kBottleTipTag);
                                                })
                                                     : nullptr}));
  }
}

int P010::hitPot(const char* prefix, int width, const Vec2& world) const {
  for (int n = 1; n <= 2; ++n) {
    // After a first pour into pot 2, m_currentPot is 1, so n = 2 is skipped and holding the bottle
    // over the filled pot does nothing. With 0 both are tested, and pot 1 wins if the zones
    // overlap.
    if (m_currentPot != 0 && n != m_currentPot) continue;
    VHBase* zone = VHBase::convertToVHBase(numbered(prefix, n, width));
    if (zone && zone->getContentRectInWorld().containsPoint(world)) return n;
  }
  return 0;
}

void P010::liftToFinger(engine::Node* node, VHTouchEvent* event) {
  node->setLocalZOrder(panini::aboveLastChild(sceneJson));
  // Stopped first, so that an earlier action on the node cannot go on moving it against the
  // finger.
  node->stopAllActions();
  node->runAction(engine::MoveTo::create(0.15f, event->location));
  Common::sound.play("Common:005");
}

bool P010::onBottleTouchBegin(engine::Node* node, VHTouchEvent* event) {
  stopBottleTip();
  liftToFinger(node, event);
  return true;
}

bool P010::onBottleTouchMoving(engine::Node* node, VHTouchEvent* event) {
  stopBottleTip();
  const int n = hitPot("oil", 3, worldOf(node));
  if (n == 0) return true;
  // Set before the animation starts, because oilInPotAnimation and its callback read the pot from
  // this member. The touch is then cancelled, so that finger and animation do not both move the
  // bottle.
  if (m_currentPot == 0) m_currentPot = n;
  m_bottle->cancelThisTouch(event->touch);
  oilInPotAnimation();
  return true;
}

void P010::onBottleTouchEnd(engine::Node* node, VHTouchEvent*) {
  KXActionHelper::restoreNodeToSavedProperty(node, 0.5f, [this] {
    later(
        this, kTipAgainSeconds, [this] { bottleTip(); }, kBottleTipTag);
  });
}

// Two sequences run side by side: the bottle's own for the way there, the wait and the way back,
// and the scene's for the skeletons and the sound. Both begin with the same 0.5 s, so the oil
// starts as the bottle arrives; change one travel time and the other has to follow.
void P010::oilInPotAnimation() {
  const int n = m_currentPot;
  ++m_pourCount;
  m_bottle->setEnabled(false, true);
  VHSkeletonAnimation* pouring = sceneJson->getSubSkeleton("bottle_skeleten");
  const float pour = panini::animationSeconds(pouring, "aniOil");
  const Vec2 aim = worldOf(numbered("oil", n, 3)) + Vec2(kPourOffsetX, kPourOffsetY);
  m_bottle->runAction(
      Sequence::create(engine::MoveTo::create(0.5f, panini::inParentOf(m_bottle, aim)), DelayTime::create(pour),
                       engine::MoveTo::create(0.5f, m_bottle->getSavedPosition()), CallFunc::create([this] {
                         m_bottle->restoreSavedZOrder();
                         oilInPotCallBack();
                       }),
                       nullptr));
  VHSkeletonAnimation* oil = dynamic_cast<VHSkeletonAnimation*>(numbered("oil_", n, 1));
  // The sound covers only part of the animation. If "aniOil" lasted 2.2 s, the sound would start
  // 0.6 s into it and be stopped 0.9 s later, leaving the last 0.7 s without it.
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([pouring, oil] {
                               if (pouring) pouring->playAnimation("aniOil", false, 0);
                               if (oil) oil->playAnimation("aniOil", false, 0);
                             }),
                             DelayTime::create(pour * kPourSoundStart),
                             CallFunc::create([] { Common::sound.play("P010:025"); }),
                             DelayTime::create(pour * (kPourSoundEnd - kPourSoundStart)),
                             CallFunc::create([] { panini::stopKeySound("P010:025"); }), nullptr));
}

void P010::oilInPotCallBack() {
  if (m_pourCount < 2) {
    m_bottle->setEnabled(true, true);
    // The other pot becomes the only target for the second pour: after pot 2 this gives 1, after
    // pot 1 it gives 2.
    m_currentPot = m_currentPot == 1 ? 2 : 1;
    later(
        this, kTipAgainSeconds, [this] { bottleTip(); }, kBottleTipTag);
    return;
  }
  // Back to 0 after the second pour, so that the bacon may go into either pot.
  m_currentPot = 0;
  m_bottle->runAction(Sequence::create(engine::MoveTo::create(0.5f, panini::aboveTop(m_bottle, frameRect.getMaxY())),
                                       DelayTime::create(0.5f), CallFunc::create([this] {
                                         offAnimationTip();
                                         // The member is cleared before the node is removed, so
                                         // from here tipOn returns early for the bottle. The entry
                                         // list still holds its reference, so the object lives
                                         // until the scene's destructor clears that list.
                                         VHLayer* bottle = m_bottle;
                                         m_bottle = nullptr;
                                         bottle->removeFromParentAndCleanup(true);
                                       }),
                                       nullptr));
}

// ---------------------------------------------------------------- knobs

void P010::offAnimationTip() {
  for (int n = 1; n <= 2; ++n) {
    VHSprite* knob = dynamic_cast<VHSprite*>(numbered("off", n, 3));
    if (!knob) continue;
    KXActionHelper::playBounceAction(knob, 1, true);
    later(knob, 0.6f, [knob] {
      KXActionHelper::playBreathAction(knob, false, 0.95f);
      knob->setEnabled(true, true);
    });
    if (engine::Node* arrow = numbered("arrow", n, 3)) KXActionHelper::playBlinkForeverAction(arrow);
  }
  KXUtils::playVoice("P010:007", 0, 0);
}

void P010::onClickOff(engine::Node* node, VHTouchEvent*) {
  VHSprite* knob = dynamic_cast<VHSprite*>(node);
  if (!knob) return;
  // Each knob counts once, because its first click disables it below. oilChangeAnimation reads the
  // count, so the increment has to come before that call.
  ++m_progress;
  // Adding 0.1 before the cast guards against a float just under the number: 1.99 would otherwise
  // become 1, while 2.0 still gives 2.
  const int n = static_cast<int>(knob->getUserTag() + 0.1f);
  if (engine::Node* arrow = numbered("arrow", n, 3)) {
    arrow->stopAllActions();
    arrow->setVisible(false);
  }
  knob->setEnabled(false, true);
  knob->stopAllActions();
  // The breathing may have been stopped between two sizes, so the scale is put back explicitly.
  knob->restoreSavedScale(0);
  knob->runAction(engine::RotateTo::create(0.5f, 45));
  oilChangeAnimation(knob);
  Common::sound.play("P010:021");
}

void P010::oilChangeAnimation(VHSprite* knob) {
  const int n = static_cast<int>(knob->getUserTag() + 0.1f);
  if (engine::Node* boiling = numbered("oilboiling_", n, 1)) {
    // Made transparent before it is shown, so the boiling picture does not flash at full strength.
    // It fades in during the same half second in which the first oil picture fades out.
    boiling->setOpacity(0);
    boiling->setVisible(true);
    boiling->runAction(engine::FadeIn::create(0.5f));
  }
  if (engine::Node* oil = numbered("oil_", n, 1)) oil->runAction(engine::FadeOut::create(0.5f));
  later(this, 1.0f, [this, n] {
    panini::particleAt("particles/paninismoke.plist", sceneJson, panini::aboveLastChild(sceneJson),
                       worldOf(numbered("oil", n, 3)));
    if (!Common::sound.isPlaying("P010:024")) Common::sound.play("P010:024");
  });
  // Only the second knob leads further. The count then returns to 0 because foodChangeAnimation
  // uses the same member to wait for two fried foods.
  if (m_progress != 2 || !m_hand) return;
  m_progress = 0;
  m_hand->runAction(Sequence::create(
      DelayTime::create(2.0f), CallFunc::create([] { Common::sound.play("Common:003"); }),
      engine::EaseBackOut::create(engine::MoveTo::create(0.5f, m_hand->getSavedPosition())), CallFunc::create([this] {
        KXUtils::playVoice("P010:005", 0, 0);
        // The bacon can be dragged from 2.5 s after the second knob, once the hand has landed; its
        // tip follows a second later.
        if (m_bacon) m_bacon->setEnabled(true, false);
        later(
            this, 1.0f, [this] { baconTip(); }, kBaconTipTag);
      }),
      nullptr));
}

// ---------------------------------------------------------------- foods

bool P010::onFoodTouchBegin(engine::Node* node, VHTouchEvent* event) {
  stopFoodTip(node);
  liftToFinger(node, event);
  return true;
}

bool P010::onFoodTouchMoving(engine::Node* node, VHTouchEvent* event) {
  stopFoodTip(node);
  // Both foods are tested against the "egg_" zones, so bacon and egg are accepted over the same
  // areas; only the animation that follows differs.
  const int n = hitPot("egg_", 1, worldOf(node));
  if (n == 0) return true;
  if (m_currentPot == 0) m_currentPot = n;
  enableNode(node, false, true);
  if (VHBase* food = VHBase::convertToVHBase(node)) food->cancelThisTouch(event->touch);
  foodInPotAnimation(node);
  return true;
}

void P010::onFoodTouchEnd(engine::Node* node, VHTouchEvent*) {
  KXActionHelper::restoreNodeToSavedProperty(node, 0.5f, [this, node] { foodTip(node); });
}

void P010::foodInPotAnimation(engine::Node* food) {
  const char* key = sceneJson->getSubKeyByNode(food);
  if (key && std::string(key) == "baconlayer")
    baconAnimation(food);
  else
    eggAnimation(food);
}

// Lays the bacon in the pot: 0.5 s to the picture's place, 0.5 s of fading, then the hidden
// picture is shown instead. `cooked` is that first picture; the cooked textures come two seconds
// later, on a clone made by foodChangeAnimation.
void P010::baconAnimation(engine::Node* food) {
  const int n = m_currentPot;
  engine::Node* cooked = numbered("baconlayer_", n, 1);
  VHSprite* pot = getPot(n);
  if (!cooked || !pot) return;
  food->runAction(Sequence::create(
      engine::MoveTo::create(0.5f, panini::inParentOf(food, worldOf(cooked))), CallFunc::create([food] {
        Common::sound.play("P010:011");
        if (VHBase* base = VHBase::convertToVHBase(food)) base->runActionFadeOut(0.5f, 0, false, 0, false);
      }),
      DelayTime::create(0.5f), CallFunc::create([this, cooked, pot] {
        cooked->setVisible(true);
        panini::particleAt("particles/magic.plist", sceneJson, kEffectZOrder, worldOf(cooked));
        Common::sound.play("Common:057");
        // The pot is captured as a pointer because the next statement already moves m_currentPot
        // to the other pot, the one left for the egg.
        later(this, 2.0f, [this, pot] { foodChangeAnimation(pot); });
        m_currentPot = m_currentPot == 1 ? 2 : 1;
        if (!m_hand) return;
        m_hand->runAction(
            Sequence::create(engine::MoveTo::create(0.5f, handAway()), CallFunc::create([this] {
                               // Out of the layout's registry too, so nothing keeps them alive.
                               sceneJson->removeSubNode("baconlayer", true);
                               sceneJson->removeSubNode("bacondish", true);
                               m_bacon = nullptr;
                             }),
                             DelayTime::create(0.5f), CallFunc::create([] { Common::sound.play("Common:003"); }),
                             engine::EaseBackOut::create(engine::MoveTo::create(0.5f, m_hand->getSavedPosition())),
                             CallFunc::create([this] {
                               // The egg is enabled 1.5 s after the bacon's picture appears, half
                               // a second before the bacon starts to change its look. The two may
                               // overlap, since each change works on its own pot.
                               if (m_egg) m_egg->setEnabled(true, true);
                               later(
                                   this, 1.0f, [this] { eggTip(); }, kEggTipTag);
                             }),
                             nullptr));
      }),
      nullptr));
}

void P010::eggAnimation(engine::Node* food) {
  const int n = m_currentPot;
  VHSprite* pot = getPot(n);
  engine::Node* cooked = numbered("egg_", n, 1);
  VHSkeletonAnimation* egg = dynamic_cast<VHSkeletonAnimation*>(food);
  if (!pot || !cooked || !egg) return;
  const Vec2 crack = worldOf(pot) + Vec2(kEggOffsetX, kEggOffsetY);
  const float fall = panini::animationSeconds(egg, "aniEgg");
  egg->runAction(Sequence::create(
      engine::MoveTo::create(0.5f, panini::inParentOf(egg, crack)), CallFunc::create([egg, pot, cooked] {
        // Moving the egg into the pot does two jobs: it puts the animation just under the landed
        // picture, and it leaves a child by which foodChangeAnimation recognises the egg's pot.
        // The faded egg therefore has to stay there.
        KXUtils::reorderNodeToOtherParent(egg, pot, cooked->getLocalZOrder() - 1);
        egg->playAnimation("aniEgg", false, 0);
        Common::sound.play("P010:009");
      }),
      DelayTime::create(fall), CallFunc::create([] { Common::sound.play("P010:011"); }), engine::FadeOut::create(0.3f),
      CallFunc::create([this, cooked] {
        cooked->setVisible(true);
        panini::particleAt("particles/magic.plist", sceneJson, kEffectZOrder, worldOf(cooked));
        Common::sound.play("Common:057");
        VHSprite* current = getPot(m_currentPot);
        later(this, 2.0f, [this, current] { foodChangeAnimation(current); });
        if (m_hand)
          m_hand->runAction(
              Sequence::create(DelayTime::create(0.3f), engine::MoveTo::create(0.5f, handAway()), nullptr));
      }),
      nullptr));
}

// Cross-fades a food from its first picture to the cooked copy in two seconds. The egg passes
// false and its copy fades as one node; the bacon passes true, and each sprite child of its copy
// gets its own texture and fade.
void P010::cookedLook(engine::Node* copy, engine::Node* source, bool lastChildCallsBack) {
  auto sparkle = CallFunc::create([copy] {
    KXUtils::playParticle("particles/magic.plist", copy, kEffectZOrder);
    Common::sound.play("Common:057");
  });
  if (!lastChildCallsBack) {
    if (VHBase* base = VHBase::convertToVHBase(copy)) base->loadSpriteTextureAddSuffix("_", "cooked", false);
    copy->setOpacity(0);
    copy->runAction(Sequence::create(engine::FadeIn::create(2.0f), sparkle, nullptr));
    source->runAction(engine::FadeOut::create(2.0f));
    return;
  }
  std::vector<engine::Node*> sprites;
  // The sprites are gathered first because the sparkle goes on the last of them: with three, only
  // the one at index 2 carries it, so particle and sound come once.
  for (engine::Node* child : copy->getChildren())
    if (dynamic_cast<VHSprite*>(child)) sprites.push_back(child);
  for (size_t i = 0; i < sprites.size(); ++i) {
    VHSprite* sprite = static_cast<VHSprite*>(sprites[i]);
    sprite->loadSpriteTextureAddSuffix("_", "cooked", false);
    sprite->setOpacity(0);
    if (i + 1 == sprites.size())
      sprite->runAction(Sequence::create(engine::FadeIn::create(2.0f), sparkle, nullptr));
    else
      sprite->runAction(engine::FadeIn::create(2.0f));
  }
  if (VHBase* base = VHBase::convertToVHBase(source)) base->runActionFadeOut(2.0f, 0, false, 0, false);
}

void P010::foodChangeAnimation(VHSprite* pot) {
  if (!pot) return;
  // Counted even if no copy can be made below, so a missing picture does not keep the step from
  // ending.
  ++m_progress;
  const int t = pot->getTag();
  const bool egg = pot->getChildByName("eggskeleton") != nullptr;
  engine::Node* source = numbered(egg ? "egg_" : "baconlayer_", t, 1);
  VHBase* base = VHBase::convertToVHBase(source);
  VHBase* copy = base ? base->cloneToNode(pot, panini::aboveLastChild(pot), false, true) : nullptr;
  if (copy) cookedLook(copy->nodeInstance(), source, !egg);
  if (m_progress != 2) return;
  // Reached with the second food. The later times build on the two-second fade: it ends at 2.0 s,
  // the stars come at 2.5 s and the next scene at 5.0 s.
  setEnabled(false, true);
  if (m_starBar) m_starBar->lightStar(true, true);
  later(this, 2.5f, [this] {
    KXUtils::playParticle("particles/yellowstar.plist", this, kEffectZOrder);
    Common::sound.play("Common:015");
  });
  later(this, 5.0f, [] { Loading::gotoScene(GameNumber::P019); });
}

// ---------------------------------------------------------------- tips

void P010::tipOn(engine::Node* node, engine::Node* aim, int tag, void (P010::*again)()) {
  if (!node || !aim) return;
  KXActionHelper::playBounceAction(node, 1, true);
  panini::fingerDrag(sceneJson, node, worldOf(aim));
  later(
      this, kTipRepeatSeconds, [this, again] { (this->*again)(); }, tag);
}

void P010::stopTipOn(engine::Node* node, int tag) {
  stopActionByTag(tag);
  KXTipHelper::stopFingerDragTip(sceneJson);
  if (!node) return;
  // The bounce may be cut off between two sizes, so the saved scale follows. The delay and the
  // finger are stopped before the null test because they do not depend on the node.
  node->stopActionByTag(KXActionHelper::kTagBounce);
  if (VHBase* base = VHBase::convertToVHBase(node)) base->restoreSavedScale(0);
}

void P010::bottleTip() {
  tipOn(m_bottle, numbered("egg_", m_currentPot == 0 ? 1 : m_currentPot, 1), kBottleTipTag, &P010::bottleTip);
}

void P010::stopBottleTip() { stopTipOn(m_bottle, kBottleTipTag); }

void P010::baconTip() {
  tipOn(m_bacon, numbered("baconlayer_", m_currentPot == 0 ? 1 : m_currentPot, 1), kBaconTipTag, &P010::baconTip);
}

void P010::stopBaconTip() { stopTipOn(m_bacon, kBaconTipTag); }

// Takes m_currentPot as it is: the bacon's animation has set it to the remaining pot before the
// egg can be touched.
void P010::eggTip() { tipOn(m_egg, numbered("egg_", m_currentPot, 1), kEggTipTag, &P010::eggTip); }

void P010::stopEggTip() { stopTipOn(m_egg, kEggTipTag); }

void P010::foodTip(engine::Node* food) {
  // The key decides the tag here just as in stopFoodTip; if the two disagreed, touching a food
  // would not cancel its scheduled tip.
  const char* key = sceneJson->getSubKeyByNode(food);
  if (key && std::string(key) == "baconlayer")
    later(
        this, kTipAgainSeconds, [this] { baconTip(); }, kBaconTipTag);
  else
    later(
        this, kTipAgainSeconds, [this] { eggTip(); }, kEggTipTag);
}

void P010::stopFoodTip(engine::Node* food) {
  const char* key = sceneJson->getSubKeyByNode(food);
  if (key && std::string(key) == "baconlayer")
    stopBaconTip();
  else
    stopEggTip();
}
