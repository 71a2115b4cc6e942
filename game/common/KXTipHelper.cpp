/*
 * Turns hint requests into engine action sequences, with a child's name serving as the only link
 * between a play call and its later stop call. The finger and pinch hints look up such a child of
 * the parent, make it when absent, reset its look and then run the new sequence on it. Drag and
 * point fingers start through a shared delayed start, while the bounce, fade, entry and circle
 * hints act on the caller's own node. Several hints read back position, scale or opacity saved on
 * the framework node, so those values must be saved before the hint relies on them. Two static
 * records, cleared through a process-state hook, carry state between calls.
 */
#include "game/common/KXTipHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Common.h"
#include "app/KXActionHelper.h"
#include "app/KXUtils.h"
#include "bridge/VHLog.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ProcessState.h"
#include "framework/core/VHSkeletonAnimation.h"
#include "framework/core/VHSprite.h"
#include "game/common/Model.h"
#include "skeleton/Animation.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::FadeIn;
using engine::FadeOut;
using engine::FadeTo;
using engine::MoveTo;
using engine::Place;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;

// An absent game number counts as not shown, because looking it up with [] inserts 0 and only 1
// blocks the hint.
std::map<GameNumber, int> KXTipHelper::s_pinchTipShown;
// One flag shared by all bouncing nodes: false means the next round to begin is silent, true that
// it may sound.
bool KXTipHelper::s_bounceTipSoundTurn = false;
namespace {
// Registration happens as a side effect of initialising this constant, whose value is not read. It
// stands below the two records because statics of one source file are initialised in order, so the
// map already exists when the function is registered.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("KXTipHelper", [] {
  KXTipHelper::s_pinchTipShown.clear();
  KXTipHelper::s_bounceTipSoundTurn = false;
});
}  // namespace

namespace {

void logLine(const char* function, const char* message) { vhlog::warn("%s: %s", function, message); }

// Answers true when the caller has to give up, so it can be used directly as the condition of an
// early return.
bool refuseNull(const engine::Node* node, const char* function) {
  if (node) return false;
  logLine(function, "null node: no hint");
  return true;
}

// The parent's finger of that name, made (with the fingertip as its anchor)
// and added at `zOrder` when it is missing. Null when the picture cannot be
// loaded, or the name belongs to a node that is not a finger.
VHSprite* findOrMakeFinger(engine::Node* parent, const char* name, int zOrder, const char* function) {
  // Anchor and z-order are set only when the finger is made. A reused finger also keeps the
  // opacity and position of its last hint, so callers must reset both.
  if (engine::Node* found = parent->getChildByName(name)) {
    auto* finger = dynamic_cast<VHSprite*>(found);
    if (!finger) logLine(function, "the finger's name is taken by another kind of node");
    return finger;
  }
  VHSprite* finger = VHSprite::create(KXTipHelper::kFingerFile, true);
  if (!finger) {
    logLine(function, "cannot load the finger picture game/01_common/ui/finger_001.png");
    return nullptr;
  }
  finger->setName(name);
  finger->setAnchorPoint(Vec2(KXTipHelper::kFingerAnchorX, KXTipHelper::kFingerAnchorY));
  parent->addChild(finger, zOrder);
  return finger;
}

// Runs `action` on the node after `delay`, under `tag` (any earlier run of
// the tag stopped first). The wait itself is untagged, so only stopping all
// the node's actions cancels a start that has not come yet.
void startAfter(engine::Node* node, float delay, int tag, engine::Action* action) {
  // The counted reference keeps the action alive during the wait, when no node is running it yet.
  engine::RefPtr<engine::Action> held(action);
  KXUtils::delayExecuteWithNode(node, delay, CallFunc::create([node, held, tag] {
                                  // Two calls within the delay leave two waits pending, so the tag
                                  // is stopped again here. With a delay of 1 s and calls at 0 s
                                  // and 0.5 s, the first run starts at 1 s and the second replaces
                                  // it at 1.5 s.
                                  node->stopActionByTag(tag);
                                  node->runAction(held.get())->setTag(tag);
                                }));
}

// Stops the finger's actions (a pending start too) and fades it out.
void stopAndFade(engine::Node* finger, float seconds, uint8_t opacity) {
  // The stop functions pass on the result of a name lookup unchecked, so stopping a hint that was
  // never played ends here.
  if (!finger) return;
  // Must come before the fade, otherwise the fade steps of a running round would keep changing the
  // opacity too.
  finger->stopAllActions();
  finger->runAction(FadeTo::create(seconds, opacity));
}

// Direction 2 gives "finger_point_tip_2". The longest int takes 11 characters, making 28 with the
// prefix, so the buffer never truncates.
std::string pointTipName(int direction) {
  char name[48];
  std::snprintf(name, sizeof(name), "%s_%i", KXTipHelper::kPointTipName, direction);
  return name;
}

// The offset is in the parent's space, measured from the point; the rotation is in degrees. The
// table below is indexed by direction, so the order of its entries matters.
struct PointPlacement {
  Vec2 offset;
  float rotation;
};

// Where the finger sits round the point, and how it is turned to face it.
constexpr PointPlacement kPointPlacements[] = {
    {{-16, 0}, 90}, {{16, 0}, -90}, {{0, 16}, 180}, {{0, -16}, 0}, {{16, 16}, -135},
};
// Must equal the number of table entries: it bounds the index into the table as well as the loop
// that stops the point fingers.
constexpr int kPointDirections = 5;
constexpr int kPointFallbackDirection = 3;

}  // namespace

VHSprite* KXTipHelper::playFingerDragTip(engine::Node* parent, const Vec2& from, const Vec2& to, float delay,
                                         unsigned times, const Callback& callback, float moveTime, float interval) {
  if (refuseNull(parent, "playFingerDragTip")) return nullptr;
  VHSprite* finger = findOrMakeFinger(parent, kDragTipName, kDragTipZOrder, "playFingerDragTip");
  if (!finger) return nullptr;
  // Without a slide time, 200 points take 0.8 s, while 500 points would take 2 s and are cut to
  // 1.5 s. A given slide time is used as it is, without the cap.
  const float slide = moveTime != 0 ? moveTime : std::min(from.distance(to) / kDragPointsPerSecond, kDragLongestSlide);
  finger->stopActionByTag(kTagFingerDrag);
  // A path of 30 across and 100 up turns the finger; equal distances leave it at 0, as the
  // comparison is strict.
  finger->setRotation(std::fabs(from.y - to.y) > std::fabs(from.x - to.x) ? -90 : 0);
  finger->setPosition(from);
  // Keeps the finger unseen during the delay; the first fade-in of the round reveals it.
  finger->setOpacity(0);
  finger->setUserTag(0);
  // An empty std::function throws when called, so it is never wrapped in an action; null takes its
  // place in the list.
  engine::FiniteTimeAction* call = callback ? CallFunc::create(callback) : nullptr;
  // The jump back to the start comes after the fade-out, so it is not seen. A round lasts 2 ×
  // slide + 0.7 s + interval: with a slide of 0.8 s and an interval of 1 s, 3.3 s.
  engine::Action* rounds = engine::Repeat::create(
      KXActionHelper::sequenceOf({call, FadeIn::create(0.1f), MoveTo::create(slide, to), FadeOut::create(0.1f),
                                  Place::create(from), DelayTime::create(0.3f), FadeIn::create(0.1f),
                                  MoveTo::create(slide, to), FadeOut::create(0.1f), Place::create(from),
                                  DelayTime::create(interval)}),
      times);
  startAfter(finger, delay, kTagFingerDrag, rounds);
  return finger;
}

void KXTipHelper::stopFingerDragTip(engine::Node* parent) {
  if (refuseNull(parent, "stopFingerDragTip")) return;
  stopAndFade(parent->getChildByName(kDragTipName), 0.2f, 0);
}

VHSprite* KXTipHelper::playFingerPointTip(engine::Node* parent, int direction, const Vec2& worldPoint, float delay,
                                          float interval, unsigned times) {
  if (refuseNull(parent, "playFingerPointTip")) return nullptr;
  int placed = direction;
  if (direction < 0 || direction >= kPointDirections) {
    vhlog::warn("%s: %s %d", "playFingerPointTip", "no such direction, placed below:", direction);
    placed = kPointFallbackDirection;
  }
  const std::string name = pointTipName(direction);
  VHSprite* finger = findOrMakeFinger(parent, name.c_str(), kPointTipZOrder, "playFingerPointTip");
  if (!finger) return nullptr;
  finger->stopActionByTag(kTagFingerPoint);
  const PointPlacement& placement = kPointPlacements[placed];
  finger->setRotation(placement.rotation);
  // The point arrives in world space, but a child's position is in its parent's space, so
  // everything below works with the converted point.
  const Vec2 c = parent->convertToNodeSpace(worldPoint);
  finger->setPosition(c + placement.offset);
  // Has to follow setPosition, because the resting position used by the pokes is read back from
  // what is saved here.
  finger->saveCurrentProperties();
  finger->setOpacity(0);
  // A poke goes half of the way to the point: on the left side the finger rests 16 to the left and
  // pokes to 8, never covering the point itself.
  const Vec2 poke = c + placement.offset * 0.5f;
  const Vec2 rest = finger->getSavedPosition();
  // Every poke ends at the resting position, so the next round begins from there without a reset.
  // A round lasts 0.1 + 4 × 0.3 + 0.1 = 1.4 s plus the interval.
  std::vector<engine::FiniteTimeAction*> round{FadeIn::create(0.1f)};
  for (int i = 0; i < 4; ++i) {
    round.push_back(MoveTo::create(0.15f, poke));
    round.push_back(MoveTo::create(0.15f, rest));
  }
  round.push_back(FadeOut::create(0.1f));
  round.push_back(DelayTime::create(interval));
  startAfter(finger, delay, kTagFingerPoint, engine::Repeat::create(Sequence::createWithVector(round), times));
  return finger;
}

void KXTipHelper::stopFingerPointTip(engine::Node* parent) {
  if (refuseNull(parent, "stopFingerPointTip")) return;
  for (int direction = 0; direction < kPointDirections; ++direction)
    stopAndFade(parent->getChildByName(pointTipName(direction)), 0.2f, 0);
}

VHSprite* KXTipHelper::playFingerTouchTip(engine::Node* parent, const Vec2& point, float hiddenTime) {
  if (refuseNull(parent, "playFingerTouchTip")) return nullptr;
  VHSprite* finger = findOrMakeFinger(parent, kTouchTipName, kTouchTipZOrder, "playFingerTouchTip");
  if (!finger) return nullptr;
  // A second call restarts the one blinking loop where it is asked for.
  finger->stopAllActions();
  finger->setPosition(point);
  // Needed for a reused finger, which stopFingerTouchTip has faded to 0; blinking alone would not
  // bring the opacity back.
  finger->setOpacity(255);
  // Hide makes sure the wait passes with the finger out of sight after the blinking. One cycle
  // takes 2 s plus hiddenTime.
  finger->runAction(engine::RepeatForever::create(
      Sequence::create(engine::Blink::create(2, 4), engine::Hide::create(), DelayTime::create(hiddenTime))));
  return finger;
}

void KXTipHelper::stopFingerTouchTip(engine::Node* parent) {
  if (refuseNull(parent, "stopFingerTouchTip")) return;
  stopAndFade(parent->getChildByName(kTouchTipName), 0.15f, 0);
}

VHSkeletonAnimation* KXTipHelper::playFingerPinchTip(GameNumber game, engine::Node* parent, const Vec2& point, float) {
  if (refuseNull(parent, "playFingerPinchTip")) return nullptr;
  // A reference into the map, so the assignment below is what records the showing for this game.
  int& shown = s_pinchTipShown[game];
  if (shown == 1) return nullptr;
  shown = 1;
  const bool onModel = dynamic_cast<Model*>(parent) != nullptr;
  const char* animation = onModel ? "aniTips2" : "aniTips";
  const int count = onModel ? 6 : 4;
  engine::Node* found = parent->getChildByName(kPinchTipName);
  // The counted reference holds a newly made skeleton until the parent takes it, and releases it
  // if the function returns early.
  engine::RefPtr<VHSkeletonAnimation> pinch(found ? dynamic_cast<VHSkeletonAnimation*>(found)
                                                  : VHSkeletonAnimation::createWithFile(kPinchSkeleton));
  if (!pinch) {
    logLine("playFingerPinchTip", found ? "the pinch hint's name is taken by another kind of node"
                                        : "cannot load the pinch skeleton game/skeleton/common/finger/finger");
    return nullptr;
  }
  // Looked up before the skeleton is added, so a missing animation leaves the parent without a new
  // child. Its duration also sets how long the hint stays.
  const skeleton::Animation* data = pinch->getAnimation(animation);
  if (!data) {
    vhlog::warn("%s: %s %s", "playFingerPinchTip", "the pinch skeleton lacks", animation);
    return nullptr;
  }
  if (!found) {
    pinch->setName(kPinchTipName);
    parent->addChild(pinch.get(), kPinchTipZOrder);
  }
  pinch->setPosition(point);
  pinch->setOpacity(0);
  VHSkeletonAnimation* node = pinch.get();
  const std::string name = animation;
  // The animation loops without end, so the delay decides how much of it is seen: at 1.5 s per
  // loop on a Model, 6 × 1.5 = 9 s between the two fades. The skeleton goes on playing at opacity
  // 0 afterwards.
  node->runAction(Sequence::create(FadeTo::create(0.15f, 255),
                                   CallFunc::create([node, name] { node->playAnimation(name, true, 0); }),
                                   DelayTime::create(count * data->duration()), FadeTo::create(0.15f, 0)));
  return node;
}

void KXTipHelper::clearFingerPinchTipsState() { s_pinchTipShown.clear(); }

void KXTipHelper::playBounceTip(engine::Node* node, int times, bool withSound) {
  if (refuseNull(node, "playBounceTip")) return;
  const VHBase* mixin = VHBase::convertToVHBase(node);
  // The saved scale is used rather than the current one, so a restart in the middle of a pulse
  // does not build on an enlarged node. A saved scale of 0.8 pulses to 0.88; a node outside the
  // framework is taken to have scale 1.
  const float s = mixin ? mixin->getSavedScale() : 1.0f;
  node->stopActionByTag(kTagBounceTip);
  // Makes the next round silent, also for other nodes already bouncing, since they share the flag.
  s_bounceTipSoundTurn = false;
  // A round lasts 6 × 0.15 + 1.5 = 2.4 s. The count becomes unsigned, so -2 turns into 4294967294
  // rounds.
  engine::Action* rounds = engine::Repeat::create(
      Sequence::create(CallFunc::create([withSound] {
                         if (withSound && s_bounceTipSoundTurn) Common::sound.play("Common:001");
                         // Flips in silent hints too, so with several nodes bouncing the sound
                         // alternates over their rounds taken together.
                         s_bounceTipSoundTurn = !s_bounceTipSoundTurn;
                       }),
                       ScaleTo::create(0.15f, 1.1f * s), ScaleTo::create(0.15f, s), ScaleTo::create(0.15f, 1.1f * s),
                       ScaleTo::create(0.15f, s), ScaleTo::create(0.15f, 1.1f * s), ScaleTo::create(0.15f, s),
                       DelayTime::create(1.5f)),
      static_cast<unsigned>(times));
  node->runAction(rounds)->setTag(kTagBounceTip);
}

void KXTipHelper::playRepeatFadeTip(engine::Node* node, float delay) {
  if (refuseNull(node, "playRepeatFadeTip")) return;
  // Only an earlier fade of this kind is stopped; other actions on the node carry on.
  node->stopActionByTag(kTagRepeatFadeTip);
  node->setVisible(true);
  node->setOpacity(0);
  // The wait is part of the tagged action, so stopping the tag also stops a
  // fade that has not begun.
  node->runAction(Sequence::create(DelayTime::create(delay), engine::RepeatForever::create(Sequence::create(
                                                                 FadeTo::create(1.5f, 255), FadeTo::create(1.5f, 20)))))
      ->setTag(kTagRepeatFadeTip);
}

void KXTipHelper::stopPropertyTip(engine::Node* node, bool animated) {
  VHBase* mixin = VHBase::convertToVHBase(node);
  if (!mixin) return;
  // Comes before the restoring, as a move or scale still running would overwrite the restored
  // values.
  node->stopAllActions();
  const float seconds = animated ? 0.2f : 0.0f;
  mixin->restoreSavedOpacity(seconds);
  mixin->restoreSavedPosition(seconds);
  mixin->restoreSavedScale(seconds);
  mixin->restoreSavedRotation(seconds);
}

void KXTipHelper::playMoveinScaleSupenTip(engine::Node* node, int side, float delay) {
  VHBase* mixin = VHBase::convertToVHBase(node);
  if (!mixin) return;
  node->stopAllActions();
  KXUtils::setNodeOutScreen(node, side);
  node->setVisible(false);
  // Read before the node is disabled below; read later, it would give false and the node would
  // never be enabled again.
  const bool enabled = mixin->isEnabled();
  mixin->setEnabled(false, true);
  // Show runs first, so the node is already visible, though outside the screen, during the delay.
  // The eased move overshoots the saved position and falls back to it. Counted from the end of the
  // delay, the node is enabled again at 0.5 + 4 × 0.15 = 1.1 s and starts floating at 1.4 s.
  node->runAction(Sequence::create(
      engine::Show::create(), DelayTime::create(delay), CallFunc::create([] { Common::sound.play("Common:003"); }),
      engine::EaseBackOut::create(MoveTo::create(0.5f, mixin->getSavedPosition())), ScaleTo::create(0.15f, 0.9f),
      ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.15f, 0.95f), ScaleTo::create(0.15f, 1.0f),
      CallFunc::create([mixin, enabled] { mixin->setEnabled(enabled, true); }), DelayTime::create(0.3f),
      CallFunc::create([node] { KXActionHelper::playSuspenAction(node); })));
}

void KXTipHelper::playCircleTip(VHSprite* sprite, float interval) {
  if (refuseNull(sprite, "playCircleTip")) return;
  engine::Node* parent = sprite->getParent();
  if (!parent) {
    logLine("playCircleTip", "the sprite has no parent for its copy");
    return;
  }
  // The loop runs on a separate child because a pulse begins by stopping all the sprite's own
  // actions, which would end a loop running on the sprite itself.
  engine::Node* holder = sprite->getChildByName(kCircleHolderName);
  if (!holder) {
    holder = engine::Node::create();
    holder->setName(kCircleHolderName);
    sprite->addChild(holder);
  }
  // The copy is kept as the sprite's user object, so playing the hint again reuses it instead of
  // cloning once more. The sprite's user object must therefore not be used for anything else.
  auto* copy = dynamic_cast<VHSprite*>(sprite->getUserObject());
  if (!copy) {
    VHBase* cloned = sprite->cloneToNode(parent, sprite->getLocalZOrder() + 1, false, true);
    copy = cloned ? dynamic_cast<VHSprite*>(cloned->nodeInstance()) : nullptr;
    if (!copy) {
      logLine("playCircleTip", "cannot copy the sprite");
      return;
    }
    sprite->setUserObject(copy);
  }
  for (VHSprite* pulsing : {sprite, copy}) {
    pulsing->setVisible(false);
    pulsing->setScale(1.3f);
    // Saved after the scale is set, since a pulse starts by restoring this 1.3.
    pulsing->saveCurrentProperties();
  }
  sprite->setUserTag(0);
  // The copy is looked up at each pulse: a stop may have dropped it.
  auto pulseSprite = [sprite] { runCircleScaleAction(sprite); };
  auto pulseCopy = [sprite] {
    if (auto* current = dynamic_cast<VHSprite*>(sprite->getUserObject())) runCircleScaleAction(current);
  };
  holder->stopAllActions();
  // With an interval of 0.4 s the sprite pulses at 0.4, 1.2 and 2.0 s, the copy at 0.8, 1.6 and
  // 2.4 s, and after 1.5 s of rest the round repeats at 3.9 s. A pulse takes 1.3 s, so an interval
  // below 0.65 s cuts a pulse short when the same sprite's next one begins.
  holder->runAction(engine::RepeatForever::create(
      Sequence::create(DelayTime::create(interval), CallFunc::create([sprite, pulseSprite] {
                         sprite->setUserTag(1);
                         pulseSprite();
                       }),
                       DelayTime::create(interval), CallFunc::create(pulseCopy), DelayTime::create(interval),
                       CallFunc::create(pulseSprite), DelayTime::create(interval), CallFunc::create(pulseCopy),
                       DelayTime::create(interval), CallFunc::create(pulseSprite), DelayTime::create(interval),
                       CallFunc::create(pulseCopy), DelayTime::create(1.5f))));
}

void KXTipHelper::runCircleScaleAction(VHSprite* sprite) {
  if (refuseNull(sprite, "runCircleScaleAction")) return;
  sprite->stopAllActions();
  sprite->setOpacity(0);
  sprite->setVisible(true);
  // The previous pulse left the sprite shrunken, so the full scale is put back at once before
  // shrinking again.
  sprite->restoreSavedScale(0);
  const float scale = sprite->getSavedScale();
  const int opacity = sprite->getSavedOpacity();
  // Shrinking and fading are two actions running side by side, both 1.3 s long. From a saved
  // opacity of 255 the fade rises to 178, then sinks to 25 as the scale nears a hundredth.
  sprite->runAction(Sequence::create(DelayTime::create(0.1f), ScaleTo::create(1.2f, 0.01f * scale)));
  sprite->runAction(Sequence::create(DelayTime::create(0.1f), FadeTo::create(0.3f, static_cast<uint8_t>(0.7 * opacity)),
                                     FadeTo::create(0.9f, static_cast<uint8_t>(0.1 * opacity))));
}

void KXTipHelper::stopCircleTip(VHSprite* sprite) {
  if (refuseNull(sprite, "stopCircleTip")) return;
  // The loop goes first, so no further pulse can start on the sprite or the copy while they are
  // being cleared.
  if (engine::Node* holder = sprite->getChildByName(kCircleHolderName)) {
    holder->stopAllActions();
    holder->removeFromParentAndCleanup(true);
  }
  sprite->stopAllActions();
  // The copy leaves its parent while the user object still refers to it; clearing the user object
  // first could drop a reference that is needed for the removal.
  if (auto* copy = dynamic_cast<engine::Node*>(sprite->getUserObject())) {
    copy->removeFromParentAndCleanup(true);
    sprite->setUserObject(nullptr);
  }
  // Runs even when no hint was playing, so stopping also hides a sprite that never pulsed.
  sprite->setVisible(false);
  sprite->restoreSavedOpacity(0);
}
