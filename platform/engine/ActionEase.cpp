/*
 * Bends the time of an inner interval action: the fraction that comes in goes through the
 * subclass's curve, and the result drives the inner action's update. The duration stays that of
 * the inner action, so the pace varies but not the length. Starting and stopping pass through the
 * same holder, and updates reach the inner action only while it runs. Clones and reverses wrap a
 * new inner action, so two eases do not drive the same one.
 */
#include "engine/ActionEase.h"

#include "android/log.h"
#include "engine/TweenFunction.h"

namespace engine {

namespace tf = tweenfunc;

// ---- ActionEase ----

bool ActionEase::init(ActionInterval* action) {
  if (!action) {
    __android_log_print(ANDROID_LOG_WARN, "engine", "ease: no action to ease");
    return false;
  }
  m_inner.set(action);
  initWithDuration(0);
  // Copied as a double after the base is set up, so a long inner action keeps its exact length.
  m_duration = action->getDurationExact();
  return true;
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner.start(target);
  // Taken again because the inner action may settle its length as it starts, as a Sequence or
  // Spawn does.
  m_duration = m_inner->getDurationExact();
}

void ActionEase::stop() {
  m_inner.stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  // The curve may answer below 0 or above 1, as elastic and back curves do. The value goes on
  // unclamped, and the composites have their own handling for it.
  if (m_inner.running()) m_inner->update(ease(t));
}

// ---- rate eases ----

bool EaseRateAction::init(ActionInterval* action, float rate) {
  m_rate = rate;
  return ActionEase::init(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createObject<EaseIn>(action, rate); }
EaseIn* EaseIn::clone() const { return create(m_inner->clone(), m_rate); }
// Played backwards, a slow start is a slow finish, so the mirror of an ease in is an ease out with
// the same rate around the reversed inner action. Reversing twice gives an EaseIn again.
ActionEase* EaseIn::reverse() const { return EaseOut::create(m_inner->reverse(), m_rate); }
float EaseIn::ease(float t) const { return tf::easeIn(t, m_rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createObject<EaseOut>(action, rate); }
EaseOut* EaseOut::clone() const { return create(m_inner->clone(), m_rate); }
ActionEase* EaseOut::reverse() const { return EaseIn::create(m_inner->reverse(), m_rate); }
float EaseOut::ease(float t) const { return tf::easeOut(t, m_rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return createObject<EaseInOut>(action, rate); }
EaseInOut* EaseInOut::clone() const { return create(m_inner->clone(), m_rate); }
// A curve that is slow at both ends looks the same from either side, so the class is its own
// mirror.
ActionEase* EaseInOut::reverse() const { return create(m_inner->reverse(), m_rate); }
float EaseInOut::ease(float t) const { return tf::easeInOut(t, m_rate); }

// ---- elastic eases ----

bool EaseElastic::init(ActionInterval* action, float period) {
  m_period = period;
  return ActionEase::init(action);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
  return createObject<EaseElasticIn>(action, period);
}
EaseElasticIn* EaseElasticIn::clone() const { return create(m_inner->clone(), m_period); }
// The swing lies at the start here and has to lie at the end when run backwards; the period is
// carried over so that it swings alike.
ActionEase* EaseElasticIn::reverse() const { return EaseElasticOut::create(m_inner->reverse(), m_period); }
float EaseElasticIn::ease(float t) const { return tf::elasticEaseIn(t, m_period); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
  return createObject<EaseElasticOut>(action, period);
}
EaseElasticOut* EaseElasticOut::clone() const { return create(m_inner->clone(), m_period); }
ActionEase* EaseElasticOut::reverse() const { return EaseElasticIn::create(m_inner->reverse(), m_period); }
float EaseElasticOut::ease(float t) const { return tf::elasticEaseOut(t, m_period); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
  return createObject<EaseElasticInOut>(action, period);
}
EaseElasticInOut* EaseElasticInOut::clone() const { return create(m_inner->clone(), m_period); }
ActionEase* EaseElasticInOut::reverse() const { return create(m_inner->reverse(), m_period); }
float EaseElasticInOut::ease(float t) const { return tf::elasticEaseInOut(t, m_period); }

// ---- fixed-curve eases ----

#define ENGINE_DEFINE_FIXED_EASE(Name, Curve, Mirror)                               \
  Name* Name::create(ActionInterval* action) { return createObject<Name>(action); } \
  Name* Name::clone() const { return create(m_inner->clone()); }                    \
  ActionEase* Name::reverse() const { return Mirror::create(m_inner->reverse()); }  \
  float Name::ease(float t) const { return Curve(t); }

// Each line names a class, its curve and the class it reverses to: In and Out name each other,
// InOut names itself. A wrong mirror would still compile, since reverse returns the common
// ActionEase. The quadratic pair shows why they match: a quarter into the reversed run the
// original stands at 0.75 * 0.75 = 0.5625, so 0.4375 of the way back is done, which is the out
// curve at 0.25.
ENGINE_DEFINE_FIXED_EASE(EaseSineIn, tf::sineEaseIn, EaseSineOut)
ENGINE_DEFINE_FIXED_EASE(EaseSineOut, tf::sineEaseOut, EaseSineIn)
ENGINE_DEFINE_FIXED_EASE(EaseSineInOut, tf::sineEaseInOut, EaseSineInOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuadIn, tf::quadEaseIn, EaseQuadOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuadOut, tf::quadEaseOut, EaseQuadIn)
ENGINE_DEFINE_FIXED_EASE(EaseQuadInOut, tf::quadEaseInOut, EaseQuadInOut)
ENGINE_DEFINE_FIXED_EASE(EaseCubicIn, tf::cubicEaseIn, EaseCubicOut)
ENGINE_DEFINE_FIXED_EASE(EaseCubicOut, tf::cubicEaseOut, EaseCubicIn)
ENGINE_DEFINE_FIXED_EASE(EaseCubicInOut, tf::cubicEaseInOut, EaseCubicInOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuartIn, tf::quartEaseIn, EaseQuartOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuartOut, tf::quartEaseOut, EaseQuartIn)
ENGINE_DEFINE_FIXED_EASE(EaseQuartInOut, tf::quartEaseInOut, EaseQuartInOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuintIn, tf::quintEaseIn, EaseQuintOut)
ENGINE_DEFINE_FIXED_EASE(EaseQuintOut, tf::quintEaseOut, EaseQuintIn)
ENGINE_DEFINE_FIXED_EASE(EaseQuintInOut, tf::quintEaseInOut, EaseQuintInOut)
ENGINE_DEFINE_FIXED_EASE(EaseExpoIn, tf::expoEaseIn, EaseExpoOut)
ENGINE_DEFINE_FIXED_EASE(EaseExpoOut, tf::expoEaseOut, EaseExpoIn)
ENGINE_DEFINE_FIXED_EASE(EaseExpoInOut, tf::expoEaseInOut, EaseExpoInOut)
ENGINE_DEFINE_FIXED_EASE(EaseCircleIn, tf::circEaseIn, EaseCircleOut)
ENGINE_DEFINE_FIXED_EASE(EaseCircleOut, tf::circEaseOut, EaseCircleIn)
ENGINE_DEFINE_FIXED_EASE(EaseCircleInOut, tf::circEaseInOut, EaseCircleInOut)
ENGINE_DEFINE_FIXED_EASE(EaseBackIn, tf::backEaseIn, EaseBackOut)
ENGINE_DEFINE_FIXED_EASE(EaseBackOut, tf::backEaseOut, EaseBackIn)
ENGINE_DEFINE_FIXED_EASE(EaseBackInOut, tf::backEaseInOut, EaseBackInOut)
ENGINE_DEFINE_FIXED_EASE(EaseBounceIn, tf::bounceEaseIn, EaseBounceOut)
ENGINE_DEFINE_FIXED_EASE(EaseBounceOut, tf::bounceEaseOut, EaseBounceIn)
ENGINE_DEFINE_FIXED_EASE(EaseBounceInOut, tf::bounceEaseInOut, EaseBounceInOut)

#undef ENGINE_DEFINE_FIXED_EASE

}  // namespace engine
