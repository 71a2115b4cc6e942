/*
 * Builds node animations from the engine's timed actions. A play member typically turns away a
 * null node, works out its target values, composes a sequence and hands it to runTagged, which
 * replaces the earlier run under that tag. Work that belongs to the end, such as enabling the
 * mixin again, resuming a list or calling back, sits in the last step of the sequence, so stopping
 * the tag early skips it. The only state kept between calls is s_demoedNames, which decides
 * whether a named list still gets its demonstration scroll.
 */
#include "app/KXActionHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Common.h"
#include "app/KXUtils.h"
#include "app/ParabolaMove.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/ProcessState.h"
#include "framework/core/VHBase.h"
#include "framework/core/VHScrollLayer.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveTo;
using engine::Repeat;
using engine::RepeatForever;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

std::map<std::string, std::string> KXActionHelper::s_demoedNames;

namespace {
// The constant exists only for its initialiser, which hands over a function that empties the set
// of demonstrated names. It must stay below the definition of s_demoedNames: statics of one source
// file are initialised in order of definition, so the map already exists when the function is
// registered.
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("KXActionHelper", [] { KXActionHelper::s_demoedNames.clear(); });
}  // namespace

namespace {

// The defaults are what a node without the mixin animates around, whatever its real scale and
// rotation are; only its position is read from the node.
struct BaseValues {
  Vec2 position;
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;
};

// One log line for a null node; true when the member must stop.
bool refuseNull(const engine::Node* node, const char* function) {
  if (node) return false;
  vhlog::warn("%s: %s", function, "null node: nothing to animate");
  return true;
}

// The saved properties of the node's mixin, else where the node stands at
// scale 1 and rotation 0.
BaseValues baseValues(engine::Node* node) {
  BaseValues base;
  // Saved values, unlike the current ones, are not moved by a running animation, so a restart in
  // mid-jump still aims at the proper resting place.
  if (const VHBase* mixin = VHBase::convertToVHBase(node)) {
    base.position = mixin->getSavedPosition();
    base.scaleX = mixin->getSavedScaleX();
    base.scaleY = mixin->getSavedScaleY();
    base.rotation = mixin->getSavedRotation();
  } else {
    base.position = node->getPosition();
  }
  return base;
}

// Stops the tag's running action, then runs `action` under the tag.
void runTagged(engine::Node* node, int tag, engine::Action* action) {
  // The stop must come before the run, as it would otherwise end the new action too. A null action
  // therefore just stops the tag.
  node->stopActionByTag(tag);
  if (!action) return;
  node->runAction(action)->setTag(tag);
}

// The mixin's enabled state with its mixin children; nothing for a plain node.
void setMixinEnabled(engine::Node* node, bool enabled) {
  if (VHBase* mixin = VHBase::convertToVHBase(node)) mixin->setEnabled(enabled, true);
}

// A sound step when asked for, else no step at all.
engine::FiniteTimeAction* soundStep(bool withSound, const char* key) {
  // The null result has to go through sequenceOf, which drops it. The step keeps only the pointer
  // to the key, so the text must outlive the animation; the callers here pass string literals.
  if (!withSound) return nullptr;
  return CallFunc::create([key] { Common::sound.play(key); });
}

}  // namespace

void KXActionHelper::playJumpDeformationAction(engine::Node* node, int times, engine::Node* shadow) {
  if (refuseNull(node, "playJumpDeformationAction")) return;
  const BaseValues base = baseValues(node);
  // The saved x scale serves both axes, so the node comes to rest uniformly scaled even if its
  // saved y scale differs.
  const float s = base.scaleX;
  const Vec2 p = base.position;
  // In the jump the move takes 0.2 s and the stretch 0.3 s, so the node hangs at the top for 0.1 s
  // before it falls. A round lasts 0.9 s plus the 3 s rest.
  runTagged(node, kTagJumpDeformation,
            Repeat::create(Sequence::create(ScaleTo::create(0.1f, 1.1f * s, 0.9f * s),
                                            Spawn::create(ScaleTo::create(0.3f, 0.9f * s, 1.1f * s),
                                                          MoveTo::create(0.2f, p + Vec2(0, 20))),
                                            MoveTo::create(0.3f, p), ScaleTo::create(0.1f, 1.1f * s, 0.9f * s),
                                            ScaleTo::create(0.1f, s, s), DelayTime::create(3)),
                           static_cast<unsigned>(times)));
  // The shadow's steps also add up to 0.9 s plus 3 s; change the timing of one sequence and the
  // two drift apart round by round. The shadow runs its own action, so stopping the tag on the
  // node leaves the shadow moving.
  if (!shadow) return;
  // The shadow follows the node's own base scale, not its own.
  runTagged(shadow, kTagJumpDeformation,
            Repeat::create(Sequence::create(ScaleTo::create(0.1f, 1.1f * s), ScaleTo::create(0.3f, 0.6f * s),
                                            ScaleTo::create(0.3f, s), ScaleTo::create(0.1f, 1.1f * s),
                                            ScaleTo::create(0.1f, s), DelayTime::create(3)),
                           static_cast<unsigned>(times)));
}

void KXActionHelper::playBounceAction(engine::Node* node, int times, bool withSound) {
  if (refuseNull(node, "playBounceAction")) return;
  const BaseValues base = baseValues(node);
  // Each axis keeps its own base, so a node mirrored with a saved x scale of -1 squeezes to -0.8
  // and stays mirrored.
  const float sx = base.scaleX, sy = base.scaleY;
  runTagged(node, kTagBounce,
            Repeat::create(
                sequenceOf({soundStep(withSound, "Common:001"), ScaleTo::create(0.15f, 0.8f * sx, 0.8f * sy),
                            ScaleTo::create(0.15f, 1.1f * sx, 1.1f * sy), ScaleTo::create(0.15f, 0.9f * sx, 0.9f * sy),
                            ScaleTo::create(0.15f, sx, sy), DelayTime::create(3)}),
                static_cast<unsigned>(times)));
}

void KXActionHelper::playWhereaboutsAction(engine::Node* node) {
  if (refuseNull(node, "playWhereaboutsAction")) return;
  const BaseValues base = baseValues(node);
  const float s = base.scaleX;
  const Vec2 p = base.position;
  // Only the height changes, between 0.85 and 1.15 of the base, while the width stays at it. The
  // five steps of 0.1 s make the hop last 0.5 s.
  runTagged(
      node, kTagWhereabouts,
      Sequence::create(ScaleTo::create(0.1f, s, 0.85f * s),
                       Spawn::create(ScaleTo::create(0.1f, s, 1.15f * s), MoveTo::create(0.1f, p + Vec2(0, 5))),
                       MoveTo::create(0.1f, p), ScaleTo::create(0.1f, s, 0.85f * s), ScaleTo::create(0.1f, s, s)));
}

void KXActionHelper::playBlinkForeverAction(engine::Node* node) {
  if (refuseNull(node, "playBlinkForeverAction")) return;
  // Show has to open the round because the one before ended hidden. Stopping the tag during the
  // rest leaves the node invisible, so whoever stops it must show it again.
  runTagged(node, kTagBlinkForever,
            RepeatForever::create(Sequence::create(engine::Show::create(), engine::Blink::create(3, 6),
                                                   engine::Hide::create(), DelayTime::create(3))));
}

void KXActionHelper::playBreathAction(engine::Node* node, bool alternate, float factor) {
  if (refuseNull(node, "playBreathAction")) return;
  const BaseValues base = baseValues(node);
  const float sx = base.scaleX, sy = base.scaleY;
  // With `alternate` the two ends are (factor * sx, sy) and (sx, factor * sy): at factor 1.1 and
  // base 1 the node goes between (1.1, 1) and (1, 1.1) and does not pause at its base scale.
  engine::FiniteTimeAction* out =
      alternate ? ScaleTo::create(1, factor * sx, sy) : ScaleTo::create(1, factor * sx, factor * sy);
  engine::FiniteTimeAction* back = alternate ? ScaleTo::create(1, sx, factor * sy) : ScaleTo::create(1, sx, sy);
  runTagged(node, kTagBreath, RepeatForever::create(Sequence::create(out, back)));
}

void KXActionHelper::playSuspenAction(engine::Node* node) {
  if (refuseNull(node, "playSuspenAction")) return;
  const Vec2 p = baseValues(node).position;
  // Both moves aim at absolute points, so the float cannot creep away from its base however many
  // rounds it runs.
  runTagged(node, kTagSuspen,
            RepeatForever::create(Sequence::create(MoveTo::create(1, p + Vec2(0, 15)), MoveTo::create(1, p))));
}

void KXActionHelper::playClockSwingAction(engine::Node* node, float period, int times) {
  if (refuseNull(node, "playClockSwingAction")) return;
  const float r = baseValues(node).rotation;
  // The quarter, half, quarter split keeps the speed even: with a period of 2 s it turns 10
  // degrees in 0.5 s, 20 back in 1 s and the last 10 in 0.5 s, which is 20 degrees per second
  // throughout.
  runTagged(node, kTagClockSwing,
            Repeat::create(
                Sequence::create(engine::RotateTo::create(period / 4, r + 10),
                                 engine::RotateTo::create(period / 2, r - 10), engine::RotateTo::create(period / 4, r)),
                static_cast<unsigned>(times)));
}

void KXActionHelper::playJumpInSituAction(engine::Node* node, float height, int times) {
  if (refuseNull(node, "playJumpInSituAction")) return;
  const Vec2 p = baseValues(node).position;
  runTagged(node, kTagJumpInSitu,
            Repeat::create(engine::JumpTo::create(0.5f, p, height, 2), static_cast<unsigned>(times)));
}

void KXActionHelper::playCloudMoveAction(engine::Node* node) {
  if (refuseNull(node, "playCloudMoveAction")) return;
  engine::Director* director = engine::Director::getInstance();
  const double ox = director->getVisibleOrigin().x;
  const double w = director->getVisibleSize().width;
  const double x = node->getPositionX();
  const double left = x - (ox - 300) - 400;
  const double right = (ox + w + 300) - x - 400;
  float dx = 0;
  bool goLeft = false, goRight = false;
  if (left > 0 && right > 0) {
    // The roomier side is favoured: with 600 to the left and 200 to the right, left's share of
    // 0.75 is compared with the random number.
    goLeft = left / (left + right) > ParabolaMove::randomUnit();
    goRight = !goLeft;
  } else if (left > 0 && right < 0) {
    goLeft = true;
  } else if (left < 0 && right > 0) {
    goRight = true;
  }
  // The random part is drawn from the room, so with left = 600 the longest leg is 1000, from x =
  // 700 to -300, exactly the outer line, and takes 50 s.
  if (goLeft) dx = -(400.0f + VHUtils::randomInt(static_cast<int>(left)));
  if (goRight) dx = 400.0f + VHUtils::randomInt(static_cast<int>(right));
  // The engine steps an action added inside a step in that same step: a leg
  // of no length lasts a moment, so the next choice waits for a later frame.
  const float seconds = dx == 0 ? kIdleLegSeconds : std::fabs(dx) / 20;
  // The closing step calls the member again, which measures the room from the new position. Its
  // raw node pointer holds because the action lives on that node.
  runTagged(node, kTagCloudMove,
            Sequence::create(MoveTo::create(seconds, Vec2(static_cast<float>(x) + dx, node->getPositionY())),
                             CallFunc::create([node] { playCloudMoveAction(node); })));
}

void KXActionHelper::playThrowAction(engine::Node* node, const Vec2& velocity, float duration) {
  if (refuseNull(node, "playThrowAction")) return;
  // The removal comes last, about `duration` + 0.6 s after the call; callers holding the pointer
  // must drop it by then.
  runTagged(node, kTagThrow,
            Sequence::create(DelayTime::create(0.1f), ParabolaMove::create(duration, velocity),
                             engine::FadeOut::create(0.5f), engine::RemoveSelf::create(true)));
}

void KXActionHelper::playScaleRotateInAction(engine::Node* node, float delay) {
  if (refuseNull(node, "playScaleRotateInAction")) return;
  // The start values are set at once so that the node stays unseen during the delay. The turns add
  // up to 1080 degrees, three full ones, so it lands upright; the final scale is 1.0 whatever the
  // mixin has saved.
  node->setScale(0);
  node->setRotation(0);
  runTagged(node, kTagScaleRotateIn,
            Sequence::create(DelayTime::create(delay),
                             Spawn::create(ScaleTo::create(0.4f, 1.6f), engine::RotateBy::create(0.4f, 720)),
                             Spawn::create(ScaleTo::create(0.2f, 1.0f), engine::RotateBy::create(0.2f, 360))));
}

void KXActionHelper::playFallFromSkyAction(engine::Node* node, const Vec2& target, float delay,
                                           const Callback& callback) {
  if (refuseNull(node, "playFallFromSkyAction")) return;
  KXUtils::setNodeOutScreen(node, kDirectionTop);
  node->setVisible(true);
  setMixinEnabled(node, false);
  // The landing is complete 0.4 s after the delay. The mixin is enabled before the callback, so a
  // callback may disable it again; if the tag is stopped earlier, the node stays disabled and the
  // callback does not run.
  runTagged(
      node, kTagFallFromSky,
      Sequence::create(DelayTime::create(delay), engine::EaseIn::create(MoveTo::create(0.2f, target), 1),
                       engine::EaseBounceOut::create(MoveTo::create(0.1f, target + Vec2(0, 50))),
                       engine::EaseIn::create(MoveTo::create(0.1f, target), 1), CallFunc::create([node, callback] {
                         setMixinEnabled(node, true);
                         if (callback) callback();
                       })));
}

void KXActionHelper::playEaseMoveInScreenAction(engine::Node* node, int side, const Vec2& target, float delay,
                                                const Callback& callback, bool withSound) {
  if (refuseNull(node, "playEaseMoveInScreenAction")) return;
  setMixinEnabled(node, false);
  KXUtils::setNodeOutScreen(node, side);
  // The sound step stands after the delay so that it is heard as the slide starts, not at the
  // call. Stopping the tag before the end leaves the mixin disabled.
  runTagged(node, kTagEaseMoveInScreen,
            sequenceOf({DelayTime::create(delay), soundStep(withSound, "Common:003"),
                        engine::EaseBackOut::create(MoveTo::create(0.5f, target)), CallFunc::create([node, callback] {
                          setMixinEnabled(node, true);
                          if (callback) callback();
                        })}));
}

void KXActionHelper::playEaseMoveOutScreenAction(engine::Node* node, int side, float delay, const Callback& callback) {
  if (refuseNull(node, "playEaseMoveOutScreenAction")) return;
  // Both of these animations set the position too and would fight the slide.
  node->stopActionByTag(kTagSuspen);
  node->stopActionByTag(kTagJumpInSitu);
  const Vec2 from = node->getPosition();
  // setNodeOutScreen is used here only to find the end point: the node is parked outside, its
  // position is read, and it is put back before a frame can show it there.
  KXUtils::setNodeOutScreen(node, side);
  const Vec2 out = node->getPosition();
  node->setPosition(from);
  runTagged(node, kTagEaseMoveOutScreen,
            Sequence::create(DelayTime::create(delay), engine::EaseBackIn::create(MoveTo::create(0.5f, out)),
                             CallFunc::create([callback] {
                               if (callback) callback();
                             })));
}

void KXActionHelper::restoreNodeToSavedProperty(engine::Node* node, float duration, const Callback& callback) {
  VHBase* mixin = VHBase::convertToVHBase(node);
  if (!mixin) return;
  // This run has no tag to be replaced by, so clearing every action is what keeps a second
  // restore, or any tagged animation, from pulling against it.
  node->stopAllActions();
  if (duration < 0.01f) {
    node->setPosition(mixin->getSavedPosition());
    node->setScale(mixin->getSavedScale());
    node->setRotation(mixin->getSavedRotation());
    node->setOpacity(mixin->getSavedOpacity());
    if (callback) callback();
    return;
  }
  // The four properties change side by side, so the last step runs once all have arrived, and the
  // z-order changes only then.
  node->runAction(Sequence::create(Spawn::create(MoveTo::create(duration, mixin->getSavedPosition()),
                                                 ScaleTo::create(duration, mixin->getSavedScale()),
                                                 engine::RotateTo::create(duration, mixin->getSavedRotation()),
                                                 engine::FadeTo::create(duration, mixin->getSavedOpacity())),
                                   CallFunc::create([node, mixin, callback] {
                                     node->setLocalZOrder(mixin->getSavedZOrder());
                                     if (callback) callback();
                                   })));
}

void KXActionHelper::moveRotateInAction(engine::Node* node, float duration, float delay, const Callback& callback) {
  if (!node) return;
  const Vec2 p = baseValues(node).position;
  const float r = node->getRotation();
  // Turning by -r brings the rotation back to 0, for example from 30 by -30. The last step sets 0
  // outright to remove any rounding left by the turn.
  runTagged(node, kTagMoveRotateIn,
            Sequence::create(DelayTime::create(delay),
                             Spawn::create(MoveTo::create(duration, p), engine::RotateBy::create(duration, -r)),
                             CallFunc::create([node, callback] {
                               node->setRotation(0);
                               if (callback) callback();
                             })));
}

engine::Sequence* KXActionHelper::sequenceOf(std::initializer_list<engine::FiniteTimeAction*> steps) {
  std::vector<engine::FiniteTimeAction*> kept;
  for (engine::FiniteTimeAction* step : steps)
    if (step) kept.push_back(step);
  return Sequence::createWithVector(kept);
}

float KXActionHelper::playScrollBarDemoAction(VHScrollLayer* view, float delay, const char* name) {
  if (refuseNull(view, "playScrollBarDemoAction")) return delay;
  const float x0 = view->getPositionX();
  const float m = view->getMinPosition();
  // Stopping an unfinished demonstration also drops its resume step, so the paths below must see
  // to the scrolling themselves.
  view->stopActionByTag(kTagScrollBarDemo);
  if (name) {
    // Looking up a new name inserts an empty text, so the length tells a first visit from one
    // already marked "demoed". The mark is set before the scroll starts: a demonstration cut short
    // is not repeated.
    std::string& text = s_demoedNames[name];
    if (text.size() > 2) {
      view->resumeScroll();
      view->setPosition(x0, m);
      return delay;
    }
    text = "demoed";
  }
  view->pauseScroll();
  // The jump to the end must precede the line below, which measures the way back from the list's
  // new position.
  view->showLast(false, false);
  // A distance of 600 takes 1 s; 100 would take 0.17 s and is raised to 0.3, and 1200 would take 2
  // s and is cut to 1.5.
  const float d = std::clamp(std::fabs(m - view->getPositionY()) / 600.0f, 0.3f, 1.5f);
  runTagged(view, kTagScrollBarDemo,
            Sequence::create(DelayTime::create(delay), engine::EaseOut::create(MoveTo::create(d, Vec2(x0, m)), 1),
                             CallFunc::create([view] { view->resumeScroll(); })));
  // The moment the list is back at rest, counted from the call, so a caller can time what follows:
  // a delay of 0.5 and a distance of 600 give 1.5.
  return delay + d;
}
