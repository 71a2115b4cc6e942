// The barbecue's grilling: its registration, the skewers (handed on or the
// layout's own), the step machine, the shaker's seasoning, the fan's
// grilling and the end.
#include "game/cooking/P007Barbecue002.h"

#include <string>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystemQuad.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHLayerJsonPreload.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"
#include "game/common/StarProgressBar.h"
#include "game/cooking/BarbecueSupport.h"
#include "game/cooking/P007.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::Sequence;
using engine::Vec2;
using Support = BarbecueSupport;

namespace {

// Runs the seasoning and then the grilling as stages of `nextStep`, where the end of one stage
// calls for the next. The skewers in `m_sticks` carry what the stages change: a seasoning sprite
// as user data and hidden grilled pictures on their pieces, both prepared by `initStickS` before
// play begins. The shaker's user tag counts seasoned skewers, and the opacity of `m_glow` measures
// the fanning. `endGame` moves on to the plating, and `m_dropOnLeave` tells `onExit` whether the
// handed-on skewers are released.
const PLoader s_loader(GameNumber::P015, &P007Barbecue002::createSceneNode, &P007Barbecue002::asyncLoadSceneResource);

// The grilled look of a piece: its picture with the first ".png" made
// "_s.png"; empty when the piece shows no picture file.
std::string grilledFileOf(engine::Node* piece) {
  auto* sprite = dynamic_cast<VHSprite*>(piece);
  if (!sprite) return "";
  std::string file = sprite->getSpriteFileName();
  const size_t at = file.find(".png");
  if (at == std::string::npos) return "";
  // The replacement works on the local copy of the name: ".../food/005.png" becomes
  // ".../food/005_s.png".
  return file.replace(at, 4, "_s.png");
}

}  // namespace

engine::Node* P007Barbecue002::createSceneNode(void* userData) {
  return PBase::createSceneNode<P007Barbecue002>(userData);
}

void P007Barbecue002::asyncLoadSceneResource() {
  VHLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, nullptr);
}

P007Barbecue002::P007Barbecue002() = default;

P007Barbecue002::~P007Barbecue002() = default;

engine::Sprite* P007Barbecue002::flavourOf(engine::Node* stick) {
  // `initStickS` stores an `engine::Sprite*` or null in the user data, and the cast from `void*`
  // relies on exactly that type. Nothing else may be kept there on a skewer of this scene.
  return stick ? static_cast<engine::Sprite*>(stick->getUserData()) : nullptr;
}

Vec2 P007Barbecue002::pourPoint(engine::Node* shaker) {
  const engine::Size size = shaker->getContentSize();
  // The pouring end is the middle of the shaker's top edge, taken through the node so that a
  // tilted or scaled shaker still pours from it.
  return shaker->convertToWorldSpace(Vec2(size.width * 0.5f, size.height));
}

// The user tag is a float, and the 0.1 guards the cut to an integer: 2.9999 would read as 2 but
// becomes 3.0999 and reads as 3. Without a shaker the count is 0.
int P007Barbecue002::getSeasonedCount() const { return m_flavor ? static_cast<int>(m_flavor->getUserTag() + 0.1f) : 0; }

// ---------------------------------------------------------------- building

bool P007Barbecue002::init() {
  if (!PBase::init()) return false;
  initSceneJson(kLayoutFile);
  if (!sceneJson) {
    vhlog::error("%s: %s %s", "P007Barbecue002::init", "no layout", kLayoutFile);
    return false;
  }
  initAllTool();
  m_smoke = sceneJson->getSubParticle("smoke_particle");
  // The smoke stays off and hidden until the fan is first picked up, in `windTouchAble`.
  stopParticle(m_smoke, true);
  return true;
}

void P007Barbecue002::initAllTool() {
  m_progressBar = StarProgressBar::create(this, kDirectionLeft);
  // The bar opens with one star already lit, without waiting for anything in this scene; `endGame`
  // lights the next.
  if (m_progressBar) m_progressBar->lightToStar(1, false, false);
  initFireAndShelf();
  initStickS();
  initWind();
  initFlavor();
}

void P007Barbecue002::initFireAndShelf() {
  m_fire = sceneJson->getSubNode("fire");
  if (!m_fire) Support::logMissing("initFireAndShelf", "fire");
  m_glow = sceneJson->getSubNodeAs<engine::Sprite>("fire002");
  if (m_glow)
    m_glow->setOpacity(0);
  else
    Support::logMissing("initFireAndShelf", "fire002");
  m_shelf = sceneJson->getSubSprite("shelf");
  if (m_shelf) {
    m_shelf->saveCurrentProperties();
    KXUtils::setNodeOutScreen(m_shelf, kDirectionTop);
  } else {
    Support::logMissing("initFireAndShelf", "shelf");
  }
}

void P007Barbecue002::initStickS() {
  const size_t handedOn = P007::m_staticStickV.size();
  for (int k = 1; k <= kStickCount; ++k) {
    const std::string key = Support::numbered("stick%03d", k);
    // The flag is true when the static list holds at least three skewers. A shorter list counts as
    // none: with two handed on, it is false for all three calls.
    engine::Node* stick =
        Support::placeStick(sceneJson, key, k - 1, handedOn >= static_cast<size_t>(kStickCount), kFoodFormat);
    if (!stick) continue;
    // The overlays are added to the pieces, not to the skewer, so the list being walked doesn't
    // change under the loop.
    for (engine::Node* piece : stick->getChildren()) {
      const std::string grilled = grilledFileOf(piece);
      VHSprite* overlay = grilled.empty() ? nullptr : VHSprite::create(grilled.c_str(), true);
      // A piece without a grilled picture stays on the skewer as it is, and `bbqFoods` later
      // passes over it.
      if (!overlay) {
        vhlog::warn("%s: %s", "initStickS", "a piece has no grilled look");
        continue;
      }
      const engine::Size size = piece->getContentSize();
      // A child's position counts from its parent's lower left corner, so half the piece's size
      // centres the overlay on it.
      overlay->setPosition(Vec2(size.width / 2, size.height / 2));
      overlay->setOpacity(0);
      // `bbqFoods` finds the overlay by this name.
      overlay->setName(kGrilledName);
      piece->addChild(overlay, 0);
    }
    const std::string flavourKey = Support::numbered("flavour_%i", k);
    auto* flavour = sceneJson->getSubNodeAs<engine::Sprite>(flavourKey);
    if (flavour) {
      flavour->setOpacity(0);
      const engine::Size size = stick->getContentSize();
      // The seasoning and the skewer may have different parents, so the skewer's middle goes
      // through world space. This has to happen before the skewer is put off screen below, or the
      // seasoning would be placed out there with it.
      const Vec2 world = stick->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
      engine::Node* parent = flavour->getParent();
      flavour->setPosition((parent ? parent->convertToNodeSpace(world) : world) + Vec2(0, kFlavourLift));
    } else {
      Support::logMissing("initStickS", flavourKey);
    }
    // Null when the layout lacks the sprite; `flavourOf` passes that on and its callers test for
    // it.
    stick->setUserData(flavour);
    KXUtils::setNodeOutScreen(stick, kDirectionBottom);
    m_sticks.emplace_back(stick);
  }
}

void P007Barbecue002::initWind() {
  m_wind = sceneJson->getSubSprite("wind");
  m_windParticle = sceneJson->getSubParticle("wind_particle");
  stopParticle(m_windParticle, true);
  if (!m_wind) {
    Support::logMissing("initWind", "wind");
    return;
  }
  m_wind->saveCurrentProperties();
  KXUtils::setNodeOutScreen(m_wind, kDirectionRight);
  m_wind->noClickMoveEffect();
  m_wind->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return windTouchAble(n, e); });
  m_wind->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return windWillMoveTo(n, e); });
  m_wind->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { windTouchEnded(n, e); });
}

void P007Barbecue002::initFlavor() {
  m_flavor = sceneJson->getSubSprite("flavor");
  m_flavorParticle = sceneJson->getSubParticle("flavor_particle");
  stopParticle(m_flavorParticle, true);
  if (!m_flavor) {
    Support::logMissing("initFlavor", "flavor");
    return;
  }
  // The count of seasoned skewers starts here; `seasonStick` raises it and `checkFlavor` reads it.
  m_flavor->setUserTag(0);
  // Recorded while the shaker is still in its layout place, which is where it slides in and where
  // it returns after a drag.
  m_flavor->saveCurrentProperties();
  KXUtils::setNodeOutScreen(m_flavor, kDirectionRight);
  m_flavor->noClickMoveEffect();
  m_flavor->setOnTouchAble([this](engine::Node* n, VHTouchEvent* e) { return flavorTouchAble(n, e); });
  m_flavor->setOnWillMoveTo([this](engine::Node* n, VHTouchEvent* e) { return flavorWillMoveTo(n, e); });
  m_flavor->setOnTouchEnded([this](engine::Node* n, VHTouchEvent* e) { flavorTouchEnded(n, e); });
}

// Stopping ends the emission while particles already out live on. `hide` removes those from view
// as well, which suits the set-up; during play it is false so that they fade naturally.
void P007Barbecue002::stopParticle(engine::ParticleSystemQuad* particle, bool hide) {
  if (!particle) return;
  particle->stopSystem();
  if (hide) particle->setVisible(false);
}

// ---------------------------------------------------------------- the steps

void P007Barbecue002::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  Common::sound.play("Common:040", 0, 0.5f, false, nullptr, 1.0f);
  runAction(Sequence::create(DelayTime::create(1.2f), CallFunc::create([this] { startGame(); })));
}

void P007Barbecue002::onExit() {
  PBase::onExit();
  // Leaving with the flag still set, as when the player goes home midway, lets the handed-on
  // skewers go. `endGame` clears it so that the plating still finds them.
  if (m_dropOnLeave) P007::releaseStaticSticks();
}

void P007Barbecue002::startGame() {
  if (m_progressBar) m_progressBar->show(true, 1.0f, false);
  nextStep();
}

void P007Barbecue002::nextStep() {
  // The counter moves on before the stage runs, so a stage may call `nextStep` itself. Without a
  // shaker, stage 1 sets the counter to 2, and the nested call from `showFlavor` goes straight to
  // the fan. Calls after stage 3 do nothing.
  switch (m_step++) {
    case 0:
      showFireAndShelf();
      // The skewers start 0.8 s in and slide for 0.5 s, so they are in place well before the
      // shaker is called at 3 s.
      sceneJson->runAction(Sequence::create(DelayTime::create(3.0f), CallFunc::create([this] { nextStep(); })));
      break;
    case 1: showFlavor(); break;
    case 2: showWind(); break;
    case 3: hideWind(); break;
    default: break;
  }
}

void P007Barbecue002::showFireAndShelf() {
  Common::sound.play("P007:013", 0, 0.5f, false, nullptr, 1.0f);
  if (m_shelf) KXActionHelper::playFallFromSkyAction(m_shelf, m_shelf->getSavedPosition(), 0.3f, nullptr);
  // The wait lets the shelf finish its 0.3 s fall before the skewers slide onto it.
  sceneJson->runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([this] { showStickS(); })));
}

void P007Barbecue002::showStickS() {
  Common::sound.play("Common:003", 0, 0.5f, false, nullptr, 1.0f);
  for (const engine::RefPtr<engine::Node>& stick : m_sticks) {
    VHBase* saved = VHBase::convertToVHBase(stick.get());
    // A node without the touch mixin has no saved place, so its current position serves as the
    // target.
    const Vec2 home = saved ? saved->getSavedPosition() : stick->getPosition();
    KXActionHelper::playEaseMoveInScreenAction(stick.get(), kDirectionBottom, home, 0.5f, nullptr, false);
  }
}

// The finger hint is played on `sceneJson`, so both of its ends must be in that node's space
// whatever the parent of the node pointed at.
Vec2 P007Barbecue002::layoutPlaceOf(engine::Node* node) const {
  engine::Node* parent = node->getParent();
  const Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
  return sceneJson->convertToNodeSpace(world);
}

void P007Barbecue002::dragTip(const Vec2& from, engine::Node* to, float delay) {
  if (!to) return;
  KXTipHelper::playFingerDragTip(sceneJson, from, layoutPlaceOf(to), delay, kTipRounds, nullptr, 0, kTipPause);
}

void P007Barbecue002::showFlavor() {
  // A missing tool skips its stage, so the game goes on instead of waiting for a drag that can't
  // happen.
  if (!m_flavor) {
    nextStep();
    return;
  }
  Common::sound.play("Common:003");
  VHSprite* shaker = m_flavor;
  KXActionHelper::playEaseMoveInScreenAction(
      shaker, kDirectionRight, shaker->getSavedPosition(), 0, [shaker] { KXActionHelper::playSuspenAction(shaker); },
      false);
  // The delay runs on the shaker, so picking it up within the 2 s cancels the hint through the
  // `stopAllActions` in `flavorTouchAble`.
  shaker->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this, shaker] {
                                       dragTip(layoutPlaceOf(shaker), sceneJson->getSubNode("flavour_2"), 0);
                                     })));
}

void P007Barbecue002::showWind() {
  if (!m_wind) {
    nextStep();
    return;
  }
  VHSprite* fan = m_wind;
  // Touches stay off during the 2 s slide: grabbing the fan would stop its actions, and with them
  // the callback that enables it and shows the hint.
  fan->setEnabled(false, true);
  Common::sound.play("Common:003", 0, 2.0f, false, nullptr, 1.0f);
  KXActionHelper::playEaseMoveInScreenAction(
      fan, kDirectionRight, fan->getSavedPosition(), 2.0f,
      [this, fan] {
        fan->setEnabled(true, true);
        KXActionHelper::playSuspenAction(fan);
        dragTip(layoutPlaceOf(fan), sceneJson->getSubNode("flavour_2"), 2.0f);
      },
      false);
}

void P007Barbecue002::hideWind() {
  // With or without a fan the game reaches `endGame`; a fan that is there leaves the screen first.
  if (!m_wind) {
    endGame();
    return;
  }
  m_wind->setEnabled(false, true);
  KXActionHelper::playEaseMoveOutScreenAction(m_wind, kDirectionRight, 0, [this] { endGame(); });
}

// ---------------------------------------------------------------- seasoning

bool P007Barbecue002::flavorTouchAble(engine::Node* node, VHTouchEvent* event) {
  Common::sound.play("Common:005");
  KXTipHelper::stopFingerDragTip(sceneJson);
  node->stopAllActions();
  // The shaker is held 30 to the left of the finger and 30 above it, which keeps its pouring end
  // in sight.
  node->runAction(engine::MoveTo::create(0.2f, event->location + Vec2(-30, 30)));
  if (m_flavorParticle) m_flavorParticle->setVisible(true);
  return true;
}

bool P007Barbecue002::flavorWillMoveTo(engine::Node* node, VHTouchEvent* event) {
  const Vec2 pour = pourPoint(node);
  for (const engine::RefPtr<engine::Node>& stick : m_sticks) {
    engine::Sprite* flavour = flavourOf(stick.get());
    // A skewer whose seasoning already shows is passed over, so it isn't counted twice and the
    // shaker can reach another behind it.
    if (flavour && flavour->getOpacity() > kSeasonedOpacity) continue;
    const engine::Size size = stick->getContentSize();
    // The test is made in the skewer's own space, so it holds for a turned or scaled skewer too.
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(stick->convertToNodeSpace(pour))) continue;
    seasonStick(stick.get(), event->touch);
    break;
  }
  return true;
}

void P007Barbecue002::seasonStick(engine::Node* stick, engine::Touch* touch) {
  VHSprite* shaker = m_flavor;
  // From here the shaker moves by itself. The touch is dropped so the finger doesn't fight the
  // animation, and `flavorTouchEnded` turns touches on again when the shaker is home.
  shaker->setEnabled(false, true);
  if (touch) shaker->cancelThisTouch(touch);
  engine::Node* parent = shaker->getParent();
  const engine::Size size = stick->getContentSize();
  const Vec2 centre = stick->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
  // The skewer's middle in the space of the shaker's parent, moved right and up: (400, 300) gives
  // (464, 400).
  const Vec2 over = (parent ? parent->convertToNodeSpace(centre) : centre) + Vec2(64, 100);
  // The closure below holds this reference, so the skewer lives at least as long as the animation
  // that will change it.
  engine::RefPtr<engine::Node> keep(stick);
  // Builds a new action at each call, because the two shakes in the sequence can't share one
  // object. Up 30 and down 30 leave the shaker where it was.
  auto shake = [] { return Sequence::create(MoveBy::create(0.15f, Vec2(0, 30)), MoveBy::create(0.15f, Vec2(0, -30))); };
  shaker->runAction(Sequence::createWithVector(
      {engine::MoveTo::create(0.5f, over), CallFunc::create([this] {
         if (m_flavorParticle) {
           m_flavorParticle->setVisible(true);
           m_flavorParticle->resetSystem();
         }
         Common::sound.play("P007:011");
       }),
       shake(), DelayTime::create(0.2f), CallFunc::create([] { Common::sound.play("P007:011"); }), shake(),
       CallFunc::create([this, keep] {
         stopParticle(m_flavorParticle, false);
         if (engine::Sprite* flavour = flavourOf(keep.get())) flavour->runAction(engine::FadeTo::create(0.2f, 255));
         KXUtils::playParticle("stick.plist", keep.get(), kEffectZOrder);
         Common::sound.play("Common:057");
       }),
       DelayTime::create(0.3f), CallFunc::create([this, shaker] {
         // Reached 1.6 s after the start, 0.3 s after the 0.2 s fade began. The seasoning is thus
         // fully shown when `checkFlavor` leads to the opacity test in `flavorTouchEnded`.
         shaker->setUserTag(static_cast<float>(static_cast<int>(shaker->getUserTag()) + 1));
         checkFlavor();
       })}));
}

// Below three seasoned skewers the shaker goes home once: the count only
// changes when the next seasoning ends, so a loop on it would never end.
void P007Barbecue002::checkFlavor() {
  if (getSeasonedCount() < kStickCount) {
    // The handler doesn't use its event, so null will do for a call that comes from no touch.
    flavorTouchEnded(m_flavor, nullptr);
    return;
  }
  VHSprite* shaker = m_flavor;
  shaker->setEnabled(false, true);
  KXActionHelper::playEaseMoveOutScreenAction(shaker, kDirectionRight, 0, [this] {
    Common::sound.play("Common:057");
    if (engine::Node* middle = sceneJson->getSubNode("flavour_2")) {
      if (engine::ParticleSystemQuad* magic = KXUtils::playParticle("magic003.plist", this, kEffectZOrder))
        magic->setPosition(convertToNodeSpace(middle->getParent()->convertToWorldSpace(middle->getPosition())));
    }
    // The fan is called for when the shaker has left the screen, so the two tools don't cross.
    nextStep();
  });
}

void P007Barbecue002::flavorTouchEnded(engine::Node* node, VHTouchEvent*) {
  auto* shaker = dynamic_cast<VHSprite*>(node);
  if (!shaker) return;
  shaker->stopAllActions();
  shaker->setEnabled(false, true);
  KXActionHelper::restoreNodeToSavedProperty(shaker, 0.5f, [shaker] {
    shaker->setEnabled(true, true);
    KXActionHelper::playSuspenAction(shaker);
  });
  for (int k = 1; k <= kStickCount; ++k) {
    auto* flavour = sceneJson->getSubNodeAs<engine::Sprite>(Support::numbered("flavour_%i", k));
    // The hint points at the first skewer not yet seasoned: with the first at 255 and the second
    // at 0 it goes to "flavour_2". When none is left below 200 no hint is shown.
    if (!flavour || flavour->getOpacity() >= 200) continue;
    dragTip(layoutPlaceOf(shaker), flavour, 3.0f);
    break;
  }
}

// ---------------------------------------------------------------- fanning

bool P007Barbecue002::windTouchAble(engine::Node* node, VHTouchEvent* event) {
  Common::sound.play("Common:005");
  // Smoke that is already rising is left alone, so picking the fan up again doesn't make it start
  // over. The fan's own particles do restart with each grab.
  if (m_smoke && !m_smoke->isActive()) {
    m_smoke->setVisible(true);
    m_smoke->resetSystem();
  }
  if (m_windParticle) {
    m_windParticle->setVisible(true);
    m_windParticle->resetSystem();
  }
  Common::sound.play("P007:008");
  // Letting go of the fan stops "P007:008" but not this sound, so it may still be running at the
  // next grab and is not started twice.
  if (!Common::sound.isPlaying("P007:010")) Common::sound.play("P007:010");
  node->stopAllActions();
  KXTipHelper::stopFingerDragTip(sceneJson);
  node->runAction(engine::MoveTo::create(0.2f, event->location));
  return true;
}

bool P007Barbecue002::windWillMoveTo(engine::Node* node, VHTouchEvent* event) {
  if (!m_glow) return true;
  if (KXUtils::isNodeIntersectsAnotherNode(node, m_fire)) {
    const int glow = m_glow->getOpacity();
    // A sum above 255 would wrap in the cast (260 becomes 4) and the glow would go dark, so above
    // `kGlowStepLimit` it jumps to 255. Progress comes with each move over the fire and is kept
    // when the fan is let go.
    m_glow->setOpacity(static_cast<uint8_t>(glow <= kGlowStepLimit ? glow + kGlowStep : 255));
  }
  if (m_glow->getOpacity() > kGlowDone) {
    bbqFoods();
    m_glow->setOpacity(255);
    stopParticle(m_windParticle, false);
    stopFanSound();
    // The glow stays at 255, so a further move would pass the test above again. Dropping the touch
    // and disabling the fan end the drag before the next stage is called.
    if (event->touch) m_wind->cancelThisTouch(event->touch);
    m_wind->setEnabled(false, true);
    nextStep();
  }
  return true;
}

void P007Barbecue002::windTouchEnded(engine::Node* node, VHTouchEvent*) {
  auto* fan = dynamic_cast<VHSprite*>(node);
  if (!fan) return;
  stopParticle(m_windParticle, false);
  stopFanSound();
  fan->stopAllActions();
  fan->setEnabled(false, true);
  // The fan can be touched again once it is home, and the hint follows 4 s later if the player
  // leaves it there.
  KXActionHelper::restoreNodeToSavedProperty(fan, 0.5f, [this, fan] {
    KXActionHelper::playSuspenAction(fan);
    fan->setEnabled(true, true);
    dragTip(layoutPlaceOf(fan), sceneJson->getSubNode("flavour_2"), 4.0f);
  });
}

// The fan's sound is stopped through its state record, so that a start
// still waiting for its delay is settled too.
void P007Barbecue002::stopFanSound() {
  const auto& params = Common::sound.getConParams();
  auto it = params.find("P007:008");
  // No record means the sound has nothing to stop.
  if (it == params.end() || !it->second) return;
  ConParam* param = it->second.get();
  param->paused = false;
  param->state = ConParam::kSettled;
  VHUtils::stopEffect(param->audioId);
}

// Grilling is a change of cover: the overlay made in `initStickS` turns opaque over the raw
// picture, which stays beneath it.
void P007Barbecue002::bbqFoods() {
  for (const engine::RefPtr<engine::Node>& stick : m_sticks)
    for (engine::Node* piece : stick->getChildren())
      if (engine::Node* grilled = piece->getChildByName(kGrilledName)) grilled->setOpacity(255);
}

// ---------------------------------------------------------------- the end

void P007Barbecue002::endGame() {
  if (m_progressBar) m_progressBar->lightStar(true, true);
  // The closing effect comes after 1.5 s and the scene change 2 s later, 3.5 s in all.
  runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] {
                               KXUtils::playParticle("particles/complete.plist", this, kEffectZOrder);
                               Common::sound.play("Common:015");
                             }),
                             DelayTime::create(2.0f), CallFunc::create([this] {
                               // Cleared at the last moment, so leaving in any other way during
                               // those 3.5 s still releases the skewers.
                               m_dropOnLeave = false;
                               Loading::gotoScene(GameNumber::P016, nullptr);
                             })));
}

// The bar is hidden to keep it out of the picture. Unlike the skewering, this scene has no throw
// schedule to halt.
void P007Barbecue002::onSnapshotBefore() {
  PBase::onSnapshotBefore();
  if (m_progressBar) m_progressBar->setVisible(false);
}

void P007Barbecue002::onSnapshotClosed() {
  PBase::onSnapshotClosed();
  if (m_progressBar) m_progressBar->setVisible(true);
}
