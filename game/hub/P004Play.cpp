// The claw machine's play: the opening, the coins, the direction controls,
// the grab button, the tips and the step machine of a try.
#include <algorithm>
#include <cmath>

#include "android/log.h"
#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHUtils.h"
#include "engine/ActionCamera.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayerColor.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "framework/core/VHTouchEvent.h"
#include "game/common/KXTipHelper.h"
#include "game/hub/P004.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;
using engine::Vec2;

namespace {

// A finite count, but with a 13-second round it outlasts any real session.
constexpr unsigned kForever = 4294967294u;
constexpr float kVoiceGap = 13;
// Scheduling and cancelling the hint find each other by this key, so both have to use it.
constexpr const char* kTipDirectionKey = "tipDirectionControl";

}  // namespace

// ---------------------------------------------------------------- opening

void P004::onEnterTransitionDidFinish() {
  PBase::onEnterTransitionDidFinish();
  showNpcTalking([this] { startOpening(); });
}

void P004::startOpening() {
  // Without a cover picture there is nothing to animate, so play begins at once and the machine
  // cannot get stuck in its opening.
  VHSprite* cover = sceneJson ? sceneJson->getSubSprite("bg001") : nullptr;
  if (!cover || !cover->getParent()) {
    readyGame();
    return;
  }
  engine::LayerColor* white = engine::LayerColor::create(
      engine::Color4B(255, 255, 255, 255), sceneJson->getContentSize().width, sceneJson->getContentSize().height);
  white->setPosition(0, 0);
  white->setOpacity(0);
  cover->getParent()->addChild(white, cover->getLocalZOrder() + 1);
  // The callback holds its own reference, so the white layer still exists when it runs, 1 + 1 +
  // 1.5 = 3.5 seconds from now.
  engine::RefPtr<engine::LayerColor> keep(white);
  cover->runAction(Sequence::create(DelayTime::create(1), engine::ScaleTo::create(1, 2), DelayTime::create(1.5f),
                                    CallFunc::create([this, keep] { showMovieTransition(keep.get()); })));
}

void P004::showMovieTransition(engine::LayerColor* white) {
  if (!white) return;
  // The cover is removed at the moment the white layer is fully opaque, so the swap is hidden.
  // Play starts when the white has faded again, 0.6 seconds after the start.
  white->runAction(Sequence::create(engine::FadeTo::create(0.3f, 255), CallFunc::create([this] {
                                      if (sceneJson) sceneJson->removeSubNode("bg001");
                                    }),
                                    engine::FadeTo::create(0.3f, 0), CallFunc::create([this] {
                                      KXUtils::playParticle("bgchange.plist", this, kParticleZOrder);
                                      readyGame();
                                    }),
                                    engine::RemoveSelf::create(true)));
}

void P004::readyGame() {
  // Guards against a second start, which would build the toys and their bodies twice.
  if (m_playing) return;
  m_playing = true;
  // Needs the world and the shape loader from initBox2d, since each toy gets a body here. Likewise
  // initCoins has to come before setIsTipCoin below, which returns at once while the coin list is
  // empty.
  initToys();
  initDirectionControls();
  initGrabDollControl();
  initCoins();
  showCommonButton(homeButton, 0.5f, kButtonFromTopSpinning);
  showCommonButton(cameraButton, 0.5f, kButtonFromTopSpinning);
  Common::sound.play("Common:040", 0, 0.5f, false, nullptr, 1.0f);
  engine::Node* frame = sceneJson->getSubNode("iconframe");
  if (VHBase* base = VHBase::convertToVHBase(frame))
    KXActionHelper::playEaseMoveInScreenAction(frame, kDirectionTop, base->getSavedPosition(), 0.5f, nullptr, true);
  scheduleUpdate();
  setIsTipCoin(true);
}

// ---------------------------------------------------------------- wiring

void P004::initCoins() {
  for (int i = 1; i <= kCoinCount; ++i) {
    VHSprite* coin = sceneJson->getSubSprite("coin_" + std::to_string(i));
    if (!coin) continue;
    coin->noClickMoveEffect();
    coin->setMoveAble(true);
    coins.emplace_back(coin);
    coin->setOnTouchAble([this](engine::Node* node, VHTouchEvent* event) { return coinTouchAble(node, event); });
    coin->setOnTouchEnded([this](engine::Node* node, VHTouchEvent* event) { coinTouchEnded(node, event); });
  }
}

void P004::initDirectionControls() {
  leftButton = sceneJson->getSubSprite("leftbutton");
  rightButton = sceneJson->getSubSprite("rightbutton");
  stick = sceneJson->getSubSprite("stick");
  if (stick) {
    stick->setRotation(0);
    stick->noClickMoveEffect();
  }
  // All three controls share the same handlers, which compare the node with the members to tell a
  // button from the stick.
  for (VHSprite* control : {leftButton, rightButton, stick}) {
    if (!control) continue;
    control->setMoveAble(true);
    control->setOnTouchAble(
        [this](engine::Node* node, VHTouchEvent* event) { return directionControlTouchAble(node, event); });
    control->setOnWillMoveTo(
        [this](engine::Node* node, VHTouchEvent* event) { return directionControlTouchMoveTo(node, event); });
    control->setOnTouchEnded(
        [this](engine::Node* node, VHTouchEvent* event) { directionControlTouchEnded(node, event); });
  }
}

void P004::initGrabDollControl() {
  grabButton = sceneJson->getSubSprite("ok");
  if (!grabButton) return;
  grabButton->setMoveAble(true);
  grabButton->noClickMoveEffect();
  grabButton->setSelectedSpriteSuffix("_", "s", false);
  // The whole grab happens in this first touch callback, so no handler for the end of the touch is
  // set.
  grabButton->setOnTouchAble([this](engine::Node* node, VHTouchEvent* event) { return grabDollClicked(node, event); });
}

// ---------------------------------------------------------------- coins

bool P004::coinTouchAble(engine::Node* node, VHTouchEvent* event) {
  // Coins react only while the machine waits for one, so a second coin cannot be picked up during
  // a try.
  if (step != kWaitCoin) return false;
  setIsTipCoin(false);
  node->stopAllActions();
  // The coin moves to a point 30 left of and 30 above the touch, where the finger does not cover
  // it.
  node->runAction(engine::MoveTo::create(0.2f, event->location + Vec2(-30, 30)));
  Common::sound.play("Common:005");
  return true;
}

void P004::coinTouchEnded(engine::Node* node, VHTouchEvent*) {
  engine::Node* slot = sceneJson->getSubNode("coin_s");
  VHSprite* coin = dynamic_cast<VHSprite*>(node);
  if (!slot || !coin) return;
  // Measured in world space because coin and slot may have different parents. A miss sends the
  // coin back to its saved place and restarts the tip; the step stays kWaitCoin, so the player can
  // try again.
  if (worldPositionOf(coin).distance(worldPositionOf(slot)) >= kCoinSlotReach) {
    setIsTipCoin(true);
    KXActionHelper::restoreNodeToSavedProperty(coin, 0.5f, nullptr);
    return;
  }
  // The spoken reminder is stopped here and not in setIsTipCoin(false), so merely picking a coin
  // up leaves it running until a coin is accepted.
  stopActionByTag(kCoinActionTag);
  // Set before the animation begins: from now on coins are refused and the direction controls
  // already answer, although the claw opens only about 0.8 seconds later (0.2 + 0.3 + 0.3).
  step = kWaitControl;
  --coinsLeft;
  coin->setEnabled(false, true);
  engine::Node* parent = coin->getParent();
  const Vec2 target =
      (parent ? parent->convertToNodeSpace(worldPositionOf(slot)) : worldPositionOf(slot)) + Vec2(10, 0);
  engine::RefPtr<engine::Node> keepSlot(slot);
  coin->stopAllActions();
  coin->runAction(Sequence::create(engine::MoveTo::create(0.2f, target),
                                   engine::OrbitCamera::create(0.3f, 1, 0, 0, -70, 0, 0), CallFunc::create([keepSlot] {
                                     Common::sound.play("P004:009");
                                     KXUtils::playParticle("icon.plist", keepSlot.get(), kParticleZOrder);
                                   }),
                                   engine::MoveBy::create(0.3f, Vec2(-20, 0)), CallFunc::create([this] {
                                     openClaw();
                                     if (grabButton) grabButton->setIsSelected(false);
                                   }),
                                   engine::RemoveSelf::create(true)));
  // Gives the player 1.5 seconds to act unprompted. cancelTipDirectionControl unschedules this if
  // a control or the grab button is touched sooner.
  scheduleOnce([this](float dt) { tipDirectionControl(dt); }, 1.5f, kTipDirectionKey);
}

// ---------------------------------------------------------------- direction controls

bool P004::directionControlTouchAble(engine::Node* node, VHTouchEvent*) {
  // kMoving is accepted as well as kWaitControl, so the player can let go and steer again as often
  // as wanted before the grab.
  if (step != kWaitControl && step != kMoving) return false;
  cancelTipDirectionControl();
  step = kMoving;
  // Restarted by each touch on a control; updateStepMoving measures its kOpenAfterMs delay from
  // here.
  stepStartTime = VHUtils::millisecond();
  if (node == leftButton || node == rightButton) {
    // A button sets the direction at once and the stick leans along with it. A touch on the stick
    // itself sets nothing here; its direction comes from the drag.
    directionLeft = node == leftButton;
    directionHeld = true;
    if (stick) {
      stick->stopAllActions();
      stick->runAction(engine::RotateTo::create(0.2f, directionLeft ? -kStickDegrees : kStickDegrees));
    }
    Common::sound.play("Common:button");
  }
  return true;
}

bool P004::directionControlTouchMoveTo(engine::Node* node, VHTouchEvent* event) {
  if (node != stick || !stick) return false;
  const float degrees =
      std::fmax(-kStickDegrees, std::fmin(kStickDegrees, event->worldDeltaFromBegin.x / kStickPointsPerDegree));
  stick->setRotation(degrees);
  // Small tilts form a dead zone: the stick leans visibly, but the carriage is not driven until
  // the tilt exceeds kStickHeldDegrees.
  directionHeld = std::fabs(degrees) > kStickHeldDegrees;
  directionLeft = degrees < 0;
  return false;
}

void P004::directionControlTouchEnded(engine::Node*, VHTouchEvent*) {
  // Only the hold is dropped. carriageSpeed is left alone, so updateStepMoving lets the carriage
  // coast to a stop.
  directionHeld = false;
  if (stick) {
    stick->stopAllActions();
    stick->runAction(engine::RotateTo::create(0.2f, 0));
  }
}

// ---------------------------------------------------------------- grab

bool P004::grabDollClicked(engine::Node*, VHTouchEvent*) {
  // Allowed straight after the coin too, without any steering first.
  if (step != kWaitControl && step != kMoving) return false;
  cancelTipDirectionControl();
  if (grabButton) {
    grabButton->setIsSelected(true);
    KXUtils::playParticle("icon.plist", grabButton, kParticleZOrder);
  }
  Common::sound.play("P004:010");
  carriageSpeed = 0;
  if (clawSlideJoint) {
    // Negative lowers the claw, as the slide's axis is set up in initBox2d. The force is set again
    // because updateStepUp leaves it at kLiftForce after an earlier try.
    clawSlideJoint->SetMotorSpeed(-kSlideSpeed);
    clawSlideJoint->SetMaxMotorForce(kSlideForce);
  }
  step = kLowering;
  stepStartTime = VHUtils::millisecond();
  setCarriageVelocity(0);
  return false;
}

// ---------------------------------------------------------------- tips

void P004::playVoice(const char* key) { KXUtils::playVoice(key, 0, 0); }

void P004::setIsTipCoin(bool tip) {
  if (coins.empty()) return;
  engine::Node* slot = sceneJson->getSubNode("coin_s");
  if (slot) slot->stopAllActions();
  VHSprite* coin = coins.front().get();
  // Puts the coin and the slot back to their resting look but leaves the repeating voice alone.
  if (!tip) {
    KXActionHelper::restoreNodeToSavedProperty(coin, 0, nullptr);
    if (slot) slot->setScale(1);
    return;
  }
  if (slot) KXTipHelper::playBounceTip(slot, -2, false);
  KXActionHelper::playJumpDeformationAction(coin, -2, nullptr);
  // The tag keeps a second reminder from starting on top of the first. Each round begins with the
  // delay, so the line is spoken once right away and then every 13 seconds.
  if (!getActionByTag(kCoinActionTag)) {
    playVoice("P004:005");
    engine::Action* repeat = engine::Repeat::create(
        Sequence::create(DelayTime::create(kVoiceGap), CallFunc::create([this] { playVoice("P004:005"); })), kForever);
    repeat->setTag(kCoinActionTag);
    runAction(repeat);
  }
}

void P004::tipDirectionControl(float) {
  if (!getActionByTag(kDirectionActionTag)) {
    playVoice("P004:006");
    engine::Action* repeat = engine::Repeat::create(
        Sequence::create(DelayTime::create(kVoiceGap), CallFunc::create([this] { playVoice("P004:006"); })), kForever);
    repeat->setTag(kDirectionActionTag);
    runAction(repeat);
  }
  // The scheduled call would come round again, so the hint removes itself after its first run.
  unschedule(kTipDirectionKey);
  if (leftButton) KXActionHelper::playBreathAction(leftButton, false, 1.2f);
  if (rightButton) KXActionHelper::playBreathAction(rightButton, false, 1.2f);
  if (stick) KXActionHelper::playBounceAction(stick, -2, false);
}

void P004::cancelTipDirectionControl() {
  // Also marks the start of a new try: steering and grabbing both pass through here before the
  // claw goes down, so the flag later tells whether this try won something.
  wonThisTry = false;
  stopActionByTag(kDirectionActionTag);
  unschedule(kTipDirectionKey);
  for (VHSprite* control : {leftButton, rightButton, stick})
    if (control) KXActionHelper::restoreNodeToSavedProperty(control, 0, nullptr);
}

// ---------------------------------------------------------------- the steps

void P004::setCarriageVelocity(float vx) {
  if (!carriageBody) return;
  // Box2D does not move a sleeping body, so a carriage at rest has to be woken for the new speed
  // to take effect. The vertical part stays 0, which keeps it on its rail.
  if (vx != 0) carriageBody->SetAwake(true);
  carriageBody->SetLinearVelocity(b2Vec2(vx, 0));
}

// Positive for hook 1 with negative for hook 2 opens the claw; the reverse signs close it. The
// hooks are woken so that a claw at rest responds as well.
void P004::setHooks(float hook1Speed, float hook2Speed) {
  if (!hook1Joint || !hook2Joint) return;
  hook1Joint->EnableMotor(true);
  hook2Joint->EnableMotor(true);
  hook1Joint->SetMotorSpeed(hook1Speed);
  hook2Joint->SetMotorSpeed(hook2Speed);
  hook1Body->SetAwake(true);
  hook2Body->SetAwake(true);
}

void P004::openClaw() { setHooks(kHookOpenSpeed, -kHookOpenSpeed); }

// The steps that are not listed, such as kWaitCoin and kWaitControl, need no work per frame: they
// end through a touch or not at all.
void P004::updateCatchLogic(float dt) {
  switch (step) {
    case kMoving: updateStepMoving(dt); break;
    case kLowering: updateStepDown(); break;
    case kGripping: updateStepCatch(); break;
    case kLifting: updateStepUp(); break;
    case kCarrying: updateStepBack(); break;
    case kReleasing: updateStepRelease(); break;
    default: break;
  }
}

void P004::updateStepMoving(float dt) {
  const int64_t now = VHUtils::millisecond();
  // A fallback for a claw whose hook 2 motor is still off some time after the last touch on a
  // control. Once openClaw has run, the motor is on and this no longer fires.
  if (hook2Joint && !hook2Joint->IsMotorEnabled() && now - stepStartTime > kOpenAfterMs) openClaw();
  if (directionHeld) {
    // While held, the speed changes by kCarriageAccel per second and is capped both ways.
    // Released, it loses speed at the same rate until it is within kCarriageStopBelow, then snaps
    // to 0 so that it cannot jitter around zero.
    carriageSpeed += directionLeft ? -kCarriageAccel * dt : kCarriageAccel * dt;
    carriageSpeed = std::fmax(-kCarriageTopSpeed, std::fmin(kCarriageTopSpeed, carriageSpeed));
  } else if (carriageSpeed > kCarriageStopBelow) {
    carriageSpeed -= kCarriageAccel * dt;
  } else if (carriageSpeed < -kCarriageStopBelow) {
    carriageSpeed += kCarriageAccel * dt;
  } else {
    carriageSpeed = 0;
  }
  setCarriageVelocity(carriageSpeed);
  const float x = carriageX();
  const float width = machineArea ? machineArea->getContentSize().width : 0;
  // Only motion outwards is blocked, so the player can steer back in from either end.
  // carriageSpeed keeps its value and runs down over the next frames, while the body is halted
  // again each time.
  if ((x < kLeftLimit && carriageSpeed < 0) || (x > width - kRightMargin && carriageSpeed > 0)) {
    setCarriageVelocity(0);
    directionHeld = false;
  }
}

void P004::updateStepDown() {
  const int64_t now = VHUtils::millisecond();
  if (now - stepStartTime <= kLowerMs) return;
  setCarriageVelocity(0);
  // These signs are the reverse of opening, so the hooks close while the slide stops at the depth
  // it has reached.
  setHooks(-5, 5);
  step = kGripping;
  stepStartTime = now;
  if (clawSlideJoint) {
    clawSlideJoint->SetMotorSpeed(0);
    clawSlideJoint->GetBodyA()->SetAwake(true);
    clawSlideJoint->GetBodyB()->SetAwake(true);
  }
}

void P004::updateStepCatch() {
  const int64_t now = VHUtils::millisecond();
  if (now - stepStartTime <= kGripMs) return;
  Common::sound.play("P004:014");
  step = kLifting;
  // Closes at twice the earlier speed, to keep hold of the toy on the way up.
  setHooks(-10, 10);
  if (clawSlideJoint) {
    clawSlideJoint->EnableMotor(true);
    clawSlideJoint->SetMotorSpeed(kSlideSpeed);
    clawSlideJoint->GetBodyA()->SetAwake(true);
  }
  magnetArmed = false;
  stepStartTime = now;
  // The prop test waits 0.3 seconds into the lift, by which time the hooks have had a moment to
  // settle on what they hold. magnetArmed was cleared above, so only this test can arm the magnet
  // for the current lift.
  KXUtils::delayExecuteWithNode(this, 0.3f, CallFunc::create([this] { checkIsClampProp(); }));
}

void P004::updateStepUp() {
  if (clawSlideJoint) clawSlideJoint->SetMaxMotorForce(kLiftForce);
  magnetPull();
  // At its saved height the claw holds still against the slide and the carriage sets off to the
  // left, towards the chute.
  if (clawSprite && clawSprite->getPositionY() >= m_clawSavedY) {
    setCarriageVelocity(-3);
    if (clawSlideJoint) clawSlideJoint->SetMotorSpeed(0);
    step = kCarrying;
  }
  // The step is tested again because the block above may just have changed it. If the lift takes
  // longer than kStuckMs, the hooks open and the claw dips for half a second before it rises
  // again. setHooks(10, -10) leaves hook 1 at speed 10, so the last condition lets this happen
  // once per lift.
  if (step == kLifting && VHUtils::millisecond() - stepStartTime > kStuckMs && hook1Joint &&
      hook1Joint->GetMotorSpeed() != 10) {
    if (clawSlideJoint) {
      clawSlideJoint->SetMotorSpeed(-kSlideSpeed);
      clawSlideJoint->GetBodyA()->SetAwake(true);
    }
    sceneJson->runActionDelay(0.5f, [this] {
      if (clawSlideJoint) {
        clawSlideJoint->SetMotorSpeed(kSlideSpeed);
        clawSlideJoint->GetBodyA()->SetAwake(true);
      }
    });
    setHooks(10, -10);
  }
}

void P004::updateStepBack() {
  if (!clawSprite || !boxLayer) return;
  const engine::Size box = boxLayer->getContentSize();
  const float centreX = boxLayer->convertToWorldSpace(Vec2(box.width / 2, box.height / 2)).x;
  // The claw's sprite is compared, not the carriage, because the claw can swing behind it and the
  // toy falls from the claw.
  if (worldPositionOf(clawSprite).x > centreX) return;
  setCarriageVelocity(0);
  step = kReleasing;
  // The claw opens after 1 second, which lets the swing die down. One second later the carriage
  // heads right, and the consoling voice plays only if dropToy has not set wonThisTry in the
  // meantime.
  sceneJson->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] {
                                          Common::sound.play("P004:022");
                                          openClaw();
                                        }),
                                        DelayTime::create(1), CallFunc::create([this] {
                                          if (!wonThisTry) playVoice("P004:007");
                                          setCarriageVelocity(4);
                                        })));
  stepStartTime = VHUtils::millisecond();
}

void P004::updateStepRelease() {
  // Nothing more happens until the carriage is back at kHomeX, which the speed of 4 from the end
  // of updateStepBack brings about.
  if (carriageX() < kHomeX) return;
  setCarriageVelocity(0);
  // Bodies queued by EndContact and dropToy are destroyed here, outside any contact callback. They
  // were unlinked when queued, so the EndContact calls that this sets off find no node and return.
  for (b2Body* body : bodiesToDestroy) world->DestroyBody(body);
  bodiesToDestroy.clear();
  // The round ends when either the coins or the toys run out; otherwise the machine asks for the
  // next coin.
  if (coinsLeft < 1 || toysLeft < 1) {
    step = kOver;
    gameEnd();
  } else {
    step = kWaitCoin;
    setIsTipCoin(true);
  }
}
